#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace Tavrel::Engine {

// A named sound: a sound effect or a music loop. Its length is read from the file's own
// header, so it is known (and the same) whether or not an audio device is open. The mixer's
// decoded samples are made the first time they are asked for while the device is open.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A .wav or .ogg file; nullptr when it cannot be read or is not a clip. The name is the
    // file name without its extension unless one is given.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name = {});
    // The bytes of a .wav or .ogg file; nullptr when they are not a clip.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::vector<std::uint8_t> bytes);
    // 16-bit PCM, channels interleaved.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int channels, int sampleRate);

    // A 16-bit PCM .wav file holding these samples.
    static std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int channels, int sampleRate);

    const std::string& Name() const { return name; }
    // Bytes of the encoded file held in memory (none for a long file not yet played).
    std::size_t HeldBytes() const { return encoded.size(); }
    // Seconds of one pass through the clip.
    float Length() const { return length; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }

    // The mixer's copy of the samples; nullptr while no device is open or when the mixer
    // cannot decode the file (the clip then plays silently, with the same timing).
    Mix_Chunk* Chunk();
    // A long clip read from a file (a music loop) is streamed from it as it plays, a little
    // at a time, instead of decoded whole into memory.
    static constexpr float kStreamSeconds = 10.0f;
    bool Streams() const { return !file.empty() && length >= kStreamSeconds; }
    // The mixer's stream of the file; nullptr while no device is open or when it cannot be
    // read (the clip then plays silently, with the same timing).
    Mix_Music* Music();
    // Whether the mixer holds the clip's samples decoded in memory.
    bool IsDecoded() const { return chunk != nullptr; }

private:
    AudioClip() = default;
    void FreeChunk();

    std::string name;
    float length = 0.0f;
    int channels = 0;
    int frequency = 0;
    // The encoded bytes of a clip made in memory, kept until the mixer has decoded them. A
    // clip loaded from a file holds none of it until it is first played: it is read from
    // `file` then.
    std::vector<std::uint8_t> encoded;
    std::filesystem::path file;
    Mix_Chunk* chunk = nullptr;
    std::uint32_t chunkDevice = 0;  // the device opening the chunk was decoded for
    Mix_Music* music = nullptr;
    std::uint32_t musicDevice = 0;
    bool decodeFailed = false;
};

} // namespace Tavrel::Engine
