#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Content {

// The fortune wheel ("Popups/SpinWheel") and its reward popup ("Popups/RewardedPopup").
void RegisterWheelTemplates(Engine::Resources& resources);

} // namespace Tavrel::Content
