#pragma once

#include <cstdint>
#include <string>

#include "wire/Forward.h"

struct DBInfo;
struct GameServerInfo;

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
