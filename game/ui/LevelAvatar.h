#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// The player's marker on the level map: the girl or the boy ("avatar_selected") in a frame,
// standing above the next level and bobbing gently once it has arrived there.
class LevelAvatar : public Engine::Behaviour {
public:
    // World units the avatar rises per step at the top of its bob, a step a sixtieth of a
    // second; the window draws it twenty times a second, each time the steps since the last.
    static constexpr float kFloatStep = 0.002f;
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr double kBeatsPerSecond = 20.0;

    std::shared_ptr<Engine::Texture> girlAvatarSprite;
    std::shared_ptr<Engine::Texture> boyAvatarSprite;
    Engine::Handle<Engine::Image> avatarImage;
    Engine::Handle<Engine::Image> frame;
    std::shared_ptr<Engine::Texture> girlFrame;
    std::shared_ptr<Engine::Texture> boyFrame;

    bool floating = false;
    float runningTime = 0.0f;
    float owedSeconds = 0.0f;  // of steps not taken yet

    void Start() override;
    void Update() override;

    void StartFloatingAnimation() { floating = true; }
};

} // namespace Tavrel::Game::UI
