/*
 * Encodes signals as a WAV file, built whole in memory and then written in one go. The mono and
 * stereo overloads wrap their signals in a list of pointers and pass it to the general one, which
 * checks the channels, lays down the header and interleaves the samples.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Tavrel::Synth {

namespace {

// The header is little-endian whatever the host is, so the bytes are put down by hand.
void Put16(std::vector<char>& out, std::uint32_t value) {
    // Low byte first, so 0x1234 is stored as 34 12. Bits above the lowest 16 are dropped.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(std::vector<char>& out, const char* tag) {
    // Copies exactly four characters without the terminator, which is why "fmt " needs its
    // trailing space.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<const Signal*>& channels) {
    if (channels.empty()) {
        throw std::runtime_error(path.string() + ": no channels to write");
    }
    std::size_t frames = channels.front()->size();
    // The sample loop below reads every channel up to this one frame count, so a shorter channel
    // would be read past its end.
    for (const Signal* channel : channels) {
        if (channel->size() != frames) {
            throw std::runtime_error(path.string() + ": channels differ in length");
        }
    }
    auto channelCount = static_cast<std::uint32_t>(channels.size());
    std::uint32_t blockAlign = channelCount * 2;
    auto dataBytes = static_cast<std::uint32_t>(frames * blockAlign);

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // This size leaves out the tag and the size field itself, 8 of the 44 header bytes. Ten stereo
    // frames hold 40 data bytes, so 76 is stored and the file has 84.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, channelCount);
    Put32(bytes, SampleRate);
    Put32(bytes, SampleRate * blockAlign);
    Put16(bytes, blockAlign);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Signal* channel : channels) {
            double x = std::clamp(static_cast<double>((*channel)[i]), -1.0, 1.0);
            // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so both extremes fit in 16 bits.
            auto sample = static_cast<std::int16_t>(std::lround(x * 32767.0));
            Put16(bytes, static_cast<std::uint16_t>(sample));
        }
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers both steps, since a stream that failed to open stays in its failed state
    // through the write.
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot write");
    }
}

void WriteWav(const std::filesystem::path& path, const Signal& mono) {
    WriteWav(path, std::vector<const Signal*>{&mono});
}

void WriteWav(const std::filesystem::path& path, const Stereo& stereo) {
    WriteWav(path, std::vector<const Signal*>{&stereo.left, &stereo.right});
}

}  // namespace Tavrel::Synth
