#pragma once

#include "engine/Component.h"
#include "engine/Tintable.h"

namespace Tavrel::Core {

// Lets an animator fade a whole UI subtree: animators fade the first tint they find on their
// object, and this one passes the alpha on to the object's canvas group (made if missing),
// so a popup fades in and out with everything on it, not just its backdrop picture.
class CanvasGroupTint : public Engine::Component, public Engine::Tintable {
public:
    void SetTint(Engine::Color tint) override;
    Engine::Color Tint() const override;

private:
    void OnAttached() override;
    Engine::Color tint = Engine::Color::White();
};

} // namespace Tavrel::Core
