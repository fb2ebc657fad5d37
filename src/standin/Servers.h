#pragma once

#include <filesystem>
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
    Servers(const std::filesystem::path& profile, const std::filesystem::path& content, PvpTimings timings = {});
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
