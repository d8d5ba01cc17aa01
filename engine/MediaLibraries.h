#pragma once

namespace Tavrel::Engine {

// SDL_image, SDL_ttf and SDL_mixer, with the codecs, font shapers and synthesizers they pull
// in (some sixty libraries), are loaded when the game first needs them rather than before
// main(): the window does not wait for the sound fonts' library to be mapped. Their
// functions the game calls are forwarded by engine/MediaLibraries.cpp; a new one needs its
// line there (the link says which is missing).
namespace MediaLibraries {

// Starts loading the three on a thread of its own, so that they are ready by the time the
// first picture, text or sound is made (the mixer not while SDL's dummy audio driver is
// chosen: it then loads on the first call to it, if any). Call it once the heap is set up for threads; a
// call before the first use of each is enough, and later calls do nothing.
void LoadSoon();

} // namespace MediaLibraries
} // namespace Tavrel::Engine
