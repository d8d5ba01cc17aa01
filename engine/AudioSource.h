#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"

namespace Tavrel::Engine {

// Plays one clip at a time on its object: a sound effect, or music (a looping source).
// `clip` and `loop` are taken when Play starts; `mute` and `volume` apply while it plays
// (from the end of the frame they are changed in). A muted source keeps running silently,
// so unmuting goes on where the clip is by then. Hiding or destroying the object stops it.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // 0..1

    // Starts `clip` from its beginning (again, if it was playing); nothing without a clip or
    // while the object is hidden.
    void Play();
    void Stop();
    // Playing and not yet at the end of the clip (a looping source plays until stopped).
    bool IsPlaying() const;
    // Seconds into the clip being played; 0 when not playing.
    float Time() const;
    // The clip that Play started (clip may have been changed since).
    const std::shared_ptr<AudioClip>& PlayingClip() const { return playingClip; }

    void OnDisable() override;

private:
    friend class AudioSystem;
    double Elapsed() const;

    bool playing = false;
    bool playingLoop = false;
    double startTime = 0.0;
    std::shared_ptr<AudioClip> playingClip;
    // The mixer channel while the device is open (-1 in the silent backend).
    int channel = -1;
    std::uint32_t channelDevice = 0;
    int appliedVolume = -1;
    AudioSystem* system = nullptr;
};

} // namespace Tavrel::Engine
