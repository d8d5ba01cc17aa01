// Any bytes given to the configuration reader either load or raise the one load error, and a
// configuration that loads never has a negative score or price.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "game/common/GameConfiguration.h"

using namespace Tavrel;
using namespace Tavrel::Game::Common;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Core::JsonReader reader;
        const auto configuration = reader.Deserialize<GameConfiguration>("game_configuration", text);
        if (configuration.defaultTileScore < 0 || configuration.livesRefillCost < 0 ||
            configuration.extraMovesCost < 0 || configuration.extraTimeCost < 0)
            __builtin_trap();
        for (const auto& [booster, cost] : configuration.ingameBoosterCost)
            if (cost < 0) __builtin_trap();
        // Every score question has an answer that is never negative.
        for (int c = 0; c < 4; ++c)
            if (configuration.GetTileScore(static_cast<TileScoreType>(c)) < 0) __builtin_trap();
        for (int e = 0; e < 5; ++e)
            if (configuration.GetElementScore(static_cast<ElementType>(e)) < 0) __builtin_trap();
    } catch (const Core::JsonLoadError&) {
    }
    return 0;
}
