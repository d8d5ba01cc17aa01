#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The little DSP toolkit every sound of the game is built from: oscillators, envelopes,
// filters, delays and mixing. Everything works on mono float signals at one sample rate.
namespace Tavrel::Synth {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

// One channel of samples, nominally in [-1, 1].
using Signal = std::vector<float>;

struct Stereo {
    Signal left;
    Signal right;
};

std::size_t FramesFor(double seconds);
double SecondsOf(const Signal& signal);

// Fills `seconds` worth of samples from `sample(t)`, t in seconds from the start.
template <typename SampleFn>
Signal Generate(double seconds, SampleFn&& sample) {
    Signal out(FramesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(sample(static_cast<double>(i) / SampleRate));
    }
    return out;
}

// Every recipe seeds its own generator, so a build writes the same bytes every time.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    double Uniform();  // [0, 1)
    double Range(double low, double high);
    int Below(int count);
    float Bipolar();  // [-1, 1)

private:
    std::uint64_t state;
    std::uint64_t NextBits();
};

namespace Detail {
inline constexpr int SinTableSize = 4096;
extern const std::array<float, SinTableSize + 1> SinTable;
}  // namespace Detail

// sin(2 pi x) from a table: the synth calls it tens of millions of times per build, so it
// is inline and avoids floor().
inline double SinCycle(double cycles) {
    auto whole = static_cast<long long>(cycles);
    if (cycles < static_cast<double>(whole)) {
        --whole;
    }
    double x = (cycles - static_cast<double>(whole)) * Detail::SinTableSize;
    auto index = static_cast<int>(x);
    if (index >= Detail::SinTableSize) {
        index = Detail::SinTableSize - 1;
    }
    double frac = x - index;
    float a = Detail::SinTable[static_cast<std::size_t>(index)];
    float b = Detail::SinTable[static_cast<std::size_t>(index) + 1];
    return a + (b - a) * frac;
}

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A phase-accumulating oscillator; square and saw are band-limited (polyBLEP) so high
// sweeps stay clean.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, std::uint64_t seed = 1);
    void SetPulseWidth(double width);
    float Next(double frequency);

private:
    Wave wave;
    double phase;
    double pulseWidth = 0.5;
    Rng rng;
};

// Pink-ish noise (Kellet's economy filter): softer than white, the base of rain and puffs.
class PinkNoise {
public:
    explicit PinkNoise(std::uint64_t seed);
    float Next();

private:
    Rng rng;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
};

// Linear attack, then exponential decay with time constant `decay`: every struck sound.
double Perc(double t, double attack, double decay);

// Perc(t, attack, decay) sample by sample, with one multiply per sample instead of an exp.
class PercEnvelope {
public:
    PercEnvelope(double attack, double decay);
    double Next();

private:
    double attack;
    double decay;
    double factor;
    double level = 0.0;
    std::size_t frame = 0;
    bool decaying = false;
};

struct Adsr {
    double attack;
    double decay;
    double sustain;
    double release;
    // Level at time t of a note held for `gate` seconds (released afterwards).
    double Level(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

// Exponential glide from `from` to `to` over `duration`, holding `to` afterwards.
double ExpGlide(double t, double duration, double from, double to);
double Clamp01(double x);
double SmoothStep(double x);  // 0..1 with zero slope at both ends
// A raised-sine hump over [start, start + length], zero outside.
double Hump(double t, double start, double length);

class OnePole {
public:
    float LowPass(float x, double cutoff);
    float HighPass(float x, double cutoff);

private:
    double state = 0.0;
    double lastCutoff = -1.0;
    double coefficient = 0.0;
};

// Zero-delay state-variable filter (Simper): low, normalised band and high outputs with
// resonance, cheap to sweep per sample.
class Svf {
public:
    struct Out {
        float low;
        float band;  // unity gain at the centre frequency
        float high;
    };
    Out Process(float x, double cutoff, double q);

private:
    double ic1 = 0.0, ic2 = 0.0;
    double lastCutoff = -1.0, lastQ = -1.0;
    double k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
};

void LowPass(Signal& signal, double cutoff);
void HighPass(Signal& signal, double cutoff);

// Feedback echo with darkening repeats; the signal grows to hold the repeats.
void Echo(Signal& signal, double delaySeconds, double feedback, double wet, double repeatsSeconds);

// A small Schroeder/Freeverb-style room: six damped combs into four all-passes.
class Reverb {
public:
    Reverb(double roomSize, double damping, int spread);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    float feedback;
    float damping;
};

// Adds `wet` of a room to the signal, growing it by `tailSeconds` for the reverb tail.
// A clip is sized before its reverb, so the tail rings right up to the final fade
// instead of stopping where the last dry sound did.
void AddReverb(Signal& signal, double wet, double roomSize, double damping, double tailSeconds);

// Adds `source` times `gain` into `target` starting at `atSeconds`, growing the target.
void MixInto(Signal& target, const Signal& source, double atSeconds, double gain = 1.0);
void Scale(Signal& signal, double gain);
float Peak(const Signal& signal);
void NormalizePeak(Signal& signal, double peakDbfs);
void NormalizePeak(Stereo& stereo, double peakDbfs);
// Short raised-cosine fades at both ends, so a clip never starts or stops on a step.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);
void SoftClip(Signal& signal, double drive);
void Resize(Signal& signal, double seconds);

}  // namespace Tavrel::Synth
