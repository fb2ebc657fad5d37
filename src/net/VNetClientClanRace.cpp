/*
 * Runs the clan grand prix and the clan battle, from their lists through the start of a race to
 * its finish. A grand prix race begins straight from its start reply, while a clan battle begins
 * only when the reply with the ghosts has been handled. A battle's finish reply may send the
 * player's own ghost before the result is shown. The grand prix handlers store what the server
 * sent first and then redraw the page, if it is open.
 */
#include "net/RaceStarts.h"
#include "net/VNetClient.h"

#include "net/ClanRaceRequests.h"

#include "account/AccountData.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "modes/PageItemList.h"
#include "modes/PageRaceResult.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "social/PageClanGrandPrix.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void RedrawClanGrandPrix(bool isReqOpen, bool isImmediately) {
    if (const auto page = Page::Obj<PageClanGrandPrix>()) page->Set(isReqOpen, isImmediately);
}

// Lower times are better, and the first entry for this player and league decides. Against a held
// 62.0 with a ghost, 61.5 needs saving and 62.0 does not; if the held entry has no ghost, any
// record needs one.
bool NeedsClanBattleGhost(float record, bool majorLeague) {
    for (const auto& entry : AccountData::ClanBattleTotalRank())
        if (entry->m_nAccountUID == AccountData::AccountUID() && entry->m_bMajorLeague == majorLeague)
            return record < entry->m_fRecordeSec || !entry->m_bGhostReplay;
    // No entry in this league yet, so there is no ghost to compare with.
    return true;
}

}  // namespace

void VNetClient::RegisterClanRaceHandlers() {
    Register(eCGPList_ACK, &VNetClient::OnCGPList_ACK);
    Register(eCGPOpen_ACK, &VNetClient::OnCGPOpen_ACK);
    Register(eCGPStart_ACK, &VNetClient::OnCGPStart_ACK);
    Register(eCGPInit_ACK, &VNetClient::OnCGPInit_ACK);
    Register(eCGPPlayCntBuy_ACK, &VNetClient::OnCGPPlayCntBuy_ACK);
    Register(eClanBattleList_ACK, &VNetClient::OnClanBattleList_ACK);
    Register(eClanBattleRaceStart_ACK, &VNetClient::OnClanBattleRaceStart_ACK);
    Register(eClanBattleRaceFinish_ACK, &VNetClient::OnClanBattleRaceFinish_ACK);
    Register(eClanBattleGhostPlayRead_ACK, &VNetClient::OnClanBattleGhostPlayRead_ACK);
    Register(eClanBattleGhostPlaySave_ACK, &VNetClient::OnClanBattleGhostPlaySave_ACK);
}

void VNetClient::CGPList_REQ() { PushSendEvt(VEvent(eCGPList_REQ)); }

void ClanRaceRequests::CGPList_REQ() { VNetClient::Obj().CGPList_REQ(); }
void ClanRaceRequests::CGPStart_REQ() { VNetClient::Obj().CGPStart_REQ(); }
void ClanRaceRequests::CGPInit_REQ() { VNetClient::Obj().CGPInit_REQ(); }

void VNetClient::OnCGPList_ACK(VEvent& reply) {
    const auto info = reply.Read().Take<VCGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VCGPRank>>();

    AccountData::SetClanGrandPrixInfo(info, standings);
    const bool noneOpen = info.m_nCGPUID == -1;
    // With no grand prix open, the page is of use only to a member who may open one; others get a
    // message. The info has been stored in both cases.
    if (noneOpen && !AccountData::hasAuthority(EItemsClanAuthority::EOpenGrandPrix)) return SystemMsg::Add("UI_0168");
    // The callback may run after this handler has returned, so it holds its flag by value and
    // looks the page up afresh.
    PageMgr::AddAsync<PageClanGrandPrix>(/*itsPage*/ true,
                                         [noneOpen] { RedrawClanGrandPrix(noneOpen, /*isImmediately*/ true); });
}

void VNetClient::CGPOpen_REQ(int16_t sCGPLv) { PushSendEvt(VEvent::Of(eCGPOpen_REQ, sCGPLv)); }

void VNetClient::OnCGPOpen_ACK(VEvent& reply) {
    const auto info = reply.Read().Take<VCGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VCGPRank>>();

    AccountData::SetClanGrandPrixInfo(info, standings);
    RedrawClanGrandPrix(/*isReqOpen*/ false, /*isImmediately*/ false);
}

void VNetClient::CGPStart_REQ() { PushSendEvt(VEvent(eCGPStart_REQ)); }

void VNetClient::OnCGPStart_ACK(VEvent& reply) {
    AccountData::SetClanGrandPrixPlayCount(reply.Read().Take<int16_t>());
    Race::StartClanGrandPrix();
}

// Call this while the race is still the current one: PushSendEvt notes that race, and Dispatch
// matches it to the outcome, oldest first.
void VNetClient::CGPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint) {
    PushSendEvt(VEvent::Of(eCGPFinish_REQ, sTrackID, dictPoint));
}

void VNetClient::CGPInit_REQ() { PushSendEvt(VEvent(eCGPInit_REQ)); }

void VNetClient::OnCGPInit_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ false);
    AccountData::InitClanGrandPrix();
    RedrawClanGrandPrix(/*isReqOpen*/ true, /*isImmediately*/ false);
}

void VNetClient::CGPPlayCntBuy_REQ() { PushSendEvt(VEvent(eCGPPlayCntBuy_REQ)); }

// With 5 plays used before and 2 in the reply, playsBought is 3. It is worked out from the held
// count before the new one is inserted.
void VNetClient::OnCGPPlayCntBuy_ACK(VEvent& reply) {
    auto items = reply.Read().Take<VItemList>();
    const auto playsUsed = reply.Read().Take<int16_t>();

    // The server counts plays used, so a purchase lowers the count.
    const int playsBought = std::abs(AccountData::CGPPlayCnt() - playsUsed);
    items.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::FuelCGP, -1, playsUsed));
    AccountData::Insert(items, /*showGetMsg*/ false);
    if (AccountData::CGPOpen()) {
        // A list of its own, because the player is shown the plays gained, 3 in that example, and
        // not the 2 still counted as used.
        VItemList gained;
        gained.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::FuelCGP, -1, playsBought));
        PageItemList::AddGainItem(gained);
    }
    PageMgr::Remove<PagePurchaseConfirm>();
}

void VNetClient::OnClanBattleList_REQ() { PushSendEvt(VEvent(eClanBattleList_REQ)); }

// The ranking comes first on the wire though it is passed second. Taking both as arguments of the
// call would leave the order of the reads unspecified.
void VNetClient::OnClanBattleList_ACK(VEvent& reply) {
    const auto ranking = reply.Read().Take<RecordList<VClanBattleHistory>>();
    const auto match = reply.Read().Take<VClanMatchInfo>();

    AccountData::SetClanMatchInfo(match, ranking);
}

void VNetClient::OnClanBattleRaceStart_REQ() { PushSendEvt(VEvent(eClanBattleRaceStart_REQ)); }

void VNetClient::OnClanBattleRaceStart_ACK(VEvent& reply) {
    const auto spent = reply.Read().Take<VItemList>();
    reply.Read().Take<std::vector<float>>();

    AccountData::Insert(spent, /*showGetMsg*/ false);
    // No race starts here; OnClanBattleGhostPlayRead_ACK does that.
    AccountData::ClanBattleGhostPlayRead();
}

void VNetClient::OnClanBattleRaceFinish_REQ(const VClanBattleRaceFinish& vClanBattleRaceFinish) {
    PushSendEvt(VEvent::Of(eClanBattleRaceFinish_REQ, vClanBattleRaceFinish));
}

void VNetClient::OnClanBattleRaceFinish_ACK(VEvent& reply) {
    const auto record = reply.Read().Take<float>();
    const auto majorLeague = reply.Read().Take<bool>();

    // Must come before the result is shown: once RaceResults::Shown has cleared the finishing
    // race, FinishedGhost returns null. It is also null when the player has left the race, and
    // then nothing is saved.
    if (const ByteList* ghost = RaceResults::FinishedGhost(); ghost && NeedsClanBattleGhost(record, majorLeague))
        OnClanBattleGhostPlaySave_REQ(majorLeague, *ghost);
    ShowClanBattleResult(record);
}

void VNetClient::ShowClanBattleResult(float record) {
    // The lambda refers to this call's own record, so it must not be kept beyond the call.
    ShowResult([&](PageRaceResult& page, Race& race) { page.SetClanBattle(race.GetRaceResultInfo(), record); });
}

void VNetClient::OnClanBattleGhostPlaySave_REQ(bool bMajorLeague, const ByteList& listGhost) {
    PushSendEvt(VEvent::Of(eClanBattleGhostPlaySave_REQ, bMajorLeague, listGhost));
}

void VNetClient::OnClanBattleGhostPlayRead_REQ(const RecordList<VClanBattleGhostPlayReadTargetInfo>& listTarget) {
    PushSendEvt(VEvent::Of(eClanBattleGhostPlayRead_REQ, listTarget));
}

void VNetClient::OnClanBattleGhostPlayRead_ACK(VEvent& reply) {
    int index = 0;
    for (const auto& ghost : reply.Read().Take<RecordList<VClanBattleGhostPlayReadInfo>>()) {
        Race::AddClanRaceReplay(ghost->m_listGhost, ghost->m_strUserNick, ghost->m_strGhostCountryCode,
                                ghost->m_strGhostProfileURL, ghost->m_bGhostRed);
        Log::Info("ClanBattle Ghost[{}] {}({})- {}, {}, {}, Red: {}", index++, ghost->m_strUserNick,
                  ghost->m_listGhost.size(), ghost->m_strClanNick, ghost->m_strGhostCountryCode,
                  ghost->m_strGhostProfileURL, ghost->m_bGhostRed);
    }
    // Comes after the loop so that the replays are in place first. An empty list still starts the
    // race, with none added.
    Race::StartClanBattle();
}

}  // namespace Tolvenmark
