/*
 * Keeps the enabled colliders in a list and walks it to answer two kinds of question: what lies
 * under a point, and which trigger pairs have come apart. Overlapping pairs are remembered in
 * `touching`, sorted, from one dispatch to the next. Only separations are reported, not the start
 * of a contact.
 */
#include "engine/Physics2D.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
int DrawOrderOf(const Collider2D& c) {
    const auto* r = c.gameObject->GetComponent<Renderer>();
    return r ? r->sortingOrder : 0;
}
} // namespace

void Physics2D::Register(Collider2D* collider) {
    if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end()) colliders.push_back(collider);
}

// Dropping the pairs too keeps pointers to a removed collider out of the next dispatch, and means
// its departure is not reported as an exit.
void Physics2D::Unregister(Collider2D* collider) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [collider](const auto& p) { return p.first == collider || p.second == collider; }),
                   touching.end());
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) const {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : colliders) {
        if (!c->IsActiveAndEnabled() || !c->OverlapPoint(world)) continue;
        int order = DrawOrderOf(*c);
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders) {
        if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return DrawOrderOf(*a) > DrawOrderOf(*b); });
    return out;
}

void Physics2D::DispatchTriggerExits() {
    // Most scenes have no trigger at all (the game board has none): with none touching
    // before either, there is nothing to find and nothing to report.
    if (touching.empty() && std::none_of(colliders.begin(), colliders.end(), [](const Collider2D* c) { return c->isTrigger; }))
        return;
    std::vector<std::pair<Collider2D*, Collider2D*>> now;
    // Only pairs with a trigger can report: pieces without triggers cost nothing here.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* a = colliders[i];
        if (!a->isTrigger) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            Collider2D* b = colliders[j];
            // A pair of two triggers is taken from the lower index only; a trigger and a plain
            // collider meet just once, on the trigger's turn.
            if (i == j || (b->isTrigger && j < i)) continue;
            if (a->gameObject == b->gameObject) continue;
            // Each pair is stored lower address first, so it compares equal to its copy from the
            // last dispatch whichever side found it.
            if (a->Overlaps(*b)) now.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    // set_difference needs both lists sorted; `touching` stays so because erasing in Unregister
    // keeps the order.
    std::sort(now.begin(), now.end());
    std::vector<std::pair<Collider2D*, Collider2D*>> exited;
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(exited));
    // Stored before handlers run, so an Unregister from inside one edits the new list and not
    // `exited`, which is being walked.
    touching = std::move(now);
    // Handlers may hide or destroy objects: hold the pairs by handle.
    for (auto& [a, b] : exited) {
        Handle<Collider2D> ha(a), hb(b);
        auto tell = [](Handle<Collider2D>& self, Handle<Collider2D>& other) {
            if (!self || !other) return;
            for (auto* behaviour : self->gameObject->GetComponents<Behaviour>()) {
                if (behaviour->IsActiveAndEnabled() && other) behaviour->OnTriggerExit2D(*other);
            }
        };
        tell(ha, hb);
        tell(hb, ha);
    }
}

} // namespace Tavrel::Engine
