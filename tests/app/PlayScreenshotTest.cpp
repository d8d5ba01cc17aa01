/*
 * Runs the match3 program as a separate process to draw a small fixed level into PNG files, then
 * checks the pictures it leaves. The fixture writes the level to a temporary folder, Shot runs one
 * command and loads its PNG into memory, and ChangedShare tells how much two pictures differ. The
 * tests use these to check that a scripted move is visible, that a repeated script gives identical
 * pixels, that a popup covers the board and that the asked size is kept. A move off the board must
 * be refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// No run of three anywhere; swapping (1,0) with (1,1) lines up three reds on the top row.
//   R G R B
//   Y R B G
//   B Y G R
//   G B Y Y
constexpr const char* kLevel = R"({"id": 1, "width": 4, "height": 4, "tiles": [
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "RedCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "GreenCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "RedCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "BlueCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "YellowCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "RedCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "BlueCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "GreenCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "BlueCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "YellowCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "GreenCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "RedCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "GreenCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "BlueCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "YellowCandy"},
  {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "YellowCandy"}],
 "limitType": "Moves", "limit": 20,
 "goals": [{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 5000}],
 "availableColors": ["Blue", "Green", "Red", "Yellow"],
 "score1": 5000, "score2": 6000, "score3": 7000,
 "awardSpecialCandies": false, "awardedSpecialCandyType": "Striped", "collectableChance": 0,
 "availableBoosters": {"Bomb": true, "Lollipop": true, "Switch": true, "ColorBomb": true}})";

// Pixels are stored row by row without padding, so (x, y) is at index y * w + x. A picture that
// failed to load keeps zero sizes and no pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // RGBA8888
};

// Each test gets its own fixture object, with a folder made before it and removed after it.
class PlayScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("match3-playshot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        level = dir / "level.json";
        // The unnamed stream closes at the end of this statement, so the level is fully written
        // before the child process reads it.
        std::ofstream(level) << kLevel;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `match3 screenshot` on the level with `args` and reads the picture back.
    Picture Shot(const std::string& name, const std::string& args) {
        // The name becomes the file name, so shots within one test need different names to keep
        // their files apart.
        const fs::path png = dir / (name + ".png");
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(M3_MATCH3_EXE) +
                                    " screenshot " + png.string() + " --level " + level.string() + " " + args +
                                    " >/dev/null 2>&1";
        // The program's output is discarded, so the failure message carries the whole command for
        // running it by hand.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        Picture picture;
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (!loaded) {
            ADD_FAILURE() << "no picture for " << args;
            return picture;
        }
        // One fixed 32-bit format lets pixels be compared as whole integers, whatever format the
        // PNG was loaded in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        picture.w = rgba->w;
        picture.h = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, which is in bytes and may be larger than the width times
            // four. The pointer is therefore moved as bytes before it is read as pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                                     y * rgba->pitch);
            picture.pixels.insert(picture.pixels.end(), row, row + rgba->w);
        }
        SDL_FreeSurface(rgba);
        return picture;
    }

    // The share of differing pixels, from 0.0 to 1.0. Different pixel counts or empty pictures
    // count as wholly changed, so two failed shots can't pass as identical.
    static double ChangedShare(const Picture& a, const Picture& b) {
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1.0;
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) changed += a.pixels[i] != b.pixels[i];
        return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
    }

    fs::path dir;
    fs::path level;
};

TEST_F(PlayScreenshotTest, AMoveShowsAsItPlaysAndTheSameScriptDrawsTheSamePicture) {
    const Picture before = Shot("before", "--scene GameScene --time 0 --size 360x640");
    // The move is in single quotes because the shell would otherwise take '>' as a redirection. At
    // 360x640 there are 230400 pixels, so the 0.002 threshold below needs at least 461 of them to
    // differ.
    const Picture popping = Shot("popping", "--move '1,0>1,1' --time 0.3 --size 360x640");
    const Picture again = Shot("again", "--move '1,0>1,1' --time 0.3 --size 360x640");
    const Picture settled = Shot("settled", "--move '1,0>1,1' --time 3 --size 360x640");
    ASSERT_EQ(before.w, 360);
    ASSERT_EQ(before.h, 640);
    // The swap and its match change the board (and the score and moves in the HUD).
    EXPECT_GT(ChangedShare(before, popping), 0.002);
    // Mid-move is not the settled board.
    EXPECT_GT(ChangedShare(popping, settled), 0.002);
    // A picture is proof only when it can be made again.
    EXPECT_EQ(ChangedShare(popping, again), 0.0);
}

// Both shots play the same move for the same time, so the popup is the only thing asked for
// differently.
TEST_F(PlayScreenshotTest, AnEndPopupOpensOverThePlayedBoard) {
    const Picture board = Shot("board", "--move '1,0>1,1' --time 1 --size 360x640");
    const Picture lost = Shot("lost", "--move '1,0>1,1' --popup LosePopup --time 1 --size 360x640");
    // The popup's frame and its dimmed backdrop cover most of the screen.
    EXPECT_GT(ChangedShare(board, lost), 0.5);
}

// A landscape size, unlike the portrait one in the other tests.
TEST_F(PlayScreenshotTest, ThePictureHasTheSizeAsked) {
    const Picture wide = Shot("wide", "--move '1,0>1,1' --time 0.1 --size 400x300");
    EXPECT_EQ(wide.w, 400);
    EXPECT_EQ(wide.h, 300);
}

// The level is four columns wide, numbered 0 to 3, so the target 4,0 lies just past the right
// edge. The command is run directly because Shot expects exit code 0 and a picture.
TEST_F(PlayScreenshotTest, AMoveOffTheBoardIsAUsageError) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(M3_MATCH3_EXE) +
                                " screenshot " + (dir / "x.png").string() + " --level " + level.string() +
                                " --move '3,0>4,0' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status rather than the plain exit code, so the code has to be
    // extracted before it is compared with 2.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

} // namespace
