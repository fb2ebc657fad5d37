// The steps that watch for what long play leaks: objects, GL objects, event listeners and memory.
#include <fmt/ranges.h>
#include <malloc.h>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/GpuContext.h"
#include "engine/render/GpuHandle.h"
#include "playtest/Playtest.h"

namespace {

/// What may come and go without a leak: objects, and the listeners of their own events, with what a race happens to
/// show; GL objects as pieces of a track are first drawn and shaders first used; the heap with what the allocator
/// keeps for later. A leak climbs with every race and passes these within fifteen.
constexpr double objectSlackShare = 0.03;
constexpr int listenerSlack = 4;
constexpr double gpuSlackShare = 0.1;
constexpr int gpuSlack = 24;
constexpr double memorySlackShare = 0.1;
constexpr double memorySlackBytes = 4 << 20;
/// A software driver draws on threads of its own, in the same heap. When they fall behind, as they do on a busy
/// machine, it keeps up to about 25 MiB more of its own work until it draws again; the GL objects that it draws with
/// are counted apart, so a leak of ours still shows there or in the objects.
constexpr double softwareDriverSlackBytes = 32 << 20;

constexpr GpuKind gpuKinds[] = {GpuKind::Buffer,       GpuKind::VertexArray, GpuKind::Texture,
                                GpuKind::Renderbuffer, GpuKind::Framebuffer, GpuKind::Program};

struct Level {
    size_t objects, listeners, heapBytes;
    std::array<int, std::size(gpuKinds)> gpuObjects;
};

Level Now() {
    const struct mallinfo2 heap = mallinfo2();  // large blocks are mapped apart from the rest
    Level level{Object::LiveCount(), EventBase::KeptListenerCount(), heap.uordblks + heap.hblkhd, {}};
    for (size_t kind = 0; kind < std::size(gpuKinds); ++kind)
        level.gpuObjects[kind] = GpuHandle::LiveCount(gpuKinds[kind]);
    return level;
}

std::string Describe(const Level& level) {
    return fmt::format(
        "{} objects, {} listeners, {:.1f} MiB of heap, GL buffers, arrays, textures, render buffers, "
        "frame buffers and programs {}",
        level.objects, level.listeners, static_cast<double>(level.heapBytes) / (1 << 20),
        fmt::join(level.gpuObjects, " "));
}

std::optional<Level> mark;

void MarkLevel(Playtest&, const Step&) {
    mark = Now();
    Log::Info("level: {}", Describe(*mark));
}

bool Above(double now, double mark, double share, double slack = 0) { return now > mark * (1 + share) + slack; }

void ExpectLevel(Playtest&, const Step&) {
    if (!mark) throw StepFailure("no level was marked before");
    const Level now = Now();
    bool climbed = Above(static_cast<double>(now.objects), static_cast<double>(mark->objects), objectSlackShare) ||
                   Above(static_cast<double>(now.listeners), static_cast<double>(mark->listeners), objectSlackShare,
                         listenerSlack) ||
                   Above(static_cast<double>(now.heapBytes), static_cast<double>(mark->heapBytes), memorySlackShare,
                         memorySlackBytes + (GpuContext::IsSoftware() ? softwareDriverSlackBytes : 0));
    for (size_t kind = 0; kind < std::size(gpuKinds); ++kind)
        climbed |= Above(now.gpuObjects[kind], mark->gpuObjects[kind], gpuSlackShare, gpuSlack);
    if (climbed) throw StepFailure(fmt::format("from {}\n  to {}", Describe(*mark), Describe(now)));
    Log::Info("level: {}", Describe(now));
}

const StepKind markLevel("mark-level", 0, 0, MarkLevel);
const StepKind expectLevel("expect-level", 0, 0, ExpectLevel);

}  // namespace
