/*
 * Builds a sorted list of level numbers from the names under "Levels" and answers lookups by
 * binary search. Of keeps one list with the resources and hands out copies.
 */
#include "game/common/ShippedLevels.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "engine/Resources.h"

namespace Tavrel::Game::Common {

ShippedLevels::ShippedLevels(const Engine::Resources& resources) {
    for (const std::string& name : resources.ListTexts("Levels")) {
        // Level 7 is "7", never "07" or "+7": the same rule as LevelResourcePath.
        if (name.empty() || name[0] < '1' || name[0] > '9') continue;
        int number = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
        // Both tests are needed: "12a" yields 12 but stops before the end, and a number too big
        // for int sets ec.
        if (ec == std::errc() && end == name.data() + name.size()) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    // unique drops only adjacent repeats, so the sort must come first.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

ShippedLevels ShippedLevels::Of(Engine::Resources& resources) {
    // Kept under the folder's name: setting or removing a level's text drops it.
    constexpr std::string_view kFolder = "Levels";
    // The cast is unchecked, so only a ShippedLevels may be kept under this name.
    if (auto kept = std::static_pointer_cast<const ShippedLevels>(resources.FindShared(kFolder))) return *kept;
    auto made = std::make_shared<const ShippedLevels>(resources);
    resources.KeepShared(std::string(kFolder), made);
    return *made;
}

bool ShippedLevels::Has(int level) const { return std::binary_search(numbers.begin(), numbers.end(), level); }

int ShippedLevels::Clamp(int wanted) const {
    // With levels 1, 2 and 5, wanting 4 gives 2, 9 gives 5 and 0 gives 1.
    const auto above = std::upper_bound(numbers.begin(), numbers.end(), wanted);
    if (above == numbers.begin()) return 1;
    return std::max(1, *(above - 1));
}

} // namespace Tavrel::Game::Common
