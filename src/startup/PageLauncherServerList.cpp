/*
 * Fetches the list of game servers for the signed-in account and hands it to AccountData only when
 * it is complete enough to play on. The readers throw on malformed values, ReadServerList turns
 * any such failure into an empty result, and GetServerList ends every failure in a stop box. It
 * needs the login id and type, so the sign-in has to be over.
 */
#include <nlohmann/json.hpp>

#include "account/AccountDataLogin.h"
#include "account/AccountDataServers.h"
#include "account/GameServerInfo.h"
#include "account/ServerListInfo.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "startup/PageLauncher.h"
#include "startup/VersionUpdater.h"
#include "wire/AccountRecords.h"

namespace {

using Json = nlohmann::json;

constexpr float patienceSeconds = 60;

// A missing key leaves the field's default. A value of another type, null included, or one that
// does not fit throws: 40000 for a signed 16-bit field is refused instead of wrapping to -25536.
template <std::integral Number>
void Read(const Json& object, const char* key, Number& field) {
    if (!object.contains(key)) return;
    const Json& value = object[key];
    if (!value.is_number_integer() || !std::in_range<Number>(value.get<int64_t>())) throw std::out_of_range(key);
    field = value.get<Number>();
}

// Unlike the number reader, this takes null for a missing key; a value that is no string makes the
// JSON library throw.
void Read(const Json& object, const char* key, std::string& field) {
    if (object.contains(key) && !object[key].is_null()) field = object[key];
}

void ReadLists(const Json& answer, ServerListInfo& list) {
    // Throws when the list is absent. An empty list gets through here and is turned down by
    // IsUsable.
    for (const Json& entry : answer.at("GameServerList")) {
        GameServerInfo& server = *list.GameServerList.emplace_back(std::make_shared<GameServerInfo>());
        Read(entry, "DBIdx", server.DBIdx);
        Read(entry, "IP", server.IP);
        Read(entry, "Port", server.Port);
    }
    for (const Json& entry : answer.at("DBList")) {
        DBInfo& database = *list.DBList.emplace_back(std::make_shared<DBInfo>());
        Read(entry, "DBIdx", database.DBIdx);
        Read(entry, "ChatIP", database.ChatIP);
        Read(entry, "ChatPort", database.ChatPort);
        Read(entry, "PVPIP", database.PVPIP);
        Read(entry, "PVPPort", database.PVPPort);
    }
}

// Each database index must occur once in DBList and have at least one game server, and the default
// server must be among them. Databases 1 and 2 with game servers 1 and 1 fail, because 2 has none;
// a game server without a database is tolerated.
bool IsUsable(const ServerListInfo& list) {
    const auto isServed = [&](int16_t index) {
        return std::ranges::count(list.DBList, index, &DBInfo::DBIdx) == 1 &&
               std::ranges::count(list.GameServerList, index, &GameServerInfo::DBIdx) > 0;
    };
    return isServed(list.DefaultServer()) && std::ranges::all_of(list.DBList, isServed, &DBInfo::DBIdx);
}

}  // namespace

std::optional<ServerListInfo> PageLauncher::ReadServerList(std::string_view json) {
    try {
        const Json answer = Json::parse(json);
        ServerListInfo list;
        Read(answer, "ReturnCode", list.ReturnCode);
        Read(answer, "ReturnMsg", list.ReturnMsg);
        // Returned before the lists are read, so an error answer needs no lists and its code still
        // reaches the player.
        if (list.ReturnCode != 0) return list;
        Read(answer, "MaxServer", list.MaxServer);
        Read(answer, "RecommendServer", list.RecommendServer);
        Read(answer, "RecentConnectServer", list.RecentConnectServer);
        ReadLists(answer, list);
        return IsUsable(list) ? std::optional(list) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Routine PageLauncher::GetServerList() {
    progressBox.ShowIcon(0);
    progressBox.UpdateProgress("UI_0481", 1);
    const std::string service = VersionUpdater::ServerListURL() + "recommendserver.aspx";
    Log::Info("GetServerList() url: {}", service);  // without the query: the login id is a guest's only credential
    const WebRequest www(fmt::format("{}?mail={}&logintype={}", service, WebRequest::Escape(AccountData::LoginUID),
                                     ToInt(AccountData::LoginType())));
    const float giveUpAt = Time::Real() + patienceSeconds;
    co_await Until([&] { return www.IsDone() || Time::Real() > giveUpAt; });

    // Completion is tested first, since after a timeout the request is still running and has no
    // body to read.
    std::optional<ServerListInfo> list = www.IsDone() && !www.Failed() ? ReadServerList(www.Body()) : std::nullopt;
    // A list with a nonzero code is an error answer, and the box shows that code; no answer, a
    // late one or an unusable one shows "www".
    if (list && list->ReturnCode == 0)
        AccountData::SetServerListInfo(std::move(*list));
    else
        VersionUpdater::StopMsgBox(STR::Get("UI_0477", list ? std::to_string(list->ReturnCode) : "www"));
}

// Called by ShowStartScreen and whenever OnChangeServer is raised; the index is narrowed to the 16
// bits that server indexes use.
void PageLauncher::SetServerName(int64_t DBIdx) {
    serverName->SetText(AccountData::GetServerInfo(static_cast<int16_t>(DBIdx))->Name);
}

void PageLauncher::ShowServerList() { PageMgr::Add("PageServerList"); }
