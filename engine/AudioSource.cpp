/*
 * Times a clip against the world clock: Play records a start time and hands the source to the
 * world's AudioSystem. IsPlaying and Time work from that start and the clip's length, not from the
 * mixer, so a silent source ends when a heard one does.
 */
#include "engine/AudioSource.h"

#include <cmath>

#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
// Frame times add up with rounding: a clip of 1.2 s has ended on the frame at 1.2 s.
constexpr double kEndTolerance = 1e-6;
}

AudioSource::~AudioSource() {
    // The system lists playing sources by raw pointer, so this one has to come off the list before
    // it dies.
    if (playing && system) system->End(*this, true);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem& audio = GetWorld().System<AudioSystem>();
    if (playing && system) system->End(*this, true);
    playingClip = clip;
    playingLoop = loop;
    startTime = GetWorld().clock.time;
    playing = true;
    system = &audio;
    audio.Begin(*this);
}

void AudioSource::Stop() {
    if (playing && system) system->End(*this, true);
    playing = false;
    playingClip.reset();
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Elapsed() const { return gameObject->GetWorld().clock.time - startTime; }

bool AudioSource::IsPlaying() const {
    if (!playing || !playingClip) return false;
    const double length = playingClip->Length();
    if (playingLoop) return length > 0.0;
    return Elapsed() + kEndTolerance < length;
}

float AudioSource::Time() const {
    if (!IsPlaying()) return 0.0f;
    const double elapsed = Elapsed();
    // A 1.5 s loop reads 1.0 when 4.0 s have elapsed.
    return static_cast<float>(playingLoop ? std::fmod(elapsed, static_cast<double>(playingClip->Length())) : elapsed);
}

} // namespace Tavrel::Engine
