#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/PlayShot.h"
#include "app/PopupShot.h"
#include "app/SceneRun.h"
#include "engine/Canvas.h"
#include "core/BaseScene.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/GameScene.h"

namespace {

using Tavrel::App::SceneRun;
using Tavrel::App::SceneRunOptions;
using Tavrel::Engine::Text;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The labels shown whose text, drawn at the window's pixels per canvas unit, is wider or
// taller than their box: "name: 'text' 420x80 px in 300x60".
std::vector<std::string> Overflowing(Tavrel::Engine::World& world) {
    std::vector<std::string> out;
    for (Text* text : world.FindObjectsOfType<Text>()) {
        if (!text->gameObject->ActiveInHierarchy() || text->text.empty()) continue;
        auto* canvas = text->gameObject->GetComponentInParent<Tavrel::Engine::Canvas>();
        if (!canvas) continue;
        float ppu = canvas->ScaleFactor();
        for (const Tavrel::Engine::Transform* t = &text->gameObject->transform; t && t->gameObject != canvas->gameObject;
             t = t->Parent()) {
            ppu *= t->localScale.x;
        }
        const Tavrel::Engine::TextRaster& raster = text->RasterFor(ppu);
        const Tavrel::Engine::Vec2 box = text->GetRect().size * ppu;
        // A pixel or two of antialiasing and outline is no overflow.
        if (raster.blockWidth > box.x + 2.0f || raster.blockHeight > box.y + 2.0f) {
            out.push_back(text->gameObject->name + ": '" + text->text + "' " + std::to_string(raster.blockWidth) + "x" +
                          std::to_string(raster.blockHeight) + " px in " + std::to_string(int(box.x)) + "x" +
                          std::to_string(int(box.y)));
        }
    }
    return out;
}

// The HUD, an armed booster's instruction and lit button, the bonus seconds and every in-game
// popup (one after another over one game: those that end it come last), on a time level and
// on a moves level with three goals, in the tallest phone and a landscape window (a square
// one lies between them).
TEST(LabelsFitTest, NoLabelOfTheGameSceneOrItsPopupsOverflowsItsBoxInAnyWindowShape) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{540, 1260}, {1280, 720}};
    const char* steps[] = {"",
                           "armed bomb",
                           "bonus time",
                           "TipPopup",
                           "LevelGoalsPopup",
                           "SpecialCandiesAwardPopup",
                           "RegenLevelPopup",
                           "InGameSettingsPopup",
                           "ExitGamePopup",
                           "NoMovesOrTimePopup",
                           "LosePopup",
                           "WinPopup"};
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("match3-labels-fit-game-" + std::to_string(::getpid()));
    std::unique_ptr<SceneRun> first;
    for (int level : {38, 48}) {
        SceneRunOptions options;
        options.levelText = ReadFile(std::string(M3_SOURCE_ASSETS) + "/Levels/" + std::to_string(level) + ".json");
        ASSERT_FALSE(options.levelText.empty());
        if (first) options.sharedResources = &first->World().resources;
        for (const Size& size : sizes) {
            options.screenWidth = size.w;
            options.screenHeight = size.h;
            // A fresh profile: the level's first tip is unseen and a bomb is in stock.
            std::filesystem::remove_all(profile);
            options.profileDir = profile.string();
            auto run = std::make_unique<SceneRun>(options);
            Tavrel::Engine::World::Scope scope(run->World());
            Tavrel::Game::Scenes::GameScene& scene = run->Scene();
            for (const char* step : steps) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(size.w) + "x" +
                             std::to_string(size.h) + ", " + (*step ? step : "the HUD"));
                const std::string name = step;
                if (name == "armed bomb") {
                    run->PressBoosterButton(Tavrel::Game::Common::BoosterType::Bomb);
                    ASSERT_TRUE(scene.boosterMode);
                } else if (name == "bonus time") {
                    scene.GiveBonusTime(10);
                } else if (!name.empty()) {
                    ASSERT_TRUE(Tavrel::App::OpenScenePopup(scene, name));
                    for (int i = 0; i < 30 && !scene.TopPopup(); ++i) run->Frame();
                    ASSERT_NE(scene.TopPopup(), nullptr);
                }
                run->StepFrames(0.6);
                for (const std::string& label : Overflowing(run->World())) ADD_FAILURE() << label;
                // Back to the bare board for the next one.
                if (name == "armed bomb") run->TapBesideBoard();
                for (int guard = 0; guard < 8 && scene.HasOpenPopups(); ++guard) {
                    scene.CloseCurrentPopup();
                    run->StepFrames(0.5);
                }
                ASSERT_FALSE(scene.HasOpenPopups());
                ASSERT_FALSE(scene.boosterMode);
            }
            if (!first) first = std::move(run);
        }
    }
    first.reset();
    std::filesystem::remove_all(profile);
}

// The popups of the home scene and the level map, opened as `match3 screenshot --popup` opens
// them (one after another over one scene), in the tallest and the widest window.
TEST(LabelsFitTest, NoLabelOfTheMapAndHomePopupsOverflowsItsBoxInAnyWindowShape) {
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("match3-labels-fit-" + std::to_string(::getpid()));
    const std::pair<int, int> sizes[] = {{540, 1260}, {1280, 720}};
    const std::pair<const char*, std::vector<const char*>> scenes[] = {
        {"HomeScene", {"SettingsPopup", "AlertPopup"}},
        {"LevelScene",
         {"StartGamePopup", "BuyCoinsPopup", "BuyLivesPopup", "BuyBoostersPopup", "SpinWheel", "RewardedPopup"}}};
    for (auto [w, h] : sizes) {
        for (const auto& [scene, popups] : scenes) {
            fs::remove_all(profile);
            Tavrel::App::BootstrapOptions options;
            options.clock = Tavrel::Engine::Clock::Mode::Manual;
            options.seed = 1;
            options.profileDir = profile.string();
            std::string error;
            auto world = Tavrel::App::MakeGameWorld(options, error);
            ASSERT_TRUE(world) << error;
            Tavrel::Engine::World::Scope scope(*world);
            world->platform.screenWidth = w;
            world->platform.screenHeight = h;
            world->LoadScene(scene);
            for (const char* popup : popups) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", " + popup);
                Tavrel::App::CommandLine cl;
                cl.popup = popup;
                cl.popupLevel = 48;
                ASSERT_TRUE(Tavrel::App::OpenScreenshotPopup(*world, scene, cl, error)) << error;
                for (int i = 0; i < 40; ++i) world->Step(static_cast<float>(world->clock.TargetFrameTime()));
                for (const std::string& label : Overflowing(*world)) ADD_FAILURE() << label;
                // Back to the bare scene for the next one.
                auto* base = world->FindObjectOfType<Tavrel::Core::BaseScene>();
                ASSERT_NE(base, nullptr);
                for (int guard = 0; guard < 8 && base->HasOpenPopups(); ++guard) {
                    base->CloseCurrentPopup();
                    for (int i = 0; i < 40; ++i) world->Step(static_cast<float>(world->clock.TargetFrameTime()));
                }
            }
        }
    }
    fs::remove_all(profile);
}

} // namespace
