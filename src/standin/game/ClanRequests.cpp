// Clans. The stand-in founds none, so every player is without one.

#include "standin/game/GameService.h"
#include "wire/ClanRecords.h"

namespace StandIn {
namespace {

using enum EEventID;

/// No clan, no members, no recommended clans, no clan grand prix and no donation reward.
void SendClan(Call& call) {
    call.Reply(VClanInfo(), RecordList<VClanUserInfo>(), RecordList<VClanInfo>(), false, false);
}

const Routes routes = {{eClanList_REQ, SendClan}};

}  // namespace
}  // namespace StandIn
