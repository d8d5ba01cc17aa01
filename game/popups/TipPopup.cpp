/*
 * Shows one tip and closes itself after kShowSeconds unless the button does so sooner. SetTip
 * fills whichever of title, text and picture the template has; both ways out go through Close.
 */
#include "game/popups/TipPopup.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/LevelTips.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

void TipPopup::Start() {
    // The base start runs first, then the countdown begins, whether or not SetTip has been called.
    Popup::Start();
    StartCoroutine(CloseLater());
}

Engine::Routine TipPopup::CloseLater() {
    co_await Engine::WaitForSeconds{kShowSeconds};
    Close();
}

void TipPopup::SetTip(const Common::LevelTip& tip) {
    if (Engine::Text* title = titleText.Get()) title->text = tip.title;
    if (Engine::Text* body = bodyText.Get()) body->text = tip.text;
    // A missing picture keeps the frame's own.
    if (Engine::Image* image = picture.Get()) {
        if (auto texture = GetWorld().resources.LoadTexture(tip.picture)) image->texture = texture;
    }
}

void TipPopup::OnOkButtonPressed() {
    PlayPopupSound(GetWorld(), Core::Sounds::Button);
    Close();
}

} // namespace Tavrel::Game::Popups
