#pragma once

#include <cstdint>

namespace StandIn {

/// The only address that the stand-ins listen on.
constexpr const char* loopback = "127.0.0.1";
/// The one database that they offer.
constexpr int16_t databaseIndex = 1;

struct Ports {
    uint16_t game = 0;
    uint16_t chat = 0;
    uint16_t pvp = 0;
};

}  // namespace StandIn
