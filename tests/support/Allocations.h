#pragma once

#include <cstdint>

/// How often this thread has called `operator new`. Subtract two readings. Always 0 under a sanitizer.
int64_t AllocationCount();
