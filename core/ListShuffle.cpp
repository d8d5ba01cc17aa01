/*
 * Each thread's generator is built on its first use, so Seed reaches only the calling thread's.
 */
#include "core/ListShuffle.h"

#include <chrono>

namespace Tavrel::Core {

Engine::Random& ListShuffle::Generator() {
    thread_local Engine::Random generator(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace Tavrel::Core
