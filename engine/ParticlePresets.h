#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ParticleSettings.h"

namespace Tavrel::Engine {

// Settings of a few common effects, in world units for an emitter about one unit across
// (scale the emitter's object for other sizes). Use them as they are, or as a start:
// `obj->AddComponent<ParticleSystem>(ParticlePresets::Burst(colour))`. The colours are the
// caller's (a theme's, usually). None sets a picture: give the system a texture for shards or
// stars, or leave plain quads.
namespace ParticlePresets {

// A burst: 12 to 20 small shards of `color` flying out, spinning, falling a little and
// fading in about 0.6 s. One shot.
ParticleSettings Burst(Color color);
// Stars twinkling in and out around the emitter for about a second (or for as long as it
// plays, with `loop`).
ParticleSettings Sparkle(Color color, bool loop = false);
// A celebration: a spray of paper in the colours of `palette` shot upwards that tumbles down
// over ~3 s.
ParticleSettings Confetti(std::vector<Color> palette);
// Looping streaks falling from a wide strip at the emitter, each a colour between `a` and `b`.
ParticleSettings Rain(Color a, Color b);
// Soft puffs rising and swelling as they fade, from `color` towards `fadeTo`.
ParticleSettings Smoke(Color color, Color fadeTo);

} // namespace ParticlePresets

} // namespace Tavrel::Engine
