#include "app/Sim.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "content/BoardSimulation.h"
#include "core/JsonEnum.h"
#include "core/JsonReader.h"
#include "game/common/BoardNotation.h"
#include "game/common/Enums.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/common/Level.h"

namespace Tavrel::App {

namespace fs = std::filesystem;
using Game::Common::BoardCell;
using Game::Common::BoosterType;
using Game::Common::GameBoard;
using Json = nlohmann::ordered_json;

namespace {

// A level that has not settled after this much game time never will.
constexpr double kSettleLimitSeconds = 600.0;
constexpr std::uint64_t kDefaultSeed = 1;

// A swap, or a booster armed from its button and used on one cell (or, for the switch, on
// two); moves and boosters are played in the order given.
struct Move {
    std::string text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<BoosterType> booster;
};

struct Options {
    std::string levelFile;
    std::optional<std::string> configFile;
    std::uint64_t seed = kDefaultSeed;
    std::vector<Move> moves;
    bool trace = false;
};

bool ParseInt(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "X,Y"
bool ParseCell(std::string_view part, int& x, int& y) {
    const auto comma = part.find(',');
    return comma != std::string_view::npos && ParseInt(part.substr(0, comma), x) && ParseInt(part.substr(comma + 1), y);
}

// "X1,Y1>X2,Y2"
std::optional<Move> ParseMove(const std::string& text) {
    const auto arrow = text.find('>');
    if (arrow == std::string::npos) return std::nullopt;
    Move move{text};
    const std::string_view all(text);
    if (!ParseCell(all.substr(0, arrow), move.x1, move.y1) || !ParseCell(all.substr(arrow + 1), move.x2, move.y2)) {
        return std::nullopt;
    }
    return move;
}

// "Bomb@X,Y", "Lollipop@X,Y", "ColorBomb@X,Y" or "Switch@X1,Y1>X2,Y2"
std::optional<Move> ParseBooster(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos) return std::nullopt;
    const std::string name = text.substr(0, at);
    const std::string cells = text.substr(at + 1);
    std::optional<Move> move;
    if (name == "Switch") {
        move = ParseMove(cells);
        if (move) move->booster = BoosterType::Switch;
    } else if (name == "Bomb" || name == "Lollipop" || name == "ColorBomb") {
        Move one{text};
        if (!ParseCell(cells, one.x1, one.y1)) return std::nullopt;
        one.x2 = one.x1;
        one.y2 = one.y1;
        one.booster = name == "Bomb" ? BoosterType::Bomb : name == "Lollipop" ? BoosterType::Lollipop : BoosterType::ColorBomb;
        move = one;
    }
    if (move) move->text = text;
    return move;
}

// An empty string when the arguments are fine, else what is wrong.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--level") {
            auto v = value();
            if (!v) return "--level needs a level file";
            options.levelFile = *v;
            haveLevel = true;
        } else if (arg == "--config") {
            auto v = value();
            if (!v) return "--config needs a configuration file";
            options.configFile = *v;
        } else if (arg == "--seed") {
            auto v = value();
            std::uint64_t seed = 0;
            const char* begin = v ? v->data() : nullptr;
            if (!v || v->empty() || std::from_chars(begin, begin + v->size(), seed).ptr != begin + v->size()) {
                return "--seed needs a whole number";
            }
            options.seed = seed;
        } else if (arg == "--move") {
            auto v = value();
            if (!v) return "--move needs a move X1,Y1>X2,Y2";
            auto move = ParseMove(*v);
            if (!move) return "--move '" + *v + "' is not of the form X1,Y1>X2,Y2";
            options.moves.push_back(*move);
        } else if (arg == "--booster") {
            auto v = value();
            if (!v) return "--booster needs a booster TYPE@X,Y or Switch@X1,Y1>X2,Y2";
            auto move = ParseBooster(*v);
            if (!move) {
                return "--booster '" + *v + "' is not of the form Bomb@X,Y, Lollipop@X,Y, ColorBomb@X,Y or " +
                       "Switch@X1,Y1>X2,Y2";
            }
            options.moves.push_back(*move);
        } else if (arg == "--trace") {
            options.trace = true;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    if (!haveLevel) return "needs --level FILE";
    return {};
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

Json CellJson(BoardCell cell) { return Json::array({cell.x, cell.y}); }

const char* SwapResultName(Game::Common::SwapResult result) {
    switch (result) {
    case Game::Common::SwapResult::Match: return "match";
    case Game::Common::SwapResult::Combo: return "combo";
    case Game::Common::SwapResult::Illegal: return "illegal";
    }
    return "refused";
}

const char* SpecialKindName(Game::Common::SpecialPieceKind kind) {
    switch (kind) {
    case Game::Common::SpecialPieceKind::HorizontalStriped: return "HorizontalStriped";
    case Game::Common::SpecialPieceKind::VerticalStriped: return "VerticalStriped";
    case Game::Common::SpecialPieceKind::Wrapped: return "Wrapped";
    case Game::Common::SpecialPieceKind::ColorBomb: return "ColorBomb";
    }
    return "?";
}

// The board's event sink, written down as the trace: every entry with the game time since
// the game started and the score at that moment.
class TraceRecorder : public Game::Common::IBoardEvents {
public:
    TraceRecorder(const Engine::World& w, const GameBoard& b) : world(w), board(b) {}

    double startTime = 0.0;
    Json entries = Json::array();
    std::vector<Game::Common::SwapResult> swaps;

    void OnSwap(Game::Common::SwapResult result, BoardCell from, BoardCell to) override {
        swaps.push_back(result);
        Json e = Entry("swap");
        e["result"] = SwapResultName(result);
        e["cells"] = Json::array({CellJson(from), CellJson(to)});
        Add(std::move(e));
    }
    void OnCombo(const std::string& kind, const std::vector<BoardCell>& cells) override {
        Json e = Entry("combo");
        e["kind"] = kind;
        e["cells"] = Cells(cells);
        Add(std::move(e));
    }
    void OnPass(const Game::Common::PassReport& pass) override {
        Json e = Entry("pass");
        e["player"] = pass.player;
        Json matches = Json::array();
        for (const auto& m : pass.matches) {
            matches.push_back(Json{{"type", std::string(Core::EnumName(m.type))}, {"cells", Cells(m.cells)}});
        }
        e["matches"] = std::move(matches);
        Json created = Json::array();
        for (const auto& c : pass.created) {
            Json piece{{"kind", SpecialKindName(c.kind)}};
            piece["color"] = c.color ? Json(std::string(Core::EnumName(*c.color))) : Json(nullptr);
            piece["x"] = c.x;
            piece["y"] = c.y;
            created.push_back(std::move(piece));
        }
        e["created"] = std::move(created);
        Add(std::move(e));
    }
    void OnGravity(float delay) override {
        Json e = Entry("gravity");
        e["delay"] = Rounded(delay);
        Add(std::move(e));
    }
    void OnCompliment(Game::UI::ComplimentType type) override {
        Json e = Entry("compliment");
        e["type"] = std::string(Core::EnumName(type));
        Add(std::move(e));
    }
    void OnBonusTime(int seconds) override {
        Json e = Entry("bonusTime");
        e["seconds"] = seconds;
        Add(std::move(e));
    }
    void OnChocolateSpread(int x, int y) override {
        Json e = Entry("chocolate");
        e["x"] = x;
        e["y"] = y;
        Add(std::move(e));
    }
    void OnReshuffle() override { Add(Entry("reshuffle")); }
    void OnCollectableCollected(Game::Common::CollectableType type, int x, int y) override {
        Json e = Entry("collectable");
        e["type"] = std::string(Core::EnumName(type));
        e["x"] = x;
        e["y"] = y;
        Add(std::move(e));
    }
    void OnEndOfTurn() override { Add(Entry("endOfTurn")); }
    void OnCheckEndGame() override { Add(Entry("checkEndGame")); }
    void OnBooster(BoosterType type, const std::vector<BoardCell>& cells) override {
        Json e = Entry("booster");
        e["type"] = std::string(Core::EnumName(type));
        e["cells"] = Cells(cells);
        Add(std::move(e));
    }
    void OnAwardedCandy(Game::Common::SpecialPieceKind kind, int x, int y) override {
        Json e = Entry("award");
        e["kind"] = SpecialKindName(kind);
        e["x"] = x;
        e["y"] = y;
        Add(std::move(e));
    }
    void OnWinPopup() { Add(Entry("winPopup")); }

private:
    // Milliseconds are plenty, and keep the numbers short.
    static double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
    static Json Cells(const std::vector<BoardCell>& cells) {
        Json out = Json::array();
        for (const BoardCell& c : cells) out.push_back(CellJson(c));
        return out;
    }
    Json Entry(const char* event) const {
        return Json{{"t", Rounded(world.clock.time - startTime)}, {"score", board.gameState.score}, {"event", event}};
    }
    void Add(Json entry) { entries.push_back(std::move(entry)); }

    const Engine::World& world;
    const GameBoard& board;
};

template <class Map>
Json Counts(const Map& counts) {
    Json out = Json::object();
    for (const auto& [key, value] : counts) out[std::string(Core::EnumName(key))] = value;
    return out;
}

Json Rows(const std::vector<std::string>& rows) {
    Json out = Json::array();
    for (const auto& row : rows) out.push_back(row);
    return out;
}

// One key per line, and one line per row, move and trace entry: still one JSON object, but
// one that reads well and diffs well.
void WriteReport(const Json& report, std::ostream& out) {
    out << "{\n";
    bool firstKey = true;
    for (const auto& [key, value] : report.items()) {
        out << (firstKey ? "" : ",\n") << "  " << Json(key).dump() << ": ";
        firstKey = false;
        if (value.is_array() && !value.empty()) {
            out << "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) out << (i ? ",\n" : "") << "    " << value[i].dump();
            out << "\n  ]";
        } else {
            out << value.dump();
        }
    }
    out << "\n}\n";
}

// Arms the booster from its button and touches the board as a player would: "used" once its
// effect went off and one was spent; "cancelled" when the touch found no piece and disarmed
// it; "refused" when the button would not arm it (none in stock, board busy) or the board
// would not act on the piece. A refused booster stays armed, so it is then cancelled with a
// touch beside the board, as a player would.
const char* PlayBooster(Content::BoardSimulation& sim, const Move& m) {
    const BoosterType type = *m.booster;
    const int stockBefore = sim.BoosterStock(type);
    sim.PressBoosterButton(type);
    if (!sim.scene.boosterMode) return "refused";
    if (type == BoosterType::Switch) {
        sim.Drag(m.x1, m.y1, m.x2, m.y2);
    } else {
        sim.Tap(m.x1, m.y1);
    }
    if (!sim.RunUntilSettled(kSettleLimitSeconds)) return "used";  // the caller reports the hang
    if (sim.BoosterStock(type) < stockBefore) return "used";
    if (!sim.scene.boosterMode) return "cancelled";
    sim.TapBesideBoard();
    return "refused";
}

// Removes the scratch profile however the simulation ends.
struct ScratchDir {
    fs::path path;
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string problem = ParseOptions(args, options); !problem.empty()) {
        err << "match3 sim: " << problem << "\n";
        return 2;
    }
    const auto levelText = ReadFile(options.levelFile);
    if (!levelText) {
        err << "match3 sim: cannot read the level file '" << options.levelFile << "'\n";
        return 2;
    }
    std::optional<std::string> configText;
    if (options.configFile) {
        configText = ReadFile(*options.configFile);
        if (!configText) {
            err << "match3 sim: cannot read the configuration file '" << *options.configFile << "'\n";
            return 2;
        }
    }

    // A simulation never touches the player's real profile.
    ScratchDir scratch{fs::temp_directory_path() / ("match3-sim-" + std::to_string(::getpid()))};
    BootstrapOptions bootstrap;
    bootstrap.clock = Engine::Clock::Mode::Manual;
    bootstrap.seed = options.seed;
    bootstrap.profileDir = scratch.path.string();
    std::string error;
    auto world = MakeGameWorld(bootstrap, error);
    if (!world) {
        err << "match3 sim: " << error << "\n";
        return 1;
    }
    Engine::World::Scope scope(*world);
    world->platform.screenWidth = 1080;
    world->platform.screenHeight = 1920;
    Content::BoardSimulation sim(*world);
    // The level is played to its end as in the game: a win pays out what is left of the limit.
    sim.scene.endsTheLevel = true;
    world->resources.SetText(Game::Common::LevelResourcePath(sim.scene.level), *levelText);
    if (configText) world->resources.SetText(std::string(Game::Common::kGameConfigurationResource), *configText);
    TraceRecorder recorder(*world, *sim.board);
    sim.board->events = &recorder;
    sim.scene.onWinPopup = [&recorder] { recorder.OnWinPopup(); };
    // The board outlives the recorder: it must not report into it while the world goes.
    struct DetachEvents {
        Content::BoardSimulation& sim;
        ~DetachEvents() {
            sim.board->events = nullptr;
            sim.scene.onWinPopup = nullptr;
        }
    } detach{sim};
    // One of each booster, as a first play of a level that offers them gives.
    sim.GiveOneOfEachBooster();
    try {
        sim.Load();
    } catch (const std::exception& e) {
        err << "match3 sim: " << options.levelFile << ": " << e.what() << "\n";
        return 2;
    }
    GameBoard& board = *sim.board;
    const int width = board.level.width;
    const int height = board.level.height;
    for (const Move& m : options.moves) {
        for (const auto& [x, y] : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
            if (x < 0 || y < 0 || x >= width || y >= height) {
                err << "match3 sim: " << (m.booster ? "--booster " : "--move ") << m.text << ": cell (" << x << "," << y << ") is outside the " << width
                    << "x" << height << " board\n";
                return 2;
            }
        }
    }

    // The game starts at once: no goals popup to wait for.
    recorder.startTime = world->clock.time;
    sim.StartGame();
    Json moves = Json::array();
    const auto settle = [&](const char* when) {
        if (sim.RunUntilSettled(kSettleLimitSeconds)) return true;
        err << "match3 sim: the board did not settle within " << kSettleLimitSeconds << " simulated seconds " << when
            << "\n";
        return false;
    };
    for (const Move& m : options.moves) {
        if (!settle(((m.booster ? "before the booster " : "before the move ") + m.text).c_str())) return 1;
        if (m.booster) {
            const char* result = PlayBooster(sim, m);
            if (!settle(("after the booster " + m.text).c_str())) return 1;
            moves.push_back(Json{{"booster", m.text}, {"result", result}});
            continue;
        }
        const std::size_t swapsBefore = recorder.swaps.size();
        sim.Drag(m.x1, m.y1, m.x2, m.y2);
        const char* result = recorder.swaps.size() > swapsBefore ? SwapResultName(recorder.swaps.back()) : "refused";
        moves.push_back(Json{{"move", m.text}, {"result", result}});
    }
    if (!settle("after the last move")) return 1;

    const auto& state = board.gameState;
    Json report = Json::object();
    report["board"] = Rows(Game::Common::BoardRows(board));
    report["elements"] = Rows(Game::Common::ElementRows(board));
    report["score"] = state.score;
    report["currentLimit"] = board.currentLimit;
    report["collectedCandies"] = Counts(state.collectedCandies);
    report["collectedElements"] = Counts(state.collectedElements);
    report["collectedSpecialBlocks"] = Counts(state.collectedSpecialBlocks);
    report["collectedCollectables"] = Counts(state.collectedCollectables);
    report["destroyedAllChocolates"] = state.destroyedAllChocolates;
    report["moves"] = std::move(moves);
    if (options.trace) report["trace"] = recorder.entries;
    WriteReport(report, out);
    return 0;
}

} // namespace Tavrel::App
