/*
 * Maps a file of one 64-bit number into memory, so that processes which open the same path see
 * each other's writes without further system calls. Get and Set go through a lock-free atomic, so
 * a reader never sees half a time.
 */
#include "engine/platform/SharedClock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <system_error>

namespace {

using Milliseconds = std::chrono::milliseconds;

/// What the file holds: milliseconds since 1970, or 0 for none yet.
using Stored = int64_t;
static_assert(std::atomic_ref<Stored>::is_always_lock_free, "other processes take no part in a lock");

[[noreturn]] void Fail(const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), "Cannot share a clock in " + file.string());
}

}  // namespace

SharedClock::SharedClock(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) Fail(file);
    // Growing a file fills it with zeros, and a file of the right size is left as it is.
    void* mapped = MAP_FAILED;
    if (ftruncate(descriptor, sizeof(Stored)) == 0)
        mapped = mmap(nullptr, sizeof(Stored), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    // Closing may overwrite errno, so the reason for a failure is put aside for Fail. The mapping
    // outlives its descriptor.
    const int error = errno;
    close(descriptor);
    errno = error;
    if (mapped == MAP_FAILED) Fail(file);
    mapping = mapped;
}

SharedClock::~SharedClock() { munmap(mapping, sizeof(Stored)); }

std::optional<SharedClock::TimePoint> SharedClock::Get() const {
    const Stored stored = std::atomic_ref(*static_cast<Stored*>(mapping)).load();
    // Zero stands for no time, so setting exactly the epoch reads back as nothing.
    if (stored == 0) return std::nullopt;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Milliseconds(stored)));
}

void SharedClock::Set(TimePoint time) {
    // The cast drops fractions: 1234.9 ms is stored as 1234.
    const Stored stored = std::chrono::duration_cast<Milliseconds>(time.time_since_epoch()).count();
    std::atomic_ref(*static_cast<Stored*>(mapping)).store(stored);
}
