#include "game/common/PiecePick.h"

#include <array>
#include <cmath>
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

// A parent's local-to-world map as origin and axes, its lossy scale, and how large the
// numbers are that the exact walk up its parents adds up (what its rounding scales with).
struct ParentMap {
    const Transform* parent = nullptr;
    Vec2 origin;
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};
    Vec2 lossy{1.0f, 1.0f};
    float magnitude = 0.0f;
    float reach = 1.0f;  // how far a local unit may go in the world

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

ParentMap MapOf(const Transform* parent) {
    ParentMap map;
    map.parent = parent;
    if (!parent) return map;
    map.origin = parent->TransformPoint({0.0f, 0.0f});
    map.axisX = parent->TransformPoint({1.0f, 0.0f}) - map.origin;
    map.axisY = parent->TransformPoint({0.0f, 1.0f}) - map.origin;
    map.lossy = parent->LossyScale();
    // Every position up the chain, times the scales above it; every scale too.
    float above = 1.0f;
    float magnitude = 0.0f;
    std::array<const Transform*, 32> chain{};
    std::size_t depth = 0;
    const Transform* t = parent;
    for (; t && depth < chain.size(); t = t->Parent()) chain[depth++] = t;
    if (t) {
        // Deeper than the chain holds: no margin is known, every box gets the exact test.
        map.magnitude = std::numeric_limits<float>::infinity();
        return map;
    }
    for (std::size_t i = depth; i-- > 0;) {
        t = chain[i];
        magnitude += Abs1(t->localPosition) * above;
        above *= std::max(std::abs(t->localScale.x), std::abs(t->localScale.y));
        magnitude += above;
    }
    map.magnitude = magnitude;
    map.reach = above;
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
    const Vec2 local = t.localPosition + Vec2::Scale(box.offset, t.localScale);
    if (t.localRotation != 0.0f) return false;  // a turned box: the exact test alone
    const Vec2 center = map.Apply(local);
    const Vec2 scale = Vec2::Scale(map.lossy, t.localScale);
    const Vec2 half{std::abs(box.size.x * scale.x) * 0.5f, std::abs(box.size.y * scale.y) * 0.5f};
    // The map's origin and axes each carry the rounding of the parents' numbers, and an axis
    // carries it once more for every unit the box stands away from the parent.
    const float slack = 1e-4f * (map.magnitude * (1.0f + Abs1(local)) +
                                 map.reach * (Abs1(local) + Abs1(box.size) * Abs1(t.localScale)) + Abs1(world)) +
                        1e-30f;
    // NaN or infinite numbers compare false: such a box gets the exact test.
    return std::abs(world.x - center.x) > half.x + slack || std::abs(world.y - center.y) > half.y + slack;
}

} // namespace

Engine::Collider2D* PickCollider(const Engine::Physics2D& physics, Vec2 world) {
    // Pieces share a few parents (their pools): each parent's map is worked out once.
    constexpr std::size_t kMaps = 16;
    std::array<ParentMap, kMaps> maps;
    std::size_t mapCount = 0;
    std::size_t last = 0;
    Engine::Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Engine::Collider2D* c : physics.Colliders()) {
        if (typeid(*c) == typeid(Engine::BoxCollider2D)) {
            const Transform* parent = c->gameObject->transform.Parent();
            const ParentMap* map = nullptr;
            if (mapCount > 0 && maps[last].parent == parent) {
                map = &maps[last];
            } else {
                for (std::size_t i = 0; i < mapCount; ++i) {
                    if (maps[i].parent == parent) {
                        map = &maps[i];
                        last = i;
                        break;
                    }
                }
                if (!map && mapCount < kMaps) {
                    maps[mapCount] = MapOf(parent);
                    last = mapCount++;
                    map = &maps[last];
                }
            }
            if (map && PlainlyElsewhere(static_cast<const Engine::BoxCollider2D&>(*c), *map, world)) continue;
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
