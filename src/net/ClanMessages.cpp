// The player's clan as the game server tells it, which the clan screens, the chat board and its room creation ask for.

#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataItems.h"
#include "net/ClanRequests.h"
#include "net/GameReplies.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// Requests leave through the small functions at the end of the file, which wrap an event id and
// its arguments and pass the event to `Send`. The answers come back through `clanReplies`, which
// picks a handler by event id. A handler reads its fields, stores them in `AccountData` and in
// many cases then tells a screen hook. Account and screens are tied by order: most hooks run after
// the account holds the news, while leaving and expelling tell the screen first. Leaving and
// dispersing also send a new `ClanList_REQ`, whose reply brings the clan's state up to date.
void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

/// The clan of a join reply, among the recommended clans and then the last search's.
std::shared_ptr<VClanInfo> FindClan(int32_t clanUID) {
    // The order of the two lists matters only for a clan that is in both: the recommended record
    // wins. The shared pointer is returned by value, so the record outlives a later replacement of
    // the list it came from.
    for (const RecordList<VClanInfo>* clans : {&AccountData::RecommendClans(), &AccountData::SearchClans()})
        for (const auto& clan : *clans)
            if (clan && clan->m_nClanUID == clanUID) return clan;
    // Null is an ordinary result here, and `OnClanJoinReq_ACK` checks for it before each use.
    return nullptr;
}

void OnClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Each field gets a statement of its own because the takes must follow the order of the fields
    // in the message. Written as arguments of one call they could run in any order, since C++
    // leaves the order of argument evaluation open.
    const auto clan = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto recommended = body.Take<RecordList<VClanInfo>>();
    const auto isCGPOpen = body.Take<bool>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();

    AccountData::SetRecommendClan(recommended);
    AccountData::SetClanInfo(clan, members, isCGPOpen, isEnableRewardDonateCGP);
    // The battle data is part of the clan record in this reply, whereas a join reply brings it as
    // a field of its own.
    AccountData::SetClanBattleInfo(clan.m_vClanBattleBaseInfo);
}

// Founding and joining

void OnClanCreate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto clan = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto changes = body.Take<VItemList>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();

    AccountData::SetClanInfo(clan, members, isEnableRewardDonateCGP);
    // The hook comes after `SetClanInfo`, so a screen that looks up the clan on being told finds
    // the new one in the account.
    ShowOnScreen(clanScreens.joined, clan.m_nClanUID);
    AccountData::Insert(changes, /*showGetMsg*/ false);
}

// An application that waits for an officer changes nothing here. The clan's name is another player's words.

void OnClanJoinReq_ACK(VEvent& reply) {
    // The reply names the clan by uid alone. Its record has to come from the lists the player
    // could choose it from, which is what `FindClan` is for.
    VEventBuff& body = reply.Read();
    const auto clanUID = body.Take<int32_t>();
    const auto joined = body.Take<bool>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();
    const auto battle = body.Take<VClanBattleBaseInfo>();

    const std::shared_ptr<VClanInfo> clan = FindClan(clanUID);
    // An application ends here, so the members and battle data read above are dropped. If the clan
    // is in neither list, the screen gets an empty name instead of a null record being read.
    if (!joined) return ShowOnScreen(clanScreens.applied, clan ? clan->m_strClanName : std::string());
    // The record comes from a list the client already held, the members from the reply. Without a
    // record this step is passed over, while the battle data and the screen call below still go
    // ahead.
    if (clan) AccountData::SetClanInfo(*clan, members, isEnableRewardDonateCGP);
    AccountData::SetClanBattleInfo(battle);
    ShowOnScreen(clanScreens.joined, clanUID);
}

void OnClanSearch_ACK(VEvent& reply) {
    // The result is stored before the event is raised, so listeners can read the new list from the
    // account. A later join reply also looks for its clan in the search results.
    AccountData::SetSearchResultInfo(reply.Read().Take<RecordList<VClanInfo>>());
    BroadCaster::OnChangeClanSearchResult.Raise();
}

// Applications

void OnClanJoinReqUserList_ACK(VEvent& reply) {
    AccountData::SetClanReqJoinUsers(reply.Read().Take<RecordList<VClanReqUserInfo>>());
}

void OnClanJoinAccept_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto accepted = body.Take<int32_t>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();

    // The applicant leaves the list of applications first, then the whole member list is replaced
    // by the reply's. When the screen hears of it, both lists already agree.
    AccountData::RemoveReqJoinUser(accepted);
    AccountData::SetClanUsers(members, /*isBroadCaster*/ true);
    ShowOnScreen(clanScreens.accepted, accepted);
}

// The uid comes from the reply and not from a remembered request, so several rejections may be
// under way at once. The member list stays as it is.
void OnClanJoinReject_ACK(VEvent& reply) { AccountData::RemoveReqJoinUser(reply.Read().Take<int32_t>()); }

// The request carries no wanted value, so the client doesn't flip its own flag: the state that
// holds is the one in the reply.
void OnClanJoinStateChange_ACK(VEvent& reply) { AccountData::SetFreeJoinMyClan(reply.Read().Take<bool>()); }

// Leaving, dispersing and expelling. The clan is read again rather than emptied here.

void OnClanWithdrawal_ACK(VEvent&) {
    // The screen is told while the account still holds the old clan. That changes only when the
    // reply to the request below reaches `OnClanList_ACK`.
    ShowOnScreen(clanScreens.left, /*dispersed*/ false);
    ClanRequests::ClanList_REQ();
}

// Differs from a withdrawal only in the flag, with which the `left` hook tells the two apart.
void OnClanDisperse_ACK(VEvent&) {
    ShowOnScreen(clanScreens.left, /*dispersed*/ true);
    ClanRequests::ClanList_REQ();
}

void OnClanKick_ACK(VEvent& reply) {
    const auto kicked = reply.Read().Take<int32_t>();
    // The reply has only the uid, and the nickname is in the member's record, so this search must
    // come before `RemoveUser`. Removing after the loop also keeps the list from changing while it
    // is walked.
    for (const auto& member : AccountData::UsersMyClan())
        if (member && member->m_nAccountUID == kicked) AccountData::TellRemovalFromClan(member->m_strNick);
    // The hook runs before the removal, so a screen can still find the member by this uid.
    ShowOnScreen(clanScreens.kicked, kicked);
    AccountData::RemoveUser(kicked);
}

// A hand-over makes the player a plain member before the new master is announced.

void OnClanGradeChange_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto target = body.Take<int32_t>();
    const auto grade = static_cast<EClanGrade>(body.Take<uint8_t>());

    // The reply names one account, but a hand-over changes two. If player 10 makes player 20
    // master, 10 is set to `User` without a broadcast and 20 to `Master` with one, so listeners
    // hear once, with both grades in place. Any other grade touches the target alone.
    if (grade == EClanGrade::Master)
        AccountData::SetClanGradeChange(AccountData::AccountUID(), EClanGrade::User, /*enableBroadCaster*/ false);
    AccountData::SetClanGradeChange(target, grade, /*enableBroadCaster*/ true);
    PageMgr::Remove<PageMsgBox>();
}

// Attendance and donations

void OnClanAttend_ACK(VEvent& reply) { AccountData::SetMyAttendInfoOnClan(reply.Read().Take<VClanAttendInfo>()); }

void OnClanAttendRewardGet_ACK(VEvent& reply) {
    // The reward goes in with its message on, and the attendance is then marked as rewarded. The
    // reply has no flag for that: its arrival is the proof.
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    AccountData::SetMyAttendRewardOnClan(true);
}

void OnClanDonate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto count = body.Take<uint8_t>();
    const auto changes = body.Take<VItemList>();

    AccountData::Insert(changes, /*showGetMsg*/ true);
    // The count is the server's figure, set as it stands and not added to the old one: a reply of
    // 3 leaves 3, whatever was held before.
    AccountData::SetMyDonateCountOnClan(count);
}

// The history, the notice, the introduction and the emblem

void OnClanHistoryList_ACK(VEvent& reply) {
    // The history is replaced as a whole, then the screen is told to read it from the account,
    // since the hook carries no data.
    AccountData::SetClanHistory(reply.Read().Take<RecordList<VClanHistoryInfo>>());
    ShowOnScreen(clanScreens.historyRead);
}

void OnClanNoticeChange_ACK(VEvent& reply) {
    // The stored text is the one in the reply, not the one the player typed, so the account shows
    // what the server kept.
    AccountData::SetNoticeClan(reply.Read().Take<std::string>());
    ShowOnScreen(clanScreens.noticeChanged);
}

void OnClanIntroduceChange_ACK(VEvent& reply) {
    AccountData::SetIntroduceClan(reply.Read().Take<std::string>());
    ShowOnScreen(clanScreens.introduceChanged);
}

void OnClanMarkChange_ACK(VEvent& reply) { AccountData::SetClanMark(reply.Read().Take<int16_t>()); }

// Nothing else in this file uses the object: building it at program start is what links the ids to
// the handlers. The handlers are local to this file, so a new one that has no entry here can't be
// reached.
const GameReplies clanReplies{{eClanList_ACK, OnClanList_ACK},
                              {eClanCreate_ACK, OnClanCreate_ACK},
                              {eClanJoinReq_ACK, OnClanJoinReq_ACK},
                              {eClanSearch_ACK, OnClanSearch_ACK},
                              {eClanJoinReqUserList_ACK, OnClanJoinReqUserList_ACK},
                              {eClanJoinAccept_ACK, OnClanJoinAccept_ACK},
                              {eClanJoinReject_ACK, OnClanJoinReject_ACK},
                              {eClanJoinStateChange_ACK, OnClanJoinStateChange_ACK},
                              {eClanWithdrawal_ACK, OnClanWithdrawal_ACK},
                              {eClanDisperse_ACK, OnClanDisperse_ACK},
                              {eClanKick_ACK, OnClanKick_ACK},
                              {eClanGradeChange_ACK, OnClanGradeChange_ACK},
                              {eClanAttend_ACK, OnClanAttend_ACK},
                              {eClanAttendRewardGet_ACK, OnClanAttendRewardGet_ACK},
                              {eClanDonate_ACK, OnClanDonate_ACK},
                              {eClanHistoryList_ACK, OnClanHistoryList_ACK},
                              {eClanNoticeChange_ACK, OnClanNoticeChange_ACK},
                              {eClanIntroduceChange_ACK, OnClanIntroduceChange_ACK},
                              {eClanMarkChange_ACK, OnClanMarkChange_ACK}};

}  // namespace

// Sent by the screens and also by the withdrawal and disperse handlers above, so its reply must be
// fit to arrive at times when no page asked for it.
void ClanRequests::ClanList_REQ() { Send(VEvent(eClanList_REQ)); }

void ClanRequests::ClanCreate_REQ(const std::string& strClanName) { Send(VEvent::Of(eClanCreate_REQ, strClanName)); }

void ClanRequests::ClanJoinReq_REQ(int32_t nClanUID) { Send(VEvent::Of(eClanJoinReq_REQ, nClanUID)); }

void ClanRequests::ClanSearch_REQ(const std::string& strClanName) { Send(VEvent::Of(eClanSearch_REQ, strClanName)); }

void ClanRequests::ClanJoinReqUserList_REQ() { Send(VEvent(eClanJoinReqUserList_REQ)); }

void ClanRequests::ClanJoinAccept_REQ(int32_t nAcceptAccountUID) {
    Send(VEvent::Of(eClanJoinAccept_REQ, nAcceptAccountUID));
}

void ClanRequests::ClanJoinReject_REQ(int32_t nRejectAccountUID) {
    Send(VEvent::Of(eClanJoinReject_REQ, nRejectAccountUID));
}

void ClanRequests::ClanJoinStateChange_REQ() { Send(VEvent(eClanJoinStateChange_REQ)); }

void ClanRequests::ClanWithdrawal_REQ() { Send(VEvent(eClanWithdrawal_REQ)); }

void ClanRequests::ClanDisperse_REQ() { Send(VEvent(eClanDisperse_REQ)); }

void ClanRequests::ClanKick_REQ(int32_t nKickAccountUID) { Send(VEvent::Of(eClanKick_REQ, nKickAccountUID)); }

// The grade travels as a plain byte, which the reply's handler casts back to `EClanGrade`. The
// target goes first, in the same order as in the reply.
void ClanRequests::ClanGradeChange_REQ(int32_t nTargetAccountUID, uint8_t byGrade) {
    Send(VEvent::Of(eClanGradeChange_REQ, nTargetAccountUID, byGrade));
}

void ClanRequests::ClanAttend_REQ() { Send(VEvent(eClanAttend_REQ)); }

void ClanRequests::ClanAttendRewardGet_REQ() { Send(VEvent(eClanAttendRewardGet_REQ)); }

void ClanRequests::ClanDonate_REQ(uint8_t byDonateCnt) { Send(VEvent::Of(eClanDonate_REQ, byDonateCnt)); }

void ClanRequests::ClanHistoryList_REQ() { Send(VEvent(eClanHistoryList_REQ)); }

void ClanRequests::ClanNoticeChange_REQ(const std::string& strClanNotice) {
    Send(VEvent::Of(eClanNoticeChange_REQ, strClanNotice));
}

void ClanRequests::ClanIntroduceChange_REQ(const std::string& strClanIntroduce) {
    Send(VEvent::Of(eClanIntroduceChange_REQ, strClanIntroduce));
}

void ClanRequests::ClanMarkChange_REQ(int16_t sClanMarkID) { Send(VEvent::Of(eClanMarkChange_REQ, sClanMarkID)); }

}  // namespace Tolvenmark
