#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Dsp.h"

// Small building blocks the effect recipes share.
namespace Tavrel::Synth::Kit {

// A copy scaled to a peak of `peak`, so parts of a recipe mix at known levels.
Signal Normalized(Signal signal, double peak = 1.0);
// A water bubble: a sine whose pitch rises quickly from `from` to `to` as it decays.
Signal Bubble(double from, double to, double seconds);
// A falling sine thump: the body of pops, bonks and explosions.
Signal Thump(double from, double to, double glide, double decay, double seconds);
// `count` bell pings at random times in [start, start + spread] and random pitches of a
// bright pentatonic scale between `lowHz` and `highHz`.
Signal Sparkle(std::uint64_t seed, int count, double start, double spread, double lowHz, double highHz, double ratio);
// Noise through a high-pass with a fast decay: clicks and cracks.
Signal Click(std::uint64_t seed, double cutoff, double decay);
// A rising or falling noise "whoosh" whose centre glides from `from` to `to`.
Signal Whoosh(std::uint64_t seed, double seconds, double from, double to, double q);

}  // namespace Tavrel::Synth::Kit
