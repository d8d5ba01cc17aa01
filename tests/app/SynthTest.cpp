/*
 * Checks the sound files that the build has written against the game's sound table. PathOf turns a
 * table entry into a file path, ReadWav decodes the file into a Wav, and Measure gives its peak
 * and rms level. The tests walk the table and look at the set of files, the format and length, and
 * the loudness. Loops splits the table into effects, which must begin and end quietly, and looping
 * sounds, whose last sample must lead smoothly into the first. The build has to fill the asset
 * folder before these tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SoundTable.h"

// The sounds are synthesised at build time; these tests read the files the game will load.
namespace {

struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // A frame is one sample for each channel. If no header was read, channels is still 0, which
    // gives 0 frames and not a division by zero.
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // Dividing by 32768 puts samples in the range from -1.0 to just under 1.0: 16384 becomes 0.5.
    // The indexes are not checked, so frame must be below Frames().
    double At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] / 32768.0;
    }
};

// Reads a little-endian number by starting at its last byte, whatever the byte order of the
// machine: the bytes 44 AC (hex) give 0xAC44, which is 44100. At most 4 bytes fit the result.
std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// Walks the RIFF chunks; returns what is wrong, or an empty string.
std::string ReadWav(const std::string& path, Wav& wav) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "missing";
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return "not RIFF/WAVE";
    }
    // The stored size leaves out the first 8 bytes, so a file of 1044 bytes must say 1036.
    if (Le(bytes.data() + 4, 4) + 8 != bytes.size()) {
        return "RIFF size does not match the file";
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        std::size_t size = Le(chunk + 4, 4);
        if (at + 8 + size > bytes.size()) {
            return "chunk runs past the end";
        }
        // The chunk's body starts at offset 8, and 16 bytes of it are enough to cover the last
        // field read, the bits at offsets 22 and 23.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            wav.format = static_cast<int>(Le(chunk + 8, 2));
            wav.channels = static_cast<int>(Le(chunk + 10, 2));
            wav.sampleRate = static_cast<int>(Le(chunk + 12, 4));
            wav.bits = static_cast<int>(Le(chunk + 22, 2));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return "data before fmt";
            }
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                // The cast turns the unsigned value back into a signed sample: 0xFFFF becomes -1.
                wav.samples[i] = static_cast<std::int16_t>(Le(chunk + 8 + 2 * i, 2));
            }
            return "";
        }
        // Chunks of other kinds are skipped. An odd size is followed by a padding byte: a size of
        // 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

// How long each recipe's sound lasts; a sound of the table not listed here is only checked
// for its form.
struct Length {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

const Length Lengths[] = {
    {"CandyMatch", 0.2, 0.35},
    {"Error", 0.25, 0.4},
    {"LineVerticalHorizontal", 0.5, 0.75},
    {"CandyWrap", 0.6, 0.85},
    {"ColorBomb", 1.0, 1.4},
    {"Honey", 0.3, 0.5},
    {"Syrup", 0.3, 0.5},
    {"Ice", 0.3, 0.5},
    {"Chocolate", 0.3, 0.5},
    {"Marshmallow", 0.28, 0.45},
    {"Collectable", 0.5, 0.75},
    {"CandyFalling", 0.25, 0.4},
    {"ChocolateExpand", 0.4, 0.6},
    {"BoosterAward", 0.75, 1.1},
    {"ReachedGoal", 0.5, 0.75},
    {"StarProgressBar", 0.4, 0.6},
    {"ComplimentText", 0.5, 0.75},
    {"Button", 0.05, 0.15},
    {"CoinsPopButton", 0.3, 0.5},
    {"BuyPopButton", 0.4, 0.6},
    {"Win", 1.7, 2.5},
    {"Lose", 1.7, 2.5},
    {"Star", 0.3, 0.5},
    {"Spin", 1.7, 2.5},
    {"Reward", 0.8, 1.2},
    {"Lollipop", 0.4, 0.6},
    {"Bomb", 0.65, 1.0},
    {"Switch", 0.3, 0.5},
    {"PopupOpen", 0.2, 0.3},
    {"PopupClose", 0.15, 0.25},
    {"LifeLost", 0.5, 0.75},
    {"Compliment_Good", 0.55, 0.85},
    {"Compliment_Super", 0.55, 0.85},
    {"Compliment_Yummy", 0.55, 0.85},
    {"Rain", 3.5, 4.5},
    {"Music_Home", 20.0, 40.0},
    {"Music_Map", 20.0, 40.0},
    {"Music_Game", 20.0, 40.0},
};

const Length* LengthOf(Tavrel::Core::Sound sound) {
    for (const Length& length : Lengths) {
        if (sound.Name() == length.name) {
            return &length;
        }
    }
    return nullptr;
}

std::string PathOf(Tavrel::Core::Sound sound) {
    return std::string(M3_BUILD_ASSETS) + "/Sounds/" + std::string(sound.Name()) + ".wav";
}

bool Loops(Tavrel::Core::Sound sound) { return sound.Kind() != Tavrel::Core::SoundKind::Effect; }

double Db(double x) {
    // The floor of 1e-9 keeps silence finite at -180 dB, where log10(0) would give minus infinity.
    // Full scale, 1.0, is 0 dB.
    return 20.0 * std::log10(std::max(x, 1e-9));
}

struct Levels {
    double peak = 0.0;
    double rms = 0.0;
};

Levels Measure(const Wav& wav) {
    Levels levels;
    double sum = 0.0;
    for (std::int16_t s : wav.samples) {
        double x = s / 32768.0;
        levels.peak = std::max(levels.peak, std::fabs(x));
        sum += x * x;
    }
    levels.rms = wav.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(wav.samples.size()));
    return levels;
}

}  // namespace

TEST(SynthesisedSounds, TheBuildWritesAFileForEveryRowOfTheSoundTableAndNoOther) {
    std::set<std::string> table, written;
    for (const auto& sound : Tavrel::Core::Sounds::kAll) {
        table.insert(std::string(sound.Name()) + ".wav");
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::string(M3_BUILD_ASSETS) + "/Sounds")) {
        if (entry.path().extension() == ".wav") {
            written.insert(entry.path().filename().string());
        }
    }
    // Comparing sets ignores the order of the folder listing and fails both for a missing file and
    // for an extra one that has no row in the table.
    EXPECT_EQ(written, table);
}

TEST(SynthesisedSounds, EveryClipIsA16BitPcmWaveOfTheExpectedLength) {
    for (const auto& sound : Tavrel::Core::Sounds::kAll) {
        SCOPED_TRACE(std::string(sound.Name()));
        Wav wav;
        // A fatal check: at an unreadable file the test stops, so sounds later in the table are
        // not looked at in that run.
        ASSERT_EQ(ReadWav(PathOf(sound), wav), "");
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, sound.Kind() == Tavrel::Core::SoundKind::Music ? 2 : 1);
        if (const Length* length = LengthOf(sound)) {
            EXPECT_GE(wav.Seconds(), length->minSeconds);
            EXPECT_LE(wav.Seconds(), length->maxSeconds);
        }
    }
}

TEST(SynthesisedSounds, EffectsPeakNearMinusThreeDbAndBeginAndEndInSilence) {
    for (const auto& sound : Tavrel::Core::Sounds::kAll) {
        if (Loops(sound)) {
            continue;
        }
        SCOPED_TRACE(std::string(sound.Name()));
        Wav wav;
        ASSERT_EQ(ReadWav(PathOf(sound), wav), "");
        Levels levels = Measure(wav);
        // Allows peaks from about 0.67 to 0.75 of full scale.
        EXPECT_NEAR(Db(levels.peak), -3.0, 0.5);
        // Not a lone spike: there is real sound in the clip.
        EXPECT_GT(Db(levels.rms), -30.0);
        // Fades at both ends, so starting or stopping the clip never clicks.
        EXPECT_LT(std::fabs(wav.At(0, 0)), 0.01);
        std::size_t frames = wav.Frames();
        // 44 frames are about 1 ms at 44100 Hz. The clip needs at least that many, since frames is
        // unsigned.
        for (std::size_t i = frames - 44; i < frames; ++i) {
            ASSERT_LT(std::fabs(wav.At(i, 0)), 0.02) << "frame " << i << " of " << frames;
        }
    }
}

TEST(SynthesisedSounds, LoopsRunFromTheirEndIntoTheirStartWithoutAJump) {
    for (const auto& sound : Tavrel::Core::Sounds::kAll) {
        if (!Loops(sound)) {
            continue;
        }
        SCOPED_TRACE(std::string(sound.Name()));
        Wav wav;
        ASSERT_EQ(ReadWav(PathOf(sound), wav), "");
        Levels levels = Measure(wav);
        EXPECT_LT(levels.peak, 0.9);
        EXPECT_GT(Db(levels.rms), -30.0);
        std::size_t frames = wav.Frames();
        for (int channel = 0; channel < wav.channels; ++channel) {
            // The step across the seam must look like an ordinary step of the signal: a cut
            // between unrelated moments almost always lands among its largest one percent.
            std::vector<double> steps;
            for (std::size_t i = 1; i < frames; ++i) {
                steps.push_back(std::fabs(wav.At(i, channel) - wav.At(i - 1, channel)));
            }
            // With 1000 steps this is index 990, so the 10 largest lie from there on. *rank holds
            // the right value only after nth_element, which puts that one position in its sorted
            // place without sorting the rest.
            auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
            std::nth_element(steps.begin(), rank, steps.end());
            double seam = std::fabs(wav.At(0, channel) - wav.At(frames - 1, channel));
            EXPECT_LE(seam, *rank) << "channel " << channel;
        }
    }
}
