// Races, their ghosts and rankings, the police chases and the fuel.

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataRanks.h"
#include "account/RaceRankManager.h"
#include "net/GameReplies.h"
#include "net/RaceRequests.h"
#include "net/RaceStarts.h"
#include "net/ShopRequests.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnRaceStart_ACK(VEvent& reply) {
    // Take moves on through the body by what it reads, so the order and types below are the wire
    // format: leave one out or change its width and the values after it are misread.
    VEventBuff& body = reply.Read();
    const auto fuel = body.Take<VFuelInfo>();
    const auto bonusType = body.Take<ERaceBonusType>();
    const auto bonusCount = body.Take<int16_t>();
    const auto trackID = body.Take<int16_t>();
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

    // The account is brought up to date before the race starts, so what the race reads from it is
    // already the server's new state.
    AccountData::SetFuelInfo(fuel);
    AccountData::SetGoldCarCount(goldCarCount);
    // The replay has to be handed over first, since startRace takes no replay among its arguments.
    ShowOnScreen(raceStarts.addReplay, trackID, difficulty, replayUID, replay, replayNick, replayCountry,
                 replayProfile);
    ShowOnScreen(raceStarts.startRace, trackID, ETrackDifficulty{difficulty}, bonusType, bonusCount, groundGold,
                 groundBlue, suggestID, suggestValue, bestLapTimes);
}

void OnRaceFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto trackID = body.Take<int16_t>();
    // Two difficulties arrive. This one goes into the account as the track's progress; the later
    // one goes out with the ghost.
    const auto reachedDifficulty = body.Take<uint8_t>();
    const auto record = body.Take<float>();
    const auto bestBefore = body.Take<float>();
    const auto majorLeague = body.Take<bool>();
    const auto difficulty = body.Take<uint8_t>();
    const auto gainedGold = body.Take<int32_t>();
    const auto rankGold = body.Take<int32_t>();
    const auto rank = body.Take<uint8_t>();
    const auto carUID = body.Take<int64_t>();
    // Read and dropped so that the count after it comes from the right place.
    body.Take<int32_t>();
    const auto goldCarCount = body.Take<int16_t>();

    // No message for the items here, since the result screen is handed the same list.
    AccountData::Insert(items, /*showGetMsg*/ false);
    AccountData::SetTrackDiff(trackID, reachedDifficulty);
    AccountData::SetGoldCarCount(goldCarCount);
    // The ghost is sent when the record beats the old best or when there was none, which a best of
    // zero or less means: 61.2 after 0 or after 63.0 is saved, 61.2 after 61.2 is not. This has to
    // come before the result is shown, because from then on no race counts as finishing and there
    // is no ghost to fetch.
    if (const ByteList* ghost = RaceResults::FinishedGhost(); ghost && (bestBefore <= 0 || record < bestBefore))
        RaceRequests::GhostPlaySave_REQ(trackID, difficulty, majorLeague, *ghost);
    ShowOnScreen(raceScreens.normalResult, rank, carUID, record, bestBefore, items, gainedGold, rankGold);
}

void OnRaceRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VRaceRank>>();
    body.Take<bool>();
    const auto own = body.Take<std::shared_ptr<VRaceRank>>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<ETrackDifficulty>();
    const auto majorLeague = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();

    // Stored before the screen is told, because rankRead gets the track, difficulty and league but
    // not the entries, and has to find those in the account.
    AccountData::RaceRankMgr().Insert(trackID, difficulty, majorLeague, entries, own, maxCount, startRank);
    // A start rank of -1 marks the page around the player, so the list scrolls to the player's own
    // row; for a page that starts at 101 it does not.
    ShowOnScreen(raceScreens.rankRead, trackID, difficulty, majorLeague, /*scrollToMe*/ startRank == -1);
}

void OnRaceMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VRaceRank>>();
    const auto majorLeague = reply.Read().Take<bool>();

    AccountData::RaceRankMgr().SetMyRank(own);
    ShowOnScreen(raceScreens.myRankRead, majorLeague);
}

void OnGhostPlaySave_ACK(VEvent&) {}

void OnGhostPlayRead_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Much the same replay data as in a race start but in another order, with the replay ahead of
    // the track, so the two handlers cannot share their reads.
    const auto replayUID = body.Take<int64_t>();
    const auto replay = body.Take<ByteList>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<uint8_t>();
    const auto nick = body.Take<std::string>();
    const auto country = body.Take<std::string>();
    const auto profile = body.Take<std::string>();

    // startReplay learns just the track and difficulty, so the replay must be in place before it
    // runs.
    ShowOnScreen(raceStarts.addReplay, trackID, difficulty, replayUID, replay, nick, country, profile);
    ShowOnScreen(raceStarts.startReplay, trackID, ETrackDifficulty{difficulty});
}

void OnSupportPoliceList_ACK(VEvent& reply) {
    reply.Read().Take<RecordList<VPoliceInfo>>();
    reply.Read().Take<int32_t>();
}

void OnSupportPoliceStart_ACK(VEvent& reply) {
    ShowOnScreen(raceStarts.startSupportPolice, reply.Read().Take<int16_t>());
}

void OnSupportPoliceFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto policeID = body.Take<int16_t>();
    const auto stars = body.Take<uint8_t>();
    const auto items = body.Take<VItemList>();
    const auto cleared = body.Take<bool>();
    const auto cooldownSeconds = body.Take<int32_t>();

    // A stage keeps the best of its chases, as the server does; the result page shows this one's.
    const auto earned = AccountData::GetPoliceInfo(policeID);
    // A stage without an entry counts as 0 stars. With 2 earned before, a chase of 1 leaves 2 and
    // a chase of 3 stores 3. A chase that was not cleared leaves the stars alone, yet its cooldown
    // and items below still apply.
    if (cleared) AccountData::SetPoliceInfo(policeID, std::max(stars, earned ? earned->m_byStar : uint8_t{0}));
    AccountData::SetPoliceCooltime(cooldownSeconds);
    AccountData::Insert(items, /*showGetMsg*/ false);
    ShowOnScreen(raceScreens.policeResult, stars, items);
}

// A sweep stores no stars and opens no result page, so its items are announced with a message
// instead.
void OnSupportPoliceSweep_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    body.Take<int16_t>();
    const auto items = body.Take<VItemList>();
    const auto cooldownSeconds = body.Take<int32_t>();

    AccountData::SetPoliceCooltime(cooldownSeconds);
    AccountData::Insert(items, /*showGetMsg*/ true);
    PageMgr::Remove<PageMsgBox>();
}

void OnPVPNormalFinish_ACK(VEvent&) {}

/// Serves all five kinds of fuel.
void OnFuelCharge_ACK(VEvent& reply) {
    // The handler does not ask which of the five replies it holds; the item list alone tells the
    // account what has changed.
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    ShowOnScreen(shopScreens.closeConfirmation);
}

const GameReplies raceReplies{
    {eRaceStart_ACK, OnRaceStart_ACK},
    {eRaceFinish_ACK, OnRaceFinish_ACK},
    {eRaceRank_ACK, OnRaceRank_ACK},
    {eRaceMyRank_ACK, OnRaceMyRank_ACK},
    {eGhostPlayRead_ACK, OnGhostPlayRead_ACK},
    {eSupportPoliceList_ACK, OnSupportPoliceList_ACK},
    {eSupportPoliceStart_ACK, OnSupportPoliceStart_ACK},
    {eSupportPoliceFinish_ACK, OnSupportPoliceFinish_ACK},
    {eSupportPoliceSweep_ACK, OnSupportPoliceSweep_ACK},
    {eFuelCharge_ACK, OnFuelCharge_ACK},
    {eGPFuelCharge_ACK, OnFuelCharge_ACK},
    {eNPVPFuelCharge_ACK, OnFuelCharge_ACK},
    {eTPVPFuelCharge_ACK, OnFuelCharge_ACK},
    {eClanBattleFuelCharge_ACK, OnFuelCharge_ACK},
    {eGhostPlaySave_ACK, OnGhostPlaySave_ACK},
    {ePVPNormalFinish_ACK, OnPVPNormalFinish_ACK},
};

}  // namespace

void RaceRequests::RaceStart_REQ(int16_t sTrackID, ETrackDifficulty eDifficulty, int64_t nCarUID, EGhostType eGhostType,
                                 int64_t nGhostReplayClientUID, int32_t nTargetAccountUID, bool bTargetMajorLeague) {
    // A target of -1 means no other player, so 42 gives true and -1 gives false. OnRaceStart_ACK
    // does not set this, so it has to be in place before that reply adds the replay.
    ShowOnScreen(raceStarts.thirdPartyReplay, nTargetAccountUID != -1);
    Send(VEvent::Of(eRaceStart_REQ, sTrackID, eDifficulty, nCarUID, eGhostType, nGhostReplayClientUID,
                    nTargetAccountUID, bTargetMajorLeague));
}

void RaceRequests::RaceFinish_REQ(int64_t nCarUID, int16_t sTrackID, ETrackDifficulty eDifficulty, uint8_t byRank,
                                  float fRecordSec, const std::vector<float>& listLapTime,
                                  ERaceBonusType eRaceBonusType, int16_t sRaceBonusCnt, int32_t nGetGold,
                                  int32_t nGetBlue, int32_t nRaceTurnOverCnt, int16_t sSuggestID) {
    // The wire order differs from the parameter order: the rank, fourth above, goes out after the
    // bonus count. Several neighbours are plain numbers, so a swap here would compile and be
    // misread by the server.
    Send(VEvent::Of(eRaceFinish_REQ, nCarUID, sTrackID, eDifficulty, fRecordSec, nGetGold, nGetBlue, eRaceBonusType,
                    sRaceBonusCnt, byRank, listLapTime, nRaceTurnOverCnt, sSuggestID));
}

void RaceRequests::RaceRank_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague, int32_t nStartRank) {
    Send(VEvent::Of(eRaceRank_REQ, sTrackID, byTrackLv, bMajorLeague, nStartRank));
}

void RaceRequests::OnRaceMyRank_REQ(bool bMajorLeague) { Send(VEvent::Of(eRaceMyRank_REQ, bMajorLeague)); }

void RaceRequests::GhostPlaySave_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague,
                                     const ByteList& listGhost) {
    Send(VEvent::Of(eGhostPlaySave_REQ, sTrackID, byTrackLv, bMajorLeague, listGhost));
}

void RaceRequests::GhostPlayRead_REQ(int32_t nTargetAccountUID, int16_t sTrackID, uint8_t byTrackLv,
                                     bool bMajorLeague) {
    // Clears the mark that an earlier RaceStart_REQ may have left, whichever account the ghost
    // belongs to.
    ShowOnScreen(raceStarts.thirdPartyReplay, false);
    Send(VEvent::Of(eGhostPlayRead_REQ, nTargetAccountUID, sTrackID, byTrackLv, bMajorLeague));
}

void RaceRequests::SupportPoliceList_REQ() { Send(VEvent(eSupportPoliceList_REQ)); }

void RaceRequests::SupportPoliceStart_REQ(int16_t sPoliceID, int64_t nCarUID) {
    Send(VEvent::Of(eSupportPoliceStart_REQ, sPoliceID, nCarUID));
}

void RaceRequests::SupportPoliceFinish_REQ(int16_t sPoliceID, uint8_t byStar) {
    // The flag follows from the stars: 0 sends false, 1 or more sends true. Whether stars are
    // stored is decided later by the flag in the reply, not by this one.
    Send(VEvent::Of(eSupportPoliceFinish_REQ, sPoliceID, byStar, /*cleared*/ byStar != 0));
}

void RaceRequests::SupportPoliceSweep_REQ(int16_t sPoliceID) { Send(VEvent::Of(eSupportPoliceSweep_REQ, sPoliceID)); }

void RaceRequests::PVPNormalFinish_REQ(uint8_t byRank) { Send(VEvent::Of(ePVPNormalFinish_REQ, byRank)); }

void RaceRequests::FuelCharge_REQ(int16_t sFuel) { Send(VEvent::Of(eFuelCharge_REQ, sFuel)); }

void RaceRequests::GPFuelCharge_REQ(int16_t sFuel) { Send(VEvent::Of(eGPFuelCharge_REQ, sFuel)); }

void RaceRequests::NPVPFuelCharge_REQ(int16_t sFuel) { Send(VEvent::Of(eNPVPFuelCharge_REQ, sFuel)); }

void RaceRequests::TPVPFuelCharge_REQ(int16_t sFuel) { Send(VEvent::Of(eTPVPFuelCharge_REQ, sFuel)); }

// The one charge without an amount; the other four name theirs.
void RaceRequests::OnClanBattleFuelCharge_REQ() { Send(VEvent(eClanBattleFuelCharge_REQ)); }

}  // namespace Tolvenmark
