/*
 * Runs the timer as a coroutine begun in Start, so waiting blocks nothing else.
 */
#include "game/popups/AutoClosePopup.h"

namespace Tavrel::Game::Popups {

void AutoClosePopup::Start() {
    Popup::Start();
    StartCoroutine(CloseLater());
}

Engine::Routine AutoClosePopup::CloseLater() {
    co_await Engine::WaitForSeconds{closeAfter};
    Close();
}

} // namespace Tavrel::Game::Popups
