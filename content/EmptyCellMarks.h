#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"

namespace Tavrel::Content {

// A cell of the board that holds no piece for a while (one that starts empty, or one kept
// empty under a block) shows an empty slot, so it reads as part of the board's shape rather
// than a piece gone missing. Cells emptied for a moment by a fall never show one.
class EmptyCellMarks : public Engine::Behaviour {
public:
    // A cell must stay empty this long before its slot shows.
    static constexpr float kDelaySeconds = 0.6f;

    Engine::Handle<Game::Common::GameBoard> board;

    void Update() override;

    // Whether the cell at that index shows its slot now (tests).
    bool Shows(std::size_t cell) const;

private:
    void Reset(std::size_t cells);

    int markedLevel = -1;
    std::size_t markedCells = 0;
    const void* markedTiles = nullptr;  // a level read again is marked again
    std::vector<float> emptyFor;
    // The level's holes, read once a level: a hole is no cell and never shows a slot.
    std::vector<bool> holes;
    std::vector<Engine::Handle<Engine::Sprite>> marks;
    std::shared_ptr<Engine::Texture> picture;
};

} // namespace Tavrel::Content
