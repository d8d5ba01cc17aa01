#pragma once

// The app's types by name, for headers that only pass them around.
namespace Tavrel::App {

class SceneRun;

} // namespace Tavrel::App
