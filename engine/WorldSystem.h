#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Engine {

// A subsystem that plugs into a world (drawing, audio, the UI event system) and wants a
// say at fixed points of the frame. Made on first use by World::System<T>().
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After the frame's input is in, before any Start or Update.
    virtual void OnInput(World&) {}
    // After routines and tweens, before deferred destruction.
    virtual void OnLateFrame(World&) {}
};

} // namespace Tavrel::Engine
