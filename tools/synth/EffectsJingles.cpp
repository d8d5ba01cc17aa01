#include <algorithm>
#include <cmath>

#include "tools/synth/Effects.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/RecipeKit.h"
#include "tools/synth/Sequence.h"

// The longer pieces: end-of-level jingles, the three spoken-feeling compliments and rain.
namespace Tavrel::Synth::Sfx {

using namespace Kit;

namespace {

// Child-like vowel formants (Hz), so the compliments sound sung by a small, happy voice.
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel OO{430.0, 1170.0, 3260.0};  // "soo"
constexpr Vowel UH{560.0, 1410.0, 3310.0};  // "good"
constexpr Vowel ER{560.0, 1820.0, 2160.0};  // "-per"
constexpr Vowel AH{850.0, 1590.0, 3360.0};  // "yum"
constexpr Vowel EE{370.0, 3200.0, 3730.0};  // "-my"
constexpr Vowel MM{300.0, 1300.0, 2500.0};  // the hum of "mm"

VoicePoint At(double time, double pitch, Vowel v, double level) {
    return {time, pitch, v.f1, v.f2, v.f3, level};
}

// A rising run of bells behind a compliment; more notes mean more excitement.
Signal Backing(const std::vector<int>& notes, double step, double ring) {
    Signal out;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        double at = step * static_cast<double>(k);
        double freq = NoteFrequency(notes[k]);
        MixInto(out, Bell(freq, ring, 2.0, 0.9, ring * 0.3), at, 0.6);
        MixInto(out, Pluck(freq, ring, 0.5, ring, 300 + static_cast<std::uint64_t>(k)), at, 0.4);
    }
    return out;
}

Signal Compliment(const Signal& voice, double voiceAt, const Signal& backing, std::uint64_t sparkleSeed, int sparkles) {
    Signal out;
    MixInto(out, Normalized(backing), 0.0, 0.45);
    MixInto(out, Normalized(voice), voiceAt, 0.75);
    if (sparkles > 0) {
        MixInto(out, Normalized(Sparkle(sparkleSeed, sparkles, 0.15, 0.4, 3000.0, 7000.0, 2.0)), 0.0, 0.15);
    }
    Resize(out, 0.7);
    AddReverb(out, 0.45, 0.55, 0.4, 0.0);
    return out;
}

}  // namespace

Signal Win() {
    // Level won: a bright run up C major to a held G6 over a brass chord, drums and bells.
    constexpr double step = 0.2;  // eighth notes at 150 bpm
    constexpr double land = 1.2;
    Signal out;
    for (const auto& note : ParseSteps("G5 C6 E6 G6 - E6 G6 - - -", 1.0)) {
        double freq = NoteFrequency(note.midi);
        double gate = note.beats * step - 0.04;
        MixInto(out, ChipLead(freq, gate, 0.85), note.beat * step, 0.7);
        MixInto(out, Bell(freq, gate + 0.3, 2.0, 0.7, 0.15), note.beat * step, 0.25);
    }
    MixInto(out, SoftBass(NoteFrequency(48), 0.5, 0.8), 0.0, 0.5);
    MixInto(out, SoftBass(NoteFrequency(43), 0.5, 0.8), 0.6, 0.5);
    MixInto(out, SoftBass(NoteFrequency(48), 0.6, 0.9), land, 0.5);
    for (int midi : {72, 76, 79}) {
        MixInto(out, Brass(NoteFrequency(midi), 0.55, 0.8), land, 0.22);
    }
    for (double at : {0.0, 0.6, land}) {
        MixInto(out, Kick(0.9), at, 0.5);
    }
    for (int k = 0; k < 4; ++k) {
        MixInto(out, Snare(0.45 + 0.15 * k), 0.8 + 0.1 * k, 0.35);
    }
    MixInto(out, Crash(0.9, 0.8), land, 0.2);
    int k = 0;
    for (int midi : {96, 100, 103, 108}) {
        MixInto(out, Bell(NoteFrequency(midi), 0.5, 2.0, 1.0, 0.15), land + 0.04 * k++, 0.12);
    }
    Resize(out, 2.1);
    AddReverb(out, 0.5, 0.6, 0.4, 0.0);
    return out;
}

Signal Lose() {
    // A gentle sad trombone: four notes sliding down by semitones over a falling bass, the
    // last one wavering.
    constexpr double step = 0.42;
    const int notes[] = {67, 66, 65, 64};
    Signal out;
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        double gate = last ? 0.7 : 0.34;
        double freq = NoteFrequency(notes[k]);
        Adsr env{0.03, 0.1, 0.8, 0.15};
        Oscillator a(Wave::Saw), b(Wave::Saw, 0.5);
        Svf filter;
        Signal horn = Generate(env.Length(gate), [&](double t) {
            double wobble = last ? 1.0 + 0.018 * SmoothStep((t - 0.1) / 0.2) * SinCycle(5.0 * t) : 1.0;
            double f = freq * wobble * (1.0 - 0.02 * std::exp(-t / 0.04));
            double wah = last ? 0.5 + 0.5 * SinCycle(5.0 * t - 0.25) : Hump(t, 0.0, gate + 0.1);
            double raw = a.Next(f * 1.003) + b.Next(f * 0.997);
            return filter.Process(static_cast<float>(raw), 350.0 + 1100.0 * wah, 1.6).low * env.Level(t, gate);
        });
        MixInto(out, Normalized(horn), step * k, 0.8);
        MixInto(out, SoftBass(NoteFrequency(48 - k), gate, 0.7), step * k, 0.4);
    }
    for (int midi : {57, 60, 64}) {
        MixInto(out, Pad(NoteFrequency(midi), 0.5, 0.7), step * 3, 0.12);
    }
    Resize(out, 2.1);
    AddReverb(out, 0.5, 0.6, 0.4, 0.0);
    return out;
}

Signal ComplimentGood() {
    // "Good!": one warm syllable that rises and settles, over two bells.
    Signal voice = Voice({At(0.0, 330.0, OO, 0.0), At(0.04, 360.0, UH, 1.0), At(0.25, 440.0, UH, 1.0),
                          At(0.38, 392.0, Vowel{500.0, 1700.0, 2600.0}, 0.6), At(0.42, 380.0, ER, 0.0)},
                         0.008, 401);
    Signal g = NoiseBand(
        0.03, 402, 1.5, [](double) { return 1500.0; }, [](double t) { return Perc(t, 0.001, 0.006); });
    MixInto(voice, Normalized(g), 0.0, 0.2);
    return Compliment(voice, 0.03, Backing({79, 86}, 0.18, 0.45), 403, 0);
}

Signal ComplimentSuper() {
    // "Super!": a hiss, then two brighter syllables climbing, over a three-bell run.
    Signal hiss = NoiseBand(
        0.07, 411, 1.2, [](double) { return 6000.0; }, [](double t) { return SmoothStep(t / 0.02) * (1.0 - t / 0.07); });
    Signal voice = Normalized(hiss, 0.25);
    Signal sung = Voice({At(0.0, 440.0, OO, 0.0), At(0.03, 440.0, OO, 1.0), At(0.16, 466.0, OO, 1.0),
                         At(0.19, 587.0, ER, 0.1), At(0.22, 587.0, ER, 1.0), At(0.44, 659.0, ER, 1.0),
                         At(0.5, 680.0, ER, 0.0)},
                        0.011, 412);
    MixInto(voice, Normalized(sung), 0.06, 1.0);
    return Compliment(voice, 0.0, Backing({79, 83, 86, 91}, 0.1, 0.4), 413, 4);
}

Signal ComplimentYummy() {
    // "Yummy!": a "y" glide, a hummed "mm" and a high, excited "ee", over a four-bell run
    // and plenty of glitter.
    Signal voice = Voice({At(0.0, 523.0, EE, 0.0), At(0.03, 523.0, EE, 0.8), At(0.1, 523.0, AH, 1.0),
                          At(0.22, 540.0, AH, 1.0), At(0.26, 600.0, MM, 0.35), At(0.32, 784.0, MM, 0.4),
                          At(0.36, 784.0, EE, 1.0), At(0.55, 880.0, EE, 1.0), At(0.6, 900.0, EE, 0.0)},
                         0.014, 421);
    return Compliment(voice, 0.0, Backing({84, 88, 91, 96}, 0.08, 0.45), 422, 8);
}

Signal Rain() {
    // Rain for the lose screen, four seconds that loop. The noise bed is rendered half a
    // second longer and that overhang is crossfaded into its start; drops that ring past
    // the end are folded back onto the start, as they would sound on the next pass.
    constexpr double loop = 4.0;
    constexpr double overlap = 0.5;
    std::size_t loopFrames = FramesFor(loop);
    std::size_t overlapFrames = FramesFor(overlap);

    PinkNoise pink(501);
    Rng white(502);
    Svf body, hiss, rumble;
    Signal bed = Generate(loop + overlap, [&](double t) {
        // The gusts repeat with the loop: one slow swell and a faster ripple.
        double gust = 1.0 + 0.18 * SinCycle(t / loop) + 0.08 * SinCycle(3.0 * t / loop + 0.3);
        // Rain is mostly hiss and patter: the deep rumble is filtered out.
        double rush = rumble.Process(body.Process(pink.Next(), 3000.0, 0.6).low, 250.0, 0.7).high;
        double fizz = hiss.Process(white.Bipolar(), 6000.0, 0.7).high;
        return (rush + 0.25 * fizz) * gust;
    });
    Signal out(bed.begin(), bed.begin() + static_cast<std::ptrdiff_t>(loopFrames));
    for (std::size_t i = 0; i < overlapFrames; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(overlapFrames);
        // Equal-power: the two stretches of noise are unrelated, so their powers add.
        out[i] = static_cast<float>(bed[i] * std::sin(x * Pi / 2.0) + bed[loopFrames + i] * std::cos(x * Pi / 2.0));
    }
    out = Normalized(out, 0.5);

    Signal drops(loopFrames, 0.0f);
    Rng rng(503);
    for (int i = 0; i < 170; ++i) {
        double at = rng.Range(0.0, loop);
        double f0 = rng.Range(1200.0, 3800.0);
        double decay = rng.Range(0.004, 0.009);
        double gain = 0.15 + 0.85 * rng.Uniform() * rng.Uniform();
        Signal plink = Tone(
            Wave::Sine, 0.04, [=](double t) { return ExpGlide(t, 0.02, f0, f0 * 1.7); },
            [=](double t) { return Perc(t, 0.0005, decay); });
        MixInto(plink, Normalized(Click(504 + static_cast<std::uint64_t>(i), 2000.0, 0.0008)), 0.0, 0.5);
        FadeEdges(plink, 0.0, 0.01);
        std::size_t start = FramesFor(at);
        for (std::size_t j = 0; j < plink.size(); ++j) {
            drops[(start + j) % loopFrames] += static_cast<float>(plink[j] * gain);
        }
    }
    MixInto(out, Normalized(drops), 0.0, 0.55);
    return out;
}

}  // namespace Tavrel::Synth::Sfx
