#pragma once

#include <memory>

#include "engine/AnimationClip.h"

namespace Tavrel::Engine {

// Ready-made procedural clips. Each call without arguments returns the one shared copy of
// that clip; copy it (`AnimationClip c = *AnimationClips::Pop();`) to add events or tweak it.
// Everything is relative to the object's own values (scale multipliers, offsets), and apart
// from Shake nothing moves the object, so tweens can move it at the same time.
namespace AnimationClips {

using ClipPtr = std::shared_ptr<const AnimationClip>;

ClipPtr Pop();          // scale 1 -> 1.2 -> 1 in 0.3 s
ClipPtr Pulse();        // looping gentle scale 1 -> 1.06 -> 1, one second a beat
ClipPtr SelectedPulse(); // looping scale 1 -> 1.14 -> 1, 0.7 s a beat: the tapped piece
ClipPtr Shake();        // a dying horizontal jiggle of 0.08 world units, 0.4 s
ClipPtr Shake(float amplitude, float seconds = 0.4f);  // for canvas units, or a harder shake
ClipPtr FadeOut();      // alpha 1 -> 0 in 0.3 s, holds
ClipPtr FadeIn();       // alpha 0 -> 1 in 0.3 s
ClipPtr Squash();       // a landing: wide and flat, then tall, then rest, 0.3 s
ClipPtr ShrinkAway();   // an object being destroyed: a small swell, then scale and alpha to 0, holds
ClipPtr Wiggle();       // looping hint: a short rotate-wiggle with a swell, then a rest
ClipPtr PressedDown();  // scale to 0.9 in 0.1 s and hold
ClipPtr Release();      // from 0.9 back to 1 with a little spring
ClipPtr Click();        // a press and release in one (buttons have a single trigger)
ClipPtr PopupOpen();    // scale 0.6 -> 1.05 -> 1 while fading in, 0.35 s
ClipPtr PopupClose();   // scale to 0.6 while fading out, 0.4 s, holds
ClipPtr Bounce();       // a springy happy bounce of the scale, 0.6 s

} // namespace AnimationClips

} // namespace Tavrel::Engine
