#pragma once

#include <cstddef>

namespace Tavrel::Engine {

// How the process's heap gives memory back. Pictures are made on a worker thread and freed
// on the drawing one; with an arena per thread, what the worker's arena held stays resident
// long after the pictures went, and a freed block in the middle of a heap is only returned
// when asked for.
namespace HeapUse {

// Every thread allocates from one heap, so blocks freed by one thread serve the next
// allocation of any. Call it before the threads start (the windowed game; not the headless
// runs, whose worlds run on many threads at once).
void ShareOneHeap();

// Large blocks (from 128 KB) are mapped apart from the heap and unmapped when freed, instead
// of being cut from it: a scratch buffer freed in the middle of the heap left a hole that
// the next one, of another size, only partly reused, and the heap kept growing by holes it
// could not give back. SDL's large blocks (picture pixels, and the scratch surface the
// software renderer makes for every scaled draw) go through LargeBlocks below, which keeps a
// few freed ones for the next draw, so a moving screen does not map and unmap memory every
// frame. Call it before SDL allocates anything; false when SDL's blocks could not be taken
// over (it came too late).
bool MapLargeBlocksApart();

// Mesa's OpenGL on the processor (llvmpipe, where there is no GPU) draws with a thread per
// core, each with its own stack and tile memory, about half a megabyte apiece; four draw the
// game's frames as fast, at 540 x 960 as at 1080 x 1920. A setting of the player's own is
// kept. Call it before the window is made and before any other thread starts.
void FewerProcessorGlThreads();

// Returns the heap's free pages to the system (a fraction of a millisecond): call it when
// the screen has gone still after drawing. Does nothing where the C library cannot.
void GiveBackFreePages();

// The large blocks themselves, for the tests: as SDL's malloc, calloc, realloc and free.
namespace LargeBlocks {
constexpr std::size_t kFromSize = 128 * 1024;        // blocks this large are mapped apart
constexpr std::size_t kKeptBytes = 2 * 1024 * 1024;  // freed blocks kept for reuse, at most
void* Allocate(std::size_t size);
void* AllocateZeroed(std::size_t count, std::size_t size);
void* Resize(void* block, std::size_t size);
void Free(void* block);
// Bytes of freed blocks kept for reuse.
std::size_t KeptBytes();
// Unmaps the kept blocks.
void DropKept();
} // namespace LargeBlocks

} // namespace HeapUse
} // namespace Tavrel::Engine
