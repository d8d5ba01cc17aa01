/*
 * Lends out copies of a template and takes them back for reuse. GetObject takes a listed copy or
 * has MakeCopy build one, whose PooledObject holds the link back to the pool. ReturnToPool, the
 * AutoKillPooled timer and Reset all end in ReturnObject, which hides the copy and lists it.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "core/AutoKillPooled.h"
#include "core/PooledObject.h"
#include "engine/World.h"

namespace Tavrel::Core {

using Engine::GameObject;

GameObject* ObjectPool::MakeCopy() {
    Engine::World& world = GetWorld();
    GameObject* copy = nullptr;
    if (templateBuilder) {
        copy = world.Instantiate(templateBuilder, templatePath.empty() ? gameObject->name + " (copy)" : templatePath);
    } else {
        copy = world.Instantiate(templatePath);
    }
    // If instantiation yields null, a bare object stands in, so the steps below have something to
    // work on.
    if (!copy) copy = world.CreateObject(templatePath.empty() ? "PoolCopy" : templatePath);
    auto* pooled = copy->AddComponent<PooledObject>();
    pooled->pool = this;
    // Reset searches the pool's descendants, so a copy moved out from under the pool is missed
    // there.
    copy->transform.SetParent(&gameObject->transform, true);
    copy->SetActive(false);
    return copy;
}

GameObject* ObjectPool::GetObject() {
    GameObject* obj = nullptr;
    while (!instances.empty() && !obj) {
        obj = instances.back().Get();  // a copy destroyed by someone else is skipped
        instances.pop_back();
    }
    if (!obj) obj = MakeCopy();
    obj->SetActive(true);
    return obj;
}

void ObjectPool::ReturnObject(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    const bool listed = std::any_of(instances.begin(), instances.end(), [obj](const auto& h) { return h.Get() == obj; });
    if (!listed) instances.emplace_back(obj);
}

void ObjectPool::Reset() {
    std::vector<GameObject*> inUse;
    for (PooledObject* p : gameObject->GetComponentsInChildren<PooledObject>(false)) {
        // The pool's own object may carry a PooledObject; listing it would make the pool hand out
        // itself.
        if (p->gameObject != gameObject) inUse.push_back(p->gameObject);
    }
    for (GameObject* obj : inUse) ReturnObject(obj);
}

void PooledObject::ReturnToPool() {
    if (ObjectPool* p = pool.Get()) p->ReturnObject(gameObject);
}

void AutoKillPooled::OnEnable() {
    // Copies are reused, so the count must restart at each activation.
    accTime = 0.0f;
    // Counted in Update: make sure a fast-forwarded clock stops by when it is due.
    GetWorld().RequestFrameAt(GetWorld().clock.time + time);
}

void AutoKillPooled::Start() { pooledObject = GetComponent<PooledObject>(); }

void AutoKillPooled::Update() {
    accTime += GetWorld().clock.deltaTime;
    // Frame steps add up with rounding: forgive a hair so "2 s" means the frame at 2 s.
    if (accTime >= time - 1e-4f && pooledObject) {
        // With time at 2, the threshold is 1.9999, so a sum of 1.99995 already returns the copy.
        if (ObjectPool* p = pooledObject->pool.Get()) p->ReturnObject(gameObject);
    }
}

} // namespace Tavrel::Core
