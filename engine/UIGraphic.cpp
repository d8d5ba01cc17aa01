/*
 * Ties a graphic to a rectangle on its own object, found or added on attaching; GetRect and
 * RaycastLocal need that done first.
 */
#include "engine/UIGraphic.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace Tavrel::Engine {

void Graphic::OnAttached() {
    rect = gameObject->GetComponent<RectTransform>();
    if (!rect) rect = gameObject->AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRect() const { return *rect; }

bool Graphic::RaycastLocal(Vec2 local) const { return rect->LocalRect().Contains(local); }

} // namespace Tavrel::Engine
