/*
 * Runs the bake from the command line: the arguments become a worker count, the bake runs on the
 * current folder, and its report becomes printed lines and an exit code. Bad usage, a failed bake
 * and success end with different codes.
 */
#include "bake/Bake.h"

#include <charconv>
#include <thread>

#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace {

constexpr int exitUsage = 2;

/// 0 when the arguments make no sense.
int WorkerCount(const std::vector<std::string_view>& arguments) {
    // hardware_concurrency may return 0 when it cannot tell, and 0 means bad usage to main.
    if (arguments.empty()) return std::max(1u, std::thread::hardware_concurrency());
    int count = 0;
    if (arguments.size() == 2 && arguments[0] == "--jobs")
        std::from_chars(arguments[1].begin(), arguments[1].end(), count);
    // Text that is no number leaves count at 0, and "--jobs -3" is raised to 0, so both end in the
    // usage message.
    return std::max(count, 0);
}

int Run(int workers) {
    const Stopwatch clock;
    const BakeReport report = Bake({.root = fs::current_path(),
                                    .output = Content::Folder(),
                                    .cache = DefaultBakeCache(),
                                    .workers = workers,
                                    .showProgress = [](const std::string& line) { fmt::print("{}\n", line); }});
    // Progress goes to stdout and faults to stderr; flushing first keeps their order when both
    // reach one terminal or log.
    std::fflush(stdout);
    for (const std::string& fault : report.faults) fmt::print(stderr, "{}\n", fault);
    if (!report.faults.empty()) return EXIT_FAILURE;
    fmt::print("{} assets: ran {} of {} jobs and wrote {} packs in {:.2f} s\n", report.assets, report.jobsRun,
               report.jobs, report.packsWritten, clock.Seconds());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const int workers = WorkerCount({argv + 1, argv + argc});
    if (workers == 0 || !fs::is_directory("src/bake")) {
        fmt::print(stderr, "Usage, from the project's root: vault-bake [--jobs N]\n");
        return exitUsage;
    }
    Log::PrintFrom(LogLevel::Error);
    try {
        return Run(workers);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
