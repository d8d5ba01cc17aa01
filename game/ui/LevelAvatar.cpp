#include "game/ui/LevelAvatar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/ui/ILevelMapScene.h"

namespace Tavrel::Game::UI {

void LevelAvatar::Start() {
    const Engine::World& world = GetWorld();
    const int avatar = world.HasPreferences() ? Common::PlayerProfile(world.Prefs()).AvatarSelected() : 0;
    const bool boy = avatar != 0;
    if (Engine::Image* image = avatarImage.Get()) image->texture = boy ? boyAvatarSprite : girlAvatarSprite;
    if (Engine::Image* picture = frame.Get()) picture->texture = boy ? boyFrame : girlFrame;
}

// The bob is a sum of small steps, so it rises and falls around where the avatar arrived.
// It drifts a pixel now and then: twenty looks a second show it as sixty would, and the
// window sleeps in between.
void LevelAvatar::Update() {
    if (!floating) return;
    Engine::World& world = GetWorld();
    owedSeconds += world.clock.deltaTime;
    Engine::Transform& t = GetTransform();
    Engine::Vec2 position = t.Position();
    bool moved = false;
    while (owedSeconds >= kStepSeconds * 0.999f) {
        position.y += std::sin(runningTime + kStepSeconds) * kFloatStep * kMapUnit;
        runningTime += kStepSeconds * 2.0f;
        owedSeconds -= kStepSeconds;
        moved = true;
    }
    if (moved) t.SetPosition(position);
    world.RequestAnimationFrameAt(std::floor(world.clock.time * kBeatsPerSecond + 1e-6) / kBeatsPerSecond +
                                  1.0 / kBeatsPerSecond);
}

} // namespace Tavrel::Game::UI
