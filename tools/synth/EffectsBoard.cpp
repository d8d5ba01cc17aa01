#include <algorithm>
#include <cmath>

#include "tools/synth/Effects.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/RecipeKit.h"
#include "tools/synth/Sequence.h"

// Sounds of the board: matches, special candies, layers, blockers and boosters.
namespace Tavrel::Synth::Sfx {

using namespace Kit;

Signal CandyMatch() {
    // A quick upward bloop with a plucked E6 on top: soft enough to hear forty times a level.
    Signal out = Tone(
        Wave::Sine, 0.25, [](double t) { return 560.0 + 820.0 * (1.0 - std::exp(-t / 0.012)); },
        [](double t) { return Perc(t, 0.002, 0.04); });
    MixInto(out, Pluck(NoteFrequency(88), 0.25, 0.45, 0.35, 101), 0.004, 0.45);
    MixInto(out, Bell(NoteFrequency(100), 0.15, 2.0, 0.8, 0.03), 0.002, 0.12);
    MixInto(out, Normalized(Click(102, 2500.0, 0.002)), 0.0, 0.12);
    Resize(out, 0.25);
    return out;
}

Signal Error() {
    // Two soft low bonks, the second lower: "nope", never harsh.
    auto bonk = [](double f0, std::uint64_t seed) {
        Oscillator triangle(Wave::Triangle);
        Oscillator square(Wave::Square, 0.0, seed);
        OnePole tone;
        Signal s = Generate(0.17, [&](double t) {
            double f = f0 * (1.0 - 0.12 * Clamp01(t / 0.12));
            double raw = triangle.Next(f) + 0.25 * square.Next(f);
            return tone.LowPass(static_cast<float>(raw), 1400.0) * Perc(t, 0.004, 0.045);
        });
        FadeEdges(s, 0.0, 0.03);
        return s;
    };
    Signal out;
    MixInto(out, bonk(294.0, 1), 0.0, 1.0);
    MixInto(out, bonk(233.0, 2), 0.13, 0.9);
    Resize(out, 0.3);
    return out;
}

Signal LineVerticalHorizontal() {
    // A laser "pew" falling from high to low inside a passing swoosh, with a short echo.
    Oscillator square(Wave::Square);
    square.SetPulseWidth(0.35);
    OnePole tone;
    Signal out = Generate(0.5, [&](double t) {
        double f = ExpGlide(t, 0.42, 2400.0, 190.0);
        return tone.LowPass(square.Next(f), 4500.0) * Perc(t, 0.004, 0.16) * 0.45;
    });
    Oscillator ring(Wave::Sine);
    Signal beam = Generate(0.5, [&](double t) {
        double f = ExpGlide(t, 0.45, 3300.0, 420.0) * (1.0 + 0.03 * SinCycle(32.0 * t));
        return ring.Next(f) * Perc(t, 0.002, 0.12);
    });
    MixInto(out, beam, 0.0, 0.35);
    Signal swoosh = NoiseBand(
        0.55, 31, 1.3, [](double t) { return ExpGlide(t, 0.5, 6500.0, 900.0); },
        [](double t) { return Hump(t, -0.05, 0.6); });
    MixInto(out, Normalized(swoosh), 0.0, 0.4);
    FadeEdges(out, 0.0, 0.05);
    Echo(out, 0.085, 0.35, 0.35, 0.1);
    Resize(out, 0.6);
    return out;
}

Signal CandyWrap() {
    // A rubbery thump that bounces twice, with sugar sparkling out of it.
    Signal out = Thump(260.0, 80.0, 0.12, 0.1, 0.4);
    MixInto(out, Thump(340.0, 120.0, 0.09, 0.065, 0.3), 0.17, 0.55);
    MixInto(out, Thump(420.0, 160.0, 0.07, 0.045, 0.25), 0.29, 0.3);
    // A little saturation gives the thumps overtones a phone speaker can play.
    SoftClip(out, 1.6);
    Signal burst = NoiseBand(
        0.3, 41, 0.8, [](double t) { return ExpGlide(t, 0.25, 3200.0, 400.0); },
        [](double t) { return Perc(t, 0.001, 0.045); });
    MixInto(out, Normalized(burst), 0.0, 0.45);
    MixInto(out, Normalized(Sparkle(42, 8, 0.05, 0.42, 1800.0, 4200.0, 3.0)), 0.0, 0.3);
    Resize(out, 0.7);
    AddReverb(out, 0.5, 0.5, 0.4, 0.0);
    return out;
}

Signal ColorBomb() {
    // A C major shimmer that climbs an octave, trembling faster and faster, then a deep
    // boom that throws out a chord of bells.
    constexpr double rise = 0.72;
    Signal out(FramesFor(1.2), 0.0f);
    const int chord[] = {72, 76, 79, 84, 88, 91, 96};
    std::size_t shimmerFrames = FramesFor(rise + 0.06);
    for (int n = 0; n < 7; ++n) {
        double base = NoteFrequency(chord[n]);
        Oscillator voice(Wave::Sine, 0.13 * n);
        double tremolo = 0.1 * n;
        for (std::size_t i = 0; i < shimmerFrames; ++i) {
            double t = static_cast<double>(i) / SampleRate;
            tremolo += ExpGlide(t, rise, 11.0, 27.0) / SampleRate;
            double swell = (t / rise) * (t / rise) * (t > rise ? std::max(0.0, 1.0 - (t - rise) / 0.06) : 1.0);
            double shake = 0.65 + 0.35 * SinCycle(tremolo);
            out[i] += static_cast<float>(0.2 * voice.Next(base * ExpGlide(t, rise, 1.0, 2.0)) * swell * shake);
        }
    }
    Signal rush = NoiseBand(
        rise + 0.06, 51, 2.0, [](double t) { return ExpGlide(t, rise, 500.0, 9000.0); },
        [](double t) { return (t / rise) * (t / rise) * (t > rise ? std::max(0.0, 1.0 - (t - rise) / 0.06) : 1.0); });
    MixInto(out, Normalized(rush), 0.0, 0.35);
    for (int midi : {96, 100, 103, 108}) {
        MixInto(out, Bell(NoteFrequency(midi), 0.4, 2.0, 1.2, 0.12), rise + 0.01, 0.2);
    }
    // Only the magic gets the room; a reverberated boom turns to mud.
    AddReverb(out, 0.6, 0.75, 0.3, 0.0);

    Signal boom = Thump(150.0, 45.0, 0.15, 0.14, 0.48);
    Rng rng(52);
    Svf roar;
    Signal blast = Generate(0.45, [&](double t) {
        return roar.Process(rng.Bipolar(), ExpGlide(t, 0.4, 5000.0, 200.0), 0.7).low * Perc(t, 0.001, 0.09);
    });
    MixInto(boom, Normalized(blast), 0.0, 0.9);
    SoftClip(boom, 2.0);
    MixInto(out, boom, rise, 0.8);
    Resize(out, 1.2);
    return out;
}

Signal Honey() {
    // A saw through a resonant filter that opens and closes twice: a sticky squelch.
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    Svf filter;
    return Generate(0.4, [&](double t) {
        double f = 130.0 * (1.0 + 0.08 * SinCycle(9.0 * t)) * ExpGlide(t, 0.36, 1.0, 1.5);
        double open = std::max(Hump(t, 0.0, 0.2), 0.75 * Hump(t, 0.15, 0.23));
        double level = std::max(Hump(t, -0.02, 0.24), 0.8 * Hump(t, 0.14, 0.25));
        double raw = saw.Next(f) + 0.5 * sub.Next(f * 0.5);
        return filter.Process(static_cast<float>(raw), 220.0 + 2300.0 * open, 6.0).low * level;
    });
}

Signal Syrup() {
    // Three bubbles rising through syrup, muffled as if under its surface.
    Signal out;
    MixInto(out, Bubble(260.0, 640.0, 0.13), 0.0, 1.0);
    MixInto(out, Bubble(340.0, 800.0, 0.11), 0.1, 0.7);
    MixInto(out, Bubble(220.0, 560.0, 0.15), 0.21, 0.85);
    LowPass(out, 2500.0);
    Resize(out, 0.4);
    AddReverb(out, 0.4, 0.3, 0.6, 0.0);
    return out;
}

Signal Ice() {
    // A sharp crack with a crackle, then glassy bells tinkling away.
    Signal out = Normalized(Click(61, 2500.0, 0.012), 0.6);
    Rng rng(62);
    for (int i = 0; i < 12; ++i) {
        double at = 0.07 * std::pow(rng.Uniform(), 1.5);
        MixInto(out, Normalized(Click(63 + static_cast<std::uint64_t>(i), 4000.0, 0.0015)), at,
                rng.Range(0.15, 0.45) * (1.0 - i / 14.0));
    }
    const double times[] = {0.02, 0.07, 0.12, 0.19};
    const int notes[] = {100, 105, 98, 103};
    for (int k = 0; k < 4; ++k) {
        MixInto(out, Bell(NoteFrequency(notes[k]), 0.22, 2.76, 1.2, 0.07 + 0.01 * k), times[k], 0.7 - 0.08 * k);
    }
    Resize(out, 0.4);
    AddReverb(out, 0.5, 0.5, 0.2, 0.0);
    return out;
}

Signal Chocolate() {
    // A snap with a crunchy scatter of noise grains: a bar of chocolate breaking.
    Signal out = Thump(180.0, 80.0, 0.06, 0.03, 0.15);
    Scale(out, 0.7);
    Rng rng(71);
    for (int i = 0; i < 16; ++i) {
        double at = 0.22 * std::pow(rng.Uniform(), 1.7);
        double centre = rng.Range(700.0, 3500.0);
        double decay = rng.Range(0.005, 0.012);
        Signal grain = NoiseBand(
            decay * 6.0, 72 + static_cast<std::uint64_t>(i), 2.5, [=](double) { return centre; },
            [=](double t) { return Perc(t, 0.0005, decay); });
        FadeEdges(grain, 0.0, decay);
        MixInto(out, Normalized(grain), at, rng.Range(0.35, 0.9) * (1.0 - at * 2.5));
    }
    Signal body = NoiseBand(
        0.25, 90, 0.7, [](double) { return 1200.0; }, [](double t) { return Perc(t, 0.001, 0.05); });
    MixInto(out, Normalized(body), 0.0, 0.45);
    Resize(out, 0.4);
    return out;
}

Signal Marshmallow() {
    // A soft puff of air with a gentle "boof" under it.
    PinkNoise noise(81);
    Svf filter;
    Signal out = Generate(0.35, [&](double t) {
        double level = SmoothStep(t / 0.025) * std::exp(-std::max(0.0, t - 0.025) / 0.075);
        return filter.Process(noise.Next(), ExpGlide(t, 0.3, 2400.0, 500.0), 0.7).low * level;
    });
    out = Normalized(out);
    Signal boof = Tone(
        Wave::Sine, 0.3, [](double t) { return ExpGlide(t, 0.2, 320.0, 160.0); },
        [](double t) { return SmoothStep(t / 0.02) * std::exp(-t / 0.07); });
    MixInto(out, boof, 0.0, 0.45);
    return out;
}

Signal Collectable() {
    // A bright four-note arpeggio up C major, each note doubled by a bell, the last ringing.
    const int notes[] = {84, 88, 91, 96};
    Signal out;
    for (int k = 0; k < 4; ++k) {
        double freq = NoteFrequency(notes[k]);
        double gate = k == 3 ? 0.22 : 0.07;
        MixInto(out, ChipLead(freq, gate, 0.8 + 0.05 * k), 0.065 * k, 1.0);
        MixInto(out, Bell(freq, 0.3, 2.0, 0.6, 0.12), 0.065 * k, 0.35);
    }
    MixInto(out, Normalized(Sparkle(105, 5, 0.2, 0.2, 3000.0, 6000.0, 2.0)), 0.0, 0.15);
    Resize(out, 0.6);
    AddReverb(out, 0.5, 0.5, 0.4, 0.0);
    return out;
}

Signal CandyFalling() {
    // Soft wooden taps of candies landing, quieter as they settle.
    Rng rng(111);
    const double times[] = {0.0, 0.05, 0.11, 0.16, 0.22};
    Signal out;
    for (int k = 0; k < 5; ++k) {
        double f0 = rng.Range(520.0, 880.0);
        double at = times[k] + rng.Range(0.0, 0.012);
        Signal tap = Tone(
            Wave::Sine, 0.06, [=](double t) { return ExpGlide(t, 0.02, f0 * 1.6, f0); },
            [](double t) { return Perc(t, 0.001, 0.012); });
        FadeEdges(tap, 0.0, 0.01);
        MixInto(tap, Normalized(Click(112 + static_cast<std::uint64_t>(k), 1500.0, 0.0015)), 0.0, 0.25);
        MixInto(out, tap, at, 1.0 - 0.13 * k);
    }
    LowPass(out, 4000.0);
    Resize(out, 0.3);
    return out;
}

Signal ChocolateExpand() {
    // A low, gloopy growl: a saw whose resonant filter wobbles as the chocolate spreads.
    Oscillator saw(Wave::Saw);
    Oscillator square(Wave::Square, 0.2);
    Svf filter;
    Signal out = Generate(0.5, [&](double t) {
        double f = 95.0 * (1.0 + 0.05 * SinCycle(6.0 * t)) * ExpGlide(t, 0.45, 0.9, 1.25);
        double raw = saw.Next(f) + 0.5 * square.Next(f * 1.007);
        double wobble = 0.5 - 0.5 * SinCycle(11.0 * t + 0.25);
        double level = SmoothStep(t / 0.04) * (1.0 - SmoothStep((t - 0.33) / 0.16));
        double cutoff = 400.0 + 1400.0 * wobble * (0.4 + 0.6 * level);
        return filter.Process(static_cast<float>(raw), cutoff, 5.0).low * level;
    });
    out = Normalized(out);
    MixInto(out, Bubble(150.0, 320.0, 0.12), 0.1, 0.35);
    MixInto(out, Bubble(130.0, 290.0, 0.12), 0.3, 0.3);
    SoftClip(out, 1.5);
    Resize(out, 0.5);
    return out;
}

Signal Lollipop() {
    // The lollipop swings in, smacks the candy and wobbles: "whoosh, thwack, boing".
    constexpr double hit = 0.12;
    Signal out = Normalized(Whoosh(121, hit + 0.02, 600.0, 3000.0, 1.2), 0.45);
    Signal smack = Thump(230.0, 90.0, 0.05, 0.04, 0.25);
    MixInto(smack, Normalized(Click(122, 2000.0, 0.012)), 0.0, 0.6);
    MixInto(out, smack, hit, 1.0);
    Signal boing = Tone(
        Wave::Sine, 0.33, [](double t) { return 330.0 * (1.0 + 0.04 * SinCycle(18.0 * t)); },
        [](double t) { return Perc(t, 0.005, 0.09); });
    FadeEdges(boing, 0.0, 0.05);
    MixInto(out, boing, hit + 0.01, 0.35);
    MixInto(out, Normalized(Sparkle(123, 4, hit, 0.2, 2000.0, 4000.0, 2.76)), 0.0, 0.2);
    Resize(out, 0.5);
    return out;
}

Signal Bomb() {
    // A big round cartoon boom: a deep falling thump, a roar that darkens, a rumble and a
    // patter of debris.
    Signal out = Thump(150.0, 45.0, 0.2, 0.22, 0.8);
    Rng rng(131);
    Svf roar, rumble;
    Signal blast = Generate(0.7, [&](double t) {
        return roar.Process(rng.Bipolar(), ExpGlide(t, 0.5, 6000.0, 150.0), 0.7).low * Perc(t, 0.001, 0.12);
    });
    MixInto(out, Normalized(blast), 0.0, 1.0);
    Signal crackle = NoiseBand(
        0.4, 133, 1.2, [](double) { return 1500.0; }, [](double t) { return Perc(t, 0.001, 0.08); });
    FadeEdges(crackle, 0.0, 0.1);
    MixInto(out, Normalized(crackle), 0.0, 0.4);
    Signal growl = Generate(0.8, [&](double t) {
        return rumble.Process(rng.Bipolar(), 200.0, 0.8).low * Perc(t, 0.01, 0.3);
    });
    FadeEdges(growl, 0.0, 0.1);
    MixInto(out, Normalized(growl), 0.0, 0.5);
    SoftClip(out, 2.5);
    for (double at : {0.35, 0.45, 0.58}) {
        MixInto(out, Thump(600.0, 300.0, 0.02, 0.012, 0.06), at, 0.12);
    }
    Resize(out, 0.8);
    AddReverb(out, 0.4, 0.6, 0.5, 0.0);
    return out;
}

Signal Switch() {
    // Two tones gliding past each other as the candies trade places, then a soft landing tick.
    constexpr double glide = 0.3;
    auto sweep = [](double from, double to) {
        Oscillator triangle(Wave::Triangle);
        return Generate(glide + 0.02, [&](double t) {
            return triangle.Next(ExpGlide(t, glide, from, to)) * Hump(t, 0.0, glide + 0.02);
        });
    };
    Signal out = sweep(520.0, 1250.0);
    MixInto(out, sweep(1250.0, 520.0), 0.0, 0.8);
    MixInto(out, Normalized(Whoosh(141, 0.32, 1200.0, 2500.0, 1.0)), 0.0, 0.25);
    auto tick = [] {
        return Tone(
            Wave::Sine, 0.05, [](double) { return 1800.0; }, [](double t) { return Perc(t, 0.0005, 0.01); });
    };
    MixInto(out, tick(), glide, 0.5);
    MixInto(out, tick(), glide + 0.03, 0.4);
    Resize(out, 0.4);
    return out;
}

}  // namespace Tavrel::Synth::Sfx
