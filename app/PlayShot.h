#pragma once

#include <string>

#include "app/CommandLine.h"
#include "game/scenes/Fwd.h"

namespace Tavrel::App {

// Opens the in-game popup `name` ("WinPopup" or "Popups/WinPopup") the way the game scene
// does: the end popups end the game and are filled with its level, score and goals. False
// when there is no such popup.
bool OpenScenePopup(Game::Scenes::GameScene& scene, const std::string& name);

// `match3 screenshot OUT.png --level FILE --move ...`: plays the level in the game scene
// headless on the simulated clock through the moves (each waits until the board has settled
// after the one before, as in `match3 sim`) and draws the moment `cl.seconds` after the last
// move's touch ended (after play began, without moves). Returns the exit code.
int RunPlayShot(const CommandLine& cl);

} // namespace Tavrel::App
