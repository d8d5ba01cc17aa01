#pragma once

#include "engine/Math.h"
#include "engine/ParticleSettings.h"

namespace Tavrel::Engine {

// Settings of the game's stock effects, in world units for a board of pieces about one
// unit wide (scale the emitter's object for other sizes). Use them as they are, or as a
// start: `obj->AddComponent<ParticleSystem>(ParticlePresets::Burst(Color::Hex(0x3a7bff)))`.
// None sets a picture: give the system a texture for shards or stars, or leave plain quads.
namespace ParticlePresets {

// A candy exploding: 12 to 20 small shards of its colour flying out, spinning, falling
// a little and fading in about 0.6 s. One shot.
ParticleSettings Burst(Color color);
// Stars twinkling in and out around the emitter for about a second (or for as long as it
// plays, with `loop`).
ParticleSettings Sparkle(Color color = Color::Hex(0xfff4b0), bool loop = false);
// A celebration: a spray of coloured paper shot upwards that tumbles down over ~3 s.
ParticleSettings Confetti();
// Lose popup: looping streaks falling from a wide strip at the emitter.
ParticleSettings Rain();
// Chocolate: soft puffs of brown smoke rising and swelling as they fade.
ParticleSettings Smoke(Color color = Color::Hex(0x6b3e26));

} // namespace ParticlePresets

} // namespace Tavrel::Engine
