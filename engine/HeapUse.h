#pragma once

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

// Returns the heap's free pages to the system (a fraction of a millisecond): call it when
// the screen has gone still after drawing. Does nothing where the C library cannot.
void GiveBackFreePages();

} // namespace HeapUse
} // namespace Tavrel::Engine
