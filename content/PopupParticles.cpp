/*
 * Lets a particle system show on a canvas. CreatePopupParticles puts the simulating ParticleSystem
 * and the drawing PopupParticles on one object and turns off the effect's own drawing; DrawUI then
 * reads the current particles and paints each visible one as an image.
 */
#include "content/PopupParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIFactory.h"

namespace Tavrel::Content {

using Engine::Affine2;
using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

void PopupParticles::DrawUI(Engine::CanvasPainter& painter, const Engine::UIDrawState& state) const {
    // The effect is held by handle, and without one there is nothing to draw.
    const Engine::ParticleSystem* effect = system.Get();
    if (!effect) return;
    const Engine::ParticleSettings& s = effect->settings;
    const Engine::Texture* picture = effect->texture.get();
    for (const Engine::ParticleSystem::Particle& p : effect->Particles()) {
        // Share of the life already spent, from 0 to 1, which drives the end tint, the alpha and
        // the size below.
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color tint = DrawColor(state.alpha) * effect->color * p.color * Color::Lerp(Color::White(), s.endTint, life);
        tint.a *= s.alphaOverLifetime.Evaluate(life);
        const Vec2 size = p.size * (s.sizeOverLifetime.Evaluate(life) * unitSize);
        if (tint.a <= 0.0f || size.x == 0.0f || size.y == 0.0f) continue;
        // Only the position is scaled here: the size already carries unitSize, and a scale in the
        // matrix would apply it twice. At 100 units, a particle at x 0.5 is drawn at 50.
        const Affine2 at = state.toScreen * Affine2::TRS(p.position * unitSize, p.rotation, {1.0f, 1.0f});
        painter.DrawImage(picture, at, Rect::FromCenter({0.0f, 0.0f}, size), {{0.0f, 0.0f}, {1.0f, 1.0f}}, tint);
    }
}

Engine::ParticleSystem* CreatePopupParticles(Engine::GameObject* parent, std::string name,
                                             Engine::ParticleSettings settings, Vec2 position, float unitSize,
                                             std::shared_ptr<Engine::Texture> texture) {
    Engine::GameObject* object = Engine::UIFactory::CreateElement(parent, std::move(name), {10.0f, 10.0f}, position);
    // Particles live in the effect's own space, which is the canvas space this graphic draws in.
    settings.simulationSpace = Engine::SimulationSpace::Local;
    auto* effect = object->AddComponent<Engine::ParticleSystem>(std::move(settings));
    effect->texture = std::move(texture);
    effect->visible = false;  // the canvas draws it, not the world pass
    auto* graphic = object->AddComponent<PopupParticles>();
    graphic->system = effect;
    graphic->unitSize = unitSize;
    graphic->raycastTarget = false;
    return effect;
}

} // namespace Tavrel::Content
