#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace Tavrel::Core {

// Keeps hidden copies of one object template and hands them out again, so pieces, effects
// and sound players are never made or destroyed during play. Copies live as children of the
// pool's object. The pool starts empty and grows by one copy whenever it is asked while empty.
class ObjectPool : public Engine::Behaviour {
public:
    // What copies are made of: a builder, or else the template registered under the path.
    Engine::TemplateBuilder templateBuilder;
    std::string templatePath;
    // The copies available now; the last one returned is on top.
    std::vector<Engine::Handle<Engine::GameObject>> instances;

    // An available copy, or a new one; shown, and left where the caller puts it.
    Engine::GameObject* GetObject();
    // Hides the copy and makes it available again; returning it twice keeps one entry.
    void ReturnObject(Engine::GameObject* obj);
    // Returns every copy in use, found among the pool's descendants.
    void Reset();

private:
    Engine::GameObject* MakeCopy();
};

} // namespace Tavrel::Core
