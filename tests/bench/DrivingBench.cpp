#include <benchmark/benchmark.h>

#include "data/ShippedData.h"
#include "support/Allocations.h"
#include "track/TestRace.h"

namespace {

/// Whole frames of a race in which every car is in view, so that every stage runs for each.
void Driving24Cars(benchmark::State& state) {
    LoadShippedTables();
    TestRace scene(TestTrack::Build(TestTrack::Course()));
    // A race long enough for every frame that the benchmark runs, so that each lap is one of its own.
    scene.race->curRaceInfo->maxLaps = 99;
    for (int i = 0; i < 24; ++i) {
        CarPhysic& physic = *scene.Add(CarDriving::Identity::AI, 12.f * static_cast<float>(i)).physic;
        physic.SetAbilityAI(static_cast<float>(i) / 24, 0, 0);
    }
    scene.Go();
    scene.Run(10);

    int64_t frames = 0, framesThatAllocate = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCount();
        scene.Step();
        ++frames;
        framesThatAllocate += AllocationCount() != before;
    }
    state.counters["framesThatAllocate%"] =
        100.0 * static_cast<double>(framesThatAllocate) / static_cast<double>(frames);
    World::Reset();
}
BENCHMARK(Driving24Cars)->Unit(benchmark::kMillisecond);

void TrackGridOf3Km(benchmark::State& state) {
    const Ref<Track> track = TestTrack::Export(TestTrack::Circle(3000, 800));
    for (auto _ : state) track->BuildGrid();
    World::Reset();
}
BENCHMARK(TrackGridOf3Km)->Unit(benchmark::kMillisecond);

}  // namespace
