#pragma once

#include "core/Fwd.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Tavrel::Core {

// Marks a copy made by a pool and points back at it.
class PooledObject : public Engine::Behaviour {
public:
    Engine::Handle<ObjectPool> pool;

    // Returns its own object to its pool (when the pool still exists).
    void ReturnToPool();
};

} // namespace Tavrel::Core
