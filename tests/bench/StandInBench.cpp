#include <benchmark/benchmark.h>

#include <asio.hpp>
#include <fstream>
#include <latch>
#include <random>
#include <thread>

#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "standin/Guest.h"
#include "standin/Servers.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// The load robot's default crowd, whose connections stay open while others are served.
constexpr int robots = 1000;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

/// Of many threads' answers.
class Latencies {
public:
    void Add(Clock::duration duration) {
        const std::lock_guard lock(mutex);
        all.push_back(duration);
    }

    // Takes the time at index size * 99 / 100: of 1000 times that is index 990, with nine places
    // above it. Integer division keeps the index below the size for any list that is not empty.
    // nth_element reorders the list, whose order has no meaning.
    double P99Milliseconds() {
        const std::lock_guard lock(mutex);
        if (all.empty()) return 0;
        const auto at = all.begin() + static_cast<std::ptrdiff_t>(all.size() * 99 / 100);
        std::ranges::nth_element(all, at);
        return Milliseconds(*at);
    }

private:
    std::mutex mutex;
    std::vector<Clock::duration> all;
};

// Linux gives the line as "VmRSS:", blanks, a number and "kB". stod skips the blanks and stops at
// the unit, so 2048 kB becomes 2. Without the file or the line the result is 0.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

/// Sockets that connect and then say nothing, as robots between their requests.
std::vector<tcp::socket> HoldOpen(asio::io_context& io, uint16_t port, int count) {
    // The sockets refer to the io_context, so the caller must keep it alive longer than the
    // returned list. A connection that cannot be made throws, so a returned list always has the
    // full count.
    std::vector<tcp::socket> held;
    for (int opened = 0; opened < count; ++opened)
        held.emplace_back(io).connect({asio::ip::make_address(StandIn::loopback), port});
    return held;
}

/// Each account has a thread, and all set off together: login, nickname, a race and the ranking, while the robots'
/// connections are open beside them.
void StandInServesAccountsAtOnce(benchmark::State& state) {
    // The reported rate multiplies the accounts by this number, so it has to follow any change in
    // what play sends.
    constexpr int requestsPerAccount = 5;
    const int accounts = static_cast<int>(state.range());
    Log::PrintFrom(LogLevel::Warning);
    const TempFolder profile;
    const StandIn::Servers servers(profile.Path(), Content::Folder());
    asio::io_context io;
    const std::vector<tcp::socket> held = HoldOpen(io, servers.ListeningOn().game, robots);
    std::atomic<int> joined = 0, refused = 0;
    Latencies latencies;

    const auto play = [&](std::latch& start) {
        // No thread goes on until all have arrived, so creating the threads does not spread the
        // load out.
        start.arrive_and_wait();
        // The counter is not reset between iterations, so names never repeat: with 200 accounts
        // the second iteration begins at Racer201.
        const int number = ++joined;
        // Wraps the real exchange, so whatever the guest sends through it is timed one request at
        // a time. Each thread makes its own exchange and shares only the latencies and the
        // counters.
        const Guest::Exchange timed = [&, exchange = Guest::OverTcp(servers.ListeningOn().game)](GameRequest request) {
            const auto sent = Clock::now();
            GameReply reply = exchange(std::move(request));
            latencies.Add(Clock::now() - sent);
            return reply;
        };
        Guest guest(timed, std::to_string(number));
        refused += guest.Try(eNickCreate_REQ, fmt::format("Racer{}", number), std::string("US")) != eFRET_OK;
        refused += !guest.Race(60.f + number).IsOK();
        refused += guest.Try(eRaceRank_REQ, Guest::firstTrack, Guest::byDay, false, int32_t{-1}) != eFRET_OK;
    };
    for (auto _ : state) {
        std::latch start(accounts);
        // The jthreads join when the vector is destroyed at the end of the iteration. It is
        // declared after the latch, so the latch outlives every thread that waits on it, and the
        // joining is part of the measured time.
        std::vector<std::jthread> players;
        for (int account = 0; account < accounts; ++account) players.emplace_back(play, std::ref(start));
    }
    if (refused > 0) state.SkipWithError("a request was refused");
    state.counters["requests"] = benchmark::Counter(joined * requestsPerAccount, benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = latencies.P99Milliseconds();
    state.counters["open"] = static_cast<double>(held.size());
}

BENCHMARK(StandInServesAccountsAtOnce)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What the robots of one run share.
struct Crowd {
    tcp::endpoint server;
    // Set anew for each iteration before the robots start; no request begins at or after this
    // moment.
    Clock::time_point until;
    Latencies latencies;
    std::atomic<int> answered = 0, refused = 0;
};

/// One robot of the load tool, which opens a connection for each request: a login, then a request every four to eight
/// seconds, the pace of most of its behaviours.
class Robot : public std::enable_shared_from_this<Robot> {
public:
    // Seeding with the robot's number gives each robot its own series of pauses, the same in every
    // run.
    Robot(asio::io_context& io, Crowd& crowd, int number)
        : crowd(crowd), number(number), dice(static_cast<uint32_t>(number)), socket(io), timer(io) {}

    /// They do not all set off in one instant.
    void Start() { Wait(std::chrono::milliseconds(dice() % 1000)); }

private:
    // Starts one round: connect, write, read the length, read the rest, then Heard sets the timer
    // that leads back here. Every handler holds a shared pointer to the robot, which keeps it
    // alive while something is pending. When a round ends without a new operation, the last
    // pointer goes and the robot with it. The request and the packet are fields because the
    // asynchronous calls use their memory after this method has returned.
    void Ask() {
        if (Clock::now() >= crowd.until) return;
        sent = Clock::now();
        // Until a login has succeeded the account is -1, so the first request is the login; later
        // ones carry the account and its code.
        request =
            (account == -1
                 ? GameRequest{VEvent::Of(eAccountLogin_REQ, "robot-" + std::to_string(number), ELoginType::Guest)}
                 : GameRequest{VEvent::Of(eRaceRank_REQ, Guest::firstTrack, Guest::byDay, false, int32_t{-1}), account,
                               code})
                .Encode();
        // The new socket replaces the one of the last round and runs on the same io_context,
        // reached through the timer's executor.
        socket = tcp::socket(timer.get_executor());
        socket.async_connect(crowd.server, [self = shared_from_this()](std::error_code error) {
            if (error) return self->Lose();
            asio::async_write(self->socket, asio::buffer(self->request), [self](std::error_code error, size_t) {
                if (error) return self->Lose();
                self->packet.assign(sizeof(int32_t), 0);
                asio::async_read(self->socket, asio::buffer(self->packet), [self](std::error_code error, size_t) {
                    if (error) return self->Lose();
                    self->ReadRest();
                });
            });
        });
    }

    // The length counts its own four bytes: for 20 the packet grows to 20, keeps the four already
    // read and takes 16 more behind them. Decode is thus given the packet with its length in
    // front.
    void ReadRest() {
        int32_t length = 0;
        std::memcpy(&length, packet.data(), sizeof length);
        packet.resize(static_cast<size_t>(length));
        asio::async_read(socket, asio::buffer(packet.data() + sizeof length, packet.size() - sizeof length),
                         [self = shared_from_this()](std::error_code error, size_t) {
                             if (error) return self->Lose();
                             self->Heard();
                         });
    }

    void Heard() {
        // Taken before decoding, so the time covers connecting, sending and receiving but not the
        // robot's own work on the reply.
        crowd.latencies.Add(Clock::now() - sent);
        socket.close();
        GameReply reply = GameReply::Decode(packet);
        ++crowd.answered;
        if (!reply.event.IsOK()) ++crowd.refused;
        // After a refused login the account stays -1, and the next round tries the login again.
        if (account == -1 && reply.event.IsOK()) {
            const auto info = reply.event.Read().Take<VAccountInfo>();
            account = info.m_nAccountUID;
            code = info.m_sAuthCode;
        }
        // The remainder runs from 0 to 4000, so the pause is 4000 to 8000 ms with both ends
        // possible. If it would reach the end of the run no timer is set, and the robot finishes
        // here.
        const auto pause = std::chrono::milliseconds(4000 + dice() % 4001);
        if (Clock::now() + pause < crowd.until) Wait(pause);
    }

    void Wait(Clock::duration pause) {
        timer.expires_after(pause);
        timer.async_wait([self = shared_from_this()](std::error_code) { self->Ask(); });
    }

    // Starts nothing new, so a robot that loses a connection drops out for the rest of the run.
    void Lose() { ++crowd.refused; }

    Crowd& crowd;
    const int number;
    std::mt19937 dice;
    tcp::socket socket;
    asio::steady_timer timer;
    Clock::time_point sent;
    ByteList request, packet;
    int32_t account = -1;
    int16_t code = 0;
};

void StandInServesRobotsAtTheirPace(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    Log::PrintFrom(LogLevel::Warning);
    // Read before the servers start, so that their own start is part of the growth reported.
    const double residentBefore = ResidentMiB();
    const TempFolder profile;
    const StandIn::Servers servers(profile.Path(), Content::Folder());
    Crowd crowd{.server = {asio::ip::make_address(StandIn::loopback), servers.ListeningOn().game}};
    for (auto _ : state) {
        asio::io_context io;
        // The first request goes out within a second and the pauses last at least four, so twelve
        // seconds leave room for two or three requests per robot.
        crowd.until = Clock::now() + 12s;
        for (int robot = 0; robot < count; ++robot) std::make_shared<Robot>(io, crowd, robot)->Start();
        // Runs every handler on this thread, which is why the robots' fields need no lock. It
        // returns once no robot has a timer or a transfer pending.
        io.run();
    }
    if (crowd.refused > 0) state.SkipWithError("a robot's request was refused or lost");
    state.counters["requests"] = benchmark::Counter(crowd.answered, benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = crowd.latencies.P99Milliseconds();
    // The stand-in's growth: the robots themselves cost little more than their sockets.
    state.counters["MiB"] = ResidentMiB() - residentBefore;
}

BENCHMARK(StandInServesRobotsAtTheirPace)->Arg(robots)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
