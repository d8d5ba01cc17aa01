/*
 * Keeps a timer for each cell of the board and shows a slot sprite on cells that have stayed empty
 * past the delay. The per-cell vectors share the board's cell index and are resized together in
 * Reset, which Update calls when the level or its tile data changes. Slot objects are made when
 * first needed, then switched on and off until the next Reset destroys them.
 */
#include "content/EmptyCellMarks.h"

#include <algorithm>

#include "content/ShapeFile.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTile.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

// Drawn with the cell layers (over honey, under the pieces).
constexpr int kSlotOrder = -1;
// A share of the cell's size, so a cell 1 unit wide gets a slot 0.78 wide.
constexpr float kSlotCells = 0.78f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kSlotAlpha = 0.9f;

// A soft hollow in the cell, "Game/EmptySlot": a shape of assets/Game/Shapes.json, or a
// picture file of that path.
std::shared_ptr<Texture> SlotPicture(World& world) { return ShapePicture(world, "Game", "EmptySlot"); }

} // namespace

void EmptyCellMarks::Reset(std::size_t cells) {
    for (auto& mark : marks) {
        // The old slots go before their handles are overwritten; otherwise they would stay in the
        // world with nothing here pointing to them.
        if (Sprite* s = mark.Get()) GetWorld().Destroy(s->gameObject);
    }
    marks.assign(cells, {});
    emptyFor.assign(cells, 0.0f);
    holes.assign(cells, false);
    if (const Game::Common::GameBoard* b = board.Get()) {
        for (std::size_t i = 0; i < cells && i < b->level.tiles.size(); ++i)
            holes[i] = b->level.tiles[i] && b->level.tiles[i]->IsHole();
    }
}

bool EmptyCellMarks::Shows(std::size_t cell) const {
    // Also covers the time before the first Reset, when there are no marks at all.
    if (cell >= marks.size()) return false;
    const Sprite* s = marks[cell].Get();
    return s && s->gameObject->ActiveInHierarchy();
}

void EmptyCellMarks::Update() {
    // Only seen: a headless game never shows a slot.
    if (GetWorld().Headless()) return;
    Game::Common::GameBoard* b = board.Get();
    if (!b) return;
    const std::size_t cells = b->tilePositions.size();
    // The loop below reads these arrays with one index, so a board whose sizes do not agree is
    // left for a later frame. The check for zero also makes the call to front() valid.
    if (cells == 0 || b->tiles.size() != cells || b->level.tiles.size() != cells) return;
    const void* firstTile = b->level.tiles.front().get();
    if (b->level.id != markedLevel || cells != markedCells || firstTile != markedTiles) {
        markedLevel = b->level.id;
        markedCells = cells;
        markedTiles = firstTile;
        Reset(cells);
    }
    const float dt = GetWorld().clock.deltaTime;
    for (std::size_t i = 0; i < cells; ++i) {
        const bool empty = !holes[i] && !b->tiles[i];
        Sprite* mark = marks[i].Get();
        if (!empty) {
            // A piece sets the timer back to zero, so short gaps do not add up: two of 0.4 seconds
            // never reach the delay of 0.6.
            emptyFor[i] = 0.0f;
            if (mark && mark->gameObject->ActiveSelf()) mark->gameObject->SetActive(false);
            continue;
        }
        emptyFor[i] += dt;
        if (emptyFor[i] < kDelaySeconds) continue;
        if (!mark) {
            GameObject* object = GetWorld().CreateObject("EmptySlot", gameObject);
            if (!picture) picture = SlotPicture(GetWorld());
            mark = object->AddComponent<Sprite>(picture);
            mark->sortingOrder = kSlotOrder;
            marks[i] = mark;
            // Starts switched off so that the block below places and sizes a new slot just as it
            // does a returning one.
            object->SetActive(false);
        }
        GameObject* object = mark->gameObject;
        if (!object->ActiveSelf()) {
            object->transform.SetPosition(b->tilePositions[i]);
            mark->size = b->CellSize() * kSlotCells;
            object->SetActive(true);
        }
        // Fades in rather than blinking on.
        const float alpha = std::min(1.0f, (emptyFor[i] - kDelaySeconds) / kFadeSeconds) * kSlotAlpha;
        // Alpha climbs from 0 at 0.6 seconds to 0.9 at 0.85; at 0.725 it is 0.45. Once the fade is
        // over the colour is no longer written.
        if (mark->color.a != alpha) mark->color = Color::White().WithAlpha(alpha);
    }
}

} // namespace Tavrel::Content
