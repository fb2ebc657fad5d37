/*
 * Times drawing the sample road and reading it back as a picture, once without and once with the
 * Bloom component enabled, and reports the draw calls and triangles beside the time.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffects.h"
#include "support/RenderTest.h"
#include "support/SampleRoad.h"

namespace {

/// Reading the picture back is what makes the clock wait for the last pixel.
void RoadFrame(benchmark::State& state) {
    const OffscreenGraphics graphics;
    World::Reset();
    Screen::SetDisplay(540, 960);
    BuildSampleRoad()->Owner()->AddComponent<Bloom>()->SetEnabled(state.range(0) != 0);
    // One shot goes before the loop, so work done only for the first picture stays out of the
    // timing.
    Shot();
    for (auto _ : state) benchmark::DoNotOptimize(Shot());
    state.counters["calls"] = Graphics::Statistics().drawCalls;
    state.counters["triangles"] = Graphics::Statistics().triangles;
    World::Reset();
}

}  // namespace

BENCHMARK(RoadFrame)->ArgName("bloom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
