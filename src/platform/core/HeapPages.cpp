#include "platform/core/HeapPages.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLAT_HEAP_PAGES_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PLAT_HEAP_PAGES_OFF 1
#endif
#endif

#if defined(__linux__) && defined(__GLIBC__) && !defined(PLAT_HEAP_PAGES_OFF)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define PLAT_HEAP_PAGES 1
#endif

namespace plat {

#if defined(PLAT_HEAP_PAGES) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr int kGlibcTopPad = 128 * 1024;  // the library's own default
constexpr std::size_t kProbe = 64 * 1024;  // below the size the library serves from mmap
constexpr std::size_t kMaxProbes = 256;

bool makeReserve(std::size_t bytes) {
    if (bytes == 0 || bytes > std::size_t{1} << 30) return false;  // the library takes an int
    // The next growth of the heap takes the whole reserve at once.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0) return false;
    auto* const before = static_cast<char*>(sbrk(0));
    // Use up what the heap has left until it grows. Early in a process that is little; a heap
    // that cannot grow through brk (no room, a strict memory limit) ends the loop after a
    // bounded number of probes.
    std::vector<void*> held;
    while (static_cast<char*>(sbrk(0)) == before && held.size() < kMaxProbes) {
        void* p = std::malloc(kProbe);
        if (p == nullptr) break;
        held.push_back(p);
    }
    auto* const after = static_cast<char*>(sbrk(0));
    // Freeing never gives the reserve back: a trimmed and regrown heap would lose the request
    // for huge pages.
    if (after > before) mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    for (void* p : held) std::free(p);
    mallopt(M_TOP_PAD, kGlibcTopPad);
    if (after <= before) return false;
    // Whole huge pages of the new part only: the rest keeps its small pages.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(after) & ~(kHugePage - 1);
    if (to <= from) return false;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
}

}  // namespace

bool reserveHugePageHeap(std::size_t bytes) {
    static const bool made = makeReserve(bytes);
    return made;
}

#else

bool reserveHugePageHeap(std::size_t) { return false; }

#endif

}  // namespace plat
