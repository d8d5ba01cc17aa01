#pragma once

#include <string>

#include "engine/Fwd.h"

namespace Tavrel::App {

// Picks the platform services of this build: the local providers of services/, set up from
// the environment (MATCH3_ADS=always|never for the videos' fill, MATCH3_STORE=fail to make
// every purchase fail). A phone build registers its own providers here instead. Returns false
// with the reason in `error` for a value it does not know.
bool RegisterPlatformServices(Engine::World& world, std::string& error);

} // namespace Tavrel::App
