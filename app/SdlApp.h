#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"

namespace Tavrel::App {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool software = false;
    std::string title = "Sweet Cascade";
    std::string frameLog;  // a file to write one line per frame to (times in ms); empty: none
};

// Says why no window can be opened here (no display), or empty when one can.
std::string WhyNoDisplay();

// The frame loop in a window: SDL events become the world's input, the world steps with
// measured time, and each frame is drawn letterboxed into the window. Returns the exit code.
int RunWindowed(Engine::World& world, const WindowOptions& options);

// The same, but the window opens and shows a first (plain) frame before `makeWorld` builds
// the world, so the player sees the window at once. `makeWorld` returns nullptr, with the
// exit code set, when the game cannot start.
using WorldMaker = std::function<Engine::World*(int& exitCode)>;
int RunWindowed(const WindowOptions& options, const WorldMaker& makeWorld);

// One part of getting the game ready. False when the game cannot start, with the exit code set.
struct LoadStep {
    std::string name;
    std::function<bool(int& exitCode)> run;
};
// The same, with the loading in parts: each is run as a frame of its own behind the first
// frame, the window answering between them (and closing, if asked to); then `loaded` gives
// the world to play, or nullptr to end there.
int RunWindowed(const WindowOptions& options, const std::vector<LoadStep>& steps,
                const std::function<Engine::World*()>& loaded);

} // namespace Tavrel::App
