#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/synth/Dsp.h"

// Playable voices shared by the effects and the music. Each returns one note: `freq` in Hz,
// `gate` the held length in seconds (the release rings past it), `velocity` 0..1.
namespace Tavrel::Synth {

// Karplus-Strong plucked string; `brightness` 0..1, `ring` = seconds to fade by 60 dB.
Signal Pluck(double freq, double seconds, double brightness, double ring, std::uint64_t seed);
// Two-operator FM bell: `ratio` sets the timbre (2 warm, 2.76 glassy, 3.5 chime).
Signal Bell(double freq, double seconds, double ratio, double index, double decay);
// A sine ping with a touch of its octave: the sparkle in many effects.
Signal Ping(double freq, double seconds, double decay);

Signal EPiano(double freq, double gate, double velocity);
Signal Mallet(double freq, double gate, double velocity);
Signal Flute(double freq, double gate, double velocity);
Signal ChipLead(double freq, double gate, double velocity);
Signal Brass(double freq, double gate, double velocity);
Signal Pad(double freq, double gate, double velocity);
Signal SoftBass(double freq, double gate, double velocity);
Signal PluckBass(double freq, double gate, double velocity);
Signal Harp(double freq, double gate, double velocity);

Signal Kick(double velocity);
Signal Snare(double velocity);
Signal HiHat(double velocity, bool open);
Signal Shaker(double velocity);
Signal Rim(double velocity);
Signal Crash(double velocity, double seconds);

// A sung vowel line: pitch and the first three formants glide between the points, which
// makes an instrumental "voice" without any recording.
struct VoicePoint {
    double time;
    double pitch;
    double f1;
    double f2;
    double f3;
    double level;
};
Signal Voice(const std::vector<VoicePoint>& contour, double vibrato, std::uint64_t seed);

// Band-passed noise whose centre follows `centre(t)` and level follows `level(t)`.
template <typename CentreFn, typename LevelFn>
Signal NoiseBand(double seconds, std::uint64_t seed, double q, CentreFn&& centre, LevelFn&& level) {
    Rng rng(seed);
    Svf filter;
    Signal out = Generate(seconds, [&](double t) {
        return filter.Process(rng.Bipolar(), centre(t), q).band * level(t);
    });
    FadeEdges(out, 0.0, std::min(0.01, seconds * 0.2));
    return out;
}

// An oscillator whose frequency follows `freq(t)` and level follows `level(t)`.
template <typename FreqFn, typename LevelFn>
Signal Tone(Wave wave, double seconds, FreqFn&& freq, LevelFn&& level) {
    Oscillator osc(wave);
    Signal out = Generate(seconds, [&](double t) { return osc.Next(freq(t)) * level(t); });
    // Whatever the level does, the tone never stops on a step.
    FadeEdges(out, 0.0, std::min(0.01, seconds * 0.2));
    return out;
}

}  // namespace Tavrel::Synth
