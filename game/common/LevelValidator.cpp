/*
 * Checks the game configuration and level files and prints one outcome per file. ValidateFiles
 * gathers the files and passes each to CheckFile, which reads it, parses it and, for a level,
 * calls CheckLevelCanEnd. That last check goes beyond the file format: it refuses boards on which
 * no match is possible and goals that the contents can't satisfy. Problems in the data travel as
 * JsonLoadError and are turned into a printed line and a result, and the worst result of the run
 * is the one returned.
 */
#include "game/common/LevelValidator.h"

#include <algorithm>
#include <map>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include "core/JsonReader.h"
#include "game/common/BoardVocabulary.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"

namespace Tavrel::Game::Common {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string and not
// nullopt, so it is left to the parser to judge.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Level files sort by their number ("2" before "10"), anything else after them by name.
bool LevelFileOrder(const fs::path& a, const fs::path& b) {
    // At most 18 digits are taken as a number, which always fits in unsigned long long, so
    // std::stoull can't throw for being out of range. A longer name, or one with any other
    // character, sorts as text.
    const auto number = [](const fs::path& p) -> std::optional<unsigned long long> {
        const std::string stem = p.stem().string();
        if (stem.empty() || stem.size() > 18 || !std::all_of(stem.begin(), stem.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return std::nullopt;
        return std::stoull(stem);
    };
    const auto na = number(a), nb = number(b);
    // Names such as "7" and "07" have the same number and fall through to the path comparison, so
    // two different paths never count as equal.
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a < b;
}

// Keeps the worst outcome: an unreadable input over an invalid one over success.
void Worsen(ValidateResult& result, ValidateResult outcome) {
    // The comparison needs the values of ValidateResult to rise with severity; a new outcome has
    // to be placed in the enum accordingly.
    if (static_cast<int>(outcome) > static_cast<int>(result)) result = outcome;
}

// Stops at the first problem, so a file gets a single line of output. Being unable to get at the
// text gives Unreadable; text that was read but refused gives Invalid.
template <class T>
ValidateResult CheckFile(const fs::path& file, std::ostream& out) {
    const std::string name = file.string();
    // The overloads that take an error code don't throw on a file system error. They return false,
    // and the file is then reported like a missing one.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        out << name << ": no such file or folder\n";
        return ValidateResult::Unreadable;
    }
    if (!fs::is_regular_file(file, ec)) {
        out << name << ": not a file\n";
        return ValidateResult::Unreadable;
    }
    const auto text = ReadFile(file);
    if (!text) {
        out << name << ": cannot be read\n";
        return ValidateResult::Unreadable;
    }
    try {
        Core::JsonReader reader;
        const T record = reader.Deserialize<T>(name, *text);
        // The branch must be resolved at compile time, because a GameConfiguration can't be passed
        // to CheckLevelCanEnd.
        if constexpr (std::is_same_v<T, Level>) CheckLevelCanEnd(record, name);
    } catch (const Core::JsonLoadError& error) {
        // Refusals by the reader and by CheckLevelCanEnd share one exception type, so both are
        // printed here.
        out << error.what() << "\n";
        return ValidateResult::Invalid;
    }
    out << "OK " << name << "\n";
    return ValidateResult::Ok;
}

// Throws the same error type as the reader, with the path of the offending field. Being marked
// noreturn tells the compiler that the code after a refusal runs only when the check has passed.
[[noreturn]] void Refuse(std::string_view resource, std::string path, std::string detail) {
    throw Core::JsonLoadError(std::string(resource), std::move(path), std::move(detail));
}

// Index 2 and key "amount" give "goals[2].amount", with the index counted from 0 as in the JSON
// array.
std::string GoalPath(std::size_t index, std::string_view key) {
    return "goals[" + std::to_string(index) + "]." + std::string(key);
}

// What the board starts with, counted once for the goal checks.
struct BoardContents {
    std::map<ElementType, int> elements;
    std::map<SpecialBlockType, int> blocks;
    // Indexed by the numeric value of CandyColor, which therefore has to stay below 6.
    std::vector<bool> colorsOnBoard = std::vector<bool>(6, false);
};

BoardContents CountContents(const Level& level) {
    BoardContents contents;
    for (const auto& record : level.tiles) {
        // Holes are left out so that an element written in a hole's record can't count towards a
        // goal. Cells without an element are counted too, under None.
        if (!record || dynamic_cast<const HoleTile*>(record.get())) continue;
        ++contents.elements[record->elementType];
        if (const auto* block = dynamic_cast<const SpecialBlockTile*>(record.get())) ++contents.blocks[block->type];
        std::optional<CandyColor> color;
        if (const auto* candy = dynamic_cast<const CandyTile*>(record.get())) color = ColorOfCandyType(candy->type);
        // The remainder works only while the coloured special candies are listed in groups of six,
        // each in the order of CandyColor: value 7 gives colour 1. The colour bomb has no colour
        // and must be excluded before the division.
        if (const auto* special = dynamic_cast<const SpecialCandyTile*>(record.get());
            special && special->type != SpecialCandyType::ColorBomb)
            color = static_cast<CandyColor>(static_cast<int>(special->type) % 6);
        if (color) contents.colorsOnBoard[static_cast<std::size_t>(*color)] = true;
    }
    return contents;
}

// A cell that can ever hold a candy: not a hole and not an unbreakable block.
bool Playable(const Level& level, int x, int y) {
    // A missing record counts as playable, and so do marshmallow and chocolate cells. Callers have
    // to keep x and y inside the board, because TileAt returns null outside it as well.
    const LevelTile* record = level.TileAt(x, y);
    if (record && dynamic_cast<const HoleTile*>(record)) return false;
    if (const auto* block = dynamic_cast<const SpecialBlockTile*>(record))
        return block->type != SpecialBlockType::Unbreakable;
    return true;
}

// Looking only right and down is enough, since any line of three is found from its leftmost or
// topmost cell. The bounds are tested before Playable: on a board 3 wide, only x = 0 can start a
// row.
bool HasLineOfThree(const Level& level) {
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (!Playable(level, x, y)) continue;
            if (x + 2 < level.width && Playable(level, x + 1, y) && Playable(level, x + 2, y)) return true;
            if (y + 2 < level.height && Playable(level, x, y + 1) && Playable(level, x, y + 2)) return true;
        }
    }
    return false;
}

// The limit is inclusive: a goal of 1000 passes and 1001 is refused.
constexpr int kMaxFruitGoal = 1000;

std::string Cells(int n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

} // namespace

// Throws at the first rule that is broken and returns quietly otherwise. The general board rules
// run first and the goals after them, in file order.
void CheckLevelCanEnd(const Level& level, std::string_view resource) {
    if (level.width <= 0 || level.height <= 0)
        Refuse(resource, level.width <= 0 ? "width" : "height",
               "a board needs at least one cell; this one is " + std::to_string(level.width) + " x " +
                   std::to_string(level.height));
    // Repeated colours count once, so Red, Red, Blue makes two and is refused. The flags are used
    // again below to tell whether a candy goal's colour can appear in refills.
    std::vector<bool> distinct(6, false);
    int colors = 0;
    for (CandyColor color : level.availableColors) {
        const auto i = static_cast<std::size_t>(color);
        if (i < distinct.size() && !distinct[i]) {
            distinct[i] = true;
            ++colors;
        }
    }
    if (colors < 3)
        Refuse(resource, "availableColors",
               "a level needs at least 3 different candy colours, this one has " + std::to_string(colors) +
                   ": with fewer, refills make matches without end and the board never settles");

    if (!HasLineOfThree(level))
        Refuse(resource, "tiles",
               "no row or column has three playable cells in a line (holes and unbreakable blocks do not count), "
               "so no match can ever be made; make the board at least 3 cells wide or high where candies can go");

    const BoardContents contents = CountContents(level);
    // Works for both the element map and the block map. A kind that is not on the board has no
    // entry and counts as 0.
    const auto count = [](const auto& counts, auto key) {
        const auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    };
    // Goals of a kind not named in this chain, such as a score goal, pass without a check.
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
        const Goal* goal = level.goals[i].get();
        if (const auto* element = dynamic_cast<const CollectElementGoal*>(goal)) {
            // A goal that asks for nothing is already met, so it is skipped before its element is
            // looked at.
            if (element->amount <= 0) continue;
            const std::string name(Core::EnumName(element->elementType));
            // Must be refused by name: bare cells are counted under None, so the amount check
            // below could otherwise let such a goal through.
            if (element->elementType == ElementType::None)
                Refuse(resource, GoalPath(i, "elementType"),
                       "None is not an element that can be collected; use Honey, Ice, Syrup1 or Syrup2");
            // A double syrup leaves a single one when it is hit, so both count for Syrup1.
            int held = count(contents.elements, element->elementType);
            // With 3 cells of Syrup1 and 2 of Syrup2, a Syrup1 goal may ask for up to 5, while a
            // Syrup2 goal may ask for only 2.
            if (element->elementType == ElementType::Syrup1) held += count(contents.elements, ElementType::Syrup2);
            if (element->amount > held)
                Refuse(resource, GoalPath(i, "amount"),
                       "the goal asks for " + std::to_string(element->amount) + " " + name + " but the board has " +
                           Cells(held) + " with " + name + "; lower the amount or add " + name + " to more cells");
        } else if (const auto* block = dynamic_cast<const CollectSpecialBlockGoal*>(goal)) {
            if (block->amount <= 0) continue;
            const std::string name(Core::EnumName(block->specialBlockType));
            const int held = count(contents.blocks, block->specialBlockType);
            // Comes before the amount check, because having enough of these blocks on the board
            // does not help.
            if (block->specialBlockType == SpecialBlockType::Unbreakable)
                Refuse(resource, GoalPath(i, "specialBlockType"),
                       "unbreakable blocks can never be destroyed, so this goal can never be met");
            // Chocolate spreads, so any amount can be reached once there is some.
            if (block->specialBlockType == SpecialBlockType::Chocolate ? held == 0 : block->amount > held)
                Refuse(resource, GoalPath(i, "amount"),
                       "the goal asks for " + std::to_string(block->amount) + " " + name + " but the board holds " +
                           std::to_string(held) + "; lower the amount or place more " + name + " blocks");
        } else if (const auto* candy = dynamic_cast<const CollectCandyGoal*>(goal)) {
            const auto c = static_cast<std::size_t>(candy->candyType);
            // The amount is not compared with anything on the board: a colour in availableColors
            // keeps arriving with refills, and a colour that is only on the starting board is
            // accepted as well. The range test protects the indexing of both lists.
            if (candy->amount > 0 && c < distinct.size() && !distinct[c] && !contents.colorsOnBoard[c])
                Refuse(resource, GoalPath(i, "candyType"),
                       std::string(Core::EnumName(candy->candyType)) +
                           " candies never appear: the colour is not in availableColors and no cell starts with one");
        } else if (const auto* fruit = dynamic_cast<const CollectCollectableGoal*>(goal)) {
            // The board lines up every fruit still to come, so the amount is bounded.
            if (fruit->amount > kMaxFruitGoal)
                Refuse(resource, GoalPath(i, "amount"),
                       "a level can bring down at most " + std::to_string(kMaxFruitGoal) + " fruit, not " +
                           std::to_string(fruit->amount));
        }
    }
}

// Every input is checked even after a failure, so one run reports all the files.
ValidateResult ValidateFiles(const std::vector<fs::path>& inputs, const fs::path& configurationFile,
                             std::ostream& out) {
    // The configuration's outcome is the starting value, so a bad configuration still shows in the
    // result when all levels pass.
    ValidateResult result = CheckFile<GameConfiguration>(configurationFile, out);

    std::vector<fs::path> roots = inputs;
    // Without inputs, the "Levels" folder beside the configuration file is checked.
    if (roots.empty()) roots.push_back(configurationFile.parent_path() / "Levels");

    for (const auto& input : roots) {
        std::error_code ec;
        // Anything that is not a folder goes to CheckFile, which also reports a path that does not
        // exist. A file named directly is checked whatever its extension.
        if (!fs::is_directory(input, ec)) {
            Worsen(result, CheckFile<Level>(input, out));
            continue;
        }
        std::vector<fs::path> files;
        // Lists one folder without entering its subfolders. Advancing with an error code keeps a
        // failing listing from throwing; the loop ends and the error is reported below.
        for (fs::directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
        }
        if (ec) {
            out << input.string() << ": cannot list the folder (" << ec.message() << ")\n";
            Worsen(result, ValidateResult::Unreadable);
            continue;
        }
        // An empty folder counts as a failure, so a wrong path can't pass as success.
        if (files.empty()) {
            out << input.string() << ": no .json level files in this folder\n";
            Worsen(result, ValidateResult::Invalid);
            continue;
        }
        // A directory listing comes in no particular order; sorting makes the output the same from
        // run to run.
        std::sort(files.begin(), files.end(), LevelFileOrder);
        for (const auto& file : files) Worsen(result, CheckFile<Level>(file, out));
    }
    return result;
}

// Reduces the result to pass or fail: invalid and unreadable inputs both give false, and the
// printed lines tell them apart.
bool ValidateLevels(const std::vector<fs::path>& inputs, const fs::path& configurationFile, std::ostream& out) {
    return ValidateFiles(inputs, configurationFile, out) == ValidateResult::Ok;
}

} // namespace Tavrel::Game::Common
