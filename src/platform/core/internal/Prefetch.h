// Asks for memory a loop will reach a few entries on: a large scene's objects and components lie
// all over memory, and a walk over them should not wait on each one in turn.
#pragma once

namespace plat {

inline void prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace plat
