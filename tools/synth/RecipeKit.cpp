/*
 * Builds short mono sounds from oscillators, noise and envelopes, for effect recipes to layer.
 * Each function returns its own signal and keeps no state between calls. The noisy and random ones
 * take a seed, so the same arguments give the same samples again.
 */
#include "tools/synth/RecipeKit.h"

#include <cmath>

#include "tools/synth/Instruments.h"
#include "tools/synth/Sequence.h"

namespace Tavrel::Synth::Kit {

Signal Normalized(Signal signal, double peak) {
    float current = Peak(signal);
    // Silence has no peak to scale from, so it comes back unchanged instead of causing a division
    // by zero.
    if (current > 0.0f) {
        Scale(signal, peak / current);
    }
    return signal;
}

Signal Bubble(double from, double to, double seconds) {
    // Pitch and loudness share this time constant. By the end the pitch has covered 1 - exp(-1 /
    // 0.3), about 96% of the way to `to`.
    double tau = seconds * 0.3;
    Signal out = Tone(
        Wave::Sine, seconds, [=](double t) { return from + (to - from) * (1.0 - std::exp(-t / tau)); },
        [=](double t) { return Perc(t, 0.002, tau); });
    FadeEdges(out, 0.0, seconds * 0.25);
    return out;
}

Signal Thump(double from, double to, double glide, double decay, double seconds) {
    Signal out = Tone(
        Wave::Sine, seconds, [=](double t) { return ExpGlide(t, glide, from, to); },
        [=](double t) { return Perc(t, 0.0015, decay); });
    FadeEdges(out, 0.0, seconds * 0.2);
    return out;
}

Signal Sparkle(std::uint64_t seed, int count, double start, double spread, double lowHz, double highHz, double ratio) {
    // Pentatonic notes only, so any handful of them sounds sweet together.
    std::vector<double> scale;
    for (int midi = 48; midi < 118; ++midi) {
        int pc = midi % 12;
        double f = NoteFrequency(midi);
        if ((pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9) && f >= lowHz && f <= highHz) {
            scale.push_back(f);
        }
    }
    Rng rng(seed);
    Signal out;
    // If no scale note lies between the limits, nothing is drawn and the result is an empty
    // signal.
    for (int i = 0; i < count && !scale.empty(); ++i) {
        double at = start + spread * rng.Uniform();
        double freq = scale[static_cast<std::size_t>(rng.Below(static_cast<int>(scale.size())))];
        MixInto(out, Bell(freq, 0.25, ratio, 1.0, 0.06), at, rng.Range(0.5, 1.0));
    }
    return out;
}

Signal Click(std::uint64_t seed, double cutoff, double decay) {
    Rng rng(seed);
    Svf filter;
    // The filter and the generator are captured by reference because their state must carry over
    // from one sample to the next.
    Signal out = Generate(decay * 8.0 + 0.002, [&](double t) {
        return filter.Process(rng.Bipolar(), cutoff, 0.7).high * Perc(t, 0.0003, decay);
    });
    FadeEdges(out, 0.0, decay * 2.0);
    return out;
}

Signal Whoosh(std::uint64_t seed, double seconds, double from, double to, double q) {
    return NoiseBand(
        seconds, seed, q, [=](double t) { return ExpGlide(t, seconds, from, to); },
        [=](double t) { return Hump(t, 0.0, seconds); });
}

}  // namespace Tavrel::Synth::Kit
