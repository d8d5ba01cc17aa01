#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/Fwd.h"
#include "engine/Math.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"
#include "game/scenes/Fwd.h"
#include "game/ui/Fwd.h"

namespace Tavrel::App {

// Why a headless run could not start: the message names the file and the problem.
class SceneRunError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct SceneRunOptions {
    // The level file's text and the configuration's (nullopt: the shipped one).
    std::string levelText;
    // The level's id when the caller has read it already (0: read from the text).
    int levelId = 0;
    std::optional<std::string> configText;
    // The caller has had both files read by an earlier run of the same texts (the playtest's
    // check of every level): they are not read again before the scene is built.
    bool textsChecked = false;
    // How the files are named in messages.
    std::string levelName = "level";
    std::string configName = "configuration";
    // The attempt's seed: the same seed and the same touches give the same game.
    std::uint64_t seed = 1;
    // The profile's folder (it is created when absent and left in place); empty: no profile.
    std::string profileDir;
    // One of each booster for a profile that has never held that booster, as a first play of
    // a level that offers them gives.
    bool giveBoosters = true;
    // Whether the run is drawn (a screenshot of a moment): effects and sounds are then made
    // as in the window. Off, nothing only shown is made, and the outcome is the same.
    bool presented = false;
    // The window the touches are measured in.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The registered resources of an earlier run (templates, and the art and sounds it has
    // decoded): copied into this run's world instead of registering and decoding everything
    // again. Only read, so runs on several threads may share one.
    const Engine::Resources* sharedResources = nullptr;
};

// A profile folder of this process's own, thrown away with its contents when this goes: a
// headless run without --profile never touches a real profile.
struct ScratchDir {
    // Empty until made.
    std::string path;
    // Names the folder "<temp>/match3-<name>-<pid>", empties it and gives its path.
    const std::string& Make(const std::string& name);
    ~ScratchDir();
};

// A preference as a run left it: a number, a text, or gone.
using PreferenceValue = std::variant<std::monostate, int, std::string>;

// The real game scene, headless, on a manual clock: the level is loaded, the goals popup is
// skipped and play has started when the constructor returns. Touches go in as the pointer's
// presses in window pixels, exactly as a player's would.
class SceneRun {
public:
    explicit SceneRun(const SceneRunOptions& options);
    ~SceneRun();
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    Engine::World& World() const { return *world; }
    Game::Scenes::GameScene& Scene() const { return *scene; }
    Game::Common::GameBoard& Board() const { return *board; }

    // The win popup or the out-of-moves-or-time popup has opened.
    bool Ended() const;
    // "won", "outOfLimit" or "playing".
    const char* Outcome() const;
    // The stars the win popup shows; nullopt unless won.
    std::optional<int> Stars() const;
    // The run has ended, or the board would take a touch now (no popup up, nothing falling,
    // no reshuffle waiting).
    bool Settled() const;
    // Runs until settled; false when `maxSeconds` of game time went by first.
    bool RunUntilSettled(double maxSeconds);
    // Lets `seconds` of game time pass (a countdown runs on), stopping early once ended.
    void Wait(double seconds);
    // Lets `seconds` of game time pass one frame at a time, as a window would draw them, and
    // without stopping at the end of the level: animations are where a player would see them.
    void StepFrames(double seconds);
    // Called after every frame the run steps (the trace notes the popups from it).
    std::function<void()> afterFrame;

    // Touches
    Engine::Vec2 CellOnScreen(int x, int y) const;
    // Press on one cell, slide onto another, let go: one frame each.
    void Drag(int x1, int y1, int x2, int y2);
    void Tap(int x, int y);
    void TapBesideBoard();
    void Frame();
    // Lets any popup that is opening appear, then backs out of every open popup with the
    // back key, as a player would.
    void CloseOpenPopups();

    Game::UI::BuyBoosterButton* BoosterButton(Game::Common::BoosterType type) const;
    void PressBoosterButton(Game::Common::BoosterType type);
    int BoosterStock(Game::Common::BoosterType type) const;

    // Every key the run wrote, with the value it left (the profile's own first-run values
    // included).
    const std::map<std::string, PreferenceValue>& ProfileWrites() const { return writes; }

    // The level's id as its file gives it.
    int LevelId() const { return levelId; }

    // This run's resources once every popup the end of a level opens has been opened here:
    // what later runs share (SceneRunOptions::sharedResources), so that no game decodes that
    // art again. Leaves this run with those popups open; use it on a run made for the purpose.
    Engine::Resources ResourcesForSharing();

private:
    std::unique_ptr<Engine::World> world;
    Game::Scenes::GameScene* scene = nullptr;
    Game::Common::GameBoard* board = nullptr;
    std::map<std::string, PreferenceValue> writes;
    int levelId = 1;
};

} // namespace Tavrel::App
