/*
 * Runs the sound objects against a throwaway folder of silent clips, so playback is judged by
 * state and clock, not by ear. PlaySound takes a player from the manager's pool, its SoundFx holds
 * the clip, and the player goes back shortly after the clip ends. Music runs on a separate source
 * that is muted instead of stopped. Both switches live in the preferences under sound_enabled and
 * music_enabled, and Build has to come before the helpers that look up the manager or the music.
 */
#include "core/SoundManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BackgroundMusic.h"
#include "core/ObjectPool.h"
#include "core/PlaySound.h"
#include "core/SoundFx.h"
#include "core/SoundSetup.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace Tavrel::Core {
namespace {

namespace fs = std::filesystem;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::World;

// A temporary game folder: assets/Sounds with silent clips of known lengths, and a profile.
class SoundManagerTest : public ::testing::Test {
protected:
    fs::path dir;
    World world;
    SoundObjects sound;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/m3_sound_XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        fs::create_directories(dir / "assets" / "Sounds");
        WriteClip("Button", 1.2f);
        WriteClip("Rain", 0.5f);
        WriteClip("Music_Home", 3.0f);
        WriteClip("Music_Map", 2.0f);
        WriteClip("Music_Game", 2.0f);
        world.resources.AddRoot(dir / "assets");
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(dir / "profile"));
        // Both switches are written up front because a missing sound_enabled counts as off.
        Prefs().SetInt("sound_enabled", 1);
        Prefs().SetInt("music_enabled", 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteClip(const std::string& name, float seconds) {
        // At 1000 samples a second in mono, 1.2 s becomes 1200 samples.
        const std::vector<std::int16_t> silence(static_cast<std::size_t>(seconds * 1000));
        const auto wav = AudioClip::EncodeWav(silence, 1, 1000);
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a test can load it.
        std::ofstream(dir / "assets" / "Sounds" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }

    Engine::PreferenceStore& Prefs() { return world.Prefs(); }
    void Frame(float dt = 1.0f / 60) { world.Step(dt); }
    void Build() {
        sound = CreateSoundObjects(world);
        Frame();  // the scene starts
    }
    SoundManager& Manager() { return *SoundManager::Instance(world); }
    AudioSource& Music() { return *BackgroundMusic::Instance(world)->audioSource; }
    // The players in use, and the names of the clips they hold.
    std::vector<SoundFx*> Players() { return Manager().gameObject->GetComponentsInChildren<SoundFx>(false); }
    // A player can stay active for a moment after its clip has ended, so being in use is not
    // enough and IsPlaying is checked too.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (SoundFx* fx : Players()) {
            if (fx->audioSource->IsPlaying()) names.push_back(fx->audioSource->clip->Name());
        }
        return names;
    }
};

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileTheSoundSwitchReadsOne) {
    Build();
    struct Case {
        std::optional<int> stored;  // nullopt: never written
        bool plays;
    } cases[] = {{1, true}, {0, false}, {2, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        if (c.stored) {
            Prefs().SetInt("sound_enabled", *c.stored);
        } else {
            Prefs().DeleteKey("sound_enabled");
        }
        Manager().PlaySound("Button");
        EXPECT_EQ(Playing().size(), c.plays ? 1u : 0u) << (c.stored ? *c.stored : -1);
        // Frees the player again, so each case starts from a count of zero. The music goes on
        // whatever the sound switch says.
        Manager().StopSound("Button");
        EXPECT_TRUE(Music().IsPlaying());
    }

    // The last case deleted the key; toggling reads that as off and so writes 1.
    Manager().ToggleSound();  // from "never written"
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);
    Manager().SetSoundEnabled(false);
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 0);
    Manager().ToggleSound();
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);

    world.SetPreferences(nullptr);  // no profile: sound is off
    Manager().PlaySound("Button");
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundManagerTest, TheSameSoundTwiceAtOnceUsesTwoPlayers) {
    Build();
    Manager().PlaySound("Button");
    // Half a second into a 1.2 s clip the first player is still busy, so the second call needs
    // another.
    Frame(0.5f);
    Manager().PlaySound("Button");
    auto players = Players();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(players[0], players[1]);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Button", "Button"}));
}

TEST_F(SoundManagerTest, ASoundHeldForABeatPlaysOnceTheBeatHasPassed) {
    Build();
    Manager().PlaySoundAfter("Button", 0.3f);
    // 0.2 s is short of the 0.3 s wait; with the next 0.15 s the total of 0.35 s is past it.
    Frame(0.2f);
    EXPECT_TRUE(Playing().empty());
    Frame(0.15f);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Button"}));
    Manager().PlaySoundAfter("Rain", 0.0f);
    EXPECT_EQ(Playing().size(), 2u) << "no wait: at once";
}

TEST_F(SoundManagerTest, APlayerReturnsToThePoolJustAfterItsClipEnds) {
    Build();
    const double start = world.clock.time;
    Manager().PlaySound("Button");  // 1.2 s
    ASSERT_EQ(Players().size(), 1u);
    SoundFx* player = Players()[0];
    while (world.clock.time < start + 1.25) Frame(0.05f);
    // At 1.25 s the clip has ended but the player is not back yet; it returns at 1.3 s, a tenth of
    // a second after the end.
    EXPECT_EQ(Players().size(), 1u);
    EXPECT_FALSE(player->audioSource->IsPlaying());

    world.RunUntilIdle();
    EXPECT_NEAR(world.clock.time - start, 1.3, 1e-4);
    EXPECT_TRUE(Players().empty());
    ASSERT_EQ(Manager().soundPool->instances.size(), 1u);
    EXPECT_EQ(Manager().soundPool->instances[0].Get(), player->gameObject);

    Manager().PlaySound("Rain");
    EXPECT_EQ(Players(), std::vector<SoundFx*>{player});  // the pool did not grow
}

TEST_F(SoundManagerTest, ALoopingSoundPlaysUntilItIsStopped) {
    Build();
    auto* buttons = world.CreateObject("Popup")->AddComponent<PlaySound>();
    buttons->PlayLooped(Sounds::Rain);
    // Twenty times the length of the 0.5 s clip, so without looping it would have ended long ago.
    Frame(10.0f);
    buttons->Play(Sounds::Button);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Rain", "Button"}));
    buttons->Stop(Sounds::Rain);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Button"});
}

TEST_F(SoundManagerTest, NamesNobodyRegisteredDoNothing) {
    Build();
    Manager().PlaySound("Fanfare");
    Manager().StopSound("Fanfare");
    EXPECT_TRUE(Players().empty());
    // An empty list here shows that no player was made and put back for the unknown name.
    EXPECT_TRUE(Manager().soundPool->instances.empty());
}

TEST_F(SoundManagerTest, BoardSoundsArePlayableWhileRegistered) {
    Build();
    // 300 samples at 1000 a second: a clip of 0.3 s that exists in memory and has no file in the
    // folder.
    auto whoosh = AudioClip::FromSamples("Whoosh", std::vector<std::int16_t>(300), 1, 1000);
    auto pop = world.resources.LoadClip("Sounds/Pop");  // the manager has it already
    Manager().AddSounds({whoosh, pop});
    Manager().PlaySound("Whoosh");
    EXPECT_EQ(Playing(), std::vector<std::string>{"Whoosh"});
    Manager().StopSound("Whoosh");

    Manager().RemoveSounds({whoosh, pop});
    // No longer registered, so the call has no effect, while Button from the folder still plays.
    Manager().PlaySound("Whoosh");
    Manager().PlaySound("Button");
    EXPECT_EQ(Playing(), std::vector<std::string>{"Button"});
}

TEST_F(SoundManagerTest, TogglingMusicMutesAndUnmutesWithoutRestarting) {
    Build();
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().mute);
    EXPECT_EQ(Music().clip->Name(), "Music_Home");
    Frame(1.0f);
    Manager().ToggleMusic();
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 0);
    EXPECT_TRUE(Music().mute);
    Frame(0.5f);
    Manager().ToggleMusic();
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 1);
    EXPECT_FALSE(Music().mute);
    EXPECT_TRUE(Music().IsPlaying());
    // 1.0 s before the mute plus 0.5 s during it; a restart on unmuting would read close to 0.
    EXPECT_NEAR(Music().Time(), 1.5f, 1e-4);  // went on while muted

    Manager().SetMusicEnabled(false);
    EXPECT_TRUE(Music().mute);
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 0);
    Manager().SetMusicEnabled(true);
    EXPECT_FALSE(Music().mute);
}

TEST_F(SoundManagerTest, MusicStartsMutedWhenSwitchedOff) {
    // Set before Build, because the switch is read when the music starts. The track runs silently,
    // so switching on later needs no restart.
    Prefs().SetInt("music_enabled", 0);
    Build();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().mute);
    Prefs().SetInt("sound_enabled", 1);
    Manager().PlaySound("Button");  // effects do not care
    EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(SoundManagerTest, ChangeMusicPlaysATrackOfTheListFromItsStart) {
    Build();
    std::vector<std::string> names;
    for (const auto& clip : BackgroundMusic::Instance(world)->audios) names.push_back(clip->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Music_Home", "Music_Map", "Music_Game"}));
    Frame(1.0f);
    BackgroundMusic::Instance(world)->ChangeMusic(2);
    EXPECT_EQ(Music().clip->Name(), "Music_Game");
    EXPECT_EQ(Music().Time(), 0.0f);
    // Valid indexes are 0 to 2; 3 is past the list and leaves the current track alone.
    BackgroundMusic::Instance(world)->ChangeMusic(3);
    EXPECT_EQ(Music().clip->Name(), "Music_Game");
}

TEST_F(SoundManagerTest, AnotherSceneWithItsOwnSoundObjectsKeepsTheFirstOnes) {
    for (const char* scene : {"Home", "Map"}) {
        world.RegisterScene(scene, [](World& w) { CreateSoundObjects(w); });
    }
    world.LoadScene("Home");
    Frame();
    SoundManager* manager = SoundManager::Instance(world);
    BackgroundMusic* music = BackgroundMusic::Instance(world);
    ASSERT_TRUE(manager && music);
    // Looped, as the 0.5 s clip would otherwise end in the 1 s frame before the switch.
    manager->PlaySound("Rain", true);
    Frame(1.0f);

    world.LoadScene("Map");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(SoundManager::Instance(world), manager);
    EXPECT_EQ(BackgroundMusic::Instance(world), music);
    // Passing true counts inactive objects as well, so the second scene's own pair has to be gone,
    // not just hidden.
    EXPECT_EQ(world.FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<BackgroundMusic>(true).size(), 1u);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(Music().Time(), 1.0f + 3.0f / 60, 1e-4);  // never restarted
    EXPECT_EQ(Playing(), std::vector<std::string>{"Rain"});
}

// The folders are read once for the resources and their copies; another root is read anew.
TEST_F(SoundManagerTest, TheClipsListedOnceFollowAnAddedRoot) {
    const auto names = [](Engine::Resources& resources) {
        std::vector<std::string> out;
        for (const auto& clip : FindSoundClips(resources)) out.push_back(clip->Name());
        return out;
    };
    // In order of name, not in the order SetUp wrote them.
    const std::vector<std::string> shipped{"Button", "Music_Game", "Music_Home", "Music_Map", "Rain"};
    EXPECT_EQ(names(world.resources), shipped);
    Engine::Resources copy = world.resources;
    EXPECT_EQ(names(copy), shipped);
    EXPECT_EQ(FindSoundClips(copy).front(), FindSoundClips(world.resources).front());  // the very same clip

    const fs::path more = dir / "more";
    fs::create_directories(more / "Sounds");
    fs::copy_file(dir / "assets" / "Sounds" / "Rain.wav", more / "Sounds" / "Thunder.wav");
    // Adding a root to the copy alone: its list gains Thunder, while the original resources keep
    // their five clips.
    copy.AddRoot(more);
    EXPECT_EQ(names(copy), (std::vector<std::string>{"Button", "Music_Game", "Music_Home", "Music_Map", "Rain", "Thunder"}));
    EXPECT_EQ(names(world.resources), shipped);
}

} // namespace
} // namespace Tavrel::Core
