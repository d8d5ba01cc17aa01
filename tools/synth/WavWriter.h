#pragma once

#include <filesystem>
#include <vector>

#include "tools/synth/Dsp.h"

namespace Tavrel::Synth {

// Writes 16-bit PCM WAV at SampleRate: one channel per signal (all the same length),
// samples clamped to [-1, 1]. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const std::vector<const Signal*>& channels);
void WriteWav(const std::filesystem::path& path, const Signal& mono);
void WriteWav(const std::filesystem::path& path, const Stereo& stereo);

}  // namespace Tavrel::Synth
