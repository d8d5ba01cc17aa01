/*
 * Converts between a text picture of a board and a level file. RunLevelTool picks the direction
 * from the first argument. New gathers its options, turns the picture into level JSON, loads that
 * JSON with the game's reader and only then writes it. Show loads a level and prints it back as a
 * picture, with its other facts in comment lines. Both read files through ReadText, check levels
 * through CheckLevel, explain a failure on `err` and return the exit code.
 */
#include "app/LevelTool.h"

#include "engine/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/JsonEnum.h"
#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "game/common/Enums.h"
#include "game/common/Goal.h"
#include "game/common/Level.h"
#include "game/common/LevelPicture.h"

namespace Tavrel::App {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Game::Common::LevelPictureOptions;

namespace {

// Gives nothing for a missing path, a folder or a file that cannot be opened. The error_code
// overload keeps the file system query from throwing. An empty regular file still gives an empty
// string, because the insertion that finds no characters marks `text` as failed and not `in`.
std::optional<std::string> ReadText(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

// Accepts the whole text or nothing: from_chars stops at the first character that does not fit, so
// "12x" fails the end test, and " 12" or "+12" give no number at all. Both `min` and `max` are
// allowed values. A number outside them is already stored in `value` when this returns false, so a
// caller must not go on with it.
bool ParseInt(const std::string& text, int& value, int min, int max) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline does not report an empty part after a final separator, so it is added here: "Red,"
    // gives "Red" and "", where the loop alone gives just "Red". An empty text gives no parts.
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// The name as the level files spell it, when it is one of the enumeration's (less `except`).
template <class E>
std::optional<std::string> NameOf(const std::string& name, std::initializer_list<E> except = {}) {
    const auto value = Core::EnumFromName<E>(name);
    // An excepted value is refused just like an unknown name. The enum value serves only for this
    // test; the caller gets its own spelling back, ready to go into the JSON.
    if (!value || std::find(except.begin(), except.end(), *value) != except.end()) return std::nullopt;
    return name;
}

// "score:N", "candy:COLOUR:N", "element:KIND:N", "block:KIND:N", "fruit:KIND:N", "chocolate".
std::optional<Json> ParseGoal(const std::string& text, std::string& problem) {
    const auto parts = Split(text, ':');
    // An empty goal text has no parts, so parts[0] must not be read for it. The empty kind matches
    // nothing below and ends at the error text.
    const std::string kind = parts.empty() ? "" : parts[0];
    // Json is the ordered kind, so `$type` stays ahead of the fields added later: "score:5000"
    // becomes a ReachScoreGoal object holding `$type` and then a score of 5000.
    const auto typed = [](const char* type) { return Json{{"$type", std::string("Tavrel.Game.Common.") + type}}; };
    int amount = 0;
    if (kind == "chocolate" && parts.size() == 1) return typed("DestroyAllChocolateGoal");
    if (kind == "score" && parts.size() == 2 && ParseInt(parts[1], amount, 1, 100000000)) {
        Json goal = typed("ReachScoreGoal");
        goal["score"] = amount;
        return goal;
    }
    using namespace Game::Common;
    // What a goal of each kind can ask for: no plain cell, and no unbreakable block.
    struct Kind {
        const char* word;
        const char* type;
        const char* field;
        std::optional<std::string> (*nameOf)(const std::string&);
    };
    // These goals share the form WORD:NAME:N and differ in the goal type, the field that holds the
    // name and the names allowed. With "candy:Red:5" the first row gives a CollectCandyGoal with
    // candyType Red and amount 5. A new kind needs a row here and a mention in the error and usage
    // texts.
    const Kind kinds[] = {
        {"candy", "CollectCandyGoal", "candyType", [](const std::string& n) { return NameOf<CandyColor>(n); }},
        {"element", "CollectElementGoal", "elementType",
         [](const std::string& n) { return NameOf<ElementType>(n, {ElementType::None}); }},
        {"block", "CollectSpecialBlockGoal", "specialBlockType",
         [](const std::string& n) { return NameOf<SpecialBlockType>(n, {SpecialBlockType::Unbreakable}); }},
        {"fruit", "CollectCollectableGoal", "collectableType",
         [](const std::string& n) { return NameOf<CollectableType>(n); }},
    };
    for (const Kind& k : kinds) {
        if (kind != k.word) continue;
        const std::optional<std::string> name = parts.size() == 3 ? k.nameOf(parts[1]) : std::nullopt;
        // A name exists only if there were exactly three parts, so testing it first is what makes
        // reading parts[2] valid. The break leads to the shared error text, as no other row has
        // the same word.
        if (!name || !ParseInt(parts[2], amount, 1, 100000)) break;
        Json goal = typed(k.type);
        goal[k.field] = *name;
        goal["amount"] = amount;
        return goal;
    }
    problem = "--goal '" + text +
              "' is not one of score:N, candy:COLOUR:N, element:Honey|Ice|Syrup1|Syrup2:N, "
              "block:Marshmallow|Chocolate:N, fruit:Cherry|Watermelon:N or chocolate";
    return std::nullopt;
}

// Loads a level's text with the game's own reader; empty when it loads, else why not.
std::string CheckLevel(const std::string& name, const std::string& text, Game::Common::Level* level = nullptr) {
    try {
        Core::JsonReader reader;
        auto loaded = reader.Deserialize<Game::Common::Level>(name, text);
        // Reached only after a successful load, so on a JsonLoadError the caller's level is left
        // as it was. New passes no level because it needs just the verdict.
        if (level) *level = std::move(loaded);
        return {};
    } catch (const Core::JsonLoadError& e) {
        return e.what();
    }
}

int New(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string output;
    std::optional<std::string> picture, elements;
    LevelPictureOptions options;
    Json goals = Json::array();
    bool force = false;
    // Starts at 1 because args[0] is the subcommand's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it again as an argument. It takes
        // the next argument as it stands, even one that starts with a dash, and gives nothing at
        // the end of the list. `a` stays bound to the option's name meanwhile.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        const auto fail = [&](const std::string& problem) {
            err << "match3 level new: " << problem << "\n";
            return 2;
        };
        if (a == "--picture") {
            picture = value();
            if (!picture) return fail("--picture needs a picture file");
        } else if (a == "--elements") {
            elements = value();
            if (!elements) return fail("--elements needs a picture file");
        } else if (a == "--id") {
            auto v = value();
            if (!v || !ParseInt(*v, options.id, 1, 100000)) return fail("--id needs a level number from 1");
        } else if (a == "--limit") {
            auto v = value();
            if (!v || !ParseInt(*v, options.limit, 1, 100000)) return fail("--limit needs a whole number from 1");
        } else if (a == "--limit-type") {
            auto v = value();
            if (v && *v == "Moves") options.limitType = Game::Common::LimitType::Moves;
            else if (v && *v == "Time") options.limitType = Game::Common::LimitType::Time;
            else return fail("--limit-type needs Moves or Time");
        } else if (a == "--goal") {
            auto v = value();
            if (!v) return fail("--goal needs a goal");
            std::string problem;
            auto goal = ParseGoal(*v, problem);
            if (!goal) return fail(problem);
            // Repeated --goal options add up, in the order given.
            goals.push_back(*goal);
        } else if (a == "--colors") {
            auto v = value();
            if (!v) return fail("--colors needs colours like Blue,Green,Red");
            // Unlike goals, colours do not add up: each --colors starts the list afresh.
            options.colors.clear();
            for (const std::string& c : Split(*v, ',')) {
                if (!NameOf<Game::Common::CandyColor>(c)) {
                    return fail("--colors: '" + c + "' is not Blue, Green, Orange, Purple, Red or Yellow");
                }
                options.colors.push_back(c);
            }
        } else if (a == "--stars") {
            auto v = value();
            const auto parts = v ? Split(*v, ',') : std::vector<std::string>{};
            // The count is tested first because the parts are then read by index. "1000,2000,"
            // passes the count with an empty third part, which ParseInt refuses.
            if (parts.size() != 3 || !ParseInt(parts[0], options.score1, 1, 100000000) ||
                !ParseInt(parts[1], options.score2, 1, 100000000) || !ParseInt(parts[2], options.score3, 1, 100000000)) {
                return fail("--stars needs the three star scores like 1000,2000,3000");
            }
        } else if (a == "--fruit-chance") {
            auto v = value();
            if (!v || !ParseInt(*v, options.collectableChance, 0, 100)) return fail("--fruit-chance needs 0 to 100");
        } else if (a == "--force") {
            force = true;
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option '" + a + "'");
        } else if (output.empty()) {
            output = a;
        } else {
            return fail("unexpected argument '" + a + "'");
        }
    }
    // The comma operator prints the message first and then makes 2 the value returned; the other
    // one-line exits here work the same way.
    if (output.empty()) return err << "match3 level new: needs the level file to write\n", 2;
    if (!picture) return err << "match3 level new: needs --picture FILE\n", 2;
    const auto pictureText = ReadText(*picture);
    if (!pictureText) return err << "match3 level new: cannot read the picture file '" << *picture << "'\n", 2;
    std::string cells, layers;
    Game::Common::SplitPictureFile(*pictureText, cells, layers);
    if (elements) {
        const auto elementsText = ReadText(*elements);
        if (!elementsText) return err << "match3 level new: cannot read the picture file '" << *elements << "'\n", 2;
        // Replaces any second picture found in the --picture file; the two are not merged.
        layers = *elementsText;
    }
    // The goals travel as the text of a JSON array, which is "[]" when no --goal was given.
    options.goalsJson = goals.dump();
    std::string text;
    try {
        text = Game::Common::LevelJsonFromPicture(cells, layers, options);
    } catch (const Game::Common::LevelPictureError& e) {
        return err << "match3 level new: " << *picture << ": " << e.what() << "\n", 2;
    }
    // Written only once the game itself reads it.
    if (std::string problem = CheckLevel(output, text); !problem.empty()) {
        return err << "match3 level new: the level would not load: " << problem << "\n", 1;
    }
    std::error_code ec;
    if (!force && fs::exists(output, ec)) {
        return err << "match3 level new: '" << output << "' exists already (--force replaces it)\n", 1;
    }
    // Flushed to the disk and renamed into place: a failed write leaves no half file.
    std::string error;
    // Parsing and dumping again sets the layout, an indent of two spaces, and the ordered Json
    // keeps the keys in their sequence.
    if (!Engine::WriteFileAtomically(output, Json::parse(text).dump(2) + "\n", &error)) {
        return err << "match3 level new: cannot write " << error << "\n", 1;
    }
    out << "wrote " << output << "\n";
    return 0;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return err << "match3 level show: needs one level file\n", 2;
    const auto text = ReadText(args[1]);
    if (!text) return err << "match3 level show: cannot read the level file '" << args[1] << "'\n", 2;
    Game::Common::Level level;
    if (std::string problem = CheckLevel(args[1], *text, &level); !problem.empty()) {
        return err << "match3 level show: " << problem << "\n", 2;
    }
    // These facts go behind ';', the picture's comment sign, so that the output can serve as a
    // picture again. New takes the limit, goals and stars from its options, so they must be given
    // there once more.
    out << "; level " << level.id << ": " << level.width << "x" << level.height << ", "
        << (level.limitType == Game::Common::LimitType::Moves ? "Moves " : "Time ") << level.limit << "\n";
    for (const auto& goal : level.goals) out << "; goal: " << goal->ToString() << "\n";
    out << "; stars at " << level.score1 << ", " << level.score2 << ", " << level.score3 << "\n";
    for (const std::string& row : Game::Common::LevelCellRows(level)) out << row << "\n";
    const auto elements = Game::Common::LevelElementRows(level);
    bool any = false;
    // A row of only dots and spaces holds no element. In ". . H" the search stops at index 4 and
    // turns `any` on, and one such row is enough to print them all.
    for (const std::string& row : elements) any = any || row.find_first_not_of(". ") != std::string::npos;
    if (any) {
        // The blank line is what separates the cells from the elements in a picture file.
        out << "\n";
        for (const std::string& row : elements) out << row << "\n";
    }
    return 0;
}

} // namespace

std::string LevelToolUsageText() {
    // The defaults named here are plain text. New sets a field only when its option is given, so
    // the values really used are those LevelPictureOptions starts with, and the two must change
    // together.
    return "usage: match3 level new OUT.json --picture FILE [--elements FILE] [--id N] [--limit N]\n"
           "                        [--limit-type Moves|Time] [--goal GOAL]... [--colors C,C,...]\n"
           "                        [--stars S1,S2,S3] [--fruit-chance N] [--force]\n"
           "       match3 level show FILE\n"
           "\n"
           "new writes a level file from a text picture of its cells in the board notation the\n"
           "simulation prints: B G O P R Y candies, R- R| R@ striped and wrapped, ** colour bomb,\n"
           "?? a random candy, MM CH UB marshmallow, chocolate, unbreakable, ch wm fruit, .. an\n"
           "empty cell, ## a hole; one token per cell, one row per line, ';' starts a comment. After\n"
           "a blank line (or in --elements FILE) a second picture of the same size gives the cell\n"
           "elements: . H I S1 S2 (none, honey, ice, syrup). The level is checked with the game's\n"
           "reader before it is written; an existing file is kept unless --force.\n"
           "  --id N            the level's number (default 1)\n"
           "  --limit N         moves or seconds (default 20), --limit-type Moves|Time (default Moves)\n"
           "  --goal GOAL       score:N, candy:COLOUR:N, element:Honey|Ice|Syrup1|Syrup2:N,\n"
           "                    block:Marshmallow|Chocolate:N, fruit:Cherry|Watermelon:N, chocolate\n"
           "  --colors C,C,...  the colours refills draw from (default all six)\n"
           "  --stars S1,S2,S3  the scores of one, two and three stars (default 1000,2000,3000)\n"
           "  --fruit-chance N  the refills' fruit chance, 0 to 100 (default 0)\n"
           "show prints a level's limit, goals and stars as comments, then its cells and elements as\n"
           "such a picture, so its output can be edited and given back to new.\n";
}

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The whole list is passed on with the subcommand still at index 0, which is why Show expects
    // exactly two entries. Testing for an empty list first keeps args[0] valid.
    if (!args.empty() && args[0] == "new") return New(args, out, err);
    if (!args.empty() && args[0] == "show") return Show(args, out, err);
    err << "match3 level: needs 'new' or 'show' (see match3 help level)\n";
    return 2;
}

} // namespace Tavrel::App
