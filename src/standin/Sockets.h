#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "standin/Guesses.h"

namespace asio {
class io_context;
}

namespace StandIn {

class Realm;
class RealTimeService;

/// What a connection may cost the stand-ins: every connection takes a file descriptor, and one that waits holds it.
struct SocketLimits {
    using Duration = std::chrono::steady_clock::duration;

    /// The game's client sends its one request at once and waits 30 s for each read; the real-time ones send a
    /// heartbeat every 15 s at the longest.
    Duration gameIdle = std::chrono::seconds(30);
    Duration realTimeIdle = std::chrono::minutes(2);
    /// From a packet's first byte to its last.
    Duration unfinished = std::chrono::seconds(30);
    /// The largest request that the game sends is a ghost, which as the game records it holds about 3.1 MiB at most
    /// (65,535 keys in each channel); a body goes packed only when that makes it smaller.
    size_t mostRequestBytes = 4 << 20;
    /// What the packets not yet whole may hold, on all connections together: past it, the newest is shut. Each client
    /// sends one packet at a time, so a crowd of fair ones stays far below.
    size_t mostUnfinishedBytes = 128 << 20;
    /// Connections open at once, for the three servers together; 0 leaves room below the descriptor limit.
    size_t mostConnections = 0;
    /// The wrong login codes of one connection, and of one address.
    GuessLimits guesses;
};

/// The sockets of the game, chat and PvP stand-ins, and the one thread on which all their rules run.
class Sockets {
public:
    /// Raises this process's descriptor limit as far as it may go.
    explicit Sockets(SocketLimits limits = {});
    ~Sockets();

    using Heard = std::function<void(std::string_view)>;
    /// Given the name of a game request that has been carried out, whether its answer is to be lost.
    using Drops = std::function<bool(std::string_view)>;

    /// Each gives the port that it listens on. What is passed must outlive this object. `heard` has the name of each
    /// request or event of a client before it is answered.
    uint16_t ServeGame(Realm& realm, Heard heard, Drops drops = {});
    uint16_t ServeRealTime(RealTimeService& service, Heard heard);
    /// After the last of those.
    void Start();

    /// What a connection shares with the others.
    struct Shared {
        SocketLimits limits;
        size_t open = 0;
        std::chrono::steady_clock::time_point lastRefusalTold;
        AddressGuesses addresses;
        /// The bytes of packets not yet whole, and a way to shut each connection that holds some, oldest first.
        size_t unfinishedBytes = 0;
        std::map<uint64_t, std::function<void()>> unfinished;
        uint64_t connectionsMade = 0;
    };

private:
    Shared shared;
    std::unique_ptr<asio::io_context> io;
    Heard gameHeard;
    Drops gameDrops;
    std::thread thread;
};

}  // namespace StandIn
