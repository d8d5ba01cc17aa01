#pragma once

#include <string>
#include <vector>

#include "core/Fwd.h"
#include "core/SoundTable.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "game/common/BoardVocabulary.h"
#include "game/common/Fwd.h"
#include "game/common/FxLook.h"

namespace Tavrel::Game::Common {

// Whatever stands in a board cell: candies, special candies, blocks and fruit. The board
// and the cell are written by whoever places the piece; the piece answers what its
// explosion takes with it, what it shows when it goes, and what it adds to the counts.
class Tile : public Engine::Behaviour {
public:
    Engine::Handle<GameBoard> board;
    int x = 0;
    int y = 0;
    // Set per template: explosions and the bomb booster leave pieces with false in place.
    bool destructable = true;
    // A candy taken by a colour bomb shows the bomb's effect instead of its own.
    bool isAdvanced = false;

    // The pieces this one takes with it (entries may be null for empty or outside cells).
    virtual std::vector<Engine::GameObject*> Explode() = 0;
    virtual void ShowExplosionFx(FxPool& pool) = 0;
    virtual void UpdateGameState(GameState& state) = 0;

    // Pooled pieces come back looking fresh: whatever faded, shrank or turned them is undone.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // One object from `pool` at this piece's position, told the piece's picture and what
    // else `cue` says; nothing when there is no pool.
    Engine::GameObject* ShowEffect(Core::ObjectPool* pool, FxCue cue = {}) const;
    // Through the board (which also reports it); silent for a piece without a board.
    void PlaySound(Core::Sound sound) const;
    GameBoard* Board() const { return board.Get(); }

private:
    void ResetLook();
};

// Which piece behaviours an object carries; empty for null.
TileBehaviours DescribeTile(const Engine::GameObject* object);

// Shows one object of an effect pool at a world position, dressed from `cue` (FxLook), and
// returns it; nothing (nullptr) without a pool or when nothing is presented (a headless run).
Engine::GameObject* ShowEffectAt(Core::ObjectPool* pool, Engine::Vec2 position, const FxCue* cue = nullptr);

} // namespace Tavrel::Game::Common
