#pragma once

#include <chrono>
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
    /// The time by which the game's rules go: fuel, days, events and the PvP rooms. The wall clock unless given.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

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
