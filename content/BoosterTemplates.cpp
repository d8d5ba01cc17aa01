#include "content/BoosterTemplates.h"

#include <string>

#include "core/AutoKillPooled.h"
#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/FxPool.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;

namespace {

// Both cues outlast the booster's half-second pause a little, so the piece goes while its
// cue is still playing.
constexpr float kCueSeconds = 0.8f;
// Over the pieces and their explosion effects.
constexpr int kCueOrder = 6;

void AddParticles(GameObject& object, const Engine::ParticleSettings& settings) {
    auto* particles = object.AddComponent<Engine::ParticleSystem>(settings);
    particles->sortingOrder = kCueOrder;
}

// The lollipop: pink sparkles gathering on the piece, and a pink burst as it is struck.
void BuildLollipopAnimation(GameObject& root) {
    using namespace Engine::ParticlePresets;
    AddParticles(root, Sparkle(Color::Hex(0xff4f9a)));
    GameObject* burst = root.GetWorld().CreateObject("Burst", &root);
    AddParticles(*burst, Burst(Color::Hex(0xffe3f0)));
    root.AddComponent<Core::AutoKillPooled>()->time = kCueSeconds;
}

// The bomb: a fiery burst as wide as the square it clears, and smoke rising from it.
void BuildBoosterBombAnimation(GameObject& root) {
    using namespace Engine::ParticlePresets;
    AddParticles(root, Burst(Color::Hex(0xff7a1a)));
    root.transform.localScale = {3.0f, 3.0f};
    GameObject* smoke = root.GetWorld().CreateObject("Smoke", &root);
    AddParticles(*smoke, Smoke(Color::Hex(0x3b3e52)));
    root.AddComponent<Core::AutoKillPooled>()->time = kCueSeconds;
}

Core::ObjectPool* Pool(Engine::World& world, GameObject* parent, const std::string& name, const char* path) {
    GameObject* object = world.CreateObject(name, parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templatePath = path;
    return pool;
}

} // namespace

void RegisterBoosterTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(kLollipopAnimationTemplate, BuildLollipopAnimation);
    resources.RegisterTemplate(kBoosterBombAnimationTemplate, BuildBoosterBombAnimation);
}

void AddBoosterFxPools(Engine::World& world, Game::Common::FxPool& fxPool) {
    if (!world.resources.HasTemplate(kLollipopAnimationTemplate)) RegisterBoosterTemplates(world.resources);
    fxPool.lollipopAnimationPool = Pool(world, fxPool.gameObject, "LollipopAnimationPool", kLollipopAnimationTemplate);
    fxPool.boosterBombAnimationPool =
        Pool(world, fxPool.gameObject, "BoosterBombAnimationPool", kBoosterBombAnimationTemplate);
}

} // namespace Tavrel::Content
