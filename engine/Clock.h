#pragma once

#include <cstdint>

namespace Tavrel::Engine {

// The world's time. A real clock is advanced by the frame loop with measured time; a manual
// clock by tests and the simulation with whatever steps they choose.
struct Clock {
    enum class Mode { Real, Manual };

    Mode mode = Mode::Manual;
    double time = 0.0;          // seconds since the world started
    float deltaTime = 0.0f;     // seconds the current frame advanced
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;   // frames per second the frame loop aims for; <= 0: unlimited

    bool IsManual() const { return mode == Mode::Manual; }
    // The frame length the frame loop aims for, also the step of "run until idle" for
    // routines that wait a single frame.
    double TargetFrameTime() const { return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0; }
};

} // namespace Tavrel::Engine
