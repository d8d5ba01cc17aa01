/*
 * Checks clip playback twice over: first by simulated time alone, then on real mixer channels
 * through the dummy driver. The fixture tests start sources in a World, advance it with fixed
 * steps and compare each source's clock and playing flag, and the AudioSystem's count, with
 * hand-worked times. The last test configures the device through static AudioSystem calls before
 * making its World, then compares SDL_mixer's own channel and music state with what the sources
 * were told to do. That device state outlives a World, so the test resets it at the end.
 */
#include "engine/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/World.h"

namespace Tavrel::Engine {
namespace {

// A clip of silence lasting `seconds` (at 1000 samples a second).
std::shared_ptr<AudioClip> ClipOf(float seconds) {
    // One channel at 1000 Hz makes samples equal milliseconds: 1.2 s gives 1200 zero samples.
    return AudioClip::FromSamples("Clip", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay declared before `object` and `source`, whose initialisers use it in declaration
    // order.
    World world;
    GameObject* object = world.CreateObject("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();

    void Steps(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

TEST_F(AudioSourceTest, WithoutADeviceAClipStillPlaysForItsLength) {
    source->clip = ClipOf(1.2f);
    source->Play();
    EXPECT_TRUE(world.System<AudioSystem>().IsSilent());  // the tests run on SDL's dummy driver
    Steps(11);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.1f, 1e-4);
    // The twelfth step reaches 1.2 s, the clip's full length, so playback ends and the clock
    // returns to zero.
    Steps(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(world.System<AudioSystem>().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source->clip = ClipOf(1.2f);
    source->loop = true;
    source->Play();
    Steps(100);
    EXPECT_TRUE(source->IsPlaying());
    // Eight whole rounds take 9.6 s, leaving 0.4 s. The tolerance is wider here because a hundred
    // float steps add up more rounding.
    EXPECT_NEAR(source->Time(), 0.4f, 1e-3);  // 10 s into a 1.2 s loop
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MutingKeepsTheClipRunning) {
    source->clip = ClipOf(3.0f);
    source->Play();
    Steps(5);
    source->mute = true;
    Steps(5);
    EXPECT_TRUE(source->IsPlaying());
    source->mute = false;
    Steps(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.1f, 1e-4);  // went on while muted, no restart
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectStopsIt) {
    source->clip = ClipOf(1.0f);
    // Looping rules out the clip merely running out as the reason it stopped.
    source->loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // hidden objects play nothing
    // A Play refused while hidden is not remembered, so showing the object again starts nothing.
    object->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    EXPECT_EQ(world.System<AudioSystem>().PlayingCount(), 1u);
    world.Destroy(object);
    Steps(1);
    EXPECT_EQ(world.System<AudioSystem>().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayStartsTheClipAgainAndNeedsOne) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->clip = ClipOf(1.0f);
    source->Play();
    Steps(5);
    source->Play();
    Steps(1);
    // Five steps had reached 0.5 s; the second Play goes back to zero, so one step gives 0.1
    // rather than 0.6.
    EXPECT_NEAR(source->Time(), 0.1f, 1e-4);
}

// The one test that opens the mixer for real (on the dummy driver): chunks, channels, volume.
TEST(AudioDeviceTest, SourcesPlayOnMixerChannelsWhenTheDeviceIsOpen) {
    AudioSystem::CloseDevice();
    AudioDeviceSettings settings;
    settings.openDummyDriver = true;
    AudioSystem::SetDeviceSettings(settings);
    {
        // The inner scope destroys the world and the clips before CloseDevice runs below.
        World world;
        ASSERT_FALSE(world.System<AudioSystem>().IsSilent()) << Mix_GetError();
        auto loop = ClipOf(1.0f);
        ASSERT_NE(loop->Chunk(), nullptr);
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 20; ++i) {
            auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
            s->clip = loop;
            s->loop = true;
            s->Play();
            sources.push_back(s);
        }
        EXPECT_GE(AudioSystem::ChannelCount(), 20);  // grown past the first 16
        EXPECT_EQ(Mix_Playing(-1), 20);

        sources[0]->mute = true;
        sources[1]->volume = 0.5f;
        // The mixer volumes are read only after a step, once the changed fields have had a frame
        // to reach the channels.
        world.Step(0.1f);
        int total = 0;
        for (int ch = 0; ch < AudioSystem::ChannelCount(); ++ch) {
            if (Mix_Playing(ch)) total += Mix_Volume(ch, -1);
        }
        // The muted source adds 0 and the half-volume one 64, so the sum is 18 * 128 + 64 = 2368.
        EXPECT_EQ(total, 18 * MIX_MAX_VOLUME + MIX_MAX_VOLUME / 2);

        sources[2]->Stop();
        world.Destroy(sources[3]->gameObject);
        world.Step(0.1f);
        // One stopped and one destroyed leave 18 of 20; the muted source still holds its channel.
        // `sources[3]` must not be used from here on.
        EXPECT_EQ(Mix_Playing(-1), 18);
        EXPECT_TRUE(sources[0]->IsPlaying());

        // Music loops from files stream through the mixer's one music stream, never decoded
        // whole; a second one at the same time is decoded on a channel like any clip.
        char folder[] = "/tmp/m3_music_XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        const std::filesystem::path file = std::filesystem::path(folder) / "Music.wav";
        {
            const auto wav = AudioClip::EncodeWav(std::vector<std::int16_t>(1000 * 12), 1, 1000);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before Load reads it.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        }
        auto music = AudioClip::Load(file);
        auto other = AudioClip::Load(file, "Other");
        ASSERT_TRUE(music && other && music->Streams());
        auto* player = world.CreateObject("Music")->AddComponent<AudioSource>();
        player->clip = music;
        player->loop = true;
        player->volume = 0.25f;
        player->Play();
        world.Step(0.1f);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
        EXPECT_FALSE(music->IsDecoded());
        EXPECT_EQ(music->HeldBytes(), 0u);
        auto* second = world.CreateObject("Second")->AddComponent<AudioSource>();
        second->clip = other;
        second->Play();
        EXPECT_TRUE(other->IsDecoded());
        // The 18 looping channels plus this one; Mix_Playing does not count the music stream.
        EXPECT_EQ(Mix_Playing(-1), 19);
        player->mute = true;
        world.Step(0.1f);
        EXPECT_EQ(Mix_VolumeMusic(-1), 0);
        EXPECT_TRUE(player->IsPlaying());
        player->Stop();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        // The stream is free again for the next piece.
        player->clip = other;
        // `other` was decoded for a channel above, yet it can still take the music stream now that
        // it is free.
        player->Play();
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        world.Destroy(player->gameObject);
        world.Step(0.1f);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        std::filesystem::remove_all(folder);
    }
    AudioSystem::CloseDevice();
    // Settings are static too, so defaults are put back for tests that run later in the same
    // process.
    AudioSystem::SetDeviceSettings({});
}

} // namespace
} // namespace Tavrel::Engine
