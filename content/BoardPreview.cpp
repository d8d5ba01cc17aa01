/*
 * Builds a small world around one level's text: camera, backdrop, pools and board, with the camera
 * then fitted to the board's cells. The camera comes first because the backdrop hangs from it and
 * FrameBoard looks it up as the main camera. The level text goes in as a resource before the board
 * loads it, and the view is measured only after a successful load.
 */
#include "content/BoardPreview.h"

#include <algorithm>

#include "content/BoardTemplates.h"
#include "content/ShapeFile.h"
#include "core/JsonLoadError.h"
#include "core/Theme.h"
#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Content {

using namespace Engine;
using Game::Common::GameBoard;

namespace {
// The preview's level is kept under a number no shipped level uses.
constexpr int kPreviewLevel = 0;
constexpr float kMarginCells = 0.75f;
} // namespace

void FrameBoard(World& world, const GameBoard& board) {
    Camera* camera = Camera::Main(world);
    const auto bounds = board.CellBounds();
    if (!camera || !bounds) return;
    const Vec2 margin = board.CellSize() * kMarginCells;
    // Half sizes, because orthographicSize is half the view's height. The width needs dividing by
    // the aspect: half sizes of 5 by 5 in a window half as wide as it is high (aspect 0.5) give
    // max(5, 10) = 10.
    const float halfW = bounds->Size().x * 0.5f + margin.x;
    const float halfH = bounds->Size().y * 0.5f + margin.y;
    const float aspect = static_cast<float>(std::max(1, world.platform.screenWidth)) /
                         static_cast<float>(std::max(1, world.platform.screenHeight));
    camera->orthographicSize = std::max(halfH, halfW / aspect);
    camera->gameObject->transform.SetPosition(bounds->Center());
}

GameBoard* BuildBoardPreview(World& world, const std::string& levelText, std::string& error) {
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    Core::Theme& theme = Core::Theme::Of(world);
    camera->backgroundColor = theme.Colour("previewBackground");

    GameObject* backdrop = world.CreateObject("Backdrop", cameraObject);
    auto* sky = backdrop->AddComponent<Sprite>(ShapePicture(world, "Game", "PreviewSky"));
    sky->sortingOrder = -100;

    GameObject* pools = world.CreateObject("Pools");
    GameObject* boardObject = world.CreateObject("GameBoard");
    auto* board = boardObject->AddComponent<GameBoard>();
    board->tilePool = MakeTilePool(world, pools);
    board->fxPool = MakeFxPool(world, pools);
    board->selectedLevel = kPreviewLevel;
    // The number in this path must match selectedLevel, and the text must be stored before
    // LoadLevel runs.
    world.resources.SetText("Levels/" + std::to_string(kPreviewLevel), levelText);
    try {
        board->LoadLevel();
    } catch (const Core::JsonLoadError& e) {
        // Only a JsonLoadError becomes a message; any other exception passes to the caller. The
        // objects created so far stay in the world.
        error = e.what();
        return nullptr;
    }
    FrameBoard(world, *board);
    // Sized after FrameBoard, which sets orthographicSize. At size 5 the view is 10 high and the
    // sky 20 by 11, enough for windows up to twice as wide as high.
    sky->size = {camera->orthographicSize * 4.0f, camera->orthographicSize * 2.2f};
    return board;
}

} // namespace Tavrel::Content
