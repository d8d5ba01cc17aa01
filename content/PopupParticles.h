#pragma once

#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleSettings.h"
#include "engine/UIGraphic.h"

namespace Tavrel::Content {

// Draws a particle effect on a canvas, in the canvas's own order, so a popup's confetti and
// sparkles show above the popup instead of under the whole UI. The effect simulates in its
// object's space as usual; this graphic draws its particles there, `unitSize` canvas units
// per particle unit (the stock effects are sized for board pieces about one unit wide).
class PopupParticles : public Engine::Graphic {
public:
    Engine::Handle<Engine::ParticleSystem> system;
    float unitSize = 100.0f;

    void DrawUI(Engine::CanvasPainter& painter, const Engine::UIDrawState& state) const override;
    bool RaycastLocal(Engine::Vec2) const override { return false; }
};

// A particle effect under `parent`, drawn on the canvas by a PopupParticles. It starts when
// shown if `settings.playOnEnable` is set; otherwise it waits for Play.
Engine::ParticleSystem* CreatePopupParticles(Engine::GameObject* parent, std::string name,
                                             Engine::ParticleSettings settings, Engine::Vec2 position,
                                             float unitSize = 100.0f,
                                             std::shared_ptr<Engine::Texture> texture = nullptr);

} // namespace Tavrel::Content
