#include <benchmark/benchmark.h>

#include "engine/platform/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

/// Runs the real program, with its stand-ins, until its script dumps a scene that has that root object.
bool Launch(const TempFolder& profile, const std::string& script, std::string_view root, bool draw) {
    std::vector<std::string> arguments{"--headless",
                                       "--profile",
                                       profile.Path(),
                                       "--shots",
                                       profile.Path(),
                                       "--script",
                                       "tests/bench/launch/" + script};
    if (!draw) arguments.emplace_back("--no-draw");
    ChildProcess game(OwnProgram().replace_filename("cinder-vault"), arguments);
    if (!game.WaitForLine(root, 120s)) return false;
    game.WaitForLine("no line reads so: this waits for the game's own end, at which it saves", 10s);
    return true;
}

/// From the start of the process to its first drawn frame, and out again. The aim is under half a second.
void LaunchToFirstFrame(benchmark::State& state) {
    const TempFolder profile;
    for (auto _ : state)
        if (!Launch(profile, "first_frame.play", "Introduce", /*draw*/ true)) state.SkipWithError("no first frame");
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// All the work of a second launch, without its waiting. A skipped movie leaves 1.8 seconds to hide it in.
void LaunchAgainToStartScreen(benchmark::State& state) {
    const TempFolder profile;
    if (!Launch(profile, "install.play", "Launcher", /*draw*/ false)) state.SkipWithError("the first launch failed");
    for (auto _ : state)
        if (!Launch(profile, "again.play", "Launcher", /*draw*/ false)) state.SkipWithError("no start screen");
}
BENCHMARK(LaunchAgainToStartScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
