#include <benchmark/benchmark.h>

#include <latch>
#include <thread>

#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "standin/Guest.h"
#include "standin/Servers.h"
#include "support/TempFolder.h"

namespace {

/// Each account has a thread, and all set off together: login, nickname, a race and the ranking.
void StandInServesAccountsAtOnce(benchmark::State& state) {
    constexpr int requestsPerAccount = 5;
    const int accounts = static_cast<int>(state.range());
    Log::PrintFrom(LogLevel::Warning);
    const TempFolder profile;
    const StandIn::Servers servers(profile.Path(), Content::Folder());
    std::atomic<int> joined = 0, refused = 0;

    const auto play = [&](std::latch& start) {
        start.arrive_and_wait();
        const int number = ++joined;
        Guest guest(Guest::OverTcp(servers.ListeningOn().game), std::to_string(number));
        refused += guest.Try(eNickCreate_REQ, fmt::format("Racer{}", number), std::string("US")) != eFRET_OK;
        refused += !guest.Race(60.f + number).IsOK();
        refused += guest.Try(eRaceRank_REQ, Guest::firstTrack, Guest::byDay, false, int32_t{-1}) != eFRET_OK;
    };
    for (auto _ : state) {
        std::latch start(accounts);
        std::vector<std::jthread> players;
        for (int account = 0; account < accounts; ++account) players.emplace_back(play, std::ref(start));
    }
    if (refused > 0) state.SkipWithError("a request was refused");
    state.counters["requests"] = benchmark::Counter(joined * requestsPerAccount, benchmark::Counter::kIsRate);
}

BENCHMARK(StandInServesAccountsAtOnce)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
