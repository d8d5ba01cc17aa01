#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "content/ServiceSettings.h"
#include "core/BaseScene.h"
#include "core/Popup.h"
#include "core/ServiceRegistry.h"
#include "core/SoundSetup.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/Loader.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "services/LocalProviders.h"

namespace Tavrel::Tests {

// Stands in for the level map: a scene named "LevelScene" that counts back-key presses
// that reach it.
class FakeMapScene : public Core::BaseScene {
public:
    int backKeysWithoutPopup = 0;

protected:
    void OnBackKeyWithoutPopup() override { ++backKeysWithoutPopup; }
};

// A folder for a profile, removed at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/m3_services_XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One run of the game over a profile folder: the content, the local providers with the given
// settings, the game manager (300 coins, three coin packs, 25 coins a rewarded video) and a
// stand-in level map, on a manual clock. Several can follow each other on one folder, as
// runs of the game do.
class GameRun {
public:
    // Expected totals in the tests are worked out from these numbers, for example 300 + 500 = 800
    // after buying "coins500"; change them together.
    static constexpr const char* kConfiguration =
        R"({"maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 120, "initialCoins": 300,
            "rewardedAdCoins": 25,
            "iapItems": [
              {"storeId": "coins100", "numCoins": 100, "price": "$0.99"},
              {"storeId": "coins500", "numCoins": 500, "price": "$3.99"},
              {"storeId": "coins1200", "numCoins": 1200, "price": "$7.99"}]})";
    static constexpr float dt = 1.0f / 30.0f;

    // The order of these members matters: the scope refers to the world, so the world is built
    // first and destroyed last, after the providers.
    Engine::World world;
    Engine::World::Scope scope{world};
    Services::LocalProviders providers;
    Engine::Canvas* canvas = nullptr;
    FakeMapScene* scene = nullptr;

    GameRun(const std::filesystem::path& profile, Services::LocalProviderSettings settings = Defaults()) {
        Engine::World* w = &world;
        // Filled in only when the test brings no description of its own. The callback keeps a
        // pointer to this run's world, so it must not be used after the run is gone.
        if (!settings.store.describe) {
            settings.store.describe = [w](const std::string& id) { return Content::DescribeCoinPack(*w, id); };
        }
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(profile));
        world.resources.AddRoot(M3_BUILD_ASSETS);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        Content::RegisterAll(world);
        world.resources.SetText("game_configuration", kConfiguration);
        // Has to come before the Loader object: when no providers are registered, the IAP manager
        // ends up without a controller.
        providers = Services::RegisterLocalProviders(world, std::move(settings));
        auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
        camera->gameObject->tag = "MainCamera";
        canvas = Engine::UIFactory::CreateCanvas(world, "Canvas", 1);
        Engine::UIFactory::CreateImage(canvas->gameObject, "Backdrop", {1080, 1920}, {},
                                       Engine::TextureArt::LinearGradient(8, 256, Engine::Color::Hex(0x7FD3FF),
                                                                          Engine::Color::Hex(0xB06CE8)));
        world.CreateObject("Loader")->AddComponent<Game::Common::Loader>();
        Core::CreateSoundObjects(world);
        scene = world.CreateObject("LevelScene")->AddComponent<FakeMapScene>();
        scene->canvas = canvas;
        world.Step(dt);
        RunFor(0.3f);  // the store answers the manager a moment later
    }

    // `store.describe` stays empty here because it needs a world, which a static function does not
    // have; the constructor supplies it.
    static Services::LocalProviderSettings Defaults() {
        Services::LocalProviderSettings s;
        s.ads.fill = Services::AdFill::AlwaysReady;
        s.gameServices = Content::LocalGameServicesCatalogue();
        return s;
    }

    // A new object at each call. Setters called on the temporary still last, because the values
    // live with the world and not in this object.
    Game::Common::PlayerProfile Profile() { return Game::Common::PlayerProfile(world); }
    Game::Common::PuzzleMatchManager& Manager() { return *Game::Common::PuzzleMatchManager::Instance(world); }
    int Coins() { return Profile().Coins(); }

    void RunFor(float seconds) {
        // The small allowance absorbs rounding in the summed float steps: 0.2 seconds is 6 frames,
        // and without it a sum falling just short of 0.2 would add a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    // Opens a popup on the map and runs frames until it is on the stack.
    template <class T>
    T* Open(const std::string& path, std::function<void(T&)> fill = {}) {
        // Waits for the stack to grow, for at most 30 frames, so a popup that never loads ends in
        // a null result and not in a hang.
        const std::size_t before = scene->currentPopups.size();
        scene->OpenPopup<T>(path, std::move(fill), false);
        for (int i = 0; i < 30 && scene->currentPopups.size() == before; ++i) world.Step(dt);
        world.Step(dt);
        return Top<T>();
    }
    // Looks at the topmost popup only. Null when the stack is empty, when the top object is gone,
    // or when it has no T, even if a popup further down has one.
    template <class T>
    T* Top() {
        if (scene->currentPopups.empty()) return nullptr;
        Engine::GameObject* top = scene->currentPopups.back().Get();
        return top ? top->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Find() {
        return world.FindObjectOfType<T>();
    }
    // Taps a widget on whichever canvas it sits.
    void Tap(const Engine::GameObject& widget) {
        const auto* rect = widget.GetComponent<Engine::RectTransform>();
        const auto* on = widget.GetComponentInParent<Engine::Canvas>();
        if (!rect || !on) throw std::runtime_error("not a widget on a canvas: " + widget.name);
        const Engine::Vec2 at = on->CanvasToScreen(rect->CanvasPosition());
        // Press and release go into separate frames, so the input sees a pointer held down for one
        // frame and then let go.
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
        RunFor(0.2f);
    }
    // The widget at `path` ("Panel/CloseButton") under `root`.
    static Engine::GameObject& Widget(const Engine::GameObject& root, const std::string& path) {
        // Goes down one name at a time: "Sheet/BuyButton" looks up "Sheet" (slash at 5), then
        // "BuyButton" from 6 on, and stops as no slash is left. A name not found at either stage
        // leaves `t` null, which the check after the loop catches.
        const Engine::Transform* t = &root.transform;
        std::size_t start = 0;
        while (t) {
            const std::size_t slash = path.find('/', start);
            t = t->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (!t) throw std::runtime_error("no widget " + path + " under " + root.name);
        return *t->gameObject;
    }
    std::filesystem::path Save(const std::string& name) {
        const char* folder = std::getenv("M3_SCREENSHOT_DIR");
        const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / name;
        std::string error;
        // EXPECT records a failed save without leaving, so the path is returned either way.
        EXPECT_TRUE(Engine::SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
        return path;
    }
};

// A test with a fresh profile folder.
class ServicesTest : public ::testing::Test {
protected:
    // The test framework makes a new fixture object for each test, so no two tests share a folder.
    TempDir dir;
    std::filesystem::path Profile() const { return dir.path / "profile"; }
};

} // namespace Tavrel::Tests
