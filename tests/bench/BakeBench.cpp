/*
 * Times Bake when an earlier run with the same options has already done the work.
 */
#include <benchmark/benchmark.h>

#include "bake/Bake.h"
#include "support/TempFolder.h"

namespace {

/// Of the game's whole content. The aim is under a second.
void BakeWithNothingChanged(benchmark::State& state) {
    const TempFolder folder;
    const BakeOptions options{std::filesystem::current_path(), folder.Path(), DefaultBakeCache(), 4};
    // Untimed: it fills the new folder, so that the timed runs find their output in place.
    Bake(options);
    for (auto _ : state) {
        const BakeReport report = Bake(options);
        if (!report.faults.empty()) state.SkipWithError(report.faults.begin()->c_str());
        // Set anew each time, so the last run's figure is reported.
        state.counters["assets"] = report.assets;
        state.counters["jobsRun"] = report.jobsRun;
    }
}
BENCHMARK(BakeWithNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
