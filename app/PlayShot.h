#pragma once

#include "app/CommandLine.h"

namespace Tavrel::App {

// `match3 screenshot OUT.png --level FILE --move ...`: plays the level in the game scene
// headless on the simulated clock through the moves (each waits until the board has settled
// after the one before, as in `match3 sim`) and draws the moment `cl.seconds` after the last
// move's touch ended (after play began, without moves). Returns the exit code.
int RunPlayShot(const CommandLine& cl);

} // namespace Tavrel::App
