#include <benchmark/benchmark.h>

#include "data/LocalSetting.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "playtest/PracticeRace.h"
#include "race/Race.h"
#include "startup/AssetMgr.h"
#include "support/Allocations.h"

namespace {

using namespace Tolvenmark;

constexpr float FrameSeconds = 1 / 60.f;

/// A normal race with its traffic, pickups, effects and display, from the start signal to the finish. Nothing is
/// painted. Cameras that `see` still cull and sort what they would paint; otherwise only the game itself runs.
void WholeRace(benchmark::State& state, bool see) {
    AssetMgr::LoadLocal();
    Scenes::LoadNow("PageGallery");
    LocalSetting::SetInt(LSType::ControlType, 1, ToInt(ERaceType::Normal));

    double frames = 0, framesThatAllocate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartPracticeRace(ERaceType::Normal, 2, ETrackDifficulty::Day);
        while (!Race::IsNullRaceStartInfo() || !Race::single->isGo) World::Step(FrameSeconds);
        for (const Ref<Camera> camera : Camera::All())
            if (!see) camera->cullingMask = 0;
        state.ResumeTiming();

        while (!Race::single->receivedTraceCarFinish) {
            const int64_t before = AllocationCount();
            World::Step(FrameSeconds);
            ++frames;
            // The frame that crosses the line keeps the result and reports it to the server, which takes memory.
            if (!Race::single->receivedTraceCarFinish) framesThatAllocate += AllocationCount() != before;
        }
    }
    state.counters["timesRealTime"] = benchmark::Counter(frames * FrameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesThatAllocate%"] = 100 * framesThatAllocate / frames;
    World::Reset();
}
BENCHMARK_CAPTURE(WholeRace, NoDrawing, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeRace, Culled, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
