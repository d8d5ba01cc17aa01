#pragma once

namespace Tavrel::Engine {
class Resources;
}

namespace Tavrel::Content {

// The fortune wheel ("Popups/SpinWheel") and its reward popup ("Popups/RewardedPopup").
void RegisterWheelTemplates(Engine::Resources& resources);

} // namespace Tavrel::Content
