#include "content/GameSceneLayout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Animators.h"
#include "content/BoardTemplates.h"
#include "content/BoosterTemplates.h"
#include "content/EmptyCellMarks.h"
#include "content/GamePopupTemplates.h"
#include "content/GameScreenFit.h"
#include "content/HudArt.h"
#include "content/HudLayout.h"
#include "content/LoadingBarLayout.h"
#include "content/PopupTemplates.h"
#include "content/ServiceSettings.h"
#include "content/ShapeFile.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/Theme.h"
#include "core/AnimatedButton.h"
#include "core/ObjectPool.h"
#include "core/SoundSetup.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/WorldClip.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/Level.h"
#include "game/common/LevelTips.h"
#include "game/common/Loader.h"
#include "game/common/TilePool.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/scenes/GameScene.h"
#include "game/ui/Background.h"
#include "game/ui/BoosterBar.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/ui/GameUi.h"

namespace Tavrel::Content {

using namespace Engine;
using Game::Common::GameBoard;
using Game::Common::PuzzleMatchManager;
using Game::Scenes::GameScene;

namespace {

constexpr float kCanvasAspect = 1080.0f / 1920.0f;
// The bonus-seconds label shows for this long, then hides itself.
constexpr float kBonusTimeSeconds = 1.4f;

// On a level with fruit, a green arrow under the bottom cell of every column shows where
// fruit leaves the board. Rebuilt whenever the board loads another level.
class FruitExitMarks : public Behaviour {
public:
    Handle<GameBoard> board;

    void Update() override {
        GameBoard* b = board.Get();
        if (!b || b->tilePositions.empty()) return;
        const std::size_t cells = b->tilePositions.size();
        if (b->level.id == markedLevel && cells == markedCells) return;
        markedLevel = b->level.id;
        markedCells = cells;
        for (auto& mark : marks) {
            if (GameObject* o = mark.Get()) GetWorld().Destroy(o);
        }
        marks.clear();
        if (!Game::Common::HasFruit(b->level)) return;
        const auto picture = GetWorld().resources.LoadTexture(HudPicturePath("FruitExit"));
        const int w = b->level.width, h = b->level.height;
        if (cells != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
        for (int x = 0; x < w; ++x) {
            for (int y = h - 1; y >= 0; --y) {
                const auto index = static_cast<std::size_t>(x + y * w);
                if (dynamic_cast<const Game::Common::HoleTile*>(b->level.tiles[index].get())) continue;
                GameObject* mark = GetWorld().CreateObject("FruitExit", gameObject);
                const auto at = b->tilePositions[index];
                mark->transform.SetPosition({at.x, at.y - b->tileH * 0.62f});
                auto* sprite = mark->AddComponent<Sprite>();
                sprite->texture = picture;
                sprite->size = {b->tileW * 0.42f, b->tileH * 0.42f};
                sprite->sortingOrder = 2;
                if (Animator* animator = Animators::Pop(mark)) animator->SetTrigger("Pop");
                marks.emplace_back(mark);
                break;
            }
        }
    }

private:
    int markedLevel = -1;
    std::size_t markedCells = 0;
    std::vector<Handle<GameObject>> marks;
};

// Shows itself with a pop, then hides again on its own.
class BonusTimeLabel : public Behaviour {
public:
    void OnEnable() override {
        if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Pop");
        StopAllCoroutines();
        StartCoroutine(HideLater());
    }

private:
    Routine HideLater() {
        co_await WaitForSeconds{kBonusTimeSeconds};
        gameObject->SetActive(false);
    }
};

// The pause button sits at the right end of the goal strip, clear of up to four goals.
GameObject* BuildPauseButton(GameObject* hudCanvas, GameScene& scene) {
    Core::AnimatedButton* pause = UiKit::SecondaryButton(hudCanvas, "SettingsButton", "II", {100, 100}, {440, 612});
    Widgets::OnClick(pause, &scene, &GameScene::OnPauseButtonPressed);
    return pause->gameObject;
}

// The booster overlay covers the window (it takes touches away from the HUD) but dims only
// around the board, with four shades the scene's fit moves to the board's edges; the armed
// button shows lit above it, in its glow (a shape of the HUD's shapes file).
void BuildBoosterOverlay(GameObject* hudCanvas, GameScene& scene, GameScreenFit& fit) {
    Image* panel = UIFactory::CreateImage(hudCanvas, "IngameBoosterPanel", {1080, 1920}, {}, nullptr, Color::Clear());
    panel->GetRect().Stretch();
    panel->raycastTarget = false;
    panel->gameObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
    for (const char* name : {"ShadeTop", "ShadeBottom", "ShadeLeft", "ShadeRight"}) {
        Image* shade = Widgets::Picture(panel->gameObject, name, {0, 0}, {}, nullptr, Core::Theme::Of(hudCanvas->GetWorld()).Colour("gameBoosterShade"));
        fit.shades.emplace_back(shade->gameObject);
    }
    World& world = hudCanvas->GetWorld();
    GameObject* mark = UIFactory::CreateElement(panel->gameObject, "ArmedBooster", {190, 190});
    Widgets::Picture(mark, "Glow", {330, 330}, {0, 0}, ShapePicture(world, "Game/Hud", "BoosterGlow"));
    Image* button = Widgets::Picture(mark, "Button", {190, 190}, {0, 0},
                                     world.resources.LoadTexture(HudPicturePath("BoosterButton")));
    Image* icon = Widgets::Picture(button->gameObject, "Icon", {128, 128}, {});
    // The stock stays in sight: the fit copies the button's badge onto the lit copy.
    Image* stock = Widgets::Picture(mark, "Amount", {76, 76}, {64, 62},
                                    world.resources.LoadTexture(HudPicturePath("StockBadge")));
    Text* stockText =
        Widgets::Label(stock->gameObject, "Text", "", TypeScale::kHudLabel.size, {60, 50}, {0, 1}, Color::White(), {});
    stockText->raycastTarget = false;
    if (Animator* animator = Animators::Pop(mark)) animator->SetTrigger("Pop");
    mark->SetActive(false);
    fit.armedMark = mark;
    fit.armedIcon = icon;
    fit.armedStock = stock;
    fit.armedStockText = stockText;

    Text* text = UIFactory::CreateText(hudCanvas, "IngameBoosterText", "", TypeScale::kBody.size, {1000, 120}, {0, 440});
    text->shrinkToFit = true;
    text->outlineColor = UiKit::TextOutline(hudCanvas->GetWorld());
    text->outlineWidth = 6.0f;
    text->raycastTarget = false;
    text->gameObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
    scene.ingameBoosterPanel = panel;
    scene.ingameBoosterText = text;
    fit.overlay = panel->gameObject;
    fit.instruction = text;
}

GameObject* BuildBonusTimeLabel(GameObject* hudCanvas, GameScene& scene) {
    Text* label = Widgets::Label(hudCanvas, "BonusTime", "+0", TypeScale::kHero.size, {300, 130}, {-385, 470},
                                 Core::Theme::Of(hudCanvas->GetWorld()).Colour("gameBonusTime"),
                                 {UiKit::TextOutline(hudCanvas->GetWorld()), 8.0f});
    label->font = TypeScale::DisplayFont();
    label->raycastTarget = false;
    Animators::Pop(label->gameObject);
    label->gameObject->AddComponent<BonusTimeLabel>();
    label->gameObject->SetActive(false);
    scene.bonusTime = label;
    return label->gameObject;
}

// The level the game scene plays when nobody chose one on the map. Runs once the scene's
// Loader has made the game manager.
class DefaultLevelChoice : public Behaviour {
public:
    void Start() override {
        if (PuzzleMatchManager* manager = PuzzleMatchManager::Instance(GetWorld())) {
            if (manager->lastSelectedLevel == 0) manager->lastSelectedLevel = DefaultLevel(GetWorld());
        }
    }
};

void SetAchievementIds(GameScene& scene) {
    scene.achievementIds = BuildGameServicesIds().achievements;
    scene.leaderboardId = BuildGameServicesIds().leaderboard;
}

} // namespace

int DefaultLevel(const World& world) {
    const int level = world.HasPreferences() ? Game::Common::PlayerProfile(world.Prefs()).NextLevel() : 1;
    // Past the last shipped level the player replays the last one. The levels are listed once,
    // by the manager; without one (a scene tried on its own) they are listed here.
    if (const PuzzleMatchManager* manager = PuzzleMatchManager::Instance(world))
        return manager->shippedLevels.Clamp(level);
    return Game::Common::ShippedLevels(world.resources).Clamp(level);
}

void BuildGameScene(World& world) {
    // The first scene entered makes the game manager; later ones find it.
    GameObject* loader = world.CreateObject("Loader");
    loader->AddComponent<Game::Common::Loader>();
    loader->AddComponent<DefaultLevelChoice>();
    Core::CreateSoundObjects(world, Core::Sounds::MusicGame);
    AddLoadingBar(world);

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10.45f;
    camera->viewportAspect = 0.0f;  // the whole window: the scene's fit frames the board in it
    camera->backgroundColor = Core::Theme::Of(world).Colour("gameBackground");
    camera->letterboxColor = Core::Theme::Of(world).Colour("sceneLetterbox");

    GameObject* backgroundObject = world.CreateObject("Background", cameraObject);
    auto* backdrop = backgroundObject->AddComponent<Sprite>();
    backdrop->sortingOrder = -100;
    backdrop->size = {20.9f * kCanvasAspect, 20.9f};
    auto* background = backgroundObject->AddComponent<Game::UI::Background>();
    background->pictures = BackgroundPictures(world.resources);

    // The scene's popups, unless the game registered them already.
    if (!world.resources.HasTemplate(Game::Popups::kLevelGoalsPopupPath)) RegisterGamePopupTemplates(world.resources);
    if (!world.resources.HasTemplate(Game::Popups::kAlertPopupPath)) RegisterPopupTemplates(world.resources);

    GameObject* pools = world.CreateObject("Pools");
    Game::Common::TilePool* tilePool = MakeTilePool(world, pools);
    Game::Common::FxPool* fxPool = MakeFxPool(world, pools);
    AddBoosterFxPools(world, *fxPool);
    {
        GameObject* complimentPool = world.CreateObject("ComplimentTextPool", fxPool->gameObject);
        auto* pool = complimentPool->AddComponent<Core::ObjectPool>();
        pool->templatePath = kComplimentTextTemplate;
        fxPool->complimentTextPool = pool;
    }

    // The HUD under the popups: the pause menu lifts the pause button from here onto "Canvas".
    Canvas* hudCanvas = UIFactory::CreateCanvas(world, "BackgroundCanvas", 0);
    Canvas* popupCanvas = UIFactory::CreateCanvas(world, "Canvas", 10);
    hudCanvas->fillWindow = true;
    popupCanvas->fillWindow = true;
    GameObject* hud = BuildGameHud(world, hudCanvas->gameObject);
    auto* gameUi = hud->GetComponent<Game::UI::GameUi>();
    auto* boosterBar = hud->GetComponentInChildren<Game::UI::BoosterBar>(true);

    GameObject* sceneObject = world.CreateObject(kGameSceneName);
    auto* scene = sceneObject->AddComponent<GameScene>();
    scene->canvas = popupCanvas;
    scene->gameUi = gameUi;
    scene->fxPool = fxPool;
    scene->background = background;
    SetAchievementIds(*scene);
    auto* fit = sceneObject->AddComponent<GameScreenFit>();
    fit->scene = scene;
    fit->canvas = hudCanvas;
    fit->backdrop = backdrop;
    if (Transform* top = hud->transform.Find("TopHud")) fit->topHud = top->gameObject;
    if (boosterBar) fit->boosterBar = boosterBar->gameObject;
    fit->pauseButton = BuildPauseButton(hudCanvas->gameObject, *scene);
    BuildBoosterOverlay(hudCanvas->gameObject, *scene, *fit);
    fit->bonusTime = BuildBonusTimeLabel(hudCanvas->gameObject, *scene);
    for (auto* button : hud->GetComponentsInChildren<Game::UI::BuyBoosterButton>(true)) button->gameScene = scene;

    GameObject* boardObject = world.CreateObject("GameBoard");
    GameObject* boardCenter = world.CreateObject("BoardCenter", boardObject);
    auto* board = boardObject->AddComponent<GameBoard>();
    board->gameScene = scene;
    board->gameUi = gameUi;
    board->boosterBar = boosterBar;
    board->tilePool = tilePool;
    board->fxPool = fxPool;
    board->boardCenter = &boardCenter->transform;
    scene->gameBoard = board;

    boardObject->AddComponent<FruitExitMarks>()->board = board;
    boardObject->AddComponent<EmptyCellMarks>()->board = board;
    fit->board = board;
    fit->pieceClip = tilePool->gameObject->AddComponent<WorldClip>();
}

void RegisterGameScene(World& world) {
    world.RegisterScene(kGameSceneName, BuildGameScene);
}

} // namespace Tavrel::Content
