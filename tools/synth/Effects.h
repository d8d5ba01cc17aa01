#pragma once

#include "core/SoundTable.h"
#include "tools/synth/Dsp.h"

// The recipe of every sound effect, one function per clip. Each returns the raw sound; main
// fades the edges and sets the level.
namespace Tavrel::Synth::Sfx {

// Declared from the game's sound table (core/SoundTable.h): one recipe per effect or loop,
// named by the row's id. The loop runs seamlessly: its end leads straight into its start.
#define M3_SYNTH_DECLARE_RECIPE(id, name) Signal id();
M3_SOUND_TABLE(M3_SYNTH_DECLARE_RECIPE, M3_SYNTH_DECLARE_RECIPE, M3_NO_SOUND)
#undef M3_SYNTH_DECLARE_RECIPE

}  // namespace Tavrel::Synth::Sfx
