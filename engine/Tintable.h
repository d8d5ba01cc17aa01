#pragma once

#include "engine/Math.h"

namespace Tavrel::Engine {

// Anything whose colour an animator may fade or tint: sprites, UI pictures, text labels.
// An animator multiplies its animated colour over the tint it found, and puts that tint
// back when its clip no longer animates colour.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual void SetTint(Color color) = 0;
    virtual Color Tint() const = 0;

protected:
    Tintable() = default;
    Tintable(const Tintable&) = default;
    Tintable& operator=(const Tintable&) = default;
};

} // namespace Tavrel::Engine
