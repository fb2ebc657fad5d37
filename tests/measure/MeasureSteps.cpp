// The steps that only vault-measure knows: it is the game with a stopwatch and a count of allocations.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <numeric>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "playtest/Playtest.h"
#include "race/Race.h"
#include "support/Allocations.h"

namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessAgeSeconds() {
    constexpr int startTimeField = 22;
    std::ifstream status("/proc/self/stat");
    std::string field;
    for (int i = 0; i < startTimeField; ++i) status >> field;
    return Seconds(CLOCK_BOOTTIME) - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The cost of the game's frames. What the script does between them is not counted.
struct Frames {
    std::vector<double> seconds, allocations, drawCalls;
    double gameSeconds = 0;
    /// As long as the frames would last on a display of the game's frame rate: each a tick, or its work if longer.
    double playerSeconds = 0;
    double processorSeconds = 0;
} frames;

double firstFrameSeconds = 0;

/// Since "measure": when a race first stood on its road, its camera on the player's car, in the game's time and as
/// the player waited it.
struct {
    bool wasReady = false;
    double seconds = 0;
    double playerSeconds = 0;
} raceStart;

bool RaceIsReady() { return Race::single && Race::single->ready; }

struct {
    double wall, processor, thread;
    int64_t allocations;
} atFrameStart;

void BeginFrame() {
    atFrameStart = {Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_PROCESS_CPUTIME_ID), Seconds(CLOCK_THREAD_CPUTIME_ID),
                    AllocationCount()};
}

/// With VAULT_FRAME_DUMP naming a file, a line a frame, to find the slowest and what they draw: the frame's number
/// since "measure", the level's time, the frame's milliseconds of wall time, of the process's processor time and of
/// the game's thread, its draw calls, triangles and visible renderers.
FILE* const frameDump = [] {
    const char* path = std::getenv("VAULT_FRAME_DUMP");
    return path ? std::fopen(path, "w") : nullptr;
}();

void DumpFrame() {
    const DrawStatistics& drawn = Graphics::Statistics();
    fmt::print(frameDump, "{} {:.4f} {:.3f} {:.3f} {:.3f} {} {} {}\n", frames.seconds.size(), Time::Level(),
               1000 * frames.seconds.back(), 1000 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - atFrameStart.processor),
               1000 * (Seconds(CLOCK_THREAD_CPUTIME_ID) - atFrameStart.thread), drawn.drawCalls, drawn.triangles,
               drawn.visibleRenderers);
    std::fflush(frameDump);
}

void EndFrame() {
    frames.allocations.push_back(static_cast<double>(AllocationCount() - atFrameStart.allocations));
    frames.seconds.push_back(Seconds(CLOCK_MONOTONIC) - atFrameStart.wall);
    frames.drawCalls.push_back(Graphics::Statistics().drawCalls);
    frames.processorSeconds += Seconds(CLOCK_PROCESS_CPUTIME_ID) - atFrameStart.processor;
    if (frameDump) DumpFrame();
    frames.gameSeconds += Time::UnscaledDelta();
    frames.playerSeconds += std::max(frames.seconds.back(), static_cast<double>(Time::UnscaledDelta()));
    if (firstFrameSeconds == 0) firstFrameSeconds = ProcessAgeSeconds();
    const bool isReady = RaceIsReady();
    if (isReady && !std::exchange(raceStart.wasReady, isReady) && raceStart.seconds == 0) {
        raceStart.seconds = frames.gameSeconds;
        raceStart.playerSeconds = frames.playerSeconds;
    }
    raceStart.wasReady = isReady;
}

const Subscription begins = Playtest::BeforeFrame().Add(BeginFrame);
const Subscription ends = Playtest::AfterFrame().Add(EndFrame);

const auto& RaceStarted() {
    if (raceStart.seconds == 0) throw StepFailure("no race has started since the measure began");
    return raceStart;
}

double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<size_t>(share * static_cast<double>(values.size())));
}

const std::map<std::string, double (*)()> quantities{
    {"median-ms", [] { return 1000 * Quantile(frames.seconds, 0.5); }},
    {"p99-ms", [] { return 1000 * Quantile(frames.seconds, 0.99); }},
    {"allocations", [] { return Quantile(frames.allocations, 0.5); }},
    {"draw-calls", [] { return Quantile(frames.drawCalls, 0.5); }},
    {"draw-calls-p99", [] { return Quantile(frames.drawCalls, 0.99); }},
    {"allocating-frames",
     [] { return static_cast<double>(std::ranges::count_if(frames.allocations, [](double n) { return n > 0; })); }},
    {"times-real", [] { return frames.gameSeconds / std::reduce(frames.seconds.begin(), frames.seconds.end()); }},
    {"processor-s", [] { return frames.processorSeconds; }},
    {"game-s", [] { return frames.gameSeconds; }},
    {"player-s", [] { return frames.playerSeconds; }},
    {"first-frame-s", [] { return firstFrameSeconds; }},
    {"race-start-s", [] { return RaceStarted().seconds; }},
    {"race-start-player-s", [] { return RaceStarted().playerSeconds; }},
    {"peak-mib", PeakMebibytes},
};

void PrintFigure(Playtest&, const Step& step) {
    const auto quantity = quantities.find(step.Word(1));
    if (quantity == quantities.end()) throw StepFailure("nothing of that name is measured");
    fmt::print("figure {} {}\n", step.Word(0), quantity->second());
}

const StepKind measure("measure", 0, 0, [](Playtest&, const Step&) {
    frames = {};
    raceStart = {.wasReady = RaceIsReady()};
});
const StepKind figure("figure NAME QUANTITY", 2, 2, PrintFigure);

}  // namespace
