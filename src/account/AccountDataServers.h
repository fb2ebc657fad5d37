#pragma once

// The fetched list of servers and the one selected.

#include <cstdint>

#include "wire/Forward.h"

struct DBInfo;
struct GameServerInfo;
struct ServerListInfo;

namespace AccountData {

using Tolvenmark::Ptr;
using Tolvenmark::RecordList;

const ::ServerListInfo& ServerListInfo();
/// Keeps a fetched list, indexes it and selects a server.
void SetServerListInfo(::ServerListInfo list);
int16_t DBIdx();
int16_t SelectedServer();
void SetSelectedServer(int16_t dbIdx);
RecordList<GameServerInfo> GetServerList();
Ptr<GameServerInfo> GetServerInfo(int16_t dbIdx);
Ptr<GameServerInfo> GetSelectedServerInfo();
Ptr<DBInfo> GetDBInfo(int16_t dbIdx);
Ptr<DBInfo> GetSelectedDBInfo();

}  // namespace AccountData
