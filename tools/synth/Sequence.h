#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/synth/Dsp.h"

// Notes, melodies written as step grids, chord progressions, and the stereo timeline the
// music loops are rendered on.
namespace Tavrel::Synth {

double NoteFrequency(int midi);
// "C4" is 60; sharps and flats as "F#5", "Bb3". Throws on anything else.
int NoteNumber(std::string_view name);

struct NoteEvent {
    double beat;
    double beats;
    int midi;
};

// One token per step: a note name plays, "-" holds the previous note, "." rests.
// Bars may be separated by "|" for readability; it takes no time.
std::vector<NoteEvent> ParseSteps(std::string_view steps, double stepBeats, double startBeat = 0.0);

struct Chord {
    int root;  // midi number of the root in octave 3 (C3 = 48 .. B3 = 59)
    std::vector<int> intervals;
    // The chord's tones spread upwards from the first one at or above `lowest`.
    std::vector<int> Voicing(int lowest) const;
    // The root placed in the octave starting at `lowest`.
    int RootFrom(int lowest) const;
};
// "C", "Am", "F#m", "Bb", "G7", "Cmaj7".
Chord ParseChord(std::string_view name);

struct ChordEvent {
    double beat;
    double beats;
    Chord chord;
};
// Bars separated by "|", each `beatsPerBar` long; two chords in a bar share it evenly.
std::vector<ChordEvent> ParseProgression(std::string_view bars, double beatsPerBar);

using Instrument = std::function<Signal(double freq, double gate, double velocity)>;

// A stereo loop on a beat grid. Sounds placed near the end ring on past it; RenderLoop
// folds that overhang back onto the start, which is exactly what a listener hears when
// the loop repeats, so the seam is inaudible.
class Timeline {
public:
    Timeline(double bpm, double beats, std::uint64_t seed);

    double SecondsPerBeat() const { return 60.0 / bpm; }
    // `pan` -1 (left) .. 1 (right); `send` is the share sent to the room.
    void Place(const Signal& sound, double beat, double gain, double pan, double send);
    // Plays every note through `instrument`, with a little velocity variation so
    // repeated notes do not sound machine-stamped.
    void Play(const std::vector<NoteEvent>& notes, const Instrument& instrument, double gain, double pan, double send,
              double velocity = 0.8);
    Stereo RenderLoop(double roomSize, double damping, double wet);

private:
    double bpm;
    std::size_t loopFrames;
    Stereo mix;
    Signal send;
    Rng rng;
};

}  // namespace Tavrel::Synth
