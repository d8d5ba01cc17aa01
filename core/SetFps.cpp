/*
 * Copies fps to the world's clock in Start, not afterwards.
 */
#include "core/SetFps.h"

#include "engine/World.h"

namespace Tavrel::Core {

void SetFps::Start() { GetWorld().clock.targetFrameRate = fps; }

} // namespace Tavrel::Core
