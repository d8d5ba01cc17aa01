#include "content/EmptyCellMarks.h"

#include <algorithm>

#include "core/Theme.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTile.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

// Drawn with the cell layers (over honey, under the pieces).
constexpr int kSlotOrder = -1;
constexpr float kSlotCells = 0.78f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kSlotAlpha = 0.9f;

// A soft hollow in the cell: darker inside, a light rim, like a mould waiting for a sweet.
// A picture file "Game/EmptySlot" shipped with the game wins over the drawn one.
std::shared_ptr<Texture> SlotPicture(World& world) {
    static constexpr const char* kPath = "Game/EmptySlot";
    if (world.resources.Find(kPath, {".png", ".svg"})) return world.resources.LoadTexture(kPath);
    // The palette gives the tones; how much of the cell shows through them is the mould's.
    Core::Theme& theme = Core::Theme::Of(world);
    const auto tone = [&theme](const char* name, float alpha) {
        Color c = theme.Colour(name);
        c.a *= alpha;
        return c;
    };
    ShapeStyle style;
    style.fill = tone("emptySlotFill", 0.42f);
    style.fillBottom = tone("emptySlotFillBottom", 0.22f);
    style.outline = tone("emptySlotOutline", 0.55f);
    style.outlineWidth = 5.0f;
    return TextureArt::RoundedRect(112, 112, 26, style);
}

} // namespace

void EmptyCellMarks::Reset(std::size_t cells) {
    for (auto& mark : marks) {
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
        if (mark->color.a != alpha) mark->color = Color::White().WithAlpha(alpha);
    }
}

} // namespace Tavrel::Content
