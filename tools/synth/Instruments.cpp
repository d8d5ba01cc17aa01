/*
 * Synthesizes single notes, drum hits and a sung vowel line as sample buffers. Apart from the
 * plucked string, which runs its own delay loop, a voice builds its phases, envelopes, filters and
 * noise source as locals, lets Generate call a lambda for the samples, then usually fades the end
 * and rescales the result. Those helpers move on with every call, so their order and number per
 * sample shape the sound. Noise seeds are constants, arguments or derived from the pitch, so a
 * repeated call draws the same noise. The plucked string is also the raw material for two later
 * voices that add sine partials to it.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>

namespace Tavrel::Synth {

namespace {

// A phase accumulator for additive voices: cheaper than a full Oscillator per partial.
struct Phase {
    // Counted in cycles, not radians, and wrapped below 1 so that precision does not drain away
    // over a long note.
    double value = 0.0;
    // Reads before advancing, so a fresh phase starts on the zero crossing of the sine.
    double Step(double freq) {
        double out = SinCycle(value);
        Advance(freq);
        return out;
    }
    // Separate from Step so that FM voices can read the phase with an offset added and still move
    // the carrier at its plain frequency. Only the upper bound is wrapped, so frequencies must not
    // be negative.
    void Advance(double freq) {
        value += freq / SampleRate;
        if (value >= 1.0) {
            value -= std::floor(value);
        }
    }
};

// Squared fade over `release` seconds after the gate: used by the struck voices, whose
// level otherwise only decays.
double ReleaseAfter(double t, double gate, double release) {
    if (t <= gate) {
        return 1.0;
    }
    // With a gate of 0.5 and a release of 0.3, t = 0.65 gives r = 0.5 and a level of 0.25. The
    // clamp comes before the squaring has any effect, since a negative r squared would make the
    // note swell again.
    double r = 1.0 - (t - gate) / release;
    return r <= 0.0 ? 0.0 : r * r;
}

// Vibrato that fades in after `delay`, as a player would add it on a held note.
double Vibrato(double t, double delay, double depth, double rate) {
    // The result multiplies a frequency: a depth of 0.005 swings it half a percent either way once
    // the quarter-second fade-in is over.
    double amount = SmoothStep((t - delay) / 0.25) * depth;
    return 1.0 + amount * SinCycle(rate * t);
}

// Makes the peak equal to the velocity, so the partial gains inside a voice set only its balance,
// not its loudness. A silent buffer is left alone, which avoids dividing by zero.
void NormalizeNote(Signal& note, double velocity) {
    float peak = Peak(note);
    if (peak > 0.0f) {
        Scale(note, velocity / peak);
    }
}

}  // namespace

// A noise burst one period long circulates in a delay line. Each pass averages neighbouring
// samples, which wears down the high partials first, as on a real string.
Signal Pluck(double freq, double seconds, double brightness, double ring, std::uint64_t seed) {
    Signal out(FramesFor(seconds));
    double period = SampleRate / freq;
    // The two-tap average in the loop adds half a sample of delay.
    double delay = std::max(2.0, period - 0.5);
    // The spare slots keep the fractional read clear of the write position. A delay of 99.5 gives
    // 103 slots; with write at 0 the read wraps to 3.5, halfway between values written 100 and 99
    // samples ago.
    std::size_t size = static_cast<std::size_t>(delay) + 4;
    std::vector<float> line(size, 0.0f);
    // Loss per pass, chosen so that ring * freq passes multiply to 0.001, which is -60 dB. At 100
    // Hz and a ring of 1 second that is 100 passes at about 0.933 each.
    double feedback = std::pow(10.0, -3.0 / (ring * freq));
    Rng rng(seed);
    OnePole tone;
    // Squaring gives finer control at the dull end: a brightness of 0.5 yields 3300 Hz, not the
    // 6300 Hz of a linear scale.
    double cutoff = 300.0 + brightness * brightness * 12000.0;
    auto burst = static_cast<std::size_t>(period);
    float previous = 0.0f;
    std::size_t write = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float excite = i < burst ? tone.LowPass(rng.Bipolar(), cutoff) : 0.0f;
        double read = static_cast<double>(write) - delay;
        if (read < 0.0) {
            read += static_cast<double>(size);
        }
        auto i0 = static_cast<std::size_t>(read);
        double frac = read - static_cast<double>(i0);
        // A tiny negative read plus size can round to exactly size, one past the last slot.
        if (i0 >= size) {
            i0 -= size;
        }
        std::size_t i1 = i0 + 1 == size ? 0 : i0 + 1;
        auto delayed = static_cast<float>(line[i0] + (line[i1] - line[i0]) * frac);
        float y = excite + static_cast<float>(feedback) * 0.5f * (delayed + previous);
        // Keeps the raw delayed value, not y, because the average is taken over two successive
        // reads of the line.
        previous = delayed;
        line[write] = y;
        out[i] = y;
        if (++write == size) {
            write = 0;
        }
    }
    // The averaging damps the lowest frequencies least, so an offset in the burst would otherwise
    // linger.
    HighPass(out, 30.0);
    FadeEdges(out, 0.0, seconds * 0.1);
    NormalizeNote(out, 1.0);
    return out;
}

Signal Bell(double freq, double seconds, double ratio, double index, double decay) {
    Phase carrier, modulator;
    double modFreq = freq * ratio;
    PercEnvelope level(0.0015, decay), brightness(0.0015, decay * 0.6);
    Signal out = Generate(seconds, [&](double) {
        // The index is in radians and SinCycle takes cycles, hence the division. Brightness decays
        // faster than the level, so the strike is rich and the tail settles towards a plain sine.
        double m = modulator.Step(modFreq) * index * brightness.Next() / TwoPi;
        double c = SinCycle(carrier.value + m);
        carrier.Advance(freq);
        return c * level.Next();
    });
    FadeEdges(out, 0.0, seconds * 0.2);
    return out;
}

// The octave starts at a quarter of the level and has 0.4 of the decay time, so it colours the
// onset and leaves the fundamental to ring.
Signal Ping(double freq, double seconds, double decay) {
    Phase base, octave;
    PercEnvelope low(0.001, decay), high(0.001, decay * 0.4);
    Signal out = Generate(seconds, [&](double) {
        return base.Step(freq) * low.Next() + 0.25 * octave.Step(freq * 2.0) * high.Next();
    });
    FadeEdges(out, 0.0, seconds * 0.2);
    return out;
}

Signal EPiano(double freq, double gate, double velocity) {
    constexpr double release = 0.3;
    // Low notes ring longer: 1.1 at 440 Hz, about 1.67 at 110 Hz.
    double decay = 1.1 * std::pow(440.0 / freq, 0.3);
    Phase carrier, modulator, tine;
    PercEnvelope level(0.002, decay), brightness(0.0, 0.3), click(0.0, 0.015);
    // Leaves out the partial at 14 times the pitch when it would come near half the sample rate
    // and fold back as a false tone.
    bool tineFits = freq * 14.0 < SampleRate * 0.4;
    Signal note = Generate(gate + release, [&](double t) {
        // Velocity has to act here as well as in the final scaling, since that changes loudness
        // only. Harder notes get deeper modulation, and the constant 0.12 keeps some colour after
        // the envelope has faded.
        double depth = ((0.5 + 1.3 * velocity) * brightness.Next() + 0.12) / TwoPi;
        double m = modulator.Step(freq) * depth;
        double c = SinCycle(carrier.value + m);
        carrier.Advance(freq);
        double bell = tineFits ? 0.06 * velocity * tine.Step(freq * 14.0) * click.Next() : 0.0;
        return (c + bell) * level.Next() * ReleaseAfter(t, gate, release);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal Mallet(double freq, double gate, double velocity) {
    (void)gate;  // a marimba bar rings on its own, however long the note is written
    // Halves for every two octaves up. At 440 Hz six decays make 1.98 seconds, so the cap of 1.4
    // applies; at 1760 Hz the note lasts 0.99.
    double decay = 0.33 * std::pow(440.0 / freq, 0.5);
    Phase a, b, c;
    Rng rng(static_cast<std::uint64_t>(freq * 100.0));
    PercEnvelope bodyLevel(0.001, decay), secondLevel(0.0008, decay * 0.22), thirdLevel(0.0005, 0.012),
        knockLevel(0.0003, 0.002);
    bool thirdFits = freq * 9.2 < SampleRate * 0.4;
    Signal note = Generate(std::min(1.4, decay * 6.0), [&](double) {
        double body = a.Step(freq) * bodyLevel.Next();
        double second = 0.3 * b.Step(freq * 3.93) * secondLevel.Next();
        double third = thirdFits ? 0.08 * c.Step(freq * 9.2) * thirdLevel.Next() : 0.0;
        double knock = 0.05 * rng.Bipolar() * knockLevel.Next();
        return body + second + third + knock;
    });
    LowPass(note, 9000.0);
    FadeEdges(note, 0.0, 0.05);
    NormalizeNote(note, velocity);
    return note;
}

Signal Flute(double freq, double gate, double velocity) {
    Adsr env{0.06, 0.18, 0.75, 0.22};
    Phase p1, p2, p3;
    Rng rng(static_cast<std::uint64_t>(freq * 31.0));
    Svf breath;
    PercEnvelope chiff(0.0, 0.04);
    Signal note = Generate(env.Length(gate), [&](double t) {
        double f = freq * Vibrato(t, 0.25, 0.005, 5.2);
        double tone = p1.Step(f) + 0.16 * p2.Step(f * 2.0) + 0.05 * p3.Step(f * 3.0);
        // Breath noise centred an octave above the note, with an extra puff at the onset that dies
        // away to the steady 0.06.
        double air = breath.Process(rng.Bipolar(), freq * 2.0, 2.0).band * (0.06 + 0.2 * chiff.Next());
        return (tone + air) * env.Level(t, gate);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal ChipLead(double freq, double gate, double velocity) {
    Adsr env{0.006, 0.12, 0.55, 0.09};
    Oscillator square(Wave::Square), triangle(Wave::Triangle);
    square.SetPulseWidth(0.3);
    OnePole tone;
    PercEnvelope blip(0.0, 0.01), bite(0.0, 0.06);
    // Set on frame 0 before its first use, so the zero never reaches the filter.
    double cutoff = 0.0;
    std::size_t frame = 0;
    Signal note = Generate(env.Length(gate), [&](double t) {
        double f = freq * Vibrato(t, 0.18, 0.006, 6.0) * (1.0 + 0.015 * blip.Next());
        double raw = 0.45 * square.Next(f) + 0.7 * triangle.Next(f);
        // Must run on every sample even though the value is used on one in 32; inside the
        // condition the envelope would run 32 times too slowly.
        double opening = bite.Next();
        // The filter follows its envelope in small steps; a new coefficient costs an exp.
        if (frame++ % 32 == 0) {
            cutoff = 2200.0 + 2500.0 * opening;
        }
        return tone.LowPass(static_cast<float>(raw), cutoff) * env.Level(t, gate);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal Brass(double freq, double gate, double velocity) {
    Adsr env{0.02, 0.15, 0.75, 0.14};
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.37);
    Svf filter;
    PercEnvelope scoop(0.0, 0.03), bite(0.025, 0.22);
    double cutoff = 0.0;
    std::size_t frame = 0;
    Signal note = Generate(env.Length(gate), [&](double t) {
        double f = freq * (1.0 - 0.015 * scoop.Next()) * Vibrato(t, 0.25, 0.004, 5.5);
        // The two saws sit 0.35 percent above and below the pitch, so at 440 Hz they beat about
        // three times a second.
        double raw = a.Next(f * 1.0035) + b.Next(f * 0.9965);
        double opening = bite.Next();
        if (frame++ % 32 == 0) {
            // The cutoff follows pitch and velocity so that the tone stays similar across the
            // range. At 440 Hz and full velocity it opens to 4560 Hz and falls back to 1480.
            cutoff = std::min(16000.0, 600.0 + freq * (2.0 + 7.0 * velocity * opening));
        }
        return filter.Process(static_cast<float>(raw), cutoff, 1.1).low * env.Level(t, gate);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal Pad(double freq, double gate, double velocity) {
    Adsr env{0.4, 0.6, 0.8, 0.8};
    // Different starting phases keep the three saws from lining up in one sharp edge at the onset.
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.31), c(Wave::Saw, 0.67);
    Svf filter;
    Signal note = Generate(env.Length(gate), [&](double t) {
        double raw = a.Next(freq * 0.9954) + b.Next(freq) + c.Next(freq * 1.0046);
        // Fixed for the whole note; the cap takes over from 840 Hz upwards.
        double cutoff = std::min(2400.0, freq * 2.5 + 300.0);
        return filter.Process(static_cast<float>(raw), cutoff, 0.7).low * env.Level(t, gate);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal SoftBass(double freq, double gate, double velocity) {
    Adsr env{0.006, 0.25, 0.7, 0.09};
    Phase p1, p2;
    Oscillator saw(Wave::Saw);
    OnePole tone;
    Signal note = Generate(env.Length(gate), [&](double t) {
        // Low-passing the saw leaves a little edge on the sine partials without a buzz.
        double grit = tone.LowPass(saw.Next(freq), 500.0);
        return (p1.Step(freq) + 0.22 * p2.Step(freq * 2.0) + 0.35 * grit) * env.Level(t, gate);
    });
    NormalizeNote(note, velocity);
    return note;
}

Signal PluckBass(double freq, double gate, double velocity) {
    constexpr double release = 0.08;
    // The string arrives with a peak of 1, so the 0.6 below gives a steady balance against the
    // sine body at any pitch.
    Signal note = Pluck(freq, gate + release, 0.22, 1.0, static_cast<std::uint64_t>(freq * 7.0));
    Phase p1, p2;
    PercEnvelope low(0.003, 0.4), high(0.002, 0.12);
    for (std::size_t i = 0; i < note.size(); ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double body = 1.1 * p1.Step(freq) * low.Next() + 0.3 * p2.Step(freq * 2.0) * high.Next();
        // Damps string and body together after the gate; the string alone is set to ring for a
        // full second.
        note[i] = static_cast<float>((0.6 * note[i] + body) * ReleaseAfter(t, gate, release));
    }
    NormalizeNote(note, velocity);
    return note;
}

Signal Harp(double freq, double gate, double velocity) {
    // The gate does not damp this voice: the string sounds a second past it and ends on the fades.
    Signal note = Pluck(freq, gate + 1.0, 0.55, 1.6, static_cast<std::uint64_t>(freq * 13.0));
    Phase p;
    PercEnvelope level(0.002, 0.7);
    for (auto& sample : note) {
        sample += static_cast<float>(0.4 * p.Step(freq) * level.Next());
    }
    FadeEdges(note, 0.0, 0.1);
    NormalizeNote(note, velocity);
    return note;
}

Signal Kick(double velocity) {
    Phase body;
    Rng rng(7);
    OnePole click;
    Signal hit = Generate(0.4, [&](double t) {
        // The pitch drop gives the thump. The phase accumulates, so the changing frequency causes
        // no jumps in the wave.
        double f = ExpGlide(t, 0.07, 160.0, 50.0);
        return body.Step(f) * Perc(t, 0.001, 0.13) + 0.25 * click.LowPass(rng.Bipolar(), 4000.0) * Perc(t, 0.0005, 0.003);
    });
    FadeEdges(hit, 0.0, 0.05);
    NormalizeNote(hit, velocity);
    return hit;
}

Signal Snare(double velocity) {
    Oscillator tone(Wave::Triangle);
    Rng rng(11);
    Svf filter;
    Signal hit = Generate(0.25, [&](double t) {
        double body = 0.5 * tone.Next(ExpGlide(t, 0.03, 200.0, 170.0)) * Perc(t, 0.001, 0.045);
        double rattle = filter.Process(rng.Bipolar(), 1400.0, 0.6).high * Perc(t, 0.001, 0.065);
        return body + 0.8 * rattle;
    });
    FadeEdges(hit, 0.0, 0.03);
    NormalizeNote(hit, velocity);
    return hit;
}

Signal HiHat(double velocity, bool open) {
    Rng rng(open ? 13 : 17);
    Svf filter;
    // Open and closed hats share the filter and differ in seed, length and decay.
    double decay = open ? 0.12 : 0.022;
    Signal hit = Generate(open ? 0.5 : 0.12, [&](double t) {
        return filter.Process(rng.Bipolar(), 7500.0, 0.8).high * Perc(t, 0.0005, decay);
    });
    FadeEdges(hit, 0.0, 0.02);
    NormalizeNote(hit, velocity);
    return hit;
}

Signal Shaker(double velocity) {
    Rng rng(19);
    Svf filter;
    Signal hit = Generate(0.12, [&](double t) {
        // The 12 ms attack, much slower than on the other noise hits, turns the strike into a soft
        // swish.
        return filter.Process(rng.Bipolar(), 6500.0, 0.9).band * Perc(t, 0.012, 0.035);
    });
    FadeEdges(hit, 0.0, 0.02);
    NormalizeNote(hit, velocity);
    return hit;
}

Signal Rim(double velocity) {
    Phase ring;
    Rng rng(23);
    Svf filter;
    Signal hit = Generate(0.08, [&](double t) {
        return 0.6 * ring.Step(1700.0) * Perc(t, 0.0005, 0.008) + filter.Process(rng.Bipolar(), 2500.0, 3.0).band * Perc(t, 0.0003, 0.006);
    });
    FadeEdges(hit, 0.0, 0.02);
    NormalizeNote(hit, velocity);
    return hit;
}

Signal Crash(double velocity, double seconds) {
    Rng rng(29);
    Svf filter;
    Signal hit = Generate(seconds, [&](double t) {
        // The decay scales with the length: 1.5 seconds gives 0.45.
        return filter.Process(rng.Bipolar(), 4000.0, 0.7).high * Perc(t, 0.001, seconds * 0.3);
    });
    FadeEdges(hit, 0.0, seconds * 0.2);
    NormalizeNote(hit, velocity);
    return hit;
}

// A filtered saw plus a little noise stands in for the vocal cords and feeds three parallel
// band-pass filters, one per formant. Point times must ascend, and the last one sets the length.
// The output is not normalized.
Signal Voice(const std::vector<VoicePoint>& contour, double vibrato, std::uint64_t seed) {
    if (contour.size() < 2) {
        return {};
    }
    Oscillator glottis(Wave::Saw);
    Rng rng(seed);
    Svf formant1, formant2, formant3;
    OnePole tilt;
    std::size_t segment = 0;
    return Generate(contour.back().time, [&](double t) {
        // Time only moves forward, so the segment never has to step back. Stopping at the last
        // pair keeps segment + 1 inside the contour, and the loop can skip several points that
        // fall within one sample.
        while (segment + 2 < contour.size() && t >= contour[segment + 1].time) {
            ++segment;
        }
        const VoicePoint& a = contour[segment];
        const VoicePoint& b = contour[segment + 1];
        // The floor of 1e-6 guards against two points at the same time. Between 360 Hz at 0.04 and
        // 440 Hz at 0.25, t = 0.145 gives x = 0.5 and 400 Hz before vibrato.
        double x = Clamp01((t - a.time) / std::max(1e-6, b.time - a.time));
        auto mix = [x](double p, double q) { return p + (q - p) * x; };
        double pitch = mix(a.pitch, b.pitch) * (1.0 + vibrato * SinCycle(5.5 * t));
        auto source = static_cast<float>(tilt.LowPass(glottis.Next(pitch), 3500.0) + 0.04 * rng.Bipolar());
        double f1 = mix(a.f1, b.f1);
        double f2 = mix(a.f2, b.f2);
        double f3 = mix(a.f3, b.f3);
        // Dividing the centre by a fixed width gives the q, so each formant keeps its bandwidth in
        // Hz (90, 110, 170) while it glides.
        double sung = formant1.Process(source, f1, f1 / 90.0).band + 0.55 * formant2.Process(source, f2, f2 / 110.0).band +
                      0.25 * formant3.Process(source, f3, f3 / 170.0).band;
        return sung * mix(a.level, b.level);
    });
}

}  // namespace Tavrel::Synth
