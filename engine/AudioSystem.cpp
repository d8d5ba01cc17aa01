/*
 * Runs the sources playing in a world and shares the process's one mixer between worlds. Begin
 * lists a source and tries to claim the music stream or a channel for it; OnLateFrame updates
 * volumes and retires sources whose time is up, and End gives back what they held. Claims sit in
 * one table behind a mutex and carry the device generation, so a release that arrives after the
 * device was closed or reopened leaves the new opening alone. A source that gets no claim stays
 * listed at channel -1 and is timed the same way.
 */
#include "engine/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace Tavrel::Engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kChannelGrowth = 16;

// The process's one audio device and who holds each mixer channel. Worlds on other threads
// (simulation workers) may play too, so the table is guarded.
struct Device {
    std::mutex mutex;
    AudioDeviceSettings settings;
    // Set by the first attempt whether or not it succeeds, so a failed opening is not tried again
    // until CloseDevice clears it.
    bool decided = false;
    std::uint32_t generation = 0;    // of the current opening; 0 while closed
    // Not reset by CloseDevice, so a reopened device gets a new generation and old channel numbers
    // no longer match.
    std::uint32_t openings = 0;
    std::vector<const void*> owners; // per channel; nullptr: free
    const void* musicOwner = nullptr; // the source streaming through the mixer's one music stream
};

Device& TheDevice() {
    static Device device;
    return device;
}

bool IsDummyDriver(const char* driver) { return driver && SDL_strcasecmp(driver, "dummy") == 0; }

// With the device's mutex held.
bool OpenLocked(Device& d) {
    if (d.decided) return d.generation != 0;
    d.decided = true;
    if (!d.settings.enabled) return false;
    if (!d.settings.openDummyDriver && IsDummyDriver(SDL_GetHint(SDL_HINT_AUDIODRIVER))) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("no audio (%s): the game runs muted", SDL_GetError());
        return false;
    }
    // The hint checked above covers a driver that was asked for; this covers SDL settling on the
    // dummy driver by itself, which is known only after the subsystem has started.
    if (!d.settings.openDummyDriver && IsDummyDriver(SDL_GetCurrentAudioDriver())) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // without it .ogg clips play silently; .wav always works
    if (Mix_OpenAudio(d.settings.frequency, MIX_DEFAULT_FORMAT, 2, d.settings.bufferFrames) != 0) {
        SDL_Log("the audio device cannot be opened (%s): the game runs muted", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The table is sized by what the mixer really allocated, so an index into it is a valid
    // channel number.
    d.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), nullptr);
    // On wrap-around 0 is skipped, because generation 0 means closed.
    if (++d.openings == 0) d.openings = 1;
    d.generation = d.openings;
    return true;
}

// A channel that nobody holds and that has finished its last sound; more are made when all
// are busy.
int AcquireChannel(const void* owner) {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    if (d.generation == 0) return -1;
    const int count = static_cast<int>(d.owners.size());
    for (int ch = 0; ch < count; ++ch) {
        // An unowned channel can still be sounding: a source that ended on the world clock is
        // released without a halt, and its last milliseconds should not be cut off.
        if (!d.owners[static_cast<std::size_t>(ch)] && !Mix_Playing(ch)) {
            d.owners[static_cast<std::size_t>(ch)] = owner;
            return ch;
        }
    }
    // With 16 channels all busy this asks for 32 and hands out channel 16, the first new one. If
    // the mixer gives no more, the caller plays silently.
    const int grown = Mix_AllocateChannels(count + kChannelGrowth);
    if (grown <= count) return -1;
    d.owners.resize(static_cast<std::size_t>(grown), nullptr);
    d.owners[static_cast<std::size_t>(count)] = owner;
    return count;
}

// The mixer streams one piece of music at a time.
bool AcquireMusic(const void* owner) {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    if (d.generation == 0 || (d.musicOwner && d.musicOwner != owner)) return false;
    d.musicOwner = owner;
    return true;
}

void ReleaseMusic(std::uint32_t generation, const void* owner, bool halt) {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    // A stale generation or another owner means the stream is no longer this source's to release
    // or halt.
    if (generation != d.generation || d.musicOwner != owner) return;
    d.musicOwner = nullptr;
    if (halt) Mix_HaltMusic();
}

void ReleaseChannel(int channel, std::uint32_t generation, const void* owner, bool halt) {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    // Sources that never got a channel come through here with -1 and are ignored.
    if (channel < 0 || generation != d.generation || static_cast<std::size_t>(channel) >= d.owners.size()) return;
    auto& slot = d.owners[static_cast<std::size_t>(channel)];
    if (slot != owner) return;
    slot = nullptr;
    if (halt) Mix_HaltChannel(channel);
}

int MixerVolume(const AudioSource& source) {
    if (source.mute) return 0;
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64; values outside 0..1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioSystem::AudioSystem(World& w) : world(w) { OpenDevice(); }

AudioSystem::~AudioSystem() {
    // Objects go before systems when a world ends; this only covers a system dropped early.
    for (AudioSource* source : std::vector<AudioSource*>(playing)) End(*source, true);
}

std::size_t AudioSystem::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(playing.begin(), playing.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

// Expects playingClip and playingLoop to be set already, as Play does. Whatever fails below, the
// source stays in `playing`, so its end is still noticed by OnLateFrame.
void AudioSystem::Begin(AudioSource& source) {
    playing.push_back(&source);
    source.channel = -1;
    source.channelDevice = 0;
    source.appliedVolume = -1;
    // If another source holds the music stream, a long clip falls through to the channel path
    // below and is played from its decoded samples instead.
    if (source.playingClip->Streams() && AcquireMusic(&source)) {
        const std::uint32_t generation = DeviceGeneration();
        Mix_Music* music = source.playingClip->Music();
        if (music) {
            source.channel = kMusicStream;
            source.channelDevice = generation;
            // The volume goes in before playback starts, so the first samples are not heard at the
            // level left by the previous holder. The -1 set above makes sure it is sent.
            ApplyVolume(source);
            // Music counts passes, so 1 plays it once; Mix_PlayChannel below counts repeats after
            // the first pass, so there 0 plays it once. For both, -1 loops until halted.
            if (Mix_PlayMusic(music, source.playingLoop ? -1 : 1) == 0) return;
        }
        ReleaseMusic(generation, &source, false);
        source.channel = -1;
        return;  // silent: the world clock alone times it
    }
    Mix_Chunk* chunk = source.playingClip->Chunk();
    if (!chunk) return;  // silent: the world clock alone times it
    const std::uint32_t generation = DeviceGeneration();
    const int channel = AcquireChannel(&source);
    if (channel < 0) return;
    source.channel = channel;
    source.channelDevice = generation;
    ApplyVolume(source);
    if (Mix_PlayChannel(channel, chunk, source.playingLoop ? -1 : 0) < 0) {
        ReleaseChannel(channel, generation, &source, false);
        source.channel = -1;
    }
}

void AudioSystem::End(AudioSource& source, bool halt) {
    // The music stream is halted whatever `halt` says; only a channel may be left to finish its
    // tail.
    if (source.channel == kMusicStream) ReleaseMusic(source.channelDevice, &source, true);
    else ReleaseChannel(source.channel, source.channelDevice, &source, halt);
    source.channel = -1;
    source.channelDevice = 0;
    source.playing = false;
    source.system = nullptr;
    playing.erase(std::remove(playing.begin(), playing.end(), &source), playing.end());
}

void AudioSystem::ApplyVolume(AudioSource& source) {
    const int volume = MixerVolume(source);
    if (volume == source.appliedVolume) return;
    source.appliedVolume = volume;
    // After a close or reopen the channel number belongs to another opening, so the level is
    // remembered but not sent.
    if (source.channelDevice != DeviceGeneration()) return;
    if (source.channel == kMusicStream) Mix_VolumeMusic(volume);
    else if (source.channel >= 0) Mix_Volume(source.channel, volume);
}

void AudioSystem::OnLateFrame(World&) {
    // A copy again, since End removes finished sources from `playing` during the loop.
    for (AudioSource* source : std::vector<AudioSource*>(playing)) {
        if (!source->IsPlaying()) {
            // Ended on the world clock; the mixer may still have a few milliseconds to go.
            source->playingClip.reset();
            End(*source, false);
        } else {
            ApplyVolume(*source);
        }
    }
}

void AudioSystem::SetDeviceSettings(const AudioDeviceSettings& settings) {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    d.settings = settings;
}

bool AudioSystem::OpenDevice() {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    return OpenLocked(d);
}

void AudioSystem::CloseDevice() {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    // A failed opening has already undone its own steps, so there is something to shut down only
    // when the generation is set.
    if (d.generation != 0) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.generation = 0;
    d.owners.clear();
    d.musicOwner = nullptr;
    d.decided = false;
}

std::uint32_t AudioSystem::DeviceGeneration() {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    return d.generation;
}

int AudioSystem::ChannelCount() {
    Device& d = TheDevice();
    std::lock_guard lock(d.mutex);
    return static_cast<int>(d.owners.size());
}

} // namespace Tavrel::Engine
