#pragma once

#include "core/Fwd.h"
#include "engine/Component.h"

namespace Tavrel::Core {

// Returns an effect's copy to its pool once it has been shown for `time` seconds.
class AutoKillPooled : public Engine::Behaviour {
public:
    float time = 2.0f;
    PooledObject* pooledObject = nullptr;
    float accTime = 0.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

} // namespace Tavrel::Core
