#include "engine/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/AudioSystem.h"

namespace Tavrel::Engine {

namespace {

struct ClipFormat {
    float length = 0.0f;
    int channels = 0;
    int frequency = 0;
};

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::uint64_t ReadLe64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadLe(p, 4)) | (static_cast<std::uint64_t>(ReadLe(p + 4, 4)) << 32);
}

// RIFF/WAVE: the "fmt " chunk gives the frame size and rate, the "data" chunk the frames.
// `b` may be only the start of a file of `fileSize` bytes: the header is all it needs.
std::optional<ClipFormat> ParseWav(const std::vector<std::uint8_t>& b, std::size_t fileSize) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    ClipFormat f;
    std::uint32_t blockAlign = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* id = b.data() + pos;
        const std::size_t size = ReadLe(id + 4, 4);
        const std::size_t body = pos + 8;
        const std::size_t available = b.size() - body;
        const std::size_t inFile = fileSize > body ? fileSize - body : 0;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return std::nullopt;
            f.channels = static_cast<int>(ReadLe(b.data() + body + 2, 2));
            f.frequency = static_cast<int>(ReadLe(b.data() + body + 4, 4));
            blockAlign = ReadLe(b.data() + body + 12, 2);
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (blockAlign == 0 || f.frequency <= 0 || f.channels <= 0) return std::nullopt;
            // Writers that stream leave the size open (or too large): count what is there.
            const std::size_t bytes = std::min(size, inFile);
            f.length = static_cast<float>(static_cast<double>(bytes / blockAlign) / f.frequency);
            return f;
        }
        if (size > available) break;
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

// Ogg Vorbis: the rate is in the first packet, the length is the last page's sample position.
std::optional<ClipFormat> ParseOgg(const std::vector<std::uint8_t>& b) {
    ClipFormat f;
    std::uint32_t serial = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    std::size_t pos = 0;
    while (pos + 27 <= b.size() && std::memcmp(b.data() + pos, "OggS", 4) == 0) {
        const std::uint8_t* page = b.data() + pos;
        const std::size_t segments = page[26];
        if (pos + 27 + segments > b.size()) break;
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
        const std::size_t body = pos + 27 + segments;
        if (body + bodySize > b.size()) break;
        const std::uint32_t pageSerial = ReadLe(page + 14, 4);
        if (first) {
            // 0x01 "vorbis", version (4), channels (1), rate (4)
            if (bodySize < 16 || b[body] != 0x01 || std::memcmp(b.data() + body + 1, "vorbis", 6) != 0) {
                return std::nullopt;
            }
            serial = pageSerial;
            f.channels = b[body + 11];
            f.frequency = static_cast<int>(ReadLe(b.data() + body + 12, 4));
            first = false;
        } else if (pageSerial == serial) {
            const std::uint64_t granule = ReadLe64(page + 6);
            if (granule != ~std::uint64_t{0}) lastGranule = granule;  // -1: no packet ends here
        }
        pos = body + bodySize;
    }
    if (first || f.frequency <= 0 || f.channels <= 0) return std::nullopt;
    f.length = static_cast<float>(static_cast<double>(lastGranule) / f.frequency);
    return f;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

AudioClip::~AudioClip() {
    FreeChunk();
    // Freeing stops the stream if it is playing.
    if (music && musicDevice == AudioSystem::DeviceGeneration()) Mix_FreeMusic(music);
}

namespace {
// A wave file's header is read from its first bytes; the samples stay on disk.
constexpr std::size_t kHeaderBytes = 16 * 1024;
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
    // A clip loaded from a file holds none of it until it is first played (never, without
    // a sound device): only the header is read here, for the length.
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in) return nullptr;
    const auto fileSize = static_cast<std::size_t>(end);
    std::vector<std::uint8_t> head(std::min(fileSize, kHeaderBytes));
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    std::optional<ClipFormat> format = ParseWav(head, fileSize);
    if (!format) {
        // An Ogg file's length is in its last page, and a wave file may carry a long
        // comment before its samples: read it all.
        in.clear();
        in.seekg(0, std::ios::beg);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        format = ParseWav(bytes, bytes.size());
        if (!format) format = ParseOgg(bytes);
    }
    if (!format) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name.empty() ? file.stem().string() : std::move(name);
    clip->length = format->length;
    clip->channels = format->channels;
    clip->frequency = format->frequency;
    clip->file = file;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::vector<std::uint8_t> bytes) {
    std::optional<ClipFormat> format = ParseWav(bytes, bytes.size());
    if (!format) format = ParseOgg(bytes);
    if (!format) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->length = format->length;
    clip->channels = format->channels;
    clip->frequency = format->frequency;
    clip->encoded = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return nullptr;
    return FromMemory(std::move(name), EncodeWav(samples, channels, sampleRate));
}

std::vector<std::uint8_t> AudioClip::EncodeWav(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto ch = static_cast<std::uint32_t>(channels);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, ch, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * ch * 2, 4);
    PutLe(out, ch * 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

Mix_Chunk* AudioClip::Chunk() {
    const std::uint32_t device = AudioSystem::DeviceGeneration();
    if (device == 0) return nullptr;
    if (chunk && chunkDevice == device) return chunk;
    // Decoded for an earlier opening of the device: its bytes are gone, the clip stays silent.
    if (chunk) FreeChunk();
    if (decodeFailed) return nullptr;
    if (encoded.empty() && !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        encoded.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (encoded.empty()) {
            decodeFailed = true;
            SDL_Log("sound %s cannot be read from %s; it plays silently", name.c_str(), file.string().c_str());
            return nullptr;
        }
    }
    if (encoded.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        decodeFailed = true;
        SDL_Log("sound %s cannot be decoded (%s); it plays silently", name.c_str(), Mix_GetError());
        return nullptr;
    }
    chunkDevice = device;
    encoded.clear();
    encoded.shrink_to_fit();
    return chunk;
}

Mix_Music* AudioClip::Music() {
    const std::uint32_t device = AudioSystem::DeviceGeneration();
    if (device == 0 || !Streams()) return nullptr;
    if (music && musicDevice == device) return music;
    music = nullptr;  // opened for an earlier opening of the device: gone with it
    if (decodeFailed) return nullptr;
    music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        decodeFailed = true;
        SDL_Log("sound %s cannot be streamed from %s (%s); it plays silently", name.c_str(), file.string().c_str(),
                Mix_GetError());
        return nullptr;
    }
    musicDevice = device;
    return music;
}

void AudioClip::FreeChunk() {
    // Freeing halts any channel still playing it; safe also after the device was closed.
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
    chunkDevice = 0;
}

} // namespace Tavrel::Engine
