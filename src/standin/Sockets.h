#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace asio {
class io_context;
}

namespace StandIn {

class Realm;
class RealTimeService;

/// The sockets of the game, chat and PvP stand-ins, and the one thread on which all their rules run.
class Sockets {
public:
    Sockets();
    ~Sockets();

    using Heard = std::function<void(std::string_view)>;

    /// Each gives the port that it listens on. What is passed must outlive this object. `heard` has the name of each
    /// request or event of a client before it is answered.
    uint16_t ServeGame(Realm& realm, Heard heard);
    uint16_t ServeRealTime(RealTimeService& service, Heard heard);
    /// After the last of those.
    void Start();

private:
    std::unique_ptr<asio::io_context> io;
    Heard gameHeard;
    std::thread thread;
};

}  // namespace StandIn
