#pragma once

#include <cstdint>
#include <string>

/// One database, which the player knows as a server, with its chat and PvP servers.
struct DBInfo {
    int16_t DBIdx = 0;
    std::string ChatIP;
    uint16_t ChatPort = 0;
    std::string PVPIP;
    uint16_t PVPPort = 0;
};

/// One of a database's game servers.
struct GameServerInfo {
    int16_t DBIdx = 0;
    std::string IP;
    uint16_t Port = 0;
    std::string Name;
};
