#include <algorithm>
#include <cmath>

#include "tools/synth/Effects.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/RecipeKit.h"
#include "tools/synth/Sequence.h"

// Sounds of the interface: buttons, popups, coins, goals, stars, rewards and the wheel.
namespace Tavrel::Synth::Sfx {

using namespace Kit;

Signal BoosterAward() {
    // "Ta-ta-ta-taaa": a brass triplet on G into a held C major chord, with bells and a cymbal.
    Signal out;
    for (int k = 0; k < 3; ++k) {
        MixInto(out, Brass(NoteFrequency(79), 0.06, 0.9), 0.08 * k, 1.3);
    }
    constexpr double hold = 0.24;
    for (int midi : {72, 76, 79}) {
        MixInto(out, Brass(NoteFrequency(midi), 0.45, 0.8), hold, 0.45);
    }
    MixInto(out, Brass(NoteFrequency(84), 0.45, 1.0), hold, 0.9);
    MixInto(out, Crash(1.0, 0.6), hold, 0.18);
    int k = 0;
    for (int midi : {96, 100, 103, 108}) {
        MixInto(out, Bell(NoteFrequency(midi), 0.4, 2.0, 1.0, 0.12), hold + 0.03 * k++, 0.15);
    }
    Resize(out, 0.9);
    AddReverb(out, 0.5, 0.6, 0.4, 0.0);
    return out;
}

Signal ReachedGoal() {
    // A two-note chime, C6 then G6, each bell warmed by a soft sine an octave below.
    auto chime = [](int midi) {
        Signal s = Bell(NoteFrequency(midi), 0.5, 3.5, 1.6, 0.22);
        MixInto(s, Ping(NoteFrequency(midi - 12), 0.5, 0.25), 0.0, 0.4);
        return s;
    };
    Signal out;
    MixInto(out, chime(84), 0.0, 0.9);
    MixInto(out, chime(91), 0.12, 1.0);
    Resize(out, 0.6);
    AddReverb(out, 0.6, 0.6, 0.3, 0.0);
    return out;
}

Signal StarProgressBar() {
    // A quick swish up into one bright ding that shimmers.
    Signal out = Tone(
        Wave::Sine, 0.08, [](double t) { return ExpGlide(t, 0.07, 900.0, 1760.0); },
        [](double t) { return Hump(t, 0.0, 0.08); });
    Scale(out, 0.35);
    Signal ding = Bell(1760.0, 0.44, 2.0, 1.5, 0.15);
    Signal shimmer = Tone(
        Wave::Sine, 0.4, [](double) { return 3520.0; },
        [](double t) { return Perc(t, 0.005, 0.1) * (0.7 + 0.3 * SinCycle(8.0 * t)); });
    FadeEdges(shimmer, 0.0, 0.08);
    MixInto(ding, shimmer, 0.0, 0.25);
    MixInto(out, ding, 0.06, 1.0);
    Resize(out, 0.5);
    AddReverb(out, 0.5, 0.5, 0.3, 0.0);
    return out;
}

Signal ComplimentText() {
    // A cheerful whoosh up with a slide whistle, landing on a little ding.
    Signal air = NoiseBand(
        0.5, 151, 1.5, [](double t) { return ExpGlide(t, 0.45, 400.0, 6000.0); },
        [](double t) { return Hump(t, 0.0, 0.5); });
    Signal out = Normalized(air, 0.45);
    Signal whistle = Tone(
        Wave::Sine, 0.45, [](double t) { return ExpGlide(t, 0.4, 500.0, 1600.0) * (1.0 + 0.01 * SinCycle(7.0 * t)); },
        [](double t) { return SmoothStep(t / 0.05) * (1.0 - SmoothStep((t - 0.36) / 0.08)); });
    MixInto(out, whistle, 0.0, 0.5);
    MixInto(out, Bell(NoteFrequency(100), 0.2, 2.0, 0.8, 0.06), 0.4, 0.4);
    Resize(out, 0.6);
    return out;
}

Signal Button() {
    // A crisp, tiny click with a little body.
    Signal out = Tone(
        Wave::Sine, 0.05, [](double t) { return ExpGlide(t, 0.01, 2600.0, 1500.0); },
        [](double t) { return Perc(t, 0.0005, 0.008); });
    Signal body = Tone(
        Wave::Sine, 0.08, [](double t) { return ExpGlide(t, 0.02, 700.0, 500.0); },
        [](double t) { return Perc(t, 0.001, 0.015); });
    MixInto(out, body, 0.0, 0.5);
    MixInto(out, Normalized(Click(161, 3000.0, 0.0015)), 0.0, 0.3);
    Resize(out, 0.1);
    return out;
}

Signal CoinsPopButton() {
    // A few coins clinking: short inharmonic metal partials at random bright pitches.
    Rng rng(171);
    const double times[] = {0.0, 0.055, 0.12, 0.2};
    const double gains[] = {1.0, 0.8, 0.7, 0.5};
    Signal out;
    for (int k = 0; k < 4; ++k) {
        double f = rng.Range(2600.0, 4000.0);
        Oscillator p1(Wave::Sine), p2(Wave::Sine), p3(Wave::Sine);
        Signal coin = Generate(0.18, [&](double t) {
            return p1.Next(f) * Perc(t, 0.0005, 0.07) + 0.6 * p2.Next(f * 1.47) * Perc(t, 0.0005, 0.05) +
                   0.35 * p3.Next(f * 2.09) * Perc(t, 0.0005, 0.03);
        });
        MixInto(coin, Normalized(Click(172 + static_cast<std::uint64_t>(k), 5000.0, 0.001)), 0.0, 0.3);
        FadeEdges(coin, 0.0, 0.04);
        MixInto(out, coin, times[k] + rng.Range(0.0, 0.01), gains[k]);
    }
    Resize(out, 0.4);
    return out;
}

Signal BuyPopButton() {
    // "Ka-ching": a mechanical double clack, then a register bell and its fifth.
    Signal out;
    std::uint64_t seed = 181;
    for (double at : {0.0, 0.035}) {
        Signal clack = Thump(900.0, 600.0, 0.01, 0.01, 0.05);
        Signal rattle = NoiseBand(
            0.04, seed++, 1.0, [](double) { return 2500.0; }, [](double t) { return Perc(t, 0.001, 0.008); });
        MixInto(clack, Normalized(rattle), 0.0, 0.8);
        MixInto(out, clack, at, 0.5);
    }
    MixInto(out, Bell(NoteFrequency(96), 0.44, 2.4, 1.5, 0.16), 0.06, 0.8);
    MixInto(out, Bell(NoteFrequency(103), 0.4, 2.4, 1.0, 0.12), 0.075, 0.45);
    Resize(out, 0.5);
    AddReverb(out, 0.4, 0.4, 0.3, 0.0);
    return out;
}

Signal Star() {
    // A twinkle: E6, B6, E7 in quick succession, the last one trembling, over fine glitter.
    const int notes[] = {88, 95, 100};
    Signal out;
    for (int k = 0; k < 3; ++k) {
        bool last = k == 2;
        Signal note = Bell(NoteFrequency(notes[k]), last ? 0.31 : 0.15, 2.0, 0.8, last ? 0.1 : 0.04);
        if (last) {
            for (std::size_t i = 0; i < note.size(); ++i) {
                note[i] *= static_cast<float>(0.75 + 0.25 * SinCycle(12.0 * static_cast<double>(i) / SampleRate));
            }
        }
        MixInto(out, note, 0.045 * k, 0.6 + 0.2 * k);
    }
    Rng rng(191);
    Svf filter;
    Signal glitter = Generate(0.3, [&](double t) {
        return filter.Process(rng.Bipolar(), 8000.0, 0.7).high * Perc(t, 0.002, 0.06);
    });
    FadeEdges(glitter, 0.0, 0.1);
    MixInto(out, Normalized(glitter), 0.0, 0.15);
    Resize(out, 0.4);
    AddReverb(out, 0.5, 0.5, 0.2, 0.0);
    return out;
}

Signal Spin() {
    // The wheel's flapper ticking past the pegs, slowing down until it stops, over a faint whirr.
    Signal out(FramesFor(2.0), 0.0f);
    double at = 0.0;
    double gap = 0.045;
    for (int k = 0; at < 1.9; ++k) {
        double pitch = k % 2 == 0 ? 1900.0 : 1750.0;
        Signal tick = Tone(
            Wave::Sine, 0.03, [=](double t) { return ExpGlide(t, 0.01, pitch * 1.1, pitch); },
            [](double t) { return Perc(t, 0.0003, 0.004); });
        MixInto(tick, Normalized(Click(201 + static_cast<std::uint64_t>(k), 3000.0, 0.0015)), 0.0, 0.4);
        Signal knock = Tone(
            Wave::Sine, 0.03, [](double) { return 800.0; }, [](double t) { return Perc(t, 0.0005, 0.006); });
        MixInto(tick, knock, 0.0, 0.3);
        MixInto(out, tick, at, 0.9 - 0.2 * at / 1.9);
        at += gap;
        gap *= 1.08;
    }
    Signal whirr = NoiseBand(
        2.0, 250, 1.0, [](double) { return 600.0; },
        [](double t) {
            double left = std::max(0.0, 1.0 - t / 1.9);
            return SmoothStep(t / 0.05) * left * left;
        });
    MixInto(out, Normalized(whirr), 0.0, 0.08);
    Resize(out, 2.0);
    return out;
}

Signal Reward() {
    // A harp glissando up the pentatonic scale into a ringing bell chord with glitter: a prize!
    const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    Signal out;
    for (int k = 0; k < 11; ++k) {
        MixInto(out, Harp(NoteFrequency(scale[k]), 0.1, 0.6 + 0.03 * k), 0.03 * k, 0.5);
    }
    constexpr double land = 0.33;
    for (int midi : {84, 88, 91, 96}) {
        MixInto(out, Bell(NoteFrequency(midi), 0.65, 2.0, 1.2, 0.22), land, 0.35);
    }
    MixInto(out, Ping(NoteFrequency(60), 0.6, 0.25), land, 0.3);
    MixInto(out, Normalized(Sparkle(261, 10, land, 0.5, 2500.0, 6000.0, 2.0)), 0.0, 0.2);
    Resize(out, 1.0);
    AddReverb(out, 0.6, 0.7, 0.3, 0.0);
    return out;
}

Signal PopupOpen() {
    // A soft rising "bloop" topped by a light pluck.
    Signal out = Tone(
        Wave::Sine, 0.22, [](double t) { return ExpGlide(t, 0.12, 380.0, 950.0); },
        [](double t) { return Perc(t, 0.008, 0.06); });
    Signal edge = Tone(
        Wave::Triangle, 0.22, [](double t) { return ExpGlide(t, 0.12, 760.0, 1900.0); },
        [](double t) { return Perc(t, 0.008, 0.05); });
    MixInto(out, edge, 0.0, 0.2);
    MixInto(out, Pluck(NoteFrequency(91), 0.18, 0.3, 0.25, 271), 0.07, 0.3);
    Resize(out, 0.25);
    return out;
}

Signal PopupClose() {
    // The opening bloop in reverse, softer, with a breath of air.
    Signal out = Tone(
        Wave::Sine, 0.18, [](double t) { return ExpGlide(t, 0.1, 900.0, 380.0); },
        [](double t) { return Perc(t, 0.004, 0.045); });
    Signal air = NoiseBand(
        0.12, 281, 0.8, [](double) { return 1200.0; }, [](double t) { return Perc(t, 0.004, 0.03); });
    MixInto(out, Normalized(air), 0.0, 0.15);
    Resize(out, 0.2);
    return out;
}

Signal LifeLost() {
    // "Oh no": three soft falling notes, the last one sagging a semitone.
    auto softNote = [](double freq, double gate, bool sag) {
        Adsr env{0.01, 0.08, 0.7, 0.1};
        Oscillator square(Wave::Square), sine(Wave::Sine);
        OnePole tone;
        return Generate(env.Length(gate), [&](double t) {
            double f = sag ? freq * ExpGlide(t - 0.05, 0.2, 1.0, std::pow(2.0, -1.0 / 12.0)) : freq;
            double raw = 0.35 * square.Next(f) + sine.Next(f);
            return tone.LowPass(static_cast<float>(raw), 1800.0) * env.Level(t, gate);
        });
    };
    const int notes[] = {76, 72, 69};
    const double gates[] = {0.12, 0.12, 0.2};
    Signal out;
    for (int k = 0; k < 3; ++k) {
        MixInto(out, softNote(NoteFrequency(notes[k]), gates[k], k == 2), 0.16 * k, 1.0 - 0.1 * k);
    }
    Resize(out, 0.6);
    AddReverb(out, 0.3, 0.5, 0.5, 0.0);
    return out;
}

}  // namespace Tavrel::Synth::Sfx
