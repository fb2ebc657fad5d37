#include "net/VNetClient.h"

#include "engine/core/Log.h"

namespace Tolvenmark {

void VNetClient::PostList_REQ(int64_t) { Unbuilt("VNetClient::PostList_REQ"); }

void VNetClient::ClanList_REQ() { Unbuilt("VNetClient::ClanList_REQ"); }

void VNetClient::ClanWithdrawal_REQ() { Unbuilt("VNetClient::ClanWithdrawal_REQ"); }

void VNetClient::ClanDisperse_REQ() { Unbuilt("VNetClient::ClanDisperse_REQ"); }

void VNetClient::FacebookInvite_REQ(const std::vector<std::string>&) { Unbuilt("VNetClient::FacebookInvite_REQ"); }

void VNetClient::FacebookFriendList_REQ(const std::vector<std::string>&) {
    Unbuilt("VNetClient::FacebookFriendList_REQ");
}

}  // namespace Tolvenmark
