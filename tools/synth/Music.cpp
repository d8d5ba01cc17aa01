/*
 * Composes three looping stereo pieces in four-beat bars. Each one opens a Timeline with a tempo,
 * a length in beats and a seed, and turns chord and melody text into note events timed in beats.
 * Play renders such events through an instrument function, while Place drops in a hit that is
 * already rendered. RenderLoop comes last, once all parts are on the timeline. The bar count, the
 * progression and the melody text are written separately and have to cover the same number of
 * bars.
 */
#include "tools/synth/Music.h"

#include <cstdint>
#include <vector>

#include "tools/synth/Instruments.h"
#include "tools/synth/Sequence.h"

namespace Tavrel::Synth::Music {

namespace {

// In beats, where a quarter note is 1 and a bar is 4.
constexpr double Eighth = 0.5;

// One drum sound placed on a repeating pattern: `beats` within each bar, every bar.
void Pattern(Timeline& song, int bars, const Signal& hit, const std::vector<double>& beats, double gain, double pan,
             double send) {
    // The hit is rendered once by the caller and reused for every placement. Beats count from 0,
    // so beat 2.5 of bar index 3 lands at 14.5.
    for (int bar = 0; bar < bars; ++bar) {
        for (double beat : beats) {
            song.Place(hit, bar * 4.0 + beat, gain, pan, send);
        }
    }
}

// Each step pairs an offset from the start of the chord with an interval in semitones above its
// root.
std::vector<NoteEvent> BassLine(const std::vector<ChordEvent>& chords, int lowest, double gate,
                                const std::vector<std::pair<double, int>>& steps) {
    std::vector<NoteEvent> notes;
    for (const auto& c : chords) {
        int root = c.chord.RootFrom(lowest);
        for (auto [beat, interval] : steps) {
            // Drops steps that would run into the next chord, so one pattern serves chords of
            // different lengths: a two-beat chord keeps only the offsets below 2.
            if (beat < c.beats) {
                notes.push_back({c.beat + beat, gate, root + interval});
            }
        }
    }
    return notes;
}

}  // namespace

Stereo Home() {
    constexpr int bars = 12;
    Timeline song(84.0, bars * 4.0, 1001);
    // Needed because Pad is called directly and takes seconds, while the timeline counts beats. At
    // 84 bpm a four-beat chord lasts about 2.86 seconds and is held for 2.66; the release then
    // overlaps the next chord.
    double spb = song.SecondsPerBeat();
    auto chords = ParseProgression("F | Am | Bb | C | F | Dm | Bb | C | Dm | Bb | Gm | C", 4.0);

    // A soft pad holds each chord; its slow attack and release blur the changes.
    for (const auto& c : chords) {
        auto tones = c.chord.Voicing(53);
        for (std::size_t i = 0; i < tones.size(); ++i) {
            // Spreads a triad to -0.4, 0 and 0.4.
            double pan = (static_cast<double>(i) - 1.0) * 0.4;
            song.Place(Pad(NoteFrequency(tones[i]), c.beats * spb - 0.2, 0.7), c.beat, 0.08, pan, 0.5);
        }
    }
    // Electric piano rocking through the chord in eighths, left and right.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
    std::vector<NoteEvent> left, right;
    for (const auto& c : chords) {
        auto tones = c.chord.Voicing(57);
        // The pattern reaches index 3, so a triad needs its lowest tone repeated an octave up as a
        // fourth entry.
        tones.push_back(tones.front() + 12);
        for (int step = 0; step < 8; ++step) {
            // A length of 0.8 on a spacing of 0.5 lets neighbouring notes overlap. The eight fixed
            // steps fill four beats, which fits because every chord here lasts a whole bar.
            NoteEvent note{c.beat + Eighth * step, 0.8, tones[static_cast<std::size_t>(pattern[step])]};
            (step % 2 == 0 ? left : right).push_back(note);
        }
    }
    song.Play(left, EPiano, 0.15, -0.3, 0.3, 0.7);
    song.Play(right, EPiano, 0.12, 0.3, 0.3, 0.55);
    song.Play(BassLine(chords, 40, 1.8, {{0.0, 0}}), SoftBass, 0.32, 0.0, 0.05);
    // A separate call because BassLine takes one length for all its notes: a long root opens the
    // bar, then a shorter root and fifth lead on.
    song.Play(BassLine(chords, 40, 0.9, {{2.0, 0}, {3.0, 7}}), SoftBass, 0.28, 0.0, 0.05);

    auto melody = ParseSteps(
        "C5 - A4 - C5 - F5 - | E5 - - - C5 - - - | D5 - C5 - D5 - F5 - | G5 - - - E5 - . . |"
        "C5 - A4 - C5 - F5 - | A5 - - G5 F5 - - - | D5 - F5 - G5 - F5 - | E5 - - - - - . . |"
        "F5 - E5 - D5 - A4 - | Bb4 - D5 - F5 - - - | G5 - F5 - D5 - Bb4 - | C5 - - - E5 - G5 - |",
        Eighth);
    song.Play(melody, Flute, 0.3, 0.1, 0.4, 0.8);

    Signal shaker = Shaker(1.0);
    for (int step = 0; step < 8; ++step) {
        // The off-beats are the louder ones, at 0.06 against 0.033.
        double accent = step % 2 == 1 ? 1.0 : 0.55;
        Pattern(song, bars, shaker, {Eighth * step}, 0.06 * accent, -0.35, 0.1);
    }
    Pattern(song, bars, Kick(1.0), {0.0}, 0.22, 0.0, 0.0);
    Pattern(song, bars, Rim(1.0), {2.0}, 0.05, 0.25, 0.2);
    return song.RenderLoop(0.8, 0.4, 0.6);
}

Stereo Map() {
    constexpr int bars = 16;
    Timeline song(104.0, bars * 4.0, 2002);
    auto chords = ParseProgression("C | Am | F | G | C | Em | F | G | Am | Em | F | C | Dm | G | F | G", 4.0);

    // Walking bass: root, third, fifth, then a half step into the next chord's root.
    std::vector<NoteEvent> bass;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto& c = chords[i];
        int root = c.chord.RootFrom(36);
        // The modulo makes the last chord lead into the first, so the bass also walks across the
        // loop point.
        int next = chords[(i + 1) % chords.size()].chord.RootFrom(36);
        // Two chords in a row are approached from below, the third from above: i = 0 and 1 give
        // next - 1, i = 2 gives next + 1.
        int approach = i % 3 == 2 ? next + 1 : next - 1;
        // The third is read from the chord, as it differs between major and minor; the fifth is 7
        // semitones in both.
        const int line[] = {root, root + c.chord.intervals[1], root + 7, approach};
        for (int beat = 0; beat < 4; ++beat) {
            bass.push_back({c.beat + beat, 0.85, line[beat]});
        }
    }
    song.Play(bass, PluckBass, 0.42, 0.0, 0.08);

    // Guitar-ish chops on the off beats, strummed a little from the bottom up.
    Instrument chop = [](double freq, double gate, double velocity) {
        // The extra 0.25 seconds lets the string fade past the written length. Pluck returns a
        // peak of 1, so the scaling below is what applies the velocity.
        Signal s = Pluck(freq, gate + 0.25, 0.45, 0.5, static_cast<std::uint64_t>(freq * 3.0));
        Scale(s, velocity);
        return s;
    };
    std::vector<NoteEvent> chops;
    for (const auto& c : chords) {
        auto tones = c.chord.Voicing(55);
        for (double beat : {1.0, 3.0}) {
            for (std::size_t k = 0; k < tones.size(); ++k) {
                // Each higher string comes 0.03 beats later, about 17 ms at 104 bpm.
                chops.push_back({c.beat + beat + 0.03 * static_cast<double>(k), 0.3, tones[k]});
            }
        }
    }
    song.Play(chops, chop, 0.1, -0.35, 0.2, 0.7);

    auto melody = ParseSteps(
        "E5 - G5 - E5 D5 C5 - | A4 - C5 - E5 - - - | F5 - E5 - D5 - C5 - | D5 - - - G4 - - - |"
        "E5 - G5 - C6 - B5 - | G5 - E5 - B4 - - - | A4 - C5 - F5 - E5 - | D5 - - - - - . . |"
        "C5 - E5 - A5 - G5 - | E5 - D5 - B4 - - - | C5 - F5 - A5 - G5 - | E5 - - - C5 - - - |"
        "D5 - F5 - A5 - F5 - | G5 - - - D5 - B4 - | C5 - D5 - E5 - F5 - | D5 - - - B4 - G4 - |",
        Eighth);
    song.Play(melody, Mallet, 0.36, 0.15, 0.25, 0.85);

    // A glockenspiel touch on the top of every other chord.
    std::vector<NoteEvent> glock;
    for (std::size_t i = 0; i < chords.size(); i += 2) {
        // The highest chord tone, raised another octave to sit clear above the melody.
        glock.push_back({chords[i].beat, 1.0, chords[i].chord.Voicing(67).back() + 12});
    }
    Instrument bell = [](double freq, double, double velocity) {
        // Rings for a fixed 1.2 seconds; the written length is ignored.
        Signal s = Bell(freq, 1.2, 3.5, 1.2, 0.35);
        Scale(s, velocity);
        return s;
    };
    song.Play(glock, bell, 0.06, 0.4, 0.5, 0.8);

    Pattern(song, bars, Kick(1.0), {0.0, 2.0}, 0.28, 0.0, 0.0);
    Pattern(song, bars, Rim(1.0), {1.0, 3.0}, 0.1, 0.2, 0.15);
    Signal shaker = Shaker(1.0);
    // A gentle swing: every off-beat shake comes a little late.
    Pattern(song, bars, shaker, {0.0, 1.0, 2.0, 3.0}, 0.035, -0.3, 0.05);
    // A straight off-beat would be 0.5, so 0.56 is about 35 ms late at 104 bpm.
    Pattern(song, bars, shaker, {0.56, 1.56, 2.56, 3.56}, 0.055, -0.3, 0.05);
    return song.RenderLoop(0.7, 0.5, 0.45);
}

Stereo Game() {
    constexpr int bars = 16;
    Timeline song(120.0, bars * 4.0, 3003);
    auto chords = ParseProgression("G | Em | C | D | G | Em | C D | G | C | D | Bm | Em | C | D | Am | D", 4.0);

    // Bass bouncing between the root and its octave in eighths.
    std::vector<std::pair<double, int>> bounce;
    for (int step = 0; step < 8; ++step) {
        // Even steps take the root, odd steps the note 12 semitones above.
        bounce.push_back({Eighth * step, step % 2 == 0 ? 0 : 12});
    }
    // The bar shared by C and D relies on BassLine cutting the eight steps short at each chord's
    // length. Notes of 0.4 beats leave a small gap before the next eighth.
    song.Play(BassLine(chords, 36, 0.4, bounce), SoftBass, 0.3, 0.0, 0.03);

    // Bright plucked chord stabs on every off-beat eighth.
    Instrument stab = [](double freq, double gate, double velocity) {
        Signal s = Pluck(freq, gate + 0.15, 0.7, 0.4, static_cast<std::uint64_t>(freq * 5.0));
        Scale(s, velocity);
        return s;
    };
    std::vector<NoteEvent> stabsLeft, stabsRight;
    for (const auto& c : chords) {
        auto tones = c.chord.Voicing(59);
        // Bounded by the chord's own length: four stabs for four beats, two (0.5 and 1.5) for two.
        for (double beat = 0.5; beat < c.beats; beat += 1.0) {
            for (std::size_t k = 0; k < tones.size(); ++k) {
                // Tones go to the two sides by index, so a triad has its outer tones on the left
                // and the middle one on the right.
                NoteEvent note{c.beat + beat, 0.25, tones[k]};
                (k % 2 == 0 ? stabsLeft : stabsRight).push_back(note);
            }
        }
    }
    song.Play(stabsLeft, stab, 0.07, -0.4, 0.15, 0.7);
    song.Play(stabsRight, stab, 0.07, 0.4, 0.15, 0.7);

    auto melody = ParseSteps(
        "G5 . B5 . D6 - B5 - | E5 . G5 . B5 - G5 - | C6 - B5 - A5 - G5 - | F#5 - A5 - D6 - . . |"
        "G5 . B5 . D6 - E6 - | D6 - B5 - G5 - E5 - | E5 - G5 - F#5 - A5 - | G5 - - - . . D5 - |"
        "E5 - G5 - C6 - G5 - | F#5 - A5 - D6 - A5 - | B5 - A5 - F#5 - D5 - | E5 - G5 - B5 - - - |"
        "C6 - B5 - G5 - E5 - | D6 - A5 - F#5 - D5 - | C5 - E5 - A5 - C6 - | B5 - A5 - F#5 - A5 - |",
        Eighth);
    song.Play(melody, ChipLead, 0.3, 0.0, 0.25, 0.85);
    // A quiet dotted-eighth echo of the lead on the right.
    std::vector<NoteEvent> echo = melody;
    for (auto& note : echo) {
        // At 120 bpm this is 0.375 seconds. The last melody note starts at beat 63, so its echo
        // still begins before the loop ends at 64.
        note.beat += 0.75;
    }
    song.Play(echo, ChipLead, 0.07, 0.6, 0.3, 0.6);

    // In the second half, bells answer on the chord tops.
    std::vector<NoteEvent> bells;
    for (const auto& c : chords) {
        // Beat 32 is the middle of the 64-beat loop and has to move if the bar count changes.
        if (c.beat >= 32.0) {
            int top = c.chord.Voicing(72).back();
            // One bell every two beats, so a full-bar chord gets two.
            for (double beat = 0.0; beat < c.beats; beat += 2.0) {
                bells.push_back({c.beat + beat, 0.5, top});
            }
        }
    }
    Instrument bell = [](double freq, double, double velocity) {
        Signal s = Bell(freq, 0.8, 2.0, 0.8, 0.2);
        Scale(s, velocity);
        return s;
    };
    song.Play(bells, bell, 0.06, -0.4, 0.4, 0.8);

    Pattern(song, bars, Kick(1.0), {0.0, 2.0, 2.5}, 0.3, 0.0, 0.0);
    Pattern(song, bars, Snare(1.0), {1.0, 3.0}, 0.2, 0.05, 0.15);
    Signal hat = HiHat(1.0, false);
    Pattern(song, bars, hat, {0.0, 1.0, 2.0, 3.0}, 0.05, 0.3, 0.0);
    // Leaves out 3.5, where the open hat plays instead.
    Pattern(song, bars, hat, {0.5, 1.5, 2.5}, 0.075, 0.3, 0.0);
    Signal openHat = HiHat(1.0, true);
    for (int bar = 0; bar < bars; ++bar) {
        song.Place(openHat, bar * 4.0 + 3.5, 0.05, 0.3, 0.1);
    }
    // A little fill at the end of the last bar leads back into the top.
    Signal snare = Snare(1.0);
    // With 16 bars the two fill strokes fall on beats 63.5 and 63.75, the second one louder to
    // push into beat 0.
    song.Place(snare, (bars - 1) * 4.0 + 3.5, 0.12, -0.1, 0.15);
    song.Place(snare, (bars - 1) * 4.0 + 3.75, 0.16, 0.1, 0.15);
    Signal crash = Crash(1.0, 1.5);
    song.Place(crash, 0.0, 0.06, -0.3, 0.2);
    // Marks the second half, where the bells enter, and mirrors the pan of the opening crash.
    song.Place(crash, 32.0, 0.06, 0.3, 0.2);
    return song.RenderLoop(0.6, 0.5, 0.35);
}

}  // namespace Tavrel::Synth::Music
