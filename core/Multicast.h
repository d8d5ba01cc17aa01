#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tavrel::Core {

// Names one listener of a Multicast, so it can be removed again; 0 names nobody.
struct ListenerId {
    std::uint64_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const ListenerId&) const = default;
};

// A list of callbacks called together, in the order they were added. A listener may add or
// remove listeners (itself included) while it is being called: a listener removed during a
// call is not called after its removal, one added during a call waits for the next one.
template <class... Args>
class Multicast {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        const ListenerId id{++lastId};
        entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no such listener was there.
    bool Remove(ListenerId id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    bool Contains(ListenerId id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return entries.empty(); }
    std::size_t Count() const { return entries.size(); }
    void Clear() { entries.clear(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries;  // the list may change under the calls
        for (const Entry& e : snapshot) {
            if (Contains(e.id) && *e.listener) (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;  // shared, so a removed listener outlives its own call
    };
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
};

} // namespace Tavrel::Core
