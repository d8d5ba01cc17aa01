#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrel::Engine {

// Facts and requests about the device the game runs on.
class Platform {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    int screenWidth = 1080;   // the drawable area of the window, in pixels
    int screenHeight = 1920;
    int displayWidth = 1080;  // the native display, in pixels
    int displayHeight = 1920;
    // Seconds before the screen may dim; negative: never (the game keeps the screen on).
    int sleepTimeout = -2;

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void ClearQuit() { quitRequested = false; }

    // Opens a web or store address in the system's browser. Only http, https and market
    // addresses are passed on; anything else is refused and false returned.
    bool OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedURLs() const { return openedUrls; }
    // The backend's way of opening an address; none (headless) only records it.
    std::function<bool(const std::string&)> urlOpener;

    // Local date and time. Tests and the lives timer set `nowOverride` to control it.
    TimePoint Now() const { return nowOverride ? nowOverride() : std::chrono::system_clock::now(); }
    std::function<TimePoint()> nowOverride;

private:
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
};

} // namespace Tavrel::Engine
