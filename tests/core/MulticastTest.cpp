/*
 * Checks what happens when a listener changes the listener list of a Multicast from inside a call:
 * a removal counts within the running call, an addition from the next one.
 */
#include "core/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrel::Core {
namespace {

TEST(Multicast, ListenersAddedOrRemovedDuringACallTakeEffectAtOnceForRemovalNextTimeForAdding) {
    Multicast<int> event;
    std::vector<std::string> heard;
    // Captured by reference below, so it has to be assigned before the first Invoke reads it.
    ListenerId second;
    const ListenerId first = event.Add([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.Remove(second);  // a screen closing another one while it is told
        event.Add([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { heard.push_back("second " + std::to_string(v)); });

    event.Invoke(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first 1"});
    EXPECT_FALSE(event.Remove(second));  // already gone
    EXPECT_TRUE(event.Remove(first));
    heard.clear();
    event.Invoke(2);
    EXPECT_EQ(heard, std::vector<std::string>{"late 2"});
}

} // namespace
} // namespace Tavrel::Core
