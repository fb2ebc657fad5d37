/*
 * Sends the requests for races, rankings, ghosts, police chases and fuel, and applies the replies
 * to the account, the race and the pages. A request packs its arguments into a VEvent and returns
 * at once; the result arrives later in the handler that RegisterRaceHandlers tied to the reply's
 * id. A handler takes the fields off the body one after another, so the Take calls must keep the
 * order and types of the message. Account data is updated before a page is shown, because the page
 * setters get keys or look cars up in AccountData.
 */
#include "net/VNetClient.h"

#include "account/AccountData.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "modes/PageRaceResult.h"
#include "modes/PageRank.h"
#include "modes/PageRankReward.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RaceRankManager.h"
#include "race/Racer.h"
#include "race/RecordTime.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

/// Sets the open page of that type, or loads one and sets it then.
template <class T>
void ShowOnPage(std::function<void(T&)> set) {
    // The callback is moved into the lambda because an asynchronous load can call it after
    // ShowOnPage has returned. The page is looked up anew at that moment, since it did not exist
    // when the load began; if there is none, nothing is set.
    const auto setOpenPage = [set = std::move(set)] {
        if (const auto page = Page::Obj<T>()) set(*page);
    };
    if (Page::Obj<T>())
        setOpenPage();
    else
        PageMgr::AddAsync<T>(/*itsPage*/ true, setOpenPage);
}

}  // namespace

void VNetClient::RegisterRaceHandlers() {
    Register(eRaceStart_ACK, &VNetClient::OnRaceStart_ACK);
    Register(eRaceFinish_ACK, &VNetClient::OnRaceFinish_ACK);
    Register(eRaceRank_ACK, &VNetClient::OnRaceRank_ACK);
    Register(eRaceMyRank_ACK, &VNetClient::OnRaceMyRank_ACK);
    Register(eGhostPlayRead_ACK, &VNetClient::OnGhostPlayRead_ACK);
    Register(eSupportPoliceList_ACK, &VNetClient::OnSupportPoliceList_ACK);
    Register(eSupportPoliceStart_ACK, &VNetClient::OnSupportPoliceStart_ACK);
    Register(eSupportPoliceFinish_ACK, &VNetClient::OnSupportPoliceFinish_ACK);
    Register(eSupportPoliceSweep_ACK, &VNetClient::OnSupportPoliceSweep_ACK);
    Register(eFuelCharge_ACK, &VNetClient::OnFuelCharge_ACK);
    // These modes answer a charge with the same body as eFuelCharge_ACK, a single item list, so
    // one handler serves them too.
    for (const EEventID id : {eGPFuelCharge_ACK, eNPVPFuelCharge_ACK, eTPVPFuelCharge_ACK, eClanBattleFuelCharge_ACK})
        Register(id, &VNetClient::OnFuelCharge_ACK);
    Register(eGhostPlaySave_ACK, &VNetClient::OnGhostPlaySave_ACK);
    Register(ePVPNormalFinish_ACK, &VNetClient::OnPVPNormalFinish_ACK);
}

void VNetClient::RaceStart_REQ(int16_t sTrackID, ETrackDifficulty eDifficulty, int64_t nCarUID, EGhostType eGhostType,
                               int64_t nGhostReplayClientUID, int32_t nTargetAccountUID, bool bTargetMajorLeague) {
    // A target of -1 means no particular opponent: -1 gives false, an account such as 1234 gives
    // true. The flag is static and outlives a race, so it is written at each start, before the
    // request leaves, and no value from an earlier race carries over.
    Race::forceReplayThirdParty = nTargetAccountUID != -1;
    PushSendEvt(VEvent::Of(eRaceStart_REQ, sTrackID, eDifficulty, nCarUID, eGhostType, nGhostReplayClientUID,
                           nTargetAccountUID, bTargetMajorLeague));
}

void VNetClient::OnRaceStart_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto fuel = body.Take<VFuelInfo>();
    const auto bonusType = body.Take<ERaceBonusType>();
    const auto bonusCount = body.Take<int16_t>();
    const auto trackID = body.Take<int16_t>();
    // Kept as the raw byte because AddReplay takes it that way; StartRace gets it converted to
    // ETrackDifficulty.
    const auto difficulty = body.Take<uint8_t>();
    const auto groundGold = body.Take<int32_t>();
    const auto groundBlue = body.Take<int32_t>();
    const auto bestLapTimes = body.Take<std::vector<float>>();
    const auto replayUID = body.Take<int64_t>();
    const auto replay = body.Take<ByteList>();
    const auto replayNick = body.Take<std::string>();
    const auto suggestID = body.Take<int16_t>();
    const auto suggestValue = body.Take<int32_t>();
    const auto goldCarCount = body.Take<int16_t>();
    const auto replayCountry = body.Take<std::string>();
    const auto replayProfile = body.Take<std::string>();

    AccountData::SetFuelInfo(fuel);
    AccountData::SetGoldCarCount(goldCarCount);
    // The replay is handed over before the race starts. StartRace gets no replay among its
    // arguments, so the race can only find one that has been added by then.
    Race::AddReplay(trackID, difficulty, replayUID, replay, replayNick, replayCountry, replayProfile);
    Race::StartRace(trackID, ETrackDifficulty{difficulty}, bonusType, bonusCount, groundGold, groundBlue, suggestID,
                    suggestValue, bestLapTimes);
}

void VNetClient::RaceFinish_REQ(int64_t nCarUID, int16_t sTrackID, ETrackDifficulty eDifficulty, uint8_t byRank,
                                float fRecordSec, const std::vector<float>& listLapTime, ERaceBonusType eRaceBonusType,
                                int16_t sRaceBonusCnt, int32_t nGetGold, int32_t nGetBlue, int32_t nRaceTurnOverCnt,
                                int16_t sSuggestID) {
    // The order in the event differs from the parameter list: byRank is the fourth parameter but
    // the ninth field, after the gold, blue and bonus values. Several of these are plain integers,
    // so a swap would still compile and send wrong values.
    PushSendEvt(VEvent::Of(eRaceFinish_REQ, nCarUID, sTrackID, eDifficulty, fRecordSec, nGetGold, nGetBlue,
                           eRaceBonusType, sRaceBonusCnt, byRank, listLapTime, nRaceTurnOverCnt, sSuggestID));
}

void VNetClient::OnRaceFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto trackID = body.Take<int16_t>();
    // Two difficulties come in this reply. This one goes to the track's progress in SetTrackDiff;
    // the later one belongs to the race just driven and labels the saved ghost.
    const auto reachedDifficulty = body.Take<uint8_t>();
    const auto record = body.Take<float>();
    const auto bestBefore = body.Take<float>();
    const auto majorLeague = body.Take<bool>();
    const auto difficulty = body.Take<uint8_t>();
    const auto gainedGold = body.Take<int32_t>();
    const auto rankGold = body.Take<int32_t>();
    const auto rank = body.Take<uint8_t>();
    const auto carUID = body.Take<int64_t>();
    // Unused, but it has to be taken: without this line goldCarCount would be read from the wrong
    // place in the body.
    body.Take<int32_t>();
    const auto goldCarCount = body.Take<int16_t>();

    // No message for the gained items here, as the result page below receives the same list.
    AccountData::Insert(items, /*showGetMsg*/ false);
    AccountData::SetTrackDiff(trackID, reachedDifficulty);
    AccountData::SetGoldCarCount(goldCarCount);
    // A ghost is uploaded only if there is one and the race set a new best. A bestBefore of 0 or
    // less counts as no earlier record, so a first finish of 61.2 is saved; against a best of 60.5
    // it is not, and an equal time is not saved either.
    if (const ByteList* ghost = FinishedGhost(); ghost && (bestBefore <= 0 || record < bestBefore))
        GhostPlaySave_REQ(trackID, difficulty, majorLeague, *ghost);
    // The callback borrows the handler's locals by reference, and the items by pointer, so these
    // are valid only until the handler returns.
    ShowResult([&](PageRaceResult& page, Race&) {
        page.SetNormal(rank, AccountData::GetCar(carUID), record, bestBefore, &items, gainedGold, rankGold);
    });
}

void VNetClient::RaceRank_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague, int32_t nStartRank) {
    PushSendEvt(VEvent::Of(eRaceRank_REQ, sTrackID, byTrackLv, bMajorLeague, nStartRank));
}

void VNetClient::OnRaceRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VRaceRank>>();
    // Taken only to move on to the player's own entry behind it.
    body.Take<bool>();
    const auto own = body.Take<std::shared_ptr<VRaceRank>>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<ETrackDifficulty>();
    const auto majorLeague = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();

    // The entries must be in the rank manager before the page is set, because PageRank::Set
    // receives only the track, difficulty and league and none of the entries.
    AccountData::RaceRankMgr().Insert(trackID, difficulty, majorLeague, entries, own, maxCount, startRank);
    // Captured by value, since the page may finish loading after this handler has ended. A start
    // rank of -1 makes the list scroll to the player; a page starting at 101, say, does not.
    ShowOnPage<PageRank>(
        [=](PageRank& page) { page.Set(trackID, difficulty, majorLeague, /*scrollToMe*/ startRank == -1); });
}

// Despite the On in its name this sends a request; the reply is handled by OnRaceMyRank_ACK.
void VNetClient::OnRaceMyRank_REQ(bool bMajorLeague) { PushSendEvt(VEvent::Of(eRaceMyRank_REQ, bMajorLeague)); }

void VNetClient::OnRaceMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VRaceRank>>();
    const auto majorLeague = reply.Read().Take<bool>();

    // The rank is stored first, as the page is told only the league.
    AccountData::RaceRankMgr().SetMyRank(own);
    ShowOnPage<PageRankReward>([=](PageRankReward& page) { page.Set(majorLeague); });
}

// Called from OnRaceFinish_ACK after a new best, with the track, difficulty and league that the
// server sent back.
void VNetClient::GhostPlaySave_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague, const ByteList& listGhost) {
    PushSendEvt(VEvent::Of(eGhostPlaySave_REQ, sTrackID, byTrackLv, bMajorLeague, listGhost));
}

void VNetClient::GhostPlayRead_REQ(int32_t nTargetAccountUID, int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague) {
    // Clears what an earlier RaceStart_REQ against a chosen opponent may have left set.
    Race::forceReplayThirdParty = false;
    PushSendEvt(VEvent::Of(eGhostPlayRead_REQ, nTargetAccountUID, sTrackID, byTrackLv, bMajorLeague));
}

void VNetClient::OnGhostPlayRead_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto replayUID = body.Take<int64_t>();
    const auto replay = body.Take<ByteList>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<uint8_t>();
    const auto nick = body.Take<std::string>();
    const auto country = body.Take<std::string>();
    const auto profile = body.Take<std::string>();

    // The order matters: StartReplay gets only track and difficulty, so the replay has to be added
    // beforehand.
    Race::AddReplay(trackID, difficulty, replayUID, replay, nick, country, profile);
    Race::StartReplay(trackID, ETrackDifficulty{difficulty});
}

void VNetClient::SupportPoliceList_REQ() { PushSendEvt(VEvent(eSupportPoliceList_REQ)); }

void VNetClient::OnSupportPoliceList_ACK(VEvent& reply) {
    reply.Read().Take<RecordList<VPoliceInfo>>();
    reply.Read().Take<int32_t>();
}

void VNetClient::SupportPoliceStart_REQ(int16_t sPoliceID, int64_t nCarUID) {
    PushSendEvt(VEvent::Of(eSupportPoliceStart_REQ, sPoliceID, nCarUID));
}

// The chase begins only on the server's answer, with the stage id taken from the reply.
void VNetClient::OnSupportPoliceStart_ACK(VEvent& reply) { Race::StartSupportPolice(reply.Read().Take<int16_t>()); }

void VNetClient::SupportPoliceFinish_REQ(int16_t sPoliceID, uint8_t byStar) {
    // Any star counts as cleared: 0 stars send false, 1 or more send true.
    PushSendEvt(VEvent::Of(eSupportPoliceFinish_REQ, sPoliceID, byStar, /*cleared*/ byStar != 0));
}

void VNetClient::OnSupportPoliceFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto policeID = body.Take<int16_t>();
    const auto stars = body.Take<uint8_t>();
    const auto items = body.Take<VItemList>();
    const auto cleared = body.Take<bool>();
    const auto cooldownSeconds = body.Take<int32_t>();

    // A stage keeps the best of its chases, as the server does; the result page shows this one's.
    const auto earned = AccountData::GetPoliceInfo(policeID);
    // A stage with no entry yet counts as 0 stars. With 3 stars earned before, a chase of 2 leaves
    // 3; with 1 before, it becomes 2. A chase that was not cleared leaves the entry alone.
    if (cleared) AccountData::SetPoliceInfo(policeID, std::max(stars, earned ? earned->m_byStar : uint8_t{0}));
    AccountData::SetPoliceCooltime(cooldownSeconds);
    AccountData::Insert(items, /*showGetMsg*/ false);
    // The reply names neither the car nor the time, so both come from the race that has just been
    // run.
    ShowResult([&](PageRaceResult& page, Race& race) {
        const auto car = AccountData::GetCar(race.curRaceInfo->myRacer()->GetCarUID());
        page.SetPolice(stars, car, race.record->GetElapsed(), items.GetAllItemInfo());
    });
}

void VNetClient::SupportPoliceSweep_REQ(int16_t sPoliceID) {
    PushSendEvt(VEvent::Of(eSupportPoliceSweep_REQ, sPoliceID));
}

void VNetClient::OnSupportPoliceSweep_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // The stage id is not needed, but must be taken to reach the items.
    body.Take<int16_t>();
    const auto items = body.Take<VItemList>();
    const auto cooldownSeconds = body.Take<int32_t>();

    AccountData::SetPoliceCooltime(cooldownSeconds);
    // A sweep has no result page, so the items are announced by message here.
    AccountData::Insert(items, /*showGetMsg*/ true);
    PageMgr::Remove<PageMsgBox>();
}

void VNetClient::PVPNormalFinish_REQ(uint8_t byRank) { PushSendEvt(VEvent::Of(ePVPNormalFinish_REQ, byRank)); }

void VNetClient::FuelCharge_REQ(int16_t sFuel) { PushSendEvt(VEvent::Of(eFuelCharge_REQ, sFuel)); }
void VNetClient::GPFuelCharge_REQ(int16_t sFuel) { PushSendEvt(VEvent::Of(eGPFuelCharge_REQ, sFuel)); }
void VNetClient::NPVPFuelCharge_REQ(int16_t sFuel) { PushSendEvt(VEvent::Of(eNPVPFuelCharge_REQ, sFuel)); }
void VNetClient::TPVPFuelCharge_REQ(int16_t sFuel) { PushSendEvt(VEvent::Of(eTPVPFuelCharge_REQ, sFuel)); }
// Unlike the other charges this one sends no amount, only the event id.
void VNetClient::OnClanBattleFuelCharge_REQ() { PushSendEvt(VEvent(eClanBattleFuelCharge_REQ)); }

void VNetClient::OnFuelCharge_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    // The confirmation page stays open until the reply arrives, and closes after the items have
    // been booked.
    PageMgr::Remove<PagePurchaseConfirm>();
}

}  // namespace Tolvenmark
