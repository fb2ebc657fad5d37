/*
 * Measures two costs of the scene system: a frame in which ten thousand components tick, with the
 * allocations it makes, and the copying of a template of two hundred objects. Odometer is the
 * component both use, registered so that the template text can name it and set its peer.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/Reflection.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

class Odometer : public Component {
public:
    static void Describe(Type<Odometer>& type) {
        type.Field("seconds", &Odometer::seconds).Field("peer", &Odometer::peer);
    }

private:
    void Tick() override { seconds += Time::Delta(); }

    float seconds = 0;
    Ref<Odometer> peer;
};

REGISTER_COMPONENT(Odometer, Component);

void FrameOf10000TickingComponents(benchmark::State& state) {
    World::Reset();
    for (int i = 0; i < 10'000; ++i) SceneObject::Create("Car")->AddComponent<Odometer>();
    // Five frames run first, so that allocations made only when the components start are not
    // counted.
    WorldTest::Step(5);

    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) WorldTest::Step();
    const int64_t allocations = AllocationCount() - allocationsBefore;
    // kAvgIterations divides the total by the iterations, which makes this allocations per frame.
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    World::Reset();
}
BENCHMARK(FrameOf10000TickingComponents);

void CopyOf200ObjectTemplate(benchmark::State& state) {
    World::Reset();
    std::string yaml = "List:\n  width: 720\n  +Odometer: {}\n";
    // Rows 1 to 199 and the List itself make the 200 objects.
    for (int row = 1; row < 200; ++row)
        yaml += fmt::format("  Row{}: {{top: {}, height: 9, +Odometer: {{peer: /}}}}\n", row, row);
    const auto list = WorldTest::MakeTemplate(yaml);

    for (auto _ : state) {
        const auto copy = Instantiate(list);
        // Only Instantiate is timed; the copy is destroyed and the world stepped with the clock
        // stopped, so that copies do not pile up.
        state.PauseTiming();
        Destroy(copy);
        WorldTest::Step();
        state.ResumeTiming();
    }
    World::Reset();
}
BENCHMARK(CopyOf200ObjectTemplate);

}  // namespace
