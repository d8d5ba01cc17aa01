/*
 * Building blocks for synthesising sounds sample by sample: a seeded random source, oscillators,
 * envelopes, filters, and effects that work in place on a whole Signal. The oscillators, filters
 * and Reverb carry state from one call to the next, so each voice or channel needs its own
 * instance, called once per sample in order. The whole-signal functions make their own filter
 * instances and therefore start from silence at each call. Echo, AddReverb and MixInto may
 * lengthen the signal they are given. Durations in seconds turn into sample counts through
 * FramesFor, so they all round alike.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tavrel::Synth {

// Rounds to the nearest frame, since cutting off could lose one when the product falls just short
// of a whole number. Negative times give 0, as casting them to an unsigned size would give a huge
// count.
std::size_t FramesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

double SecondsOf(const Signal& signal) {
    return static_cast<double>(signal.size()) / SampleRate;
}

// A zero state would make xorshift return 0 forever. The multiplier is odd, so exactly one seed
// lands on 0, and the check moves that one to 1. The discarded first draw mixes the bits of
// neighbouring seeds.
Rng::Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state == 0) {
        state = 1;
    }
    NextBits();
}

std::uint64_t Rng::NextBits() {
    // xorshift64*: tiny, fast and the same on every platform.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

double Rng::Uniform() {
    // The top 53 bits are as many as a double holds exactly, so the result is evenly spaced from 0
    // up to, but not including, 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

double Rng::Range(double low, double high) {
    return low + (high - low) * Uniform();
}

// Gives 0 to count - 1; `count` must be at least 1, as 0 would yield -1.
int Rng::Below(int count) {
    return std::min(count - 1, static_cast<int>(Uniform() * count));
}

float Rng::Bipolar() {
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

namespace {

// Correction that smooths a jump from -1 to 1 at phase 0, over one sample on either side, to
// reduce aliasing. `t` is the phase and `dt` its step per sample. It climbs to 1 just before the
// jump, restarts at -1 and returns to 0 at t = dt, so both sides meet in the middle. With dt = 0
// neither branch is taken and nothing is divided.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

namespace Detail {
// The extra last entry closes the cycle, so reading an entry and its successor needs no wrap.
// Filled at start-up, so static initialisers in other source files cannot count on it.
const std::array<float, SinTableSize + 1> SinTable = [] {
    std::array<float, SinTableSize + 1> t{};
    for (int i = 0; i <= SinTableSize; ++i) {
        t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(TwoPi * i / SinTableSize));
    }
    return t;
}();
}  // namespace Detail

Oscillator::Oscillator(Wave wave, double phase, std::uint64_t seed) : wave(wave), phase(phase), rng(seed) {}

void Oscillator::SetPulseWidth(double width) {
    pulseWidth = std::clamp(width, 0.05, 0.95);
}

// Returns the value at the current phase, then advances. The frequency may change at every call,
// as it alters only the step and the phase runs on. The 0.49 limit stays below half the sample
// rate and keeps PolyBlep's two windows from overlapping.
float Oscillator::Next(double frequency) {
    double dt = std::clamp(frequency / SampleRate, 0.0, 0.49);
    double out = 0.0;
    switch (wave) {
    case Wave::Sine:
        out = SinCycle(phase);
        break;
    case Wave::Triangle:
        // Starts at zero going up, like the sine, so a note never begins on a step.
        if (phase < 0.25) {
            out = 4.0 * phase;
        } else if (phase < 0.75) {
            out = 2.0 - 4.0 * phase;
        } else {
            out = 4.0 * phase - 4.0;
        }
        break;
    case Wave::Square: {
        // Minus the pulse's average, so a narrow pulse carries no offset.
        out = (phase < pulseWidth ? 1.0 : -1.0) - (2.0 * pulseWidth - 1.0);
        out += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge sits at 0: width 0.25 and phase 0.3 give 1.05,
        // hence 0.05. The correction is subtracted because this edge goes down.
        double shifted = phase + 1.0 - pulseWidth;
        out -= PolyBlep(shifted - std::floor(shifted), dt);
        break;
    }
    case Wave::Saw:
        out = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
    case Wave::Noise:
        out = rng.Bipolar();
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
        phase -= std::floor(phase);
    }
    return static_cast<float>(out);
}

PinkNoise::PinkNoise(std::uint64_t seed) : rng(seed) {}

float PinkNoise::Next() {
    // One white sample feeds three leaky sums of different speed, `b0` the slowest. Together with
    // a little direct white they approximate pink noise's fall towards high frequencies.
    double white = rng.Bipolar();
    b0 = 0.99765 * b0 + white * 0.0990460;
    b1 = 0.96300 * b1 + white * 0.2965164;
    b2 = 0.57000 * b2 + white * 1.0526913;
    return static_cast<float>((b0 + b1 + b2 + white * 0.1848) * 0.25);
}

// Rises in a straight line to 1, then falls to about 0.37 (1/e) `decay` seconds after the attack.
// It never quite reaches zero. An attack of 0 skips the division.
double Perc(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

PercEnvelope::PercEnvelope(double attack, double decay)
    : attack(attack), decay(decay), factor(std::exp(-1.0 / (decay * SampleRate))) {}

// Follows the same curve as Perc, one frame per call. The attack may end between two frames, so
// the first decaying level is computed exactly; from then on one multiplication per frame replaces
// the exponential.
double PercEnvelope::Next() {
    double t = static_cast<double>(frame++) / SampleRate;
    if (t < attack) {
        return t / attack;
    }
    if (decaying) {
        level *= factor;
    } else {
        level = std::exp(-(t - attack) / decay);
        decaying = true;
    }
    return level;
}

double Adsr::Level(double t, double gate) const {
    auto held = [this](double x) {
        if (x < attack) {
            return x / attack;
        }
        if (x < attack + decay) {
            return 1.0 - (1.0 - sustain) * (x - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    if (release <= 0.0) {
        return 0.0;
    }
    // The release starts from the level held at the gate, so a note let go early does not jump.
    // With an attack of 0.1 and a gate of 0.05 it starts at 0.5 and is at 0.125 halfway through.
    double r = (t - gate) / release;
    if (r >= 1.0) {
        return 0.0;
    }
    // A curved release sounds natural and still reaches zero exactly.
    return held(gate) * (1.0 - r) * (1.0 - r);
}

// Moves by equal ratios, as pitch is heard: 200 to 800 passes 400 halfway. Holds `to` once the
// duration is over. `duration` must be positive, and `from` and `to` nonzero with the same sign.
double ExpGlide(double t, double duration, double from, double to) {
    double x = Clamp01(t / duration);
    return from * std::pow(to / from, x);
}

double Clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

double SmoothStep(double x) {
    x = Clamp01(x);
    return x * x * (3.0 - 2.0 * x);
}

// A single smooth bump: 0 outside the span, 1 at its middle.
double Hump(double t, double start, double length) {
    double x = (t - start) / length;
    if (x <= 0.0 || x >= 1.0) {
        return 0.0;
    }
    double s = std::sin(Pi * x);
    return s * s;
}

float OnePole::LowPass(float x, double cutoff) {
    // The exponential is worked out again only when the cutoff changes, so a steady cutoff costs
    // little and a swept one still works.
    if (cutoff != lastCutoff) {
        lastCutoff = cutoff;
        coefficient = 1.0 - std::exp(-TwoPi * std::min(cutoff, SampleRate * 0.45) / SampleRate);
    }
    state += coefficient * (x - state);
    return static_cast<float>(state);
}

// Runs on the same state as LowPass, so one instance should serve one of the two.
float OnePole::HighPass(float x, double cutoff) {
    return x - LowPass(x, cutoff);
}

// Returns low-pass, band-pass and high-pass, in that order; the three add up to the input. The
// band is scaled by `k`, so its gain at the cutoff stays 1 whatever `q` is. `ic1` and `ic2` carry
// over when the coefficients change, which lets the cutoff be swept.
Svf::Out Svf::Process(float x, double cutoff, double q) {
    if (cutoff != lastCutoff || q != lastQ) {
        lastCutoff = cutoff;
        lastQ = q;
        double g = std::tan(Pi * std::clamp(cutoff, 10.0, SampleRate * 0.45) / SampleRate);
        k = 1.0 / std::max(q, 0.1);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {static_cast<float>(v2), static_cast<float>(k * v1), static_cast<float>(x - k * v1 - v2)};
}

void LowPass(Signal& signal, double cutoff) {
    // Two poles: one pole alone is too gentle to tame a bright wave.
    OnePole a, b;
    for (auto& s : signal) {
        s = b.LowPass(a.LowPass(s, cutoff), cutoff);
    }
}

void HighPass(Signal& signal, double cutoff) {
    OnePole a;
    for (auto& s : signal) {
        s = a.HighPass(s, cutoff);
    }
}

void Echo(Signal& signal, double delaySeconds, double feedback, double wet, double repeatsSeconds) {
    // At least one frame, because the loop reads `line[index]` and an empty line has no such
    // element.
    std::size_t delay = std::max<std::size_t>(1, FramesFor(delaySeconds));
    std::size_t dryLength = signal.size();
    signal.resize(dryLength + FramesFor(repeatsSeconds), 0.0f);
    std::vector<float> line(delay, 0.0f);
    OnePole tone;
    std::size_t index = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        float delayed = line[index];
        float input = i < dryLength ? signal[i] : 0.0f;
        // The slot is read before it is overwritten, so it holds what went in `delay` frames ago.
        // Each round passes the low-pass again, so repeats get duller as well as quieter: with wet
        // 0.4 and feedback 0.5 they start at 0.4, then 0.2 before filtering. Feedback has to stay
        // below 1 for them to die away.
        line[index] = input + static_cast<float>(feedback) * tone.LowPass(delayed, 5000.0);
        signal[i] = input + static_cast<float>(wet) * delayed;
        if (++index == delay) {
            index = 0;
        }
    }
}

// The room size maps to a feedback between 0.7 and 0.98, always below 1, so the tail fades.
Reverb::Reverb(double roomSize, double dampingAmount, int spread)
    : feedback(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      damping(static_cast<float>(std::clamp(dampingAmount, 0.0, 0.95))) {
    // Freeverb's tunings (made for 44.1 kHz); `spread` detunes the right channel.
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491}) {
        Comb comb;
        comb.buffer.assign(static_cast<std::size_t>(length + spread), 0.0f);
        combs.push_back(std::move(comb));
    }
    for (int length : {556, 441, 341, 225}) {
        AllPass pass;
        pass.buffer.assign(static_cast<std::size_t>(length + spread), 0.0f);
        allPasses.push_back(std::move(pass));
    }
}

float Reverb::Process(float x) {
    // Scaled down because six combs are summed and each builds up through its feedback. The combs
    // run side by side on the same input, while the all-passes below run one after another to blur
    // the separate echoes.
    float input = x * 0.05f;
    float out = 0.0f;
    for (auto& comb : combs) {
        float y = comb.buffer[comb.index];
        // A low-pass inside the loop: more damping makes the highs die sooner than the lows.
        comb.store = y * (1.0f - damping) + comb.store * damping;
        comb.buffer[comb.index] = input + comb.store * feedback;
        if (++comb.index == comb.buffer.size()) {
            comb.index = 0;
        }
        out += y;
    }
    for (auto& pass : allPasses) {
        float buffered = pass.buffer[pass.index];
        float y = buffered - out;
        pass.buffer[pass.index] = out + buffered * 0.5f;
        if (++pass.index == pass.buffer.size()) {
            pass.index = 0;
        }
        out = y;
    }
    return out;
}

void AddReverb(Signal& signal, double wet, double roomSize, double damping, double tailSeconds) {
    std::size_t dryLength = signal.size();
    signal.resize(dryLength + FramesFor(tailSeconds), 0.0f);
    Reverb room(roomSize, damping, 0);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // The dry sound keeps its full level and the room is added on top; the appended silence
        // gives the tail time to ring out.
        signal[i] += static_cast<float>(wet) * room.Process(signal[i]);
    }
}

// Adds to what is there and lengthens the target when needed, never shortening it. `source` must
// not be the target itself, as the resize would change the length being read.
void MixInto(Signal& target, const Signal& source, double atSeconds, double gain) {
    std::size_t start = FramesFor(atSeconds);
    if (target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0f);
    }
    auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[start + i] += source[i] * g;
    }
}

void Scale(Signal& signal, double gain) {
    auto g = static_cast<float>(gain);
    for (auto& s : signal) {
        s *= g;
    }
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float s : signal) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// A peak of 0.25 brought to -6 dBFS (about 0.501) is scaled by about 2. Silence stays as it is,
// which also avoids dividing by zero.
void NormalizePeak(Signal& signal, double peakDbfs) {
    float peak = Peak(signal);
    if (peak > 0.0f) {
        Scale(signal, std::pow(10.0, peakDbfs / 20.0) / peak);
    }
}

void NormalizePeak(Stereo& stereo, double peakDbfs) {
    float peak = std::max(Peak(stereo.left), Peak(stereo.right));
    if (peak > 0.0f) {
        // One gain from the louder channel for both, so the balance between left and right is
        // kept.
        double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
        Scale(stereo.left, gain);
        Scale(stereo.right, gain);
    }
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    std::size_t n = signal.size();
    // Both lengths are capped at the signal's, so a short sound is faded over its whole length and
    // never indexed outside it. Where the fades overlap, both apply.
    std::size_t in = std::min(n, FramesFor(fadeInSeconds));
    std::size_t out = std::min(n, FramesFor(fadeOutSeconds));
    for (std::size_t i = 0; i < in; ++i) {
        signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Reaches exactly zero on the last sample.
        double x = static_cast<double>(i) / std::max<std::size_t>(1, out - 1);
        signal[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * x));
    }
}

void SoftClip(Signal& signal, double drive) {
    // Dividing by this keeps full scale at full scale while quieter samples rise: at drive 2, 0.5
    // becomes about 0.79. `drive` must not be 0.
    double norm = std::tanh(drive);
    for (auto& s : signal) {
        s = static_cast<float>(std::tanh(s * drive) / norm);
    }
}

// Cuts a longer signal off without a fade and pads a shorter one with silence.
void Resize(Signal& signal, double seconds) {
    signal.resize(FramesFor(seconds), 0.0f);
}

}  // namespace Tavrel::Synth
