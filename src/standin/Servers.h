#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "standin/Loopback.h"
#include "standin/realtime/PvpTimings.h"

namespace StandIn {

class Realm;
class RealTimeService;
class Sockets;
class WebServer;

/// All the stand-ins of one profile. They answer from construction to destruction, and leave the profile's
/// settings.json pointing at them.
class Servers {
public:
    /// Seconds since 1970 in UTC, by which the game's rules go: fuel, days and events. The wall clock unless given.
    using Clock = std::function<int64_t()>;

    Servers(const std::filesystem::path& profile, const std::filesystem::path& content, PvpTimings timings = {},
            Clock clock = {});
    ~Servers();

    const Ports& ListeningOn() const { return ports; }

private:
    Ports ports;
    std::unique_ptr<Realm> realm;
    std::unique_ptr<RealTimeService> chat, pvp;
    std::unique_ptr<Sockets> sockets;
    std::unique_ptr<WebServer> web;
};

}  // namespace StandIn
