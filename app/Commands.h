#pragma once

#include "app/CommandLine.h"
#include "engine/World.h"

namespace Tavrel::App {

// Each returns the process exit code: 0 success, 1 failure, 2 bad arguments.
int RunScreenshot(const CommandLine& cl);
int RunValidate(const CommandLine& cl);
int RunSim(const CommandLine& cl);

// Loads the scene the game opens with.
void StartFirstScene(Engine::World& world);

} // namespace Tavrel::App
