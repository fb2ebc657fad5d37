#include "engine/core/Heap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
constexpr int separateBlockBytes = 1 << 20;
constexpr int heapCount = 2;  // the main thread's, and one that the loading and downloading threads share

// Left to itself, glibc raises the size from which a block is mapped apart to that of any such block freed, up to
// 32 MiB: after one download, every decoded picture and sound would be carved out of the heap and keep its pages
// when freed. And each thread that allocates would get a heap of its own, up to eight a core.
const bool configured = [] {
    mallopt(M_MMAP_THRESHOLD, separateBlockBytes);
    mallopt(M_ARENA_MAX, heapCount);
    return true;
}();
#endif

}  // namespace

void Heap::ReturnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
