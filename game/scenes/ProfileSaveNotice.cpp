/*
 * Watches the preference store for a failed write and keeps its text until a scene exists to show
 * it in an alert. A newer failure replaces a message that is still waiting.
 */
#include "game/scenes/ProfileSaveNotice.h"

#include "core/BaseScene.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Scenes {

void ProfileSaveNotice::OnLateFrame(Engine::World& world) {
    if (!world.HasPreferences()) return;
    if (auto notice = world.Prefs().TakeWriteFailureNotice()) {
        message = kMessageStart + *notice;
        waiting = true;
    }
    if (!waiting) return;
    Core::BaseScene* scene = world.FindObjectOfType<Core::BaseScene>();
    if (!scene) return;
    // Cleared before the popup opens, so one failure gives one alert.
    waiting = false;
    const std::string text = message;
    scene->OpenPopup<Popups::AlertPopup>(Popups::kAlertPopupPath, [text](Popups::AlertPopup& alert) {
        alert.SetTitle(kTitle);
        alert.SetText(text);
    });
}

} // namespace Tavrel::Game::Scenes
