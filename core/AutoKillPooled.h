#pragma once

#include "engine/Component.h"

namespace Tavrel::Core {

class PooledObject;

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
