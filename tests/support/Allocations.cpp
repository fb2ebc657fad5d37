/*
 * Replaces the global operator new so that its calls add to a counter of their own thread.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t AllocationCount() { return allocations; }

// The sanitizers bring their own.
#ifndef VAULT_SANITIZED
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for a failure here, so a size of zero asks for
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
