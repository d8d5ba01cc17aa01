#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PixelOps.h"
#include "engine/Screenshot.h"
#include "game/common/Goal.h"
#include "game/popups/LosePopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/WinPopup.h"
#include "game/ui/GoalUiElement.h"
#include "support/GamePopupFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Popups;

// The end popups as the player sees them, saved as pictures for a look by eye
// (M3_SCREENSHOT_DIR picks the folder; the temporary folder by default).
class GamePopupScreenshotTest : public GamePopupFixture {
protected:
    std::vector<std::unique_ptr<Game::Common::Goal>> goals;

    // The HUD's goal row: red candies done, chocolate still there.
    Engine::GameObject* HudGoals() {
        auto candies = std::make_unique<Game::Common::CollectCandyGoal>();
        candies->candyType = Game::Common::CandyColor::Red;
        candies->amount = 25;
        goals.push_back(std::move(candies));
        auto chocolate = std::make_unique<Game::Common::CollectSpecialBlockGoal>();
        chocolate->specialBlockType = Game::Common::SpecialBlockType::Chocolate;
        chocolate->amount = 10;
        goals.push_back(std::move(chocolate));
        Engine::GameObject* group = Engine::UIFactory::CreateElement(hudCanvas->gameObject, "HudGoals", {600, 200}, {0, 700});
        for (std::size_t i = 0; i < goals.size(); ++i) {
            auto* element = world.Instantiate(Content::BuildPopupGoalElement, "Goal", group)->GetComponent<Game::UI::GoalUiElement>();
            element->Fill(*goals[i]);
            if (i == 0) element->SetCompletedTick(true);
        }
        group->SetActive(false);  // a plain backdrop behind the popup
        return group;
    }

    std::filesystem::path Save(const std::string& name) {
        const char* folder = std::getenv("M3_SCREENSHOT_DIR");
        const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / name;
        std::string error;
        EXPECT_TRUE(Engine::SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
        return path;
    }

    // Distinct colours in the picture, and the colour at a point of the 540 x 960 frame.
    struct Picture {
        int colours = 0;
        std::vector<Engine::Color> at;
    };
    static Picture Look(const std::filesystem::path& path, const std::vector<std::pair<int, int>>& points) {
        Picture out;
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return out;
        SDL_Surface* argb = Engine::PixelOps::ToArgb(loaded);
        out.colours = Engine::PixelOps::CountColours(argb, 80);
        for (auto [x, y] : points) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            out.at.push_back(Engine::PixelOps::Unpack(row[x]));
        }
        if (argb != loaded) SDL_FreeSurface(argb);
        SDL_FreeSurface(loaded);
        return out;
    }
};

TEST_F(GamePopupScreenshotTest, TheWinPopupShowsItsStarsScoreAndTickedGoals) {
    Engine::GameObject* hud = HudGoals();
    Open<WinPopup>(kWinPopupPath, [hud](WinPopup& win) {
        win.SetAvatar();
        win.SetStars(2);
        win.SetLevel(12);
        win.SetScore(8450);
        win.SetGoals(hud);
    });
    RunFor(1.3f);  // opened, with a celebration going off
    const auto path = Save("m3_win_popup.png");
    // Shading, outlines, letters, pictures; the frame's rim is candy pink, beside it the
    // scene is darkened.
    const Picture picture = Look(path, {{56, 480}, {15, 900}});
    EXPECT_GE(picture.colours, 80);
    ASSERT_EQ(picture.at.size(), 2u);
    EXPECT_GT(picture.at[0].r, picture.at[0].g + 0.2f);
    EXPECT_LT(picture.at[1].r + picture.at[1].g + picture.at[1].b, 0.8f);
}

TEST_F(GamePopupScreenshotTest, TheLosePopupShowsTheScoreAndCrossedGoalsInTheRain) {
    Engine::GameObject* hud = HudGoals();
    Open<LosePopup>(kLosePopupPath, [hud](LosePopup& lose) {
        lose.SetAvatar();
        lose.SetLevel(12);
        lose.SetScore(3120);
        lose.SetGoals(hud);
    });
    RunFor(1.3f);
    const auto path = Save("m3_lose_popup.png");
    EXPECT_GE(Look(path, {}).colours, 80);
}

} // namespace
} // namespace Tavrel::Tests
