#include "engine/HeapUse.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define M3_MAP_BLOCKS 1
#endif

namespace Tavrel::Engine::HeapUse {

namespace LargeBlocks {
namespace {

// Every block starts with a header: the length mapped (0 for a block from malloc) and the
// size asked for. Sixteen bytes keep what follows aligned as malloc's own blocks are.
struct Header {
    std::size_t mapped;
    std::size_t size;
};
constexpr std::size_t kHeader = sizeof(Header);
static_assert(kHeader == 16);
constexpr std::size_t kKeptBlocks = 8;

Header* HeaderOf(void* block) { return reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader); }
void* BlockOf(Header* h) { return reinterpret_cast<char*>(h) + kHeader; }

struct Kept {
    Header* base;
    std::size_t length;
};
struct KeptList {
    std::mutex lock;
    std::vector<Kept> blocks;  // oldest first
    std::size_t bytes = 0;
};
KeptList& List() {
    static auto* list = new KeptList;  // never destroyed: SDL frees blocks during static teardown
    return *list;
}

std::size_t PageSize() {
#if M3_MAP_BLOCKS
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return page;
#else
    return 4096;
#endif
}

void Unmap(Header* base, std::size_t length) {
#if M3_MAP_BLOCKS
    munmap(base, length);
#else
    (void)length;
    std::free(base);
#endif
}

// A mapped block of `size` bytes: a kept one that fits without wasting much, or a new one.
void* MapBlock(std::size_t size, bool zeroed) {
    if (size > SIZE_MAX - kHeader - PageSize()) return nullptr;
    // Lengths come in steps of at most a quarter of their power of two, so a drawing that
    // grows a little every frame asks for the length it freed the frame before.
    const std::size_t want = size + kHeader;
    std::size_t step = PageSize();
    while (step * 8 <= want) step *= 2;
    const std::size_t length = (want + step - 1) / step * step;
    Header* base = nullptr;
    std::size_t got = 0;
    {
        KeptList& list = List();
        std::lock_guard guard(list.lock);
        auto best = list.blocks.end();
        for (auto it = list.blocks.begin(); it != list.blocks.end(); ++it) {
            // Reused only when at most half again as large: a small block in a big one
            // would keep the big one's pages for nothing.
            if (it->length < length || it->length > length + length / 2) continue;
            if (best == list.blocks.end() || it->length < best->length) best = it;
        }
        if (best != list.blocks.end()) {
            base = best->base;
            got = best->length;
            list.bytes -= got;
            list.blocks.erase(best);
        }
    }
    if (base) {
        if (zeroed) std::memset(BlockOf(base), 0, size);
    } else {
#if M3_MAP_BLOCKS
        void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        base = static_cast<Header*>(p);  // fresh pages are zero
#else
        base = static_cast<Header*>(zeroed ? std::calloc(1, length) : std::malloc(length));
        if (!base) return nullptr;
#endif
        got = length;
    }
    base->mapped = got;
    base->size = size;
    return BlockOf(base);
}

void Unmapped(Header* base) {
    std::vector<Kept> gone;
    {
        KeptList& list = List();
        std::lock_guard guard(list.lock);
        list.blocks.push_back({base, base->mapped});
        list.bytes += base->mapped;
        // The oldest go first: the sizes just drawn are the ones the next frame asks for.
        std::size_t drop = 0;
        while (drop < list.blocks.size() &&
               (list.bytes > kKeptBytes || list.blocks.size() - drop > kKeptBlocks)) {
            list.bytes -= list.blocks[drop].length;
            gone.push_back(list.blocks[drop++]);
        }
        list.blocks.erase(list.blocks.begin(), list.blocks.begin() + std::ptrdiff_t(drop));
    }
    for (const Kept& k : gone) Unmap(k.base, k.length);
}

} // namespace

void* Allocate(std::size_t size) {
    if (size >= kFromSize) return MapBlock(size, false);
    auto* base = static_cast<Header*>(std::malloc(size + kHeader));
    if (!base) return nullptr;
    base->mapped = 0;
    base->size = size;
    return BlockOf(base);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > (SIZE_MAX - kHeader) / size) return nullptr;
    const std::size_t total = count * size;
    if (total >= kFromSize) return MapBlock(total, true);
    auto* base = static_cast<Header*>(std::calloc(1, total + kHeader));
    if (!base) return nullptr;
    base->mapped = 0;
    base->size = total;
    return BlockOf(base);
}

void* Resize(void* block, std::size_t size) {
    if (!block) return Allocate(size);
    Header* h = HeaderOf(block);
    if (h->mapped == 0 && size < kFromSize) {
        auto* base = static_cast<Header*>(std::realloc(h, size + kHeader));
        if (!base) return nullptr;
        base->size = size;
        return BlockOf(base);
    }
    if (h->mapped != 0 && size + kHeader <= h->mapped) {
        h->size = size;
        return block;
    }
    void* moved = Allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(size, h->size));
    Free(block);
    return moved;
}

void Free(void* block) {
    if (!block) return;
    Header* h = HeaderOf(block);
    if (h->mapped == 0) {
        std::free(h);
        return;
    }
    Unmapped(h);
}

std::size_t KeptBytes() {
    KeptList& list = List();
    std::lock_guard guard(list.lock);
    return list.bytes;
}

void DropKept() {
    std::vector<Kept> gone;
    {
        KeptList& list = List();
        std::lock_guard guard(list.lock);
        gone.swap(list.blocks);
        list.bytes = 0;
    }
    for (const Kept& k : gone) Unmap(k.base, k.length);
}

} // namespace LargeBlocks

void ShareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

bool MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // The C library maps large blocks apart only until one is freed, then raises the size it
    // does so from to that block's (up to 32 MB): one big scratch buffer, and every later
    // block up to its size came from the heap, which gave back nothing until it was still.
    // A fixed size keeps the rule.
    mallopt(M_MMAP_THRESHOLD, int(LargeBlocks::kFromSize));
    mallopt(M_TRIM_THRESHOLD, int(LargeBlocks::kFromSize));
#endif
    // Blocks SDL made with the allocator it had would be freed by this one.
    if (SDL_GetNumAllocations() != 0) return false;
    return SDL_SetMemoryFunctions(LargeBlocks::Allocate, LargeBlocks::AllocateZeroed, LargeBlocks::Resize,
                                  LargeBlocks::Free) == 0;
}

void FewerProcessorGlThreads() {
#if defined(__unix__) && !defined(__ANDROID__)
    constexpr unsigned kThreads = 4;
    if (std::getenv("LP_NUM_THREADS") || std::thread::hardware_concurrency() <= kThreads) return;
    setenv("LP_NUM_THREADS", std::to_string(kThreads).c_str(), 0);
#endif
}

void GiveBackFreePages() {
    LargeBlocks::DropKept();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Tavrel::Engine::HeapUse
