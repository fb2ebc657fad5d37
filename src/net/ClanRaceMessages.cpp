// The clan grand prix and the clan battle. The clan grand prix finishes as a grand prix does.

#include "account/AccountDataClanRaces.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataItems.h"
#include "engine/core/Log.h"
#include "net/ClanRaceRequests.h"
#include "net/GameReplies.h"
#include "net/RaceStarts.h"
#include "net/ShopRequests.h"
#include "net/VNetClient.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// Carries the requests and replies of two clan contests and moves each race along from one reply
// to the next. The grand prix handlers store the contest in `AccountData`, then open or redraw its
// page or start its race. A clan battle takes more steps: the start reply books the cost and has
// the account see to the ghosts, the ghosts' reply adds them and starts the race, and the finish
// reply may send the player's own ghost before it shows the result. A refused finish reaches the
// same result page through `clanRaceRefusals`.
void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void RedrawClanGrandPrix(bool isReqOpen, bool isImmediately) {
    ShowOnScreen(clanRaceScreens.redrawClanGrandPrix, isReqOpen, isImmediately);
}

bool NeedsClanBattleGhost(float record, bool majorLeague) {
    for (const auto& entry : AccountData::ClanBattleTotalRank())
        if (entry->m_nAccountUID == AccountData::AccountUID() && entry->m_bMajorLeague == majorLeague)
            return record < entry->m_fRecordeSec || !entry->m_bGhostReplay;
    return true;
}

// Shared by the finish reply and its refusal, so the race ends on the same page either way.
void ShowClanBattleResult(float record) { ShowOnScreen(clanRaceScreens.clanBattleResult, record); }

void OnCGPList_ACK(VEvent& reply) {
    // Each call of `Read` goes on in the same message, so the contest must be taken before the
    // standings that follow it.
    const auto info = reply.Read().Take<VCGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VCGPRank>>();

    AccountData::SetClanGrandPrixInfo(info, standings);
    // A uid of -1 marks that no contest is open. The page is opened even then, with `noneOpen`
    // true; a uid of 7 would give false.
    ShowOnScreen(clanRaceScreens.openClanGrandPrix, /*noneOpen*/ info.m_nCGPUID == -1);
}

void OnCGPOpen_ACK(VEvent& reply) {
    const auto info = reply.Read().Take<VCGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VCGPRank>>();

    AccountData::SetClanGrandPrixInfo(info, standings);
    // The list's reply opens the page, while this one only redraws it, after the new contest is in
    // the account.
    RedrawClanGrandPrix(/*isReqOpen*/ false, /*isImmediately*/ false);
}

void OnCGPStart_ACK(VEvent& reply) {
    // The count is stored before the race starts, so the race begins with the play already
    // counted.
    AccountData::SetClanGrandPrixPlayCount(reply.Read().Take<int16_t>());
    ShowOnScreen(raceStarts.startClanGrandPrix);
}

void OnCGPInit_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ false);
    AccountData::InitClanGrandPrix();
    RedrawClanGrandPrix(/*isReqOpen*/ true, /*isImmediately*/ false);
}

void OnCGPPlayCntBuy_ACK(VEvent& reply) {
    auto items = reply.Read().Take<VItemList>();
    const auto playsUsed = reply.Read().Take<int16_t>();

    // The server counts plays used, so a purchase lowers the count.
    const int playsBought = std::abs(AccountData::CGPPlayCnt() - playsUsed);
    // The new count goes in as one more item, so a single `Insert` books it along with the rest.
    // The difference above has to be taken first, as it needs the old count: with 5 plays used
    // before and 2 now, 3 were bought, the item here says 2 and the one for the screen says 3.
    items.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::FuelCGP, -1, playsUsed));
    AccountData::Insert(items, /*showGetMsg*/ false);
    // Only the plays are listed as gained, not the other changes in the reply. The confirmation
    // below closes whether or not a contest is open.
    if (AccountData::CGPOpen()) {
        VItemList gained;
        gained.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::FuelCGP, -1, playsBought));
        ShowOnScreen(clanRaceScreens.gained, gained);
    }
    ShowOnScreen(shopScreens.closeConfirmation);
}

void OnClanBattleList_ACK(VEvent& reply) {
    const auto ranking = reply.Read().Take<RecordList<VClanBattleHistory>>();
    const auto match = reply.Read().Take<VClanMatchInfo>();

    AccountData::SetClanMatchInfo(match, ranking);
}

void OnClanBattleRaceStart_ACK(VEvent& reply) {
    const auto spent = reply.Read().Take<VItemList>();
    // The numbers after the items are read and dropped; nothing here uses them.
    reply.Read().Take<std::vector<float>>();

    AccountData::Insert(spent, /*showGetMsg*/ false);
    // The race doesn't start yet. That is left to `OnClanBattleGhostPlayRead_ACK`, once the
    // opponents' ghosts have come.
    AccountData::ClanBattleGhostPlayRead();
}

void OnClanBattleRaceFinish_ACK(VEvent& reply) {
    const auto record = reply.Read().Take<float>();
    const auto majorLeague = reply.Read().Take<bool>();

    // Without a finished ghost there is nothing to send, and the null check must stand first
    // because the pointer is read in the call. The time is compared with the ranking the account
    // already holds, which this reply doesn't change.
    if (const ByteList* ghost = RaceResults::FinishedGhost(); ghost && NeedsClanBattleGhost(record, majorLeague))
        ClanRaceRequests::OnClanBattleGhostPlaySave_REQ(majorLeague, *ghost);
    ShowClanBattleResult(record);
}

// Nothing waits for this reply: the finish handler shows the result without it.
void OnClanBattleGhostPlaySave_ACK(VEvent&) {}

void OnClanBattleGhostPlayRead_ACK(VEvent& reply) {
    int index = 0;
    // All replays are added before the race starts. An empty list adds none, and the race starts
    // all the same.
    for (const auto& ghost : reply.Read().Take<RecordList<VClanBattleGhostPlayReadInfo>>()) {
        ShowOnScreen(raceStarts.addClanRaceReplay, ghost->m_listGhost, ghost->m_strUserNick,
                     ghost->m_strGhostCountryCode, ghost->m_strGhostProfileURL, ghost->m_bGhostRed);
        Log::Info("ClanBattle Ghost[{}] {}({})- {}, {}, {}, Red: {}", index++, ghost->m_strUserNick,
                  ghost->m_listGhost.size(), ghost->m_strClanNick, ghost->m_strGhostCountryCode,
                  ghost->m_strGhostProfileURL, ghost->m_bGhostRed);
    }
    ShowOnScreen(raceStarts.startClanBattle);
}

// A refused finish still ends the race on its result page, without a record.
void OnClanBattleFinishRefused(VError) { ShowClanBattleResult(0); }

const GameReplies clanRaceReplies{
    {eCGPList_ACK, OnCGPList_ACK},
    {eCGPOpen_ACK, OnCGPOpen_ACK},
    {eCGPStart_ACK, OnCGPStart_ACK},
    {eCGPInit_ACK, OnCGPInit_ACK},
    {eCGPPlayCntBuy_ACK, OnCGPPlayCntBuy_ACK},
    {eClanBattleList_ACK, OnClanBattleList_ACK},
    {eClanBattleRaceStart_ACK, OnClanBattleRaceStart_ACK},
    {eClanBattleRaceFinish_ACK, OnClanBattleRaceFinish_ACK},
    {eClanBattleGhostPlayRead_ACK, OnClanBattleGhostPlayRead_ACK},
    {eClanBattleGhostPlaySave_ACK, OnClanBattleGhostPlaySave_ACK},
};

// Keyed by the id of the reply, not of the request, just as in the table above.
const GameRefusals clanRaceRefusals{{eClanBattleRaceFinish_ACK, OnClanBattleFinishRefused}};

}  // namespace

void ClanRaceRequests::CGPList_REQ() { Send(VEvent(eCGPList_REQ)); }

void ClanRaceRequests::CGPOpen_REQ(int16_t sCGPLv) { Send(VEvent::Of(eCGPOpen_REQ, sCGPLv)); }

void ClanRaceRequests::CGPStart_REQ() { Send(VEvent(eCGPStart_REQ)); }

// The table above has no entry for this request's reply, unlike for the other grand prix requests.
void ClanRaceRequests::CGPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint) {
    Send(VEvent::Of(eCGPFinish_REQ, sTrackID, dictPoint));
}

void ClanRaceRequests::CGPInit_REQ() { Send(VEvent(eCGPInit_REQ)); }

void ClanRaceRequests::CGPPlayCntBuy_REQ() { Send(VEvent(eCGPPlayCntBuy_REQ)); }

// In this group the prefix `On` marks requests too. The handlers are the functions ending in
// `_ACK`.
void ClanRaceRequests::OnClanBattleList_REQ() { Send(VEvent(eClanBattleList_REQ)); }

void ClanRaceRequests::OnClanBattleRaceStart_REQ() { Send(VEvent(eClanBattleRaceStart_REQ)); }

void ClanRaceRequests::OnClanBattleRaceFinish_REQ(const VClanBattleRaceFinish& vClanBattleRaceFinish) {
    Send(VEvent::Of(eClanBattleRaceFinish_REQ, vClanBattleRaceFinish));
}

// `OnClanBattleRaceFinish_ACK` sends this itself, with the league from the reply, so the ghost is
// filed under the league in which the time was compared.
void ClanRaceRequests::OnClanBattleGhostPlaySave_REQ(bool bMajorLeague, const ByteList& listGhost) {
    Send(VEvent::Of(eClanBattleGhostPlaySave_REQ, bMajorLeague, listGhost));
}

void ClanRaceRequests::OnClanBattleGhostPlayRead_REQ(const RecordList<VClanBattleGhostPlayReadTargetInfo>& listTarget) {
    Send(VEvent::Of(eClanBattleGhostPlayRead_REQ, listTarget));
}

}  // namespace Tolvenmark
