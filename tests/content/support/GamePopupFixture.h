#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BoardArt.h"
#include "content/GamePopupTemplates.h"
#include "content/HudArt.h"
#include "core/BaseScene.h"
#include "core/SoundFx.h"
#include "core/SoundManager.h"
#include "core/SoundSetup.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/LivesSystem.h"
#include "game/common/Loader.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/IGameScenePopups.h"

namespace Tavrel::Tests {

// Stands in for the game scene: a scene base that counts what the popups ask of it.
class FakeGameScene : public Core::BaseScene, public Game::Popups::IGameScenePopups {
public:
    Game::Common::LimitType limitType = Game::Common::LimitType::Moves;
    int startGameCalls = 0, continueCalls = 0, loseCalls = 0, restartCalls = 0, videoCalls = 0;

    void StartGame() override { ++startGameCalls; }
    void Continue() override { ++continueCalls; }
    void OpenLosePopup() override { ++loseCalls; }
    void RestartGame() override { ++restartCalls; }
    Game::Common::LimitType LevelLimitType() const override { return limitType; }
    void ShowExitVideo() override { ++videoCalls; }
};

// The game's popups over a plain scene: a backdrop, the HUD's canvas with its pause button, a
// fake game scene, the game manager (5 lives, 300 coins) and the sound manager, on a manual
// clock, driven by taps at the widgets' screen positions.
class GamePopupFixture : public ::testing::Test {
protected:
    static constexpr const char* kConfiguration =
        R"({"maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 120, "initialCoins": 300,
            "numExtraMoves": 5, "extraMovesCost": 100, "numExtraTime": 15, "extraTimeCost": 120})";

    // A folder for the profile, removed once the world (and its store) is gone.
    struct TempDir {
        std::filesystem::path path;
        TempDir() {
            char pattern[] = "/tmp/m3_popups_XXXXXX";
            if (mkdtemp(pattern)) path = pattern;
        }
        ~TempDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };

    // The configuration the game manager reads; a suite may give its own.
    virtual std::string Configuration() const { return kConfiguration; }

    const float dt = 1.0f / 30.0f;
    TempDir dir;
    Engine::World world;
    Engine::World::Scope scope{world};
    Engine::Canvas* hudCanvas = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* settingsButton = nullptr;
    FakeGameScene* scene = nullptr;

    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(dir.path / "profile"));
        world.resources.SetText("game_configuration", Configuration());
        // The game's pictures, shapes and theme are its asset files.
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterBoardArt(world);
        Content::RegisterHudArt(world);
        Content::RegisterGamePopupTemplates(world.resources);

        auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
        camera->gameObject->tag = "MainCamera";
        camera->backgroundColor = Engine::Color::Hex(0x5B2A86);
        hudCanvas = Engine::UIFactory::CreateCanvas(world, "BackgroundCanvas", 0);
        Engine::UIFactory::CreateImage(hudCanvas->gameObject, "Backdrop", {1080, 1920}, {},
                                       Engine::TextureArt::LinearGradient(8, 256, Engine::Color::Hex(0x7FD3FF),
                                                                          Engine::Color::Hex(0xB06CE8)));
        settingsButton = Engine::UIFactory::CreateElement(hudCanvas->gameObject, "SettingsButton", {120, 120}, {440, 860});
        canvas = Engine::UIFactory::CreateCanvas(world, "Canvas", 1);
        world.CreateObject("Scene")->AddComponent<Game::Common::Loader>();
        Core::CreateSoundObjects(world);
        scene = world.CreateObject("GameScene")->AddComponent<FakeGameScene>();
        scene->canvas = canvas;
        world.Step(dt);
    }

    Game::Common::PlayerProfile Profile() { return Game::Common::PlayerProfile(world); }
    Game::Common::PuzzleMatchManager& Manager() { return *Game::Common::PuzzleMatchManager::Instance(world); }

    // Opens a popup on the scene and runs frames until it is on the stack.
    template <class T>
    T* Open(const std::string& path, std::function<void(T&)> fill = {}) {
        const std::size_t before = scene->currentPopups.size();
        scene->OpenPopup<T>(path, std::move(fill));
        for (int i = 0; i < 30 && scene->currentPopups.size() == before; ++i) world.Step(dt);
        world.Step(dt);  // its first frame: it starts
        return Top<T>();
    }
    template <class T>
    T* Top() {
        if (scene->currentPopups.empty()) return nullptr;
        Engine::GameObject* top = scene->currentPopups.back().Get();
        return top ? top->GetComponent<T>() : nullptr;
    }
    void TapOn(const Engine::GameObject& widget) {
        const Engine::Vec2 at = canvas->CanvasToScreen(widget.GetComponent<Engine::RectTransform>()->CanvasPosition());
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
        RunFor(0.2f);  // the button acts a moment after the tap
    }
    // The widget `path` ("Frame/PlayButton") under a popup.
    static Engine::GameObject& Widget(const Core::Popup& popup, const std::string& path) {
        Engine::Transform* t = &popup.gameObject->transform;
        std::size_t start = 0;
        while (t && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            t = t->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (!t) throw std::runtime_error("no widget " + path);
        return *t->gameObject;
    }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    // The sounds playing now, by clip name.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        auto* manager = Core::SoundManager::Instance(world);
        if (!manager) return names;
        for (Core::SoundFx* fx : manager->gameObject->GetComponentsInChildren<Core::SoundFx>(false)) {
            if (fx->audioSource->IsPlaying()) names.push_back(fx->audioSource->clip->Name());
        }
        return names;
    }
    bool IsPlaying(const std::string& name) {
        for (const std::string& n : Playing()) {
            if (n == name) return true;
        }
        return false;
    }
};

} // namespace Tavrel::Tests
