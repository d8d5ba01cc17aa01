#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundFx.h"
#include "core/SoundManager.h"
#include "core/SoundSetup.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"
#include "engine/UIRectTransform.h"
#include "engine/World.h"

namespace Tavrel::Tests {

// A world with a fresh profile and a sound manager that knows the HUD's sounds, so a test
// can count what was played.
class HudFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    Engine::World world;
    Engine::World::Scope scope{world};

    void SetUp() override {
        char pattern[] = "/tmp/m3_hud_XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(dir / "profile"));
        Prefs().SetInt("sound_enabled", 1);
        Core::CreateSoundObjects(world);
        Frame();
        // Long silent clips: every play is still going when the test counts it.
        const std::vector<std::int16_t> silence(1000 * 30);
        std::vector<std::shared_ptr<Engine::AudioClip>> clips;
        for (const char* name : {"ReachedGoal", "StarProgressBar", "ComplimentText"}) {
            clips.push_back(Engine::AudioClip::FromSamples(name, silence, 1, 1000));
        }
        Core::SoundManager::Instance(world)->AddSounds(clips);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Engine::PreferenceStore& Prefs() { return world.Prefs(); }
    void Frame(float dt = 1.0f / 60) { world.Step(dt); }

    // How many players are playing the clip of that name.
    int Played(const std::string& name) {
        int count = 0;
        auto* sounds = Core::SoundManager::Instance(world);
        for (auto* fx : sounds->gameObject->GetComponentsInChildren<Core::SoundFx>(false)) {
            const auto& clip = fx->audioSource ? fx->audioSource->PlayingClip() : nullptr;
            if (clip && clip->Name() == name && fx->audioSource->IsPlaying()) ++count;
        }
        return count;
    }

    Engine::GameObject* UiObject(const std::string& name, Engine::GameObject* parent, Engine::Vec2 size = {100, 100}) {
        Engine::GameObject* object = world.CreateObject(name, parent);
        object->AddComponent<Engine::RectTransform>()->size = size;
        return object;
    }
};

} // namespace Tavrel::Tests
