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
void LevelAvatar::Update() {
    if (!floating) return;
    const float dt = GetWorld().clock.deltaTime;
    Engine::Transform& t = GetTransform();
    Engine::Vec2 position = t.Position();
    position.y += std::sin(runningTime + dt) * kFloatStep * kMapUnit;
    t.SetPosition(position);
    runningTime += dt * 2.0f;
}

} // namespace Tavrel::Game::UI
