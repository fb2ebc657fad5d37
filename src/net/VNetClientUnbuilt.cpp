#include "net/VNetClient.h"

#include "engine/core/Log.h"
#include "ui/SystemMsg.h"

namespace Tolvenmark {

void VNetClient::PostList_REQ(int64_t) { Unbuilt("VNetClient::PostList_REQ"); }

void VNetClient::ClanList_REQ() { Unbuilt("VNetClient::ClanList_REQ"); }

// A player who asks for a clan action hears that this version has none, rather than nothing at all.
void VNetClient::ClanWithdrawal_REQ() {
    Unbuilt("VNetClient::ClanWithdrawal_REQ");
    SystemMsg::Add("UI_0153");
}

void VNetClient::ClanDisperse_REQ() {
    Unbuilt("VNetClient::ClanDisperse_REQ");
    SystemMsg::Add("UI_0153");
}

void VNetClient::FacebookInvite_REQ(const std::vector<std::string>&) { Unbuilt("VNetClient::FacebookInvite_REQ"); }

void VNetClient::FacebookFriendList_REQ(const std::vector<std::string>&) {
    Unbuilt("VNetClient::FacebookFriendList_REQ");
}

}  // namespace Tolvenmark
