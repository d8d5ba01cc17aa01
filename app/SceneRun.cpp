/*
 * Plays one level of the game in a world of its own, stepping a manual clock instead of a window's
 * loop. The constructor fills the world's resources with the level and configuration, loads the
 * scene and steps the first frame; only then do the other methods have a scene and board to work
 * on. Touches are queued on the world's input and take effect in the frame stepped next, so a
 * caller alternates touches with the methods that let time pass. Profile writes are collected
 * through a hook that lives as long as the run.
 */
#include "app/SceneRun.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "content/GameSceneLayout.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "core/FileUtils.h"
#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "engine/Camera.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/scenes/GameScene.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::App {

using Engine::Vec2;
namespace fs = std::filesystem;
using Game::Common::BoosterType;

namespace {

// The level's own number, so that the profile keys a win writes are that level's.
int LevelIdOf(const std::string& text) {
    // With exceptions off, text that does not parse gives a discarded value, which is no object,
    // so it falls through to 1.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("id") && json["id"].is_number_integer()) {
        const auto id = json["id"].get<long long>();
        // An id of 12 is kept; 0, 100001 or an id written as a string gives 1.
        if (id >= 1 && id <= 100000) return static_cast<int>(id);
    }
    return 1;
}

// The run's level, chosen as the map would choose it: made before the rest of the scene, it
// starts first, once the game manager exists and before the scene loads the level.
class RunLevelChoice : public Engine::Behaviour {
public:
    int level = 1;
    void Start() override {
        if (auto* manager = Game::Common::PuzzleMatchManager::Instance(GetWorld())) manager->lastSelectedLevel = level;
    }
};

} // namespace

SceneRun::SceneRun(const SceneRunOptions& options) {
    // The caller's id wins over the text's. It decides the resource path, the level selected and
    // the check at the end of the constructor, so all three agree.
    levelId = options.levelId > 0 ? options.levelId : LevelIdOf(options.levelText);
    BootstrapOptions bootstrap;
    bootstrap.clock = Engine::Clock::Mode::Manual;
    // Seed 0 is played as 1, so those two give the same attempt.
    bootstrap.seed = options.seed == 0 ? 1 : options.seed;
    bootstrap.openProfile = !options.profileDir.empty();
    if (bootstrap.openProfile) bootstrap.profileDir = options.profileDir;
    std::string error;
    if (options.sharedResources) {
        Engine::WorldOptions worldOptions;
        worldOptions.clock = bootstrap.clock;
        worldOptions.seed = bootstrap.seed;
        world = std::make_unique<Engine::World>(worldOptions);
        world->MakeCurrent();
        // The assignment comes before the texts are set below, since it replaces whatever the
        // world's resources held.
        world->resources = *options.sharedResources;
        if (bootstrap.openProfile) {
            try {
                // This branch opens the profile itself, because it does not go through
                // MakeGameWorld, and turns the failure into the error callers of a run expect.
                world->SetPreferences(std::make_unique<Engine::PreferenceStore>(options.profileDir));
            } catch (const Engine::PreferenceError& e) {
                throw SceneRunError(std::string("cannot open the player's profile: ") + e.what());
            }
        }
        Content::RegisterGameScene(*world);
    } else {
        world = MakeGameWorld(bootstrap, error);
        if (!world) throw SceneRunError(error);
    }
    Engine::World::Scope scope(*world);
    // Nobody sees or hears a headless run: what only shows is skipped.
    world->SetPresented(options.presented);
    // Set before the scene loads, so that its first frame already has the size the touches are
    // worked out for.
    world->platform.screenWidth = options.screenWidth;
    world->platform.screenHeight = options.screenHeight;

    const std::string levelPath = Game::Common::LevelResourcePath(levelId);
    // Resources that hold this very text already keep what was made from it (the level list).
    if (const std::string* held = world->resources.FindMemoryText(levelPath); !held || *held != options.levelText) {
        world->resources.SetText(levelPath, options.levelText);
    }
    const std::string configPath(Game::Common::kGameConfigurationResource);
    // Without a text the configuration already in the resources stays.
    if (options.configText) world->resources.SetText(configPath, *options.configText);
    // Read both with the game's own reader first, so a bad file is an error naming it rather
    // than a notice on a screen nobody sees.
    if (!options.textsChecked) {
        // The parsed object is dropped: the read is made only for the exception it may throw.
        try {
            Core::JsonReader reader;
            (void)Core::FileUtils::LoadJsonFile<Game::Common::GameConfiguration>(reader, world->resources, configPath);
        } catch (const Core::JsonLoadError& e) {
            throw SceneRunError(options.configName + ": " + e.what());
        }
        try {
            Core::JsonReader reader;
            (void)Core::FileUtils::LoadJsonFile<Game::Common::Level>(reader, world->resources, levelPath);
        } catch (const Core::JsonLoadError& e) {
            throw SceneRunError(options.levelName + ": " + e.what());
        }
    }

    if (world->HasPreferences()) {
        // Hooked before the boosters are given and the scene is loaded, so those writes are
        // recorded too.
        world->Prefs().onWrite = [this](std::string_view key, const Engine::PreferenceStore::Value* value) {
            // A later write to a key replaces the earlier one, and a removed key stays in the map
            // as monostate, so "removed" can be told from "never written".
            PreferenceValue& slot = writes[std::string(key)];
            if (!value) slot = std::monostate{};
            else if (const int* number = std::get_if<int>(value)) slot = *number;
            else slot = std::get<std::string>(*value);
        };
    }

    // The game scene as the game builds it, told to skip the goals popup and to play this
    // attempt from the run's seed.
    const std::uint64_t seed = bootstrap.seed;
    // The builder is kept by the world and can run after the constructor's locals are gone, so it
    // captures copies.
    const int id = levelId;
    world->RegisterScene(Content::kGameSceneName, [seed, id](Engine::World& w) {
        w.CreateObject("RunLevelChoice")->AddComponent<RunLevelChoice>()->level = id;
        Content::BuildGameScene(w);
        if (auto* built = w.FindObjectOfType<Game::Scenes::GameScene>(true)) {
            built->attemptSeed = seed;
            built->skipLevelGoals = true;
        }
    });
    if (options.giveBoosters && world->HasPreferences()) {
        Game::Common::PlayerProfile profile(world->Prefs());
        for (BoosterType type : Core::EnumValues<BoosterType>()) {
            // A stock the profile already has is left as it is, not topped up.
            if (!profile.HasBoosterStock(type)) profile.SetBoosterStock(type, 1);
        }
    }
    world->LoadScene(Content::kGameSceneName);
    Frame();  // the scene is built, the level loaded and play begun
    scene = world->FindObjectOfType<Game::Scenes::GameScene>();
    board = world->FindObjectOfType<Game::Common::GameBoard>();
    // The other methods use both pointers unchecked, so a run without them must not come into
    // being.
    if (!scene || !board) throw SceneRunError("the game scene has no board");
    if (!scene->gameStarted || !scene->level || scene->SelectedLevel() != levelId) throw SceneRunError(options.levelName + ": the game scene could not start it");
}

SceneRun::~SceneRun() {
    if (!world) return;
    // Unhooked first, so that nothing written while the world goes down reaches the map.
    if (world->HasPreferences()) world->Prefs().onWrite = nullptr;
    Engine::World::Scope scope(*world);
    world.reset();
}

bool SceneRun::Ended() const { return scene->winPopupsShown > 0 || scene->limitPopupsShown > 0; }

const char* SceneRun::Outcome() const {
    // A win is tested first, so it takes precedence should both counters be set.
    if (scene->winPopupsShown > 0) return "won";
    if (scene->limitPopupsShown > 0) return "outOfLimit";
    return "playing";
}

std::optional<int> SceneRun::Stars() const {
    // A negative star count means none was given, and is not passed on as a number.
    if (scene->winPopupsShown == 0 || scene->starsShown < 0) return std::nullopt;
    return scene->starsShown;
}

bool SceneRun::Settled() const {
    // This test must come first: the popup that ends a level would otherwise count as open and the
    // run would never settle. A finished game whose popup has not come yet is still unsettled.
    if (Ended()) return true;
    if (scene->gameFinished || !scene->gameStarted || scene->HasOpenPopups()) return false;
    return board->AcceptsInput() && !board->WaitsToReshuffle();
}

bool SceneRun::RunUntilSettled(double maxSeconds) {
    Engine::World::Scope scope(*world);
    return world->RunUntil(
        [this] {
            // RunUntil steps the frames itself, so the condition it checks is where the callback
            // gets its turn.
            if (afterFrame) afterFrame();
            return Settled();
        },
        maxSeconds);
}

void SceneRun::Wait(double seconds) {
    Engine::World::Scope scope(*world);
    const double end = world->clock.time + seconds;
    while (!Ended() && world->clock.time + 1e-9 < end) {
        const auto next = world->NextEventTime();
        // Jumps to the next event rather than stepping each frame, but by no less than a frame.
        // With an event 0.25 s ahead the step is 0.25 s; with nothing scheduled it is all the time
        // left.
        double dt = next ? std::max(*next - world->clock.time, world->clock.TargetFrameTime()) : end - world->clock.time;
        // No step passes the end or exceeds a second: 2.5 s with nothing scheduled goes by as 1, 1
        // and 0.5.
        dt = std::min({dt, end - world->clock.time, 1.0});
        // The floor keeps the clock moving when only a sliver is left, at the price of
        // overshooting the end by under 0.1 ms.
        world->Step(static_cast<float>(std::max(dt, 1e-4)));
        if (afterFrame) afterFrame();
    }
}

void SceneRun::StepFrames(double seconds) {
    Engine::World::Scope scope(*world);
    const double frame = world->clock.TargetFrameTime();
    const double end = world->clock.time + seconds;
    while (world->clock.time + 1e-9 < end) {
        // The last step is cut to what remains: at 60 frames a second, 0.04 s is two whole frames
        // and one of about 0.0067 s.
        world->Step(static_cast<float>(std::min(frame, end - world->clock.time)));
        if (afterFrame) afterFrame();
    }
}

Vec2 SceneRun::CellOnScreen(int x, int y) const {
    const Engine::Camera* camera = Engine::Camera::Main(*world);
    // Tiles are stored row by row: on a board 9 wide, cell (2, 3) is index 2 + 3 * 9 = 29. An
    // index past the list throws from at().
    const auto index = static_cast<std::size_t>(x + y * board->level.width);
    return camera ? camera->WorldToScreen(board->tilePositions.at(index)) : Vec2{};
}

void SceneRun::Frame() {
    Engine::World::Scope scope(*world);
    world->Step(static_cast<float>(world->clock.TargetFrameTime()));
    if (afterFrame) afterFrame();
}

void SceneRun::Drag(int x1, int y1, int x2, int y2) {
    world->input.QueuePointerDown(CellOnScreen(x1, y1));
    // The press, the slide and the release each get a frame of their own. The method does not wait
    // for what the move sets off; RunUntilSettled does that.
    Frame();
    world->input.QueuePointerMove(CellOnScreen(x2, y2));
    Frame();
    world->input.QueuePointerUp(CellOnScreen(x2, y2));
    Frame();
}

void SceneRun::Tap(int x, int y) {
    world->input.QueuePointerDown(CellOnScreen(x, y));
    Frame();
    world->input.QueuePointerUp(CellOnScreen(x, y));
    Frame();
}

// Between the board and the booster bar nothing takes a touch but the board's "beside".
void SceneRun::TapBesideBoard() {
    const Vec2 spot{static_cast<float>(world->platform.screenWidth) * 0.5f, 2.0f};
    world->input.QueuePointerDown(spot);
    Frame();
    world->input.QueuePointerUp(spot);
    Frame();
}

void SceneRun::CloseOpenPopups() {
    // A popup's template loads over a frame or two.
    for (int i = 0; i < 4 && !scene->HasOpenPopups(); ++i) Frame();
    // Each pass sends one back key, and the limit of 16 ends the loop even if a popup refuses to
    // close.
    for (int guard = 0; guard < 16 && scene->HasOpenPopups(); ++guard) {
        world->input.QueueBackKey();
        Frame();
        // A popup can count as open before there is one on top; the next key waits for it, up to
        // 30 frames.
        for (int i = 0; i < 30 && scene->HasOpenPopups() && scene->TopPopup() == nullptr; ++i) Frame();
    }
    // The closing fade ends before the board takes touches again.
    RunUntilSettled(5.0);
}

Engine::Resources SceneRun::ResourcesForSharing() {
    Engine::World::Scope scope(*world);
    // The popups are opened directly, whatever the state of the level, since only the resources
    // they load matter here.
    scene->OpenSpecialCandiesAwardPopup();
    scene->OpenWinPopup();
    scene->OpenNoMovesOrTimePopup();
    scene->OpenLosePopup();
    // A popup's template loads over a frame or two.
    for (int i = 0; i < 8; ++i) Frame();
    return world->resources;
}

Game::UI::BuyBoosterButton* SceneRun::BoosterButton(BoosterType type) const {
    for (auto* button : world->FindObjectsOfType<Game::UI::BuyBoosterButton>(true)) {
        if (button->boosterType == type) return button;
    }
    return nullptr;
}

void SceneRun::PressBoosterButton(BoosterType type) {
    Engine::World::Scope scope(*world);
    // Calls the button's handler directly rather than through a touch, and does nothing when the
    // scene has no button of that type.
    if (auto* button = BoosterButton(type)) button->OnButtonPressed();
}

int SceneRun::BoosterStock(BoosterType type) const {
    // Without a profile the answer is 0, the same as for an empty stock.
    return world->HasPreferences() ? Game::Common::PlayerProfile(world->Prefs()).BoosterStock(type) : 0;
}

const std::string& ScratchDir::Make(const std::string& name) {
    // The process id keeps runs going on at the same time out of each other's folders.
    path = (fs::temp_directory_path() / ("match3-" + name + "-" + std::to_string(::getpid()))).string();
    std::error_code ec;
    // Clears what an earlier process with the same id may have left. The folder itself is not
    // created here.
    fs::remove_all(path, ec);
    return path;
}

ScratchDir::~ScratchDir() {
    if (path.empty()) return;
    std::error_code ec;
    // The error code overload is used because a destructor must not throw; a folder that cannot be
    // removed is left behind.
    fs::remove_all(path, ec);
}

} // namespace Tavrel::App
