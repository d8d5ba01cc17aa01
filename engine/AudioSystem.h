#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fwd.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Engine {

// How the process's audio device is opened; read when the first audio system is made.
struct AudioDeviceSettings {
    // Off: every world stays silent (simulation workers, tools).
    bool enabled = true;
    // SDL's dummy driver means "no sound wanted" and stays silent, unless this is set.
    bool openDummyDriver = false;
    int frequency = 44100;
    int bufferFrames = 1024;
};

// A world's sound: the sources playing in it and their mixer channels. Made with
// world.System<AudioSystem>() (an AudioSource makes it when it first plays).
//
// The audio device belongs to the process: the first audio system opens it, once, and it
// stays open (closing it takes tens of milliseconds). When there is no device, SDL's dummy
// driver is chosen, or opening fails, every world runs a silent backend with the same timing:
// a source plays for its clip's length on the world clock, so the game behaves the same and
// only the speakers stay quiet.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Sources are heard (the device is open), or the silent backend runs.
    bool IsSilent() const { return DeviceGeneration() == 0; }
    // Sources of this world that are playing now.
    std::size_t PlayingCount() const;

    // Applies volume and mute changes and lets the channels of finished sources go.
    void OnLateFrame(World& world) override;

    // Used for the next opening of the device.
    static void SetDeviceSettings(const AudioDeviceSettings& settings);
    // Opens the device unless that was tried already; true when it is open.
    static bool OpenDevice();
    // Closes the device; the next audio system tries to open it again. Call it only when no
    // world plays sound any more (at exit, or a test of the mixer itself).
    static void CloseDevice();
    // Counts the openings of the device; 0 while it is not open.
    static std::uint32_t DeviceGeneration();
    // Mixer channels allocated now (0 while the device is not open).
    static int ChannelCount();

    // The channel of a source that streams through the mixer's music stream.
    static constexpr int kMusicStream = -2;

private:
    friend class AudioSource;
    void Begin(AudioSource& source);
    void End(AudioSource& source, bool halt);
    void ApplyVolume(AudioSource& source);

    World& world;
    std::vector<AudioSource*> playing;
};

} // namespace Tavrel::Engine
