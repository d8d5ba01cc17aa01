#include "game/common/PiecePick.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace Tavrel::Game::Common {

namespace {

using Engine::Transform;
using Engine::Vec2;

float Abs1(Vec2 v) { return std::abs(v.x) + std::abs(v.y); }

// A parent's local-to-world map as origin and axes, its lossy scale, and the margins its
// boxes are widened by: how large the numbers are that the exact walk up its parents adds up
// (what its rounding scales with), and how far a local unit may go in the world.
// Left unset until MapOf fills it: a pick keeps a table of them.
struct ParentMap {
    Vec2 origin;
    Vec2 axisX;
    Vec2 axisY;
    Vec2 lossy;
    // slack = base + perLocal * |local| + perSize * |size| * |localScale| (|.| summing both
    // coordinates): the origin's and axes' rounding, once more for every unit the box stands
    // away from the parent, and the box's own numbers. Infinite when no margin is known.
    float base;
    float perLocal;
    float perSize;

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

constexpr float kMargin = 1e-4f;  // far more than the rounding of either walk

ParentMap MapOf(const Transform* parent, Vec2 world) {
    ParentMap map{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, 0.0f, 0.0f, 0.0f};
    float magnitude = 0.0f;
    float reach = 1.0f;
    if (parent) {
        map.origin = parent->TransformPoint({0.0f, 0.0f});
        map.axisX = parent->TransformPoint({1.0f, 0.0f}) - map.origin;
        map.axisY = parent->TransformPoint({0.0f, 1.0f}) - map.origin;
        map.lossy = parent->LossyScale();
        // Every position up the chain, times the scales above it; every scale too.
        std::array<const Transform*, 32> chain;
        std::size_t depth = 0;
        const Transform* t = parent;
        for (; t && depth < chain.size(); t = t->Parent()) chain[depth++] = t;
        if (t) {
            // Deeper than the chain holds: every box gets the exact test.
            magnitude = std::numeric_limits<float>::infinity();
        } else {
            for (std::size_t i = depth; i-- > 0;) {
                t = chain[i];
                magnitude += Abs1(t->localPosition) * reach;
                reach *= std::max(std::abs(t->localScale.x), std::abs(t->localScale.y));
                magnitude += reach;
            }
        }
    }
    map.base = kMargin * (magnitude + Abs1(world)) + 1e-30f;
    map.perLocal = kMargin * (magnitude + reach);
    map.perSize = kMargin * reach;
    return map;
}

int DrawOrderOf(const Engine::Collider2D& c) {
    const auto* r = c.gameObject->GetComponent<Engine::Renderer>();
    return r ? r->sortingOrder : 0;
}

// Whether the box is plainly away from the point: its rough bounds, widened by far more than
// the rounding of either way of working them out, leave the point out.
bool PlainlyElsewhere(const Engine::BoxCollider2D& box, const ParentMap& map, Vec2 world) {
    const Transform& t = box.gameObject->transform;
    if (t.localRotation != 0.0f) return false;  // a turned box: the exact test alone
    const Vec2 local = t.localPosition + Vec2::Scale(box.offset, t.localScale);
    const Vec2 center = map.Apply(local);
    const Vec2 scale = Vec2::Scale(map.lossy, t.localScale);
    const float slack = map.base + map.perLocal * Abs1(local) + map.perSize * Abs1(box.size) * Abs1(t.localScale);
    // NaN or infinite numbers compare false: such a box gets the exact test.
    return std::abs(world.x - center.x) > std::abs(box.size.x * scale.x) * 0.5f + slack ||
           std::abs(world.y - center.y) > std::abs(box.size.y * scale.y) * 0.5f + slack;
}

// The maps of one pick, worked out the first time a parent is met. Pieces share a few
// parents (their pools); a parent whose place is taken by another is worked out again.
class ParentMaps {
public:
    explicit ParentMaps(Vec2 w) : world(w), top(MapOf(nullptr, w)) { keys.fill(nullptr); }

    const ParentMap& Of(const Transform* parent) {
        if (!parent) return top;
        const auto address = reinterpret_cast<std::uintptr_t>(parent);
        const std::size_t slot = ((address >> 4) ^ (address >> 9)) % kSlots;
        if (keys[slot] != parent) {
            keys[slot] = parent;
            maps[slot] = MapOf(parent, world);
        }
        return maps[slot];
    }

private:
    static constexpr std::size_t kSlots = 32;
    Vec2 world;
    ParentMap top;
    std::array<const Transform*, kSlots> keys;
    std::array<ParentMap, kSlots> maps;
};

} // namespace

Engine::Collider2D* PickCollider(const Engine::Physics2D& physics, Vec2 world) {
    ParentMaps maps(world);
    Engine::Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Engine::Collider2D* c : physics.Colliders()) {
        if (typeid(*c) == typeid(Engine::BoxCollider2D)) {
            const auto& box = static_cast<const Engine::BoxCollider2D&>(*c);
            if (PlainlyElsewhere(box, maps.Of(box.gameObject->transform.Parent()), world)) continue;
        }
        // The test and the order of Physics2D::OverlapPoint, as they stand there.
        if (!c->IsActiveAndEnabled() || !c->OverlapPoint(world)) continue;
        const int order = DrawOrderOf(*c);
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace Tavrel::Game::Common
