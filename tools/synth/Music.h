#pragma once

#include "tools/synth/Dsp.h"

// The three background loops. Each is a whole number of bars whose last bar leads back
// into the first; notes and reverb ringing past the end are folded onto the start.
namespace Tavrel::Synth::Music {

// Calm and welcoming: F major, 84 bpm, flute over electric piano, pad and a soft shaker.
Stereo Home();
// Light, walking: C major, 104 bpm, marimba over a walking bass and guitar chops.
Stereo Map();
// Upbeat and playful: G major, 120 bpm, chip lead over a bouncing bass and a full kit.
Stereo Game();

}  // namespace Tavrel::Synth::Music
