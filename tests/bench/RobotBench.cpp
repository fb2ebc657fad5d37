#include <benchmark/benchmark.h>

#include <deque>
#include <fstream>
#include <map>
#include <regex>

#include "account/AccountData.h"
#include "data/ShippedData.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "loadtest/RobotMgr.h"
#include "loadtest/VNetRobot.h"
#include "standin/Servers.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// What the robots' own log says: each request's time from the step that sent it to the step that applied its
/// answer, and the exchanges that brought none.
class Replies {
public:
    // The callback takes the same mutex as the getters, so a line logged on another thread cannot
    // change the lists while they are read.
    Replies()
        : tap([this](LogLevel, std::string_view line) {
              const std::lock_guard lock(mutex);
              std::match_results<std::string_view::const_iterator> found;
              if (std::regex_search(line.begin(), line.end(), found, pattern)) {
                  // The lines carry a robot's number but no request number, so answers are matched
                  // first in, first out within each robot: "Robot[12] - [RECV]" closes the oldest
                  // open SEND of robot 12. A RECV with no open SEND is ignored.
                  std::deque<Clock::time_point>& out = waiting[std::stoi(found[1])];
                  if (found[2] == "SEND") {
                      out.push_back(Clock::now());
                      ++sent;
                  } else if (!out.empty()) {
                      times.push_back(Clock::now() - out.front());
                      out.pop_front();
                  }
              } else if (line.find("VNetRobot SendEvt Error") != line.npos) {
                  ++failed;
              }
          }) {}

    // Picks by rank without interpolating: of 200 times, 99 gives index 198. The percent must stay
    // below 100, as 100 would point past the last element. nth_element reorders the list, which
    // matters to no other method, since they use only its size.
    double Percentile(size_t percent) {
        const std::lock_guard lock(mutex);
        if (times.empty()) return 0;
        const auto at = times.begin() + static_cast<std::ptrdiff_t>(times.size() * percent / 100);
        std::ranges::nth_element(times, at);
        return std::chrono::duration<double, std::milli>(*at).count();
    }

    size_t Answered() {
        const std::lock_guard lock(mutex);
        return times.size();
    }

    // The counts are unsigned, so this relies on each failure line belonging to a SEND that was
    // counted before it.
    size_t Unanswered() {
        const std::lock_guard lock(mutex);
        return sent - times.size() - failed;
    }

    size_t Failed() {
        const std::lock_guard lock(mutex);
        return failed;
    }

private:
    const std::regex pattern{R"(Robot\[(\d+)\] - \[(SEND|RECV)\])"};
    std::mutex mutex;
    std::map<int, std::deque<Clock::time_point>> waiting;
    std::vector<Clock::duration> times;
    size_t sent = 0, failed = 0;
    // Declared last so that the mutex, the pattern and the lists exist before the first line can
    // arrive, and the tap is gone before they are destroyed.
    Log::Tap tap;
};

/// Two hundred robots in full mode against the game stand-in, for a minute of the engine's time kept to the wall's.
void RobotsPlayAgainstTheStandIn(benchmark::State& state) {
    const int robots = static_cast<int>(state.range());
    constexpr auto played = 60s;
    Log::PrintFrom(LogLevel::Warning);
    LoadShippedData();
    const TempFolder profile, work;
    const StandIn::Servers servers(profile.Path(), Content::Folder());
    const std::filesystem::path start = std::filesystem::current_path();
    // The settings are written under a relative name, so the working folder has to change first;
    // the old one is kept to return to after the run.
    std::filesystem::current_path(work.Path());
    std::ofstream("setting.txt") << fmt::format(
        "Server<127.0.0.1>Port<{}>Mode<full>StartID<1>NumRobot<{}>"
        "InjectionGap<0.1>",
        servers.ListeningOn().game, robots);
    Replies replies;
    for (auto _ : state) {
        World::Reset();
        AccountData::Init();
        const Ref<RobotMgr> manager = SceneObject::Create("Robot")->AddComponent<RobotMgr>();
        const auto began = Clock::now();
        auto last = began;
        while (Clock::now() - began < played) {
            const auto now = Clock::now();
            // Each step is as long as the wall time since the one before, sleep included, so a
            // slow step is made up for by a longer next one.
            World::Step(std::chrono::duration<float>(now - last).count());
            last = now;
            std::this_thread::sleep_for(1ms);
        }
        // What is out gets its answer or its failure before the robots stop, and nothing new goes out meanwhile.
        for (Tolvenmark::VNetRobot* robot : manager->Robots()) robot->timeToWait = std::numeric_limits<float>::max();
        // Here the engine's time runs ahead of the wall's: each pass adds about 8.3 ms of it and
        // sleeps about 1 ms. The 35 seconds are wall time and end the wait even if answers are
        // still missing.
        for (const auto drained = Clock::now(); replies.Unanswered() > 0 && Clock::now() - drained < 35s;) {
            World::Step(1 / 120.f);
            std::this_thread::sleep_for(1ms);
        }
        World::Reset();
    }
    std::filesystem::current_path(start);
    // Divides by one played period, which fits the single iteration registered below. Answers that
    // came in during the draining count too.
    state.counters["requests_per_s"] =
        static_cast<double>(replies.Answered()) / std::chrono::duration<double>(played).count();
    state.counters["p50_ms"] = replies.Percentile(50);
    state.counters["p99_ms"] = replies.Percentile(99);
    state.counters["failures"] = static_cast<double>(replies.Failed());
    state.counters["unanswered"] = static_cast<double>(replies.Unanswered());
    // The report reads the message after this function has returned.
    static std::string lost;
    lost = fmt::format("{} exchanges failed and {} requests went unanswered", replies.Failed(), replies.Unanswered());
    if (replies.Failed() > 0 || replies.Unanswered() > 0) state.SkipWithError(lost.c_str());
}

// One iteration already lasts the whole playing time. Real time is what counts, because the loop
// spends much of it asleep.
BENCHMARK(RobotsPlayAgainstTheStandIn)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
