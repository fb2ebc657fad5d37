/*
 * Measures what canvas frames cost with hundreds of widgets or rows, and what painting a page
 * costs. Most benchmarks build a scene, then hand TimeFrames the change to make before each frame;
 * it steps the world, counts allocations and draw calls, and resets the world. CanvasPaintingAPage
 * times the painting itself, so it runs its own loop and cleans up after itself.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/ScrollArea.h"
#include "engine/render/Graphics.h"
#include "lists/UIList.h"
#include "startup/AssetMgr.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"

namespace {

/// Times whole frames but for GL's own work, with `change` called before each.
void TimeFrames(benchmark::State& state, const std::function<void()>& change) {
    Graphics::SetPainting(false);
    Graphics::SetRehearsal(true);
    // Lets the new scene settle, so that the work of its first frames is neither timed nor
    // counted.
    WorldTest::Step(5);
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        change();
        WorldTest::Step();
    }
    const int64_t allocations = AllocationCount() - allocationsBefore;
    // The total is divided by the number of iterations, giving allocations per frame. The draw
    // calls are read once, after the last frame.
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = Graphics::Statistics().drawCalls;
    // These switches are shared by all benchmarks in the process, so they must be put back for
    // those that paint.
    Graphics::SetRehearsal(false);
    Graphics::SetPainting(true);
    World::Reset();
}

Ref<SceneObject> Spawn500Widgets() {
    const auto canvas = WorldTest::Spawn("Canvas: { use: kit/Screen, +GridLayout: { cellSize: [36, 50] } }");
    const auto widget = WorldTest::MakeTemplate("Slot: { use: kit/Slot, icon: star, text: '7' }");
    for (int i = 0; i < 500; ++i) Instantiate(widget, canvas);
    return canvas;
}

void CanvasOf500WidgetsAtRest(benchmark::State& state) {
    const OffscreenGraphics graphics;
    Spawn500Widgets();
    TimeFrames(state, [] {});
}
BENCHMARK(CanvasOf500WidgetsAtRest)->Unit(benchmark::kMillisecond);

void CanvasOf500WidgetsOneTurning(benchmark::State& state) {
    const OffscreenGraphics graphics;
    const auto turning = Spawn500Widgets()->Child(250);
    // Turns one widget of the 500 by 3 a frame; the difference from the benchmark at rest is the
    // cost of one change.
    TimeFrames(state, [turning] { turning->Rotate({0, 0, 3}); });
}
BENCHMARK(CanvasOf500WidgetsOneTurning)->Unit(benchmark::kMillisecond);

void CanvasScrolling1000Rows(benchmark::State& state) {
    const OffscreenGraphics graphics;
    const auto area = WorldTest::Spawn("Canvas: { use: kit/Screen, List: { use: kit/ScrollList } }")
                          ->GetComponentInChildren<ScrollArea>();
    const auto row =
        WorldTest::MakeTemplate("Row: { use: kit/Row, icon: speed, text: Speedway, detail: 'Best 1:42.318' }");
    for (int i = 0; i < 1000; ++i) Instantiate(row, area->Content()->Owner());
    float scrolled = 0;
    // Moves on by 30 a frame and starts again after about 3,333 frames, so the position stays
    // bounded however many iterations run. The lambda keeps its place in scrolled, which outlives
    // the call.
    TimeFrames(state,
               [&] { area->Content()->SetAnchoredPosition({0, scrolled = Math::Repeat(scrolled + 30, 100'000)}); });
}
BENCHMARK(CanvasScrolling1000Rows)->Unit(benchmark::kMillisecond);

/// The same with the game's own list, which also works out which rows are in view.
void ListScrolling1000Rows(benchmark::State& state) {
    const OffscreenGraphics graphics;
    AssetMgr::LoadLocal();
    const auto list = WorldTest::Spawn(R"(
Canvas:
  use: kit/Screen
  List:
    use: kit/List
    Content:
      +UIList: { buildImmediately: true }
      Row: { use: kit/Row, icon: speed, text: Speedway, detail: "Best 1:42.318", +UIEltIconButton: {} }
)")
                          ->GetComponentInChildren<UIList>();
    // Only the number of items matters here; all of them are 0.
    list->Set(std::vector<int>(1000));
    // Gives the list half a second of game time to build its rows before timing begins.
    WorldTest::StepSeconds(0.5f);
    float scrolled = 0;
    TimeFrames(state, [&] { list->Scroll(scrolled = Math::Repeat(scrolled + 30, 100'000), /*immediately*/ true); });
}
BENCHMARK(ListScrolling1000Rows)->Unit(benchmark::kMillisecond);

void CanvasPaintingAPage(benchmark::State& state) {
    const OffscreenGraphics graphics;
    WorldTest::Spawn("Page: { use: gallery/KitGallery }");
    for (auto _ : state) benchmark::DoNotOptimize(Shot());
    state.counters["drawCalls"] = Graphics::Statistics().drawCalls;
    state.counters["triangles"] = Graphics::Statistics().triangles;
    World::Reset();
}
// Real time also counts waiting, which the thread's own processor time would leave out.
BENCHMARK(CanvasPaintingAPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
