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
    // World units the avatar rises per frame at the top of its bob.
    static constexpr float kFloatStep = 0.002f;

    std::shared_ptr<Engine::Texture> girlAvatarSprite;
    std::shared_ptr<Engine::Texture> boyAvatarSprite;
    Engine::Handle<Engine::Image> avatarImage;
    Engine::Handle<Engine::Image> frame;
    std::shared_ptr<Engine::Texture> girlFrame;
    std::shared_ptr<Engine::Texture> boyFrame;

    bool floating = false;
    float runningTime = 0.0f;

    void Start() override;
    void Update() override;

    void StartFloatingAnimation() { floating = true; }
};

} // namespace Tavrel::Game::UI
