/*
 * Places the row in two passes: the first collects the children on show and adds up their scaled
 * widths, the second walks from the left edge and sets each x. Two children 100 wide at scale 0.8
 * with spacing 24 total 184, so the row starts at -92 and centred pivots land at -52 and 52.
 */
#include "game/ui/HorizontalLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/UIRectTransform.h"

namespace Tavrel::Game::UI {

void HorizontalLayout::Arrange() {
    shown.clear();
    float total = 0.0f;
    for (Engine::Transform* child : gameObject->transform.Children()) {
        Engine::GameObject* object = child->gameObject;
        // Hidden or departing children take up no width, so the row closes over them in the same
        // frame.
        if (!object->ActiveSelf() || object->IsDestroying()) continue;
        auto* rect = object->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        total += rect->size.x * child->localScale.x;
        shown.emplace_back(child, rect);
    }
    if (shown.empty()) return;
    total += spacing * static_cast<float>(shown.size() - 1);
    float left = -total * 0.5f;
    for (const auto& [child, rect] : shown) {
        const float width = rect->size.x * child->localScale.x;
        // The pivot may sit anywhere in the rectangle.
        child->localPosition.x = left + rect->pivot.x * width;
        left += width + spacing;
    }
}

} // namespace Tavrel::Game::UI
