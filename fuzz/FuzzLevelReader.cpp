// Any bytes given to the level reader either load as a level the game can play to an end or
// raise the one load error; nothing else may happen (no crash, no hang, no huge allocation).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "game/common/Level.h"
#include "game/common/LevelValidator.h"

using namespace Tavrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Core::JsonReader reader;
        const auto level = reader.Deserialize<Game::Common::Level>("Levels/1", text);
        // What the reader returns is whole: every cell read, within the size bound.
        if (level.width < 0 || level.height < 0 || level.width > Game::Common::kMaxBoardSide ||
            level.height > Game::Common::kMaxBoardSide ||
            level.tiles.size() != static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height))
            __builtin_trap();
        for (const auto& tile : level.tiles)
            if (!tile) __builtin_trap();
        Game::Common::CheckLevelCanEnd(level, "Levels/1");
    } catch (const Core::JsonLoadError&) {
    }
    return 0;
}
