#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tavrel::Engine {

// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). Listeners may add or remove listeners while it is being invoked; the
// change applies from the next call.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener listener) {
        const Id id = ++lastId;
        listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners;
        for (const auto& e : snapshot) {
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    Id lastId = 0;
};

} // namespace Tavrel::Engine
