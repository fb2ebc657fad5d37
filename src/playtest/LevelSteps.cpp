// The steps that watch for what long play leaks: objects, GL objects, event listeners and memory.
#include <fmt/ranges.h>
#include <malloc.h>

#include <cstdlib>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/GpuContext.h"
#include "engine/render/GpuHandle.h"
#include "engine/scene/World.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

/// What may come and go without a leak, measured where no race is loaded: objects and GL objects as pages and lists
/// happen to stand, and the heap with what the allocator keeps for later and with tables that follow the most objects
/// there have been. Each is a fixed amount, not a share, so that one object, one listener or one GL object that every
/// race keeps fails within fifteen races, and so does a heap that climbs by a third of a mebibyte a race.
constexpr int objectSlack = 12;
constexpr int listenerSlack = 4;
constexpr int gpuSlack = 4;
constexpr double memorySlackBytes = 4 << 20;
/// A software driver that rasterises on threads of its own makes a scene for each part of a frame that they are still
/// behind on, in the same heap, and keeps it for good: on a busy machine that climbs by up to 25 MiB. The tests have it
/// draw in the calling thread instead, where its heap stays put. The GL objects that it draws with are counted apart,
/// so a leak of ours still shows there or in the objects.
constexpr double threadedDriverSlackBytes = 32 << 20;

bool DriverDrawsOnThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return GpuContext::IsSoftware() && !(threads && std::string_view(threads) == "0");
}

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

/// The banners of missions and the hints that a race's rewards bring come and go for a few seconds each, and which come
/// follows from how the races went; the level is taken once none has shown for a while.
constexpr float quietSeconds = 2, longestNoticesSeconds = 120;

bool NoticeShows() { return FindByPath("MissionAlarm") || FindByPath("AlarmBalloon"); }

void WaitForQuiet(Playtest& play) {
    float quiet = 0;
    for (const float giveUpAt = Time::Real() + longestNoticesSeconds; quiet < quietSeconds; play.Frame()) {
        if (Time::Real() > giveUpAt) throw StepFailure("banners and hints kept coming");
        quiet = NoticeShows() ? 0 : quiet + Time::UnscaledDelta();
    }
}

std::optional<Level> mark;

// A level counts the objects of the world it was marked in; a new world has none marked.
const OnWorldReset forgetTheMark([] { mark.reset(); });

void MarkLevel(Playtest& play, const Step&) {
    WaitForQuiet(play);
    mark = Now();
    Log::Info("level: {}", Describe(*mark));
}

bool Above(double now, double mark, double slack) { return now > mark + slack; }

void ExpectLevel(Playtest& play, const Step&) {
    if (!mark) throw StepFailure("no level was marked before");
    WaitForQuiet(play);
    const Level now = Now();
    bool climbed = Above(static_cast<double>(now.objects), static_cast<double>(mark->objects), objectSlack) ||
                   Above(static_cast<double>(now.listeners), static_cast<double>(mark->listeners), listenerSlack) ||
                   Above(static_cast<double>(now.heapBytes), static_cast<double>(mark->heapBytes),
                         memorySlackBytes + (DriverDrawsOnThreads() ? threadedDriverSlackBytes : 0));
    for (size_t kind = 0; kind < std::size(gpuKinds); ++kind)
        climbed |= Above(now.gpuObjects[kind], mark->gpuObjects[kind], gpuSlack);
    if (climbed) throw StepFailure(fmt::format("from {}\n  to {}", Describe(*mark), Describe(now)));
    Log::Info("level: {}", Describe(now));
}

const StepKind markLevel("mark-level", 0, 0, MarkLevel);
const StepKind expectLevel("expect-level", 0, 0, ExpectLevel);

}  // namespace
