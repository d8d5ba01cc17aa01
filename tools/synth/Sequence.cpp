/*
 * Turns written notes and chords into timed events and mixes sounds into a stereo loop. The
 * parsers cut text into tokens, resolve names through PitchClass and return events whose times are
 * in beats, so tempo matters only once Timeline converts them to seconds and frames. Timeline
 * gathers panned sound in `mix` and a mono reverb feed in `send`, both longer than the loop.
 * RenderLoop comes last: it adds the reverb to the mix and wraps the overhang onto the start.
 */
#include "tools/synth/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Tavrel::Synth {

namespace {

// Letter and accidental of a note or chord name; returns the pitch class and how many
// characters it used.
std::pair<int, std::size_t> PitchClass(std::string_view name) {
    static constexpr int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note name '" + std::string(name) + "'");
    }
    int pc = classes[name[0] - 'A'];
    std::size_t used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 before the remainder keeps Cb from going negative: 0 - 1 becomes 11. B# wraps the
    // other way, 11 + 1 to 0.
    return {(pc + 12) % 12, used};
}

// Splits on spaces and bar lines.
std::vector<std::string_view> Tokens(std::string_view text) {
    auto separator = [](char c) { return c == ' ' || c == '|'; };
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && !separator(text[i])) {
            ++i;
        }
        if (i > start) {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace

double NoteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int NoteNumber(std::string_view name) {
    auto used = PitchClass(name).second;
    std::string_view octave = name.substr(used);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') {
        throw std::invalid_argument("bad note name '" + std::string(name) + "'");
    }
    // The octave belongs to the letter, as musicians write it: Cb4 is B3, B#3 is C4.
    int natural = PitchClass(name.substr(0, 1)).first;
    // Added unwrapped, so the note may cross the octave border: Cb4 is 5 * 12 + 0 - 1 = 59, where
    // the wrapped class 11 would give 71.
    int accidental = used == 2 ? (name[1] == '#' ? 1 : -1) : 0;
    return (octave[0] - '0' + 1) * 12 + natural + accidental;
}

std::vector<NoteEvent> ParseSteps(std::string_view steps, double stepBeats, double startBeat) {
    std::vector<NoteEvent> notes;
    double beat = startBeat;
    bool holding = false;
    for (std::string_view token : Tokens(steps)) {
        if (token == "-") {
            // A hold after a rest, or before the first note, only lets time pass, so back() is
            // never called on an empty list. With steps of half a beat, "C4 - . E4" gives C4 at 0
            // lasting one beat and E4 at 1.5 lasting half a beat.
            if (holding) {
                notes.back().beats += stepBeats;
            }
        } else if (token == ".") {
            holding = false;
        } else {
            notes.push_back({beat, stepBeats, NoteNumber(token)});
            holding = true;
        }
        beat += stepBeats;
    }
    return notes;
}

std::vector<int> Chord::Voicing(int lowest) const {
    std::vector<int> tones;
    int base = RootFrom(lowest);
    for (int interval : intervals) {
        tones.push_back(base + interval);
    }
    // Rotate tones that sit too high down an octave, so the voicing stays close.
    for (auto& tone : tones) {
        // G7 from 60 starts as 67, 71, 74, 77; the last two drop to 62 and 65, and sorting gives
        // 62, 65, 67, 71. Every tone ends up within the octave above `lowest`, so the root need
        // not be the bottom note.
        while (tone >= lowest + 12) {
            tone -= 12;
        }
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

int Chord::RootFrom(int lowest) const {
    int note = root;
    // At most one of the two loops runs, and the result lies in [lowest, lowest + 12). G, stored
    // as 55, becomes 67 for a lowest of 60 and 43 for a lowest of 40.
    while (note < lowest) {
        note += 12;
    }
    while (note >= lowest + 12) {
        note -= 12;
    }
    return note;
}

Chord ParseChord(std::string_view name) {
    auto [pc, used] = PitchClass(name);
    std::string_view quality = name.substr(used);
    Chord chord{48 + pc, {0, 4, 7}};
    if (quality == "m") {
        chord.intervals = {0, 3, 7};
    } else if (quality == "7") {
        chord.intervals = {0, 4, 7, 10};
    } else if (quality == "m7") {
        chord.intervals = {0, 3, 7, 10};
    } else if (quality == "maj7") {
        chord.intervals = {0, 4, 7, 11};
    } else if (!quality.empty()) {
        throw std::invalid_argument("bad chord name '" + std::string(name) + "'");
    }
    return chord;
}

std::vector<ChordEvent> ParseProgression(std::string_view bars, double beatsPerBar) {
    std::vector<ChordEvent> events;
    double bar = 0.0;
    std::size_t start = 0;
    while (start <= bars.size()) {
        std::size_t end = bars.find('|', start);
        if (end == std::string_view::npos) {
            end = bars.size();
        }
        auto names = Tokens(bars.substr(start, end - start));
        for (std::size_t i = 0; i < names.size(); ++i) {
            // With four beats to the bar, "C | F G" puts C at 0 for four beats, F at 4 for two and
            // G at 6 for two.
            double share = beatsPerBar / static_cast<double>(names.size());
            events.push_back({bar + share * static_cast<double>(i), share, ParseChord(names[i])});
        }
        // Time moves on even when a bar names no chord, so an empty bar is a gap in the
        // progression.
        bar += beatsPerBar;
        start = end + 1;
    }
    return events;
}

namespace {
// Room for the last notes and the reverb to ring out before they are folded back.
constexpr double TailSeconds = 5.0;
}  // namespace

Timeline::Timeline(double bpm, double beats, std::uint64_t seed)
    : bpm(bpm), loopFrames(FramesFor(beats * 60.0 / bpm)), rng(seed) {
    std::size_t total = loopFrames + FramesFor(TailSeconds);
    mix.left.assign(total, 0.0f);
    mix.right.assign(total, 0.0f);
    send.assign(total, 0.0f);
}

void Timeline::Place(const Signal& sound, double beat, double gain, double pan, double sendAmount) {
    std::size_t start = FramesFor(beat * SecondsPerBeat());
    // Maps pan to a quarter circle, so the summed power of both sides stays constant. The factor
    // sqrt(2) makes the centre plain `gain` on each side; hard left gives about 1.41 times `gain`
    // on the left and nothing on the right.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4.0;
    auto left = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    auto right = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    auto toRoom = static_cast<float>(gain * sendAmount);
    // The inner min keeps the unsigned subtraction from wrapping when the start lies beyond the
    // buffer; the count is then 0. Sounds running past the tail are cut off there.
    std::size_t count = std::min(sound.size(), mix.left.size() - std::min(start, mix.left.size()));
    for (std::size_t i = 0; i < count; ++i) {
        mix.left[start + i] += sound[i] * left;
        mix.right[start + i] += sound[i] * right;
        send[start + i] += sound[i] * toRoom;
    }
}

void Timeline::Play(const std::vector<NoteEvent>& notes, const Instrument& instrument, double gain, double pan,
                    double sendAmount, double velocity) {
    for (const auto& note : notes) {
        // Each note draws one random number, so the order of notes and of Play calls decides which
        // variation a note gets. The default 0.8 varies between 0.736 and 0.84.
        double v = std::clamp(velocity * rng.Range(0.92, 1.05), 0.0, 1.0);
        Place(instrument(NoteFrequency(note.midi), note.beats * SecondsPerBeat(), v), note.beat, gain, pan, sendAmount);
    }
}

// The reverb is added into `mix` itself, so call this once, after all Place and Play calls.
Stereo Timeline::RenderLoop(double roomSize, double damping, double wet) {
    // Two rooms with slightly different sizes give the reverb its width.
    Reverb leftRoom(roomSize, damping, 0);
    Reverb rightRoom(roomSize, damping, 23);
    auto w = static_cast<float>(wet);
    for (std::size_t i = 0; i < send.size(); ++i) {
        mix.left[i] += w * leftRoom.Process(send[i]);
        mix.right[i] += w * rightRoom.Process(send[i]);
    }
    Stereo loop;
    for (auto [from, to] : {std::pair{&mix.left, &loop.left}, std::pair{&mix.right, &loop.right}}) {
        to->assign(from->begin(), from->begin() + static_cast<std::ptrdiff_t>(loopFrames));
        // The remainder lets a loop shorter than the tail take it in several passes: a two-second
        // loop wraps the five seconds over itself more than twice.
        for (std::size_t i = loopFrames; i < from->size(); ++i) {
            (*to)[(i - loopFrames) % loopFrames] += (*from)[i];
        }
    }
    return loop;
}

}  // namespace Tavrel::Synth
