/*
 * Registers the effect templates of two boosters and hangs one object pool for each under the
 * board's effect pools. A pool is tied to its template only by path, so the templates are
 * registered first when the world lacks them, and the new pools are then stored in the FxPool's
 * fields.
 */
#include "content/BoosterTemplates.h"

#include "content/BoardFx.h"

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

Core::ObjectPool* Pool(Engine::World& world, GameObject* parent, const std::string& name, const char* path) {
    GameObject* object = world.CreateObject(name, parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templatePath = path;
    return pool;
}

} // namespace

void RegisterBoosterTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(kLollipopAnimationTemplate, LollipopEffect());
    resources.RegisterTemplate(kBoosterBombAnimationTemplate, BoosterBombEffect());
}

void AddBoosterFxPools(Engine::World& world, Game::Common::FxPool& fxPool) {
    // Looking for the lollipop's template alone is enough, because the two are registered
    // together.
    if (!world.resources.HasTemplate(kLollipopAnimationTemplate)) RegisterBoosterTemplates(world.resources);
    fxPool.lollipopAnimationPool = Pool(world, fxPool.gameObject, "LollipopAnimationPool", kLollipopAnimationTemplate);
    fxPool.boosterBombAnimationPool =
        Pool(world, fxPool.gameObject, "BoosterBombAnimationPool", kBoosterBombAnimationTemplate);
}

} // namespace Tavrel::Content
