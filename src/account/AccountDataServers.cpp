/*
 * Indexes a fetched server list by database, picks one game server for each database at random and
 * tracks which database is selected. SetServerListInfo indexes the list, stores it and selects the
 * default; the getters then look up by database index, so the lookups depend on that call having
 * been made.
 */
#include "account/AccountDataServers.h"
#include "account/AccountState.h"
#include "account/GameServerInfo.h"
#include "account/RecordLists.h"
#include "data/STR.h"
#include "engine/core/Random.h"

// The indexes are cleared first, so a second call does not list servers twice. The random pick is
// drawn once here, so repeated lookups give the same server until the next load.
void ServerListInfo::AfterLoadData() {
    dicDBList.clear();
    dicGameServerList.clear();
    dicRandomIndex.clear();
    for (const auto& database : DBList) dicDBList.emplace(database->DBIdx, database);
    for (const auto& server : GameServerList) {
        // Servers of one database get the same name, as it is built from the database index.
        server->Name = STR::Get("UI_0470", server->DBIdx);
        dicGameServerList[server->DBIdx].push_back(server);
    }
    for (const auto& [dbIdx, servers] : dicGameServerList)
        dicRandomIndex[dbIdx] = Random::Range(0, static_cast<int>(servers.size()));
}

// With a MaxServer of 3, a recent server of 0 or 4 falls back to the recommended one.
int16_t ServerListInfo::DefaultServer() const {
    return RecentConnectServer >= 1 && RecentConnectServer <= MaxServer ? RecentConnectServer : RecommendServer;
}

const ServerListInfo& AccountData::ServerListInfo() { return TheAccount().serverListinfo; }

void AccountData::SetServerListInfo(::ServerListInfo list) {
    list.AfterLoadData();
    TheAccount().serverListinfo = std::move(list);
    // Comes after the move, because the selection is written into the stored list.
    SetSelectedServer(ServerListInfo().DefaultServer());
}

int16_t AccountData::DBIdx() { return SelectedServer(); }
int16_t AccountData::SelectedServer() { return ServerListInfo().selectedServer; }

void AccountData::SetSelectedServer(int16_t dbIdx) {
    TheAccount().serverListinfo.selectedServer = dbIdx;
    BroadCaster::OnChangeServer.Raise(dbIdx);
}

// Databases without a game server are left out.
Tolvenmark::RecordList<GameServerInfo> AccountData::GetServerList() {
    Tolvenmark::RecordList<GameServerInfo> servers;
    for (const auto& [dbIdx, database] : ServerListInfo().dicDBList)
        if (const auto server = GetServerInfo(dbIdx)) servers.push_back(server);
    return servers;
}

std::shared_ptr<GameServerInfo> AccountData::GetServerInfo(int16_t dbIdx) {
    const ::ServerListInfo& list = ServerListInfo();
    const auto servers = list.dicGameServerList.find(dbIdx);
    if (servers == list.dicGameServerList.end()) return nullptr;
    // A database has an entry here only after a server was added to it, so index 0 is valid as the
    // fallback.
    return servers->second.at(ValueOr(list.dicRandomIndex, dbIdx, 0));
}

std::shared_ptr<GameServerInfo> AccountData::GetSelectedServerInfo() { return GetServerInfo(SelectedServer()); }
std::shared_ptr<DBInfo> AccountData::GetDBInfo(int16_t dbIdx) { return FindIn(ServerListInfo().dicDBList, dbIdx); }
std::shared_ptr<DBInfo> AccountData::GetSelectedDBInfo() { return GetDBInfo(SelectedServer()); }
