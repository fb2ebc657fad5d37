// The player's clan as the game server tells it, which the clan screens, the chat board and its room creation ask for.

#include "account/AccountData.h"
#include "net/ClanRequests.h"
#include "net/GameReplies.h"
#include "net/VNetClient.h"
#include "wire/ClanRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto clan = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto recommended = body.Take<RecordList<VClanInfo>>();
    const auto isCGPOpen = body.Take<bool>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();

    AccountData::SetRecommendClan(recommended);
    AccountData::SetClanInfo(clan, members, isCGPOpen, isEnableRewardDonateCGP);
    AccountData::SetClanBattleInfo(clan.m_vClanBattleBaseInfo);
}

const GameReplies clanReplies{{eClanList_ACK, OnClanList_ACK}};

}  // namespace

void ClanRequests::ClanList_REQ() { Send(VEvent(eClanList_REQ)); }

}  // namespace Tolvenmark
