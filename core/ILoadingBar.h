#pragma once

#include <string>

namespace Tavrel::Core {

// What the scene transitions ask of the loading bar, which lives in a higher layer (the
// level map's UI). The loading bar's behaviour implements it; transitions find it among the
// scene's behaviours and fall back on a plain fade when there is none.
class ILoadingBar {
public:
    virtual ~ILoadingBar() = default;

    // Shows the loading overlay, waits `duration` seconds and switches to the scene `level`.
    virtual void StartLoadingBar(std::string level, float duration) = 0;
};

} // namespace Tavrel::Core
