#pragma once

#include <cstdint>
#include <string>

#include "wire/Forward.h"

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

/// The answer of the server-list service. AccountData keeps the current one.
struct ServerListInfo {
    /// Indexes the two lists, names the game servers and draws the one that each database will be reached through.
    void AfterLoadData();
    /// The server that the player used last while it is still on offer, else the recommended one.
    int16_t DefaultServer() const;

    int32_t ReturnCode = -1;
    std::string ReturnMsg;
    int16_t MaxServer = 0;
    int16_t RecommendServer = 0;
    int16_t RecentConnectServer = 0;
    Tolvenmark::RecordList<GameServerInfo> GameServerList;
    Tolvenmark::RecordList<DBInfo> DBList;

    Tolvenmark::Dictionary<int16_t, std::shared_ptr<DBInfo>> dicDBList;
    Tolvenmark::Dictionary<int16_t, Tolvenmark::RecordList<GameServerInfo>> dicGameServerList;
    Tolvenmark::Dictionary<int16_t, int32_t> dicRandomIndex;
    int16_t selectedServer = 0;
};
