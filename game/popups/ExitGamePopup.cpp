/*
 * Handles the choice between leaving the level and going back to it. Leaving asks for the exit
 * video, takes a life and then starts the scene transition; the other two buttons just close the
 * popup.
 */
#include "game/popups/ExitGamePopup.h"

#include "core/SceneTransition.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/LivesSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/IGameScenePopups.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

// The flag is not cleared again, so one popup can take at most one life. A missing manager or
// lives system skips the charge but not the transition.
void ExitGamePopup::OnExitButtonPressed() {
    // The switch takes a second; a second tap meanwhile must not cost a second life.
    if (leaving) return;
    leaving = true;
    if (IGameScenePopups* scene = GameSceneOf(*this)) scene->ShowExitVideo();
    if (auto* manager = Common::PuzzleMatchManager::Instance(GetWorld()); manager && manager->livesSystem) {
        manager->livesSystem->RemoveLife();
    }
    if (auto* transition = gameObject->GetComponent<Core::SceneTransition>()) transition->PerformTransition();
}

void ExitGamePopup::OnResumeButtonPressed() { Close(); }

void ExitGamePopup::OnCloseButtonPressed() { Close(); }

} // namespace Tavrel::Game::Popups
