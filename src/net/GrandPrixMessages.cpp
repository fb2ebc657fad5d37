// The grand prix and the world grand prix.

#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataRanks.h"
#include "data/RemainTime.h"
#include "net/GameReplies.h"
#include "net/GrandPrixRequests.h"
#include "net/RaceStarts.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"
#include "wire/RankData.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

constexpr int listCooldownSeconds = 30;
// Stays below the int32_t maximum of 2147483647, so the cast in WholeScore can't overflow.
constexpr float largestScore = 1e9f;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

// A remainder below 1 counts as run out, so at 0 the next request goes out.
bool IsCoolingDown(Timer timer) { return RemainTime::Get(timer) >= 1; }

void RedrawRewardList() { ShowOnScreen(grandPrixScreens.rewardList); }

// The fraction is cut off: 1234.9 gives 1234. A total beyond the limit, such as 2e9, gives 0 and
// isn't clamped; NaN also gives 0, because its comparison is false.
int32_t WholeScore(float total) { return std::abs(total) <= largestScore ? static_cast<int32_t>(total) : 0; }

// The items are null after a refused finish, so the function that fills in grandPrixResult has to
// accept a null pointer.
void ShowGrandPrixResult(int32_t totalScore, const VItemList* items) {
    ShowOnScreen(grandPrixScreens.grandPrixResult, totalScore, items);
}

void OnGPJoin_ACK(VEvent& reply) {
    const auto info = reply.Read().Take<VGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VGPRank>>();

    AccountData::SetMyGPInfo(info, &standings);
    // The join takes a unit of grand-prix fuel, which its reply leaves out; the lobby would show it until its next
    // update.
    VFuelInfo fuel = AccountData::GPFuelInfo();
    // Works on a local copy that is written back below: 5 units become 4, and 0 stays 0 instead of
    // turning negative.
    if (fuel.m_sFuel > 0) --fuel.m_sFuel;
    AccountData::SetGPFuelInfo(fuel);
    BroadCaster::OnJoinGP.Raise();
}

void OnGPStart_ACK(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto fuel = reply.Read().Take<VFuelInfo>();

    // This reply brings the fuel itself, so it replaces the stored value, including the one that
    // OnGPJoin_ACK worked out. It is stored before the race starts.
    AccountData::SetGPFuelInfo(fuel);
    ShowOnScreen(raceStarts.startGrandPrix, grandPrixUID);
}

// The clan grand prix finishes in the same way.
void OnGPFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // The value isn't used, but it must be read to move past it; without this line the total score
    // would be taken from the wrong four bytes.
    body.Take<int32_t>();
    const auto totalScore = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    // The result page only shows what the race paid, as after a normal race.
    AccountData::Insert(items, /*showGetMsg*/ false);
    // Points to a list that ends with this handler, so the screen must copy whatever it keeps.
    ShowGrandPrixResult(totalScore, &items);
}

void OnCGPFinish_ACK(VEvent& reply) { OnGPFinish_ACK(reply); }

void OnGPLastGPCheck_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto own = body.Take<VGPInfo>();
    const auto ofFriends = body.Take<RecordList<VGPInfo>>();
    // Standings come grouped under a 64-bit key, for the player's own grand prix and those of
    // friends together, and are stored in one call before the list is drawn.
    const auto standings = body.Take<Dictionary<int64_t, RecordList<VGPRank>>>();

    AccountData::Insert(own, ofFriends, standings);
    ShowOnScreen(grandPrixScreens.list);
}

void OnGPRewardList_ACK(VEvent& reply) {
    const auto finished = reply.Read().Take<RecordList<VGPInfo>>();
    const auto rewards = reply.Read().Take<RecordList<VGPReward>>();

    AccountData::Insert(finished, rewards);
    // The redraw carries no data, so the account must already hold the new rewards when it is
    // called.
    RedrawRewardList();
}

void OnGPDetailInfo_ACK(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto standings = reply.Read().Take<RecordList<VGPRank>>();

    AccountData::Insert(grandPrixUID, standings);
}

// Handles the reply eGPRewardGet_ACK in spite of its suffix. The items are added with their
// message, and then the grand prix is marked as received.
void OnGPRewardGet_REQ(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto items = reply.Read().Take<VItemList>();

    AccountData::Insert(items, /*showGetMsg*/ true);
    AccountData::ReceiveGPReward(grandPrixUID);
}

void OnWGPStart_ACK(VEvent& reply) {
    const auto plays = reply.Read().Take<uint8_t>();
    const auto bestLapTimes = reply.Read().Take<std::vector<float>>();

    // The number of plays is taken from the server and not counted here, so a repeated reply can't
    // raise it twice.
    AccountData::SetWGPPlayCount(plays);
    ShowOnScreen(raceStarts.startWorldGrandPrix, bestLapTimes);
}

void OnWGPFinish_ACK(VEvent& reply) {
    const auto total = reply.Read().Take<float>();
    const auto items = reply.Read().Take<VItemList>();

    AccountData::Insert(items, /*showGetMsg*/ false);
    // The items are already in the account at this point, so a reply that comes while no race is
    // finishing still pays but opens no result.
    if (!RaceResults::Finishing()) return;
    // A race with all of the player's own cars shares the grand prix's result page, which takes a
    // whole number. The tag result below gets the float unchanged.
    if (AccountData::IsWGPRaceWithAllMyCars()) return ShowGrandPrixResult(WholeScore(total), &items);
    ShowOnScreen(grandPrixScreens.worldTagResult, total, items);
}

void OnWGPRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VWGPRank>>();
    const auto own = body.Take<std::shared_ptr<VWGPRank>>();
    const auto currentSeason = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();

    AccountData::WGPRankMgr().Insert(currentSeason, entries, own, maxCount, startRank);
    // A start rank of -1 in the reply makes the list scroll to the player's own entry; any other
    // value, such as 101, leaves it where it is.
    ShowOnScreen(grandPrixScreens.worldRank, currentSeason, /*scrollToMe*/ startRank == -1);
}

void OnWGPMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VWGPRank>>();
    reply.Read().Take<bool>();

    AccountData::WGPRankMgr().SetMyRank(own);
    ShowOnScreen(grandPrixScreens.worldReward);
}

// A refused finish still ends the race on its result page, with nothing paid.
void OnFinishRefused(VError) { ShowGrandPrixResult(0, nullptr); }

const GameReplies grandPrixReplies{
    {eGPJoin_ACK, OnGPJoin_ACK},
    {eGPStart_ACK, OnGPStart_ACK},
    {eGPFinish_ACK, OnGPFinish_ACK},
    {eGPLastGPCheck_ACK, OnGPLastGPCheck_ACK},
    {eGPRewardList_ACK, OnGPRewardList_ACK},
    {eGPDetailInfo_ACK, OnGPDetailInfo_ACK},
    {eWGPStart_ACK, OnWGPStart_ACK},
    {eWGPFinish_ACK, OnWGPFinish_ACK},
    {eWGPRank_ACK, OnWGPRank_ACK},
    {eWGPMyRank_ACK, OnWGPMyRank_ACK},
    {eGPRewardGet_ACK, OnGPRewardGet_REQ},
    {eCGPFinish_ACK, OnCGPFinish_ACK},
};

// Keyed by reply id, so these run whatever the refusal's code is. Both kinds of finish share one
// handler, as their accepted replies do.
const GameRefusals grandPrixRefusals{{eGPFinish_ACK, OnFinishRefused}, {eCGPFinish_ACK, OnFinishRefused}};

}  // namespace

void GrandPrixRequests::GPJoin_REQ() { Send(VEvent(eGPJoin_REQ)); }

void GrandPrixRequests::GPStart_REQ(int64_t nGPUID, int32_t nAccountUID) {
    Send(VEvent::Of(eGPStart_REQ, nGPUID, nAccountUID));
}

void GrandPrixRequests::GPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint) {
    Send(VEvent::Of(eGPFinish_REQ, sTrackID, dictPoint));
}

void GrandPrixRequests::GPLastGPCheck_REQ() {
    if (!IsCoolingDown(Timer::GrandPrixListReq)) {
        // The cooldown starts when the request is sent, not when it is answered. A call 10 seconds
        // later finds about 20 left, sends nothing and goes to listNow instead.
        RemainTime::Set(Timer::GrandPrixListReq, listCooldownSeconds);
        Send(VEvent(eGPLastGPCheck_REQ));
    } else {
        ShowOnScreen(grandPrixScreens.listNow);
    }
}

void GrandPrixRequests::GPRewardList_REQ(bool force) {
    // A forced call skips this check but still restarts the cooldown below, so an ordinary call
    // right after it only redraws what the account holds.
    if (!force && IsCoolingDown(Timer::GrandPrixRewardReq)) return RedrawRewardList();
    RemainTime::Set(Timer::GrandPrixRewardReq, listCooldownSeconds);
    Send(VEvent(eGPRewardList_REQ));
}

void GrandPrixRequests::GPDetailInfo_REQ(int64_t nGPUID) { Send(VEvent::Of(eGPDetailInfo_REQ, nGPUID)); }

void GrandPrixRequests::GPRewardGet_REQ(int64_t nGPUID) { Send(VEvent::Of(eGPRewardGet_REQ, nGPUID)); }

void GrandPrixRequests::WGPStart_REQ() { Send(VEvent(eWGPStart_REQ)); }

void GrandPrixRequests::WGPFinish_REQ(float fPoint, const std::vector<int64_t>& listCarUID,
                                      const std::vector<float>& listPoint) {
    Send(VEvent::Of(eWGPFinish_REQ, fPoint, listCarUID, listPoint));
}

// The reply repeats both values, so OnWGPRank_ACK needn't remember which season or start rank was
// asked for.
void GrandPrixRequests::WGPRank_REQ(bool bCurRank, int32_t nStartRank) {
    Send(VEvent::Of(eWGPRank_REQ, bCurRank, nStartRank));
}

void GrandPrixRequests::OnWGPMyRank_REQ(bool bCurRank) { Send(VEvent::Of(eWGPMyRank_REQ, bCurRank)); }

}  // namespace Tolvenmark
