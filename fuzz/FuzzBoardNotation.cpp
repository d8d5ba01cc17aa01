// The board notation: a picture of cells, then optionally a line "--" and a picture of the
// elements. A picture that reads must write back to the same tokens, and reading what was
// written must give the same level again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BoardPicture.h"
#include "game/common/Level.h"
#include "game/common/LevelValidator.h"

using namespace Tavrel;
using namespace Tavrel::Game::Common;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view cells = text;
    std::string_view elements;
    if (const auto split = text.find("\n--\n"); split != std::string_view::npos) {
        cells = text.substr(0, split);
        elements = text.substr(split + 4);
    }
    Level level;
    std::string error;
    if (!ReadBoardPicture(cells, elements, level, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (level.tiles.size() != static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height))
        __builtin_trap();
    const std::string written = CellsPicture(level);
    const std::string writtenElements = LevelElementsPicture(level);
    Level again;
    if (!ReadBoardPicture(written, writtenElements, again, error)) __builtin_trap();
    if (CellsPicture(again) != written || LevelElementsPicture(again) != writtenElements) __builtin_trap();
    if (again.width != level.width || again.height != level.height) __builtin_trap();
    // The level checks take any board the notation can draw.
    level.availableColors = {CandyColor::Blue, CandyColor::Green, CandyColor::Red};
    try {
        CheckLevelCanEnd(level, "picture");
    } catch (const std::exception&) {
    }
    return 0;
}
