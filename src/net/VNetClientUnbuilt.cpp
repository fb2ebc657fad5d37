#include "net/VNetClient.h"

#include "engine/core/Log.h"
#include "ui/SystemMsg.h"

namespace Tolvenmark {

// A player who asks for a clan action hears that this version has none, rather than nothing at all.
void VNetClient::ClanWithdrawal_REQ() {
    Unbuilt("VNetClient::ClanWithdrawal_REQ");
    SystemMsg::Add("UI_0153");
}

void VNetClient::ClanDisperse_REQ() {
    Unbuilt("VNetClient::ClanDisperse_REQ");
    SystemMsg::Add("UI_0153");
}

}  // namespace Tolvenmark
