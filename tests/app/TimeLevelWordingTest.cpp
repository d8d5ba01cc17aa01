/*
 * Checks that a level played against the clock never tells the player about moves. The first test
 * opens a list of in-game popups on level 38, one fresh SceneRun per popup, steps frames until the
 * popup is up, then collects the visible labels of the whole world, HUD included, and matches them
 * against one word pattern. The second test runs the same pattern over the shared tip texts and
 * then tries it on two known sentences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/PlayShot.h"
#include "app/SceneRun.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/LevelTips.h"
#include "game/scenes/GameScene.h"

namespace {

using Tavrel::App::SceneRun;
using Tavrel::App::SceneRunOptions;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "move" or "moves" as a word; "moved" (a candy in ice can't be moved) is fine anywhere.
bool SpeaksOfMoves(const std::string& text) {
    // The word boundaries decide the match: "moves!" fits because "!" ends the word, while in
    // "moved" a letter follows "move", so no boundary is found there. Compiled once and reused by
    // later calls.
    static const std::regex word(R"(\bmoves?\b)", std::regex::icase);
    return std::regex_search(text, word);
}

// Every label a player can see on screen now.
std::vector<std::string> ShownTexts(Tavrel::Engine::World& world) {
    std::vector<std::string> out;
    for (auto* text : world.FindObjectsOfType<Tavrel::Engine::Text>()) {
        if (text->gameObject->ActiveInHierarchy() && !text->text.empty()) out.push_back(text->text);
    }
    return out;
}

// Level 38 is played against the clock, for a marshmallow goal and a score.
TEST(TimeLevelWordingTest, NoLabelOfTheHudOrOfAnyInGamePopupSpeaksOfMovesOnATimeLevel) {
    SceneRunOptions options;
    options.levelText = ReadFile(std::string(M3_SOURCE_ASSETS) + "/Levels/38.json");
    ASSERT_FALSE(options.levelText.empty());
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("match3-time-words-" + std::to_string(::getpid()));
    // This run must outlive the loop: the later runs borrow its resources through a raw pointer.
    auto first = std::make_unique<SceneRun>(options);
    options.sharedResources = &first->World().resources;
    const char* popups[] = {"LevelGoalsPopup",    "NoMovesOrTimePopup", "SpecialCandiesAwardPopup", "RegenLevelPopup",
                            "InGameSettingsPopup", "ExitGamePopup",      "WinPopup",                 "LosePopup",
                            "TipPopup"};
    for (const char* popup : popups) {
        SCOPED_TRACE(popup);
        // A tip needs a profile to find one unseen: a fresh one.
        fs::remove_all(profile);
        options.profileDir = std::string(popup) == "TipPopup" ? profile.string() : std::string();
        SceneRun run(options);
        Tavrel::Engine::World::Scope scope(run.World());
        ASSERT_TRUE(Tavrel::App::OpenScenePopup(run.Scene(), popup));
        // Waits at most 30 frames and stops as soon as a popup is on top; the assertion below
        // catches one that never came.
        for (int i = 0; i < 30 && !run.Scene().TopPopup(); ++i) run.Frame();
        ASSERT_NE(run.Scene().TopPopup(), nullptr);
        run.StepFrames(0.3);
        const auto texts = ShownTexts(run.World());
        // Without this an empty screen would pass, because the loop below would have nothing to
        // check.
        EXPECT_GT(texts.size(), 3u);
        for (const std::string& text : texts) EXPECT_FALSE(SpeaksOfMoves(text)) << "\"" << text << "\"";
    }
    fs::remove_all(profile);
}

TEST(TimeLevelWordingTest, NoTipSpeaksOfMovesForTheTipsShowOnEveryKindOfLevel) {
    for (const auto& tip : Tavrel::Game::Common::AllLevelTips()) {
        EXPECT_FALSE(SpeaksOfMoves(tip.title)) << tip.title;
        EXPECT_FALSE(SpeaksOfMoves(tip.text)) << tip.text;
    }
    // Tries the pattern in both directions, so the tip checks can't pass just because it matches
    // nothing.
    EXPECT_TRUE(SpeaksOfMoves("Out of moves!"));
    EXPECT_FALSE(SpeaksOfMoves("Candies frozen in ice can't be moved"));
}

} // namespace
