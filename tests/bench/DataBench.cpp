/*
 * Times the load of the shipped data, once in a single call and once in steps, group by group. The
 * stepped benchmark also reports its longest single step.
 */
#include <benchmark/benchmark.h>

#include "data/Dict.h"
#include "data/ShippedData.h"
#include "engine/core/Time.h"

using namespace Tolvenmark;

namespace {

/// The target is 50 ms.
void LoadTablesAndTexts(benchmark::State& state) {
    for (auto _ : state) LoadShippedData(NatCode::Korean);
}
BENCHMARK(LoadTablesAndTexts)->Unit(benchmark::kMillisecond);

/// The longest that the stepped load holds a frame. The budget is 14 ms.
void LoadTablesStepped(benchmark::State& state) {
    const TableSource source = ShippedTables();
    double longestStepsSeconds = 0;
    for (auto _ : state) {
        // A new registry each time, so that every iteration loads from the start.
        const DictMgr registry(source);
        double longest = 0;
        for (const auto& group : registry.Groups()) {
            // Each LoadData call does one step and returns true once its group is complete.
            for (bool complete = false; !complete;) {
                const Stopwatch step;
                complete = group->LoadData(source);
                longest = std::max(longest, step.Seconds());
            }
        }
        longestStepsSeconds += longest;
    }
    // The mean of each iteration's longest step: 6 ms and 8 ms give 7.
    state.counters["longest_step_ms"] = {longestStepsSeconds * 1000, benchmark::Counter::kAvgIterations};
}
BENCHMARK(LoadTablesStepped)->Unit(benchmark::kMillisecond);

}  // namespace
