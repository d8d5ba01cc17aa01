#pragma once

#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"
#include "game/common/IBoardEvents.h"

namespace Tavrel::Game::Common {

// A booster that acts on one touched piece: the lollipop, the bomb and the colour bomb. The
// switch moves two pieces and is the board's own input handler instead. A fresh booster is
// made for every use and dropped afterwards.
class Booster {
public:
    virtual ~Booster() = default;

    // The effect on the touched piece. Returns the cells whose pieces it set off itself, in
    // that order (what those took with them is not listed), for the board's report.
    virtual std::vector<BoardCell> Resolve(GameBoard& board, Engine::GameObject* tile) = 0;
    // The cue shown on the piece before the effect.
    virtual void ShowExplosionFx(FxPool* fxPool, Engine::GameObject* tile) = 0;
    // How long the cue plays before the effect; 0 waits just one frame.
    virtual float Pause() const { return 0.5f; }

    // The booster for a touch-and-go button; none for the switch.
    static std::unique_ptr<Booster> Make(BoosterType type);
};

// Destroys the touched piece.
class LollipopBooster : public Booster {
public:
    std::vector<BoardCell> Resolve(GameBoard& board, Engine::GameObject* tile) override;
    void ShowExplosionFx(FxPool* fxPool, Engine::GameObject* tile) override;
};

// Destroys the 3 x 3 square around the touched piece; blocks that cannot break stay.
class BombBooster : public Booster {
public:
    std::vector<BoardCell> Resolve(GameBoard& board, Engine::GameObject* tile) override;
    void ShowExplosionFx(FxPool* fxPool, Engine::GameObject* tile) override;
};

// Turns the touched candy into a colour bomb: the candy goes off first, with its own effect.
class ColorBombBooster : public Booster {
public:
    std::vector<BoardCell> Resolve(GameBoard& board, Engine::GameObject* tile) override;
    void ShowExplosionFx(FxPool* fxPool, Engine::GameObject* tile) override;
    float Pause() const override { return 0.0f; }
};

} // namespace Tavrel::Game::Common
