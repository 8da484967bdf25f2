// Huge pages for the C heap. A match touches thousands of small things every step (scene
// objects, components, bodies, grid cells, lists), spread over the heap. With the usual 4 KB
// pages nearly each of them needs an address translation of its own, and at large arenas those
// cost more than the work; 2 MB pages cover the same memory with a few hundred translations.
//
// Where the system hands out huge pages on request (Linux's "madvise" mode, the common
// default), this grows the C library's heap at once by a large reserve, asks for huge pages on
// it and keeps the library from trimming it back. Only the pages a program touches take memory.
// Elsewhere, and in sanitizer builds (whose allocator is their own), it does nothing.
//
// Whether a process wants this is the program's choice, not the engine's: the game's main()
// and the benchmark's make the call first thing, before anything fills the heap.
#pragma once

#include <cstddef>

namespace plat {

/// Reserves `bytes` of heap backed by huge pages, once per process; later calls do nothing.
/// Returns whether the reserve was made.
bool reserveHugePageHeap(std::size_t bytes = std::size_t{1} << 30);

}  // namespace plat
