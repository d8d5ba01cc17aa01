/*
 * Checks that AudioClip gets length, channels and frequency from WAV and Ogg Vorbis bytes, gives
 * no clip for bytes it can't use, and that Resources finds, caches and replaces clips by path. The
 * sound files are put together in memory: Put appends raw fields, Fmt and Riff build WAV files
 * from them, and OggPage adds one page at a time. Building them by hand allows headers an ordinary
 * encoder would not write, such as a wrong data size or zero channels.
 */
#include "engine/AudioClip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Resources.h"

namespace Tavrel::Engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Appends v with its low byte first: 1000 in 2 bytes becomes 0xE8, 0x03. Past the eighth byte it
// writes zeros, since shifting a 64-bit value by 64 or more is undefined; this is what lets a
// 12-byte run of zeros be written in one call.
void Put(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
}
// Appends the characters alone, with no length and no terminator, as chunk ids need.
void Put(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// The body of a "fmt " chunk for PCM, which is format tag 1. The align value is the bytes of one
// sample across all channels: 2 channels of 8 bits give 2, and at 8000 Hz that makes 16000 bytes a
// second.
Bytes Fmt(int channels, int rate, int bits) {
    Bytes b;
    const int align = channels * bits / 8;
    Put(b, 1, 2);
    Put(b, static_cast<std::uint64_t>(channels), 2);
    Put(b, static_cast<std::uint64_t>(rate), 4);
    Put(b, static_cast<std::uint64_t>(rate * align), 4);
    Put(b, static_cast<std::uint64_t>(align), 2);
    Put(b, static_cast<std::uint64_t>(bits), 2);
    return b;
}

struct RiffChunk {
    std::string id;
    Bytes body;
    // Any other value is written in place of the real size, so a header can disagree with its
    // body.
    std::uint32_t claimedSize = 0;  // 0: the body's size
};

// A RIFF/WAVE file from its chunks, padded as the format asks.
Bytes Riff(const std::vector<RiffChunk>& chunks) {
    Bytes b;
    Put(b, "RIFF");
    // The outer size stays 0, so the clips expected from these files depend on a reader that does
    // not rely on it.
    Put(b, 0, 4);
    Put(b, "WAVE");
    for (const auto& c : chunks) {
        Put(b, c.id);
        Put(b, c.claimedSize ? c.claimedSize : c.body.size(), 4);
        b.insert(b.end(), c.body.begin(), c.body.end());
        // The padding byte is not counted in the chunk's size: a 5-byte body is followed by one
        // zero, and a reader that forgets it looks for the next id one byte early.
        if (c.body.size() % 2) b.push_back(0);
    }
    return b;
}

// One Ogg page holding one packet.
void OggPage(Bytes& out, std::uint64_t granule, std::uint32_t serial, const Bytes& packet) {
    Put(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    Put(out, granule, 8);
    Put(out, serial, 4);
    // Page number and checksum are both left at 0.
    Put(out, 0, 4);
    Put(out, 0, 4);
    out.push_back(1);
    // One segment with a one-byte length, so a packet must stay under 255 bytes; 255 would mean
    // that it continues in another segment.
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

TEST(AudioClipTest, LengthComesFromTheFileHeader) {
    // Stereo samples are interleaved, so 2 * 44100 values are 44100 per channel, one second. The
    // 1200 mono values at 1000 Hz last 1.2 s.
    const std::vector<std::int16_t> mono(1200), stereo(2 * 44100);
    Bytes vorbisId{0x01};
    Put(vorbisId, "vorbis");
    Put(vorbisId, 0, 4);
    vorbisId.push_back(2);
    Put(vorbisId, 48000, 4);
    Put(vorbisId, 0, 12);
    Bytes ogg;
    OggPage(ogg, 0, 7, vorbisId);
    OggPage(ogg, 96000, 9, Bytes(10));      // another stream: not ours
    // The last usable position of stream 7: 72000 / 48000 Hz is 1.5 s. Taking the page of stream 9
    // instead would give 2 s.
    OggPage(ogg, 72000, 7, Bytes(10));
    OggPage(ogg, ~std::uint64_t{0}, 7, Bytes(10));  // no packet ends on this page
    struct Case {
        const char* what;
        Bytes file;
        float length;
        int channels;
        int frequency;
    } cases[] = {
        {"16-bit mono", AudioClip::EncodeWav(mono, 1, 1000), 1.2f, 1, 1000},
        {"16-bit stereo", AudioClip::EncodeWav(stereo, 2, 44100), 1.0f, 2, 44100},
        {"8-bit stereo after an odd-sized extra chunk",
         Riff({{"fmt ", Fmt(2, 8000, 8)}, {"LIST", Bytes(5)}, {"data", Bytes(2 * 4000)}}), 0.5f, 2, 8000},
        {"data size left open by a streaming writer",
         Riff({{"fmt ", Fmt(1, 1000, 16)}, {"data", Bytes(2 * 250), 0xFFFFFFFFu}}), 0.25f, 1, 1000},
        {"ogg vorbis", ogg, 1.5f, 2, 48000},
    };
    // The 8-bit case has 8000 data bytes at 2 per frame, so 4000 frames at 8000 Hz, or 0.5 s. The
    // open-ended case has to be measured by the 500 bytes really present: 250 frames at 1000 Hz,
    // or 0.25 s.
    for (const auto& c : cases) {
        auto clip = AudioClip::FromMemory("Clip", c.file);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_NEAR(clip->Length(), c.length, 1e-6) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->Name(), "Clip");
    }
}

TEST(AudioClipTest, BytesThatAreNoClipGiveNoClip) {
    // With zero channels a frame has no bytes, so no length can be worked out from the data.
    const Bytes notClips[] = {
        {},
        Bytes(64, 0x55),
        Riff({{"data", Bytes(100)}}),                       // no format before the samples
        Riff({{"fmt ", Fmt(1, 1000, 16)}}),                 // no samples
        Riff({{"fmt ", Fmt(0, 1000, 16)}, {"data", Bytes(100)}}),
    };
    for (const auto& bytes : notClips) EXPECT_FALSE(AudioClip::FromMemory("X", bytes));
    EXPECT_FALSE(AudioClip::Load("/nonexistent/Nope.wav"));
}

TEST(AudioClipTest, ResourcesLoadClipsByPathAndCacheThem) {
    // Must be a writable array, as mkdtemp replaces the X's in place with the name it made.
    char pattern[] = "/tmp/m3_audio_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const fs::path root = pattern;
    fs::create_directories(root / "Sounds");
    {
        const auto wav = AudioClip::EncodeWav(std::vector<std::int16_t>(500), 1, 1000);
        std::ofstream(root / "Sounds" / "Beep.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(root / "Sounds" / "Broken.wav") << "not a sound";
    }
    Resources resources;
    resources.AddRoot(root);

    auto beep = resources.LoadClip("Sounds/Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_NEAR(beep->Length(), 0.5f, 1e-6);
    // Compares pointers: the second load must return the very same clip, not an equal one.
    EXPECT_EQ(resources.LoadClip("Sounds/Beep"), beep);
    EXPECT_FALSE(resources.LoadClip("Sounds/Missing"));
    EXPECT_FALSE(resources.LoadClip("Sounds/Broken"));
    EXPECT_FALSE(resources.LoadClip("../Sounds/Beep"));

    EXPECT_EQ(beep->HeldBytes(), 0u) << "a clip read from a file stays on disk until it is played";
    {
        // Nor is a music loop of a few megabytes read whole for its length.
        const auto wav = AudioClip::EncodeWav(std::vector<std::int16_t>(44100 * 2 * 10), 2, 44100);
        std::ofstream(root / "Sounds" / "Loop.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    auto loop = resources.LoadClip("Sounds/Loop");
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->Length(), 10.0f, 1e-4);
    EXPECT_EQ(loop->HeldBytes(), 0u);

    auto made = AudioClip::FromSamples("Beep", std::vector<std::int16_t>(100), 1, 1000);
    // Replaces a path whose file clip is already cached, so a clip set by hand must win over the
    // cache too.
    resources.SetClip("Sounds/Beep", made);
    EXPECT_EQ(resources.LoadClip("Sounds/Beep"), made);
    resources.SetClip("Sounds/Beep", nullptr);
    EXPECT_NE(resources.LoadClip("Sounds/Beep"), made);  // back to the file

    fs::remove_all(root);
}

} // namespace
} // namespace Tavrel::Engine
