/*
 * Runs the client's side of the grand prix and the world grand prix: joining, starting and
 * finishing races, lists, rankings and rewards. Requests push events, and replies are stored in
 * AccountData before a page is refreshed or opened, since the page calls here mostly pass no data
 * along. Two list requests are throttled by RemainTime timers and fall back on what is already
 * stored while a timer runs. Start replies lead into Race, and finish replies end at the result
 * page through ShowResult.
 */
#include "net/VNetClient.h"

#include <numeric>

#include "account/AccountData.h"
#include "data/RemainTime.h"
#include "modes/PageGrandPrix.h"
#include "modes/PageRaceResult.h"
#include "modes/PageWorldGrandPrix.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "wire/AccountRecords.h"
#include "wire/RankData.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

constexpr int listCooldownSeconds = 30;
// Keeps WholeScore's cast within int32_t, whose largest value is 2147483647; converting a float
// beyond the target's range is undefined behaviour.
constexpr float largestScore = 1e9f;

// A timer with less than 1 left counts as run out, so the next request may go.
bool IsCoolingDown(Timer timer) { return RemainTime::Get(timer) >= 1; }

void RedrawRewardList() {
    // Does nothing when the page is not open; the stored rewards stay in AccountData.
    if (const auto page = Page::Obj<PageGrandPrix>()) page->SetGrandPrixRewardList();
}

// Drops the fraction towards zero, so 1234.9 becomes 1234. A total beyond the limit on either side
// gives 0, and so does NaN, because its comparison is false.
int32_t WholeScore(float total) { return std::abs(total) <= largestScore ? static_cast<int32_t>(total) : 0; }

}  // namespace

void VNetClient::RegisterGrandPrixHandlers() {
    Register(eGPJoin_ACK, &VNetClient::OnGPJoin_ACK);
    Register(eGPStart_ACK, &VNetClient::OnGPStart_ACK);
    Register(eGPFinish_ACK, &VNetClient::OnGPFinish_ACK);
    Register(eGPLastGPCheck_ACK, &VNetClient::OnGPLastGPCheck_ACK);
    Register(eGPRewardList_ACK, &VNetClient::OnGPRewardList_ACK);
    Register(eGPDetailInfo_ACK, &VNetClient::OnGPDetailInfo_ACK);
    Register(eWGPStart_ACK, &VNetClient::OnWGPStart_ACK);
    Register(eWGPFinish_ACK, &VNetClient::OnWGPFinish_ACK);
    Register(eWGPRank_ACK, &VNetClient::OnWGPRank_ACK);
    Register(eWGPMyRank_ACK, &VNetClient::OnWGPMyRank_ACK);
    // The handler's name ends in _REQ, yet it is the one that receives the reply; GPRewardGet_REQ
    // does the sending.
    Register(eGPRewardGet_ACK, &VNetClient::OnGPRewardGet_REQ);
}

void VNetClient::GPJoin_REQ() { PushSendEvt(VEvent(eGPJoin_REQ)); }

void VNetClient::OnGPJoin_ACK(VEvent& reply) {
    const auto info = reply.Read().Take<VGPInfo>();
    const auto standings = reply.Read().Take<RecordList<VGPRank>>();

    AccountData::SetMyGPInfo(info, &standings);
    // The join takes a unit of grand-prix fuel, which its reply leaves out; the lobby would show it until its next
    // update.
    VFuelInfo fuel = AccountData::GPFuelInfo();
    // A count of 5 becomes 4, while 0 stays 0 and so never turns negative.
    if (fuel.m_sFuel > 0) --fuel.m_sFuel;
    AccountData::SetGPFuelInfo(fuel);
    BroadCaster::OnJoinGP.Raise();
}

void VNetClient::GPStart_REQ(int64_t nGPUID, int32_t nAccountUID) {
    PushSendEvt(VEvent::Of(eGPStart_REQ, nGPUID, nAccountUID));
}

void VNetClient::OnGPStart_ACK(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto fuel = reply.Read().Take<VFuelInfo>();

    // The reply's fuel replaces the whole local record, including what OnGPJoin_ACK counted down
    // by itself.
    AccountData::SetGPFuelInfo(fuel);
    Race::StartGrandPrix(grandPrixUID);
}

void VNetClient::GPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint) {
    PushSendEvt(VEvent::Of(eGPFinish_REQ, sTrackID, dictPoint));
}

void VNetClient::OnGPFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // This field is not used, but it has to be taken so that the next read lands on the total
    // score.
    body.Take<int32_t>();
    const auto totalScore = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    // The result page only shows what the race paid, as after a normal race.
    AccountData::Insert(items, /*showGetMsg*/ false);
    ShowGrandPrixResult(totalScore, &items);
}

void VNetClient::ShowGrandPrixResult(int32_t totalScore, const VItemList* items) {
    // The lambda captures the parameters by reference, so it is valid only until this method
    // returns; ShowResult has to call it before then.
    ShowResult(
        [&](PageRaceResult& page, Race& race) { page.SetGrandPrix(race.GetRaceResultInfo(), totalScore, items); });
}

void VNetClient::GPLastGPCheck_REQ() {
    if (!IsCoolingDown(Timer::GrandPrixListReq)) {
        // The timer starts with the request, not with the reply, so a second call made while the
        // answer is on its way sends nothing.
        RemainTime::Set(Timer::GrandPrixListReq, listCooldownSeconds);
        PushSendEvt(VEvent(eGPLastGPCheck_REQ));
    } else if (const auto page = Page::Obj<PageGrandPrix>()) {
        // During the cooldown the list is drawn from the stored data, or the page is opened on it,
        // without asking the server.
        page->SetGrandPrixList();
    } else {
        PageMgr::Add<PageGrandPrix>();
    }
}

void VNetClient::OnGPLastGPCheck_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto own = body.Take<VGPInfo>();
    const auto ofFriends = body.Take<RecordList<VGPInfo>>();
    const auto standings = body.Take<Dictionary<int64_t, RecordList<VGPRank>>>();

    // Stored before the page is touched, as SetGrandPrixList is given no data of its own.
    AccountData::Insert(own, ofFriends, standings);
    if (const auto page = Page::Obj<PageGrandPrix>())
        page->SetGrandPrixList();
    else
        PageMgr::AddAsync<PageGrandPrix>(/*itsPage*/ true);
}

void VNetClient::GPRewardList_REQ(bool force) {
    // A forced call skips the cooldown check but still restarts the timer below, so an unforced
    // call right after it only redraws.
    if (!force && IsCoolingDown(Timer::GrandPrixRewardReq)) return RedrawRewardList();
    RemainTime::Set(Timer::GrandPrixRewardReq, listCooldownSeconds);
    PushSendEvt(VEvent(eGPRewardList_REQ));
}

void VNetClient::OnGPRewardList_ACK(VEvent& reply) {
    const auto finished = reply.Read().Take<RecordList<VGPInfo>>();
    const auto rewards = reply.Read().Take<RecordList<VGPReward>>();

    AccountData::Insert(finished, rewards);
    RedrawRewardList();
}

void VNetClient::GPDetailInfo_REQ(int64_t nGPUID) { PushSendEvt(VEvent::Of(eGPDetailInfo_REQ, nGPUID)); }

void VNetClient::OnGPDetailInfo_ACK(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto standings = reply.Read().Take<RecordList<VGPRank>>();

    AccountData::Insert(grandPrixUID, standings);
}

void VNetClient::GPRewardGet_REQ(int64_t nGPUID) { PushSendEvt(VEvent::Of(eGPRewardGet_REQ, nGPUID)); }

void VNetClient::OnGPRewardGet_REQ(VEvent& reply) {
    const auto grandPrixUID = reply.Read().Take<int64_t>();
    const auto items = reply.Read().Take<VItemList>();

    // The items are stored before the grand prix is marked as rewarded; both come from this one
    // reply, and no new reward list is requested.
    AccountData::Insert(items, /*showGetMsg*/ true);
    AccountData::ReceiveGPReward(grandPrixUID);
}

void VNetClient::WGPStart_REQ() { PushSendEvt(VEvent(eWGPStart_REQ)); }

void VNetClient::OnWGPStart_ACK(VEvent& reply) {
    const auto plays = reply.Read().Take<uint8_t>();
    const auto bestLapTimes = reply.Read().Take<std::vector<float>>();

    AccountData::SetWGPPlayCount(plays);
    Race::StartWorldGrandPrix(bestLapTimes);
}

void VNetClient::WGPFinish_REQ(float fPoint, const std::vector<int64_t>& listCarUID,
                               const std::vector<float>& listPoint) {
    PushSendEvt(VEvent::Of(eWGPFinish_REQ, fPoint, listCarUID, listPoint));
}

void VNetClient::OnWGPFinish_ACK(VEvent& reply) {
    const auto total = reply.Read().Take<float>();
    const auto items = reply.Read().Take<VItemList>();

    // Stored ahead of the check below, so the items reach the account even if no race is being
    // finished and no result page follows.
    AccountData::Insert(items, /*showGetMsg*/ false);
    if (!finishingRace) return;
    // In this mode the result page takes a whole-number score, as for the ordinary grand prix, so
    // the float total is converted first. Otherwise the float goes to the page unchanged.
    if (AccountData::IsWGPRaceWithAllMyCars()) return ShowGrandPrixResult(WholeScore(total), &items);
    ShowResult([&](PageRaceResult& page, Race& race) {
        // The legs are added up for the page: 61.5, 60.25 and 62 give 183.75, and an empty list
        // gives 0. The start value must be 0.f, since std::accumulate sums in the type of its
        // start value and an int would cut the fraction off at each step.
        const std::vector<float>& bestLegs = race.curRaceInfo->bestLapTime;
        page.SetWorldGPTag(race.GetRaceResultInfo(), total, std::accumulate(bestLegs.begin(), bestLegs.end(), 0.f),
                           &items);
    });
}

void VNetClient::WGPRank_REQ(bool bCurRank, int32_t nStartRank) {
    PushSendEvt(VEvent::Of(eWGPRank_REQ, bCurRank, nStartRank));
}

void VNetClient::OnWGPRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VWGPRank>>();
    const auto own = body.Take<std::shared_ptr<VWGPRank>>();
    const auto currentSeason = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();

    AccountData::WGPRankMgr().Insert(currentSeason, entries, own, maxCount, startRank);
    // A start rank of -1 in the reply makes the page scroll to the player's own entry; with any
    // other value, such as 101, it does not. The ranks are inserted before this so that the page
    // finds them.
    if (const auto page = Page::Obj<PageWorldGrandPrix>()) page->SetRank(currentSeason, /*scrollToMe*/ startRank == -1);
}

void VNetClient::OnWGPMyRank_REQ(bool bCurRank) { PushSendEvt(VEvent::Of(eWGPMyRank_REQ, bCurRank)); }

void VNetClient::OnWGPMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VWGPRank>>();
    // Taken and dropped: unlike OnWGPRank_ACK, this handler stores the player's own rank without
    // regard to the flag.
    reply.Read().Take<bool>();

    AccountData::WGPRankMgr().SetMyRank(own);
    // An open page only has its reward part refreshed; otherwise this reply is what opens the
    // page, after the rank is stored.
    if (const auto page = Page::Obj<PageWorldGrandPrix>())
        page->SetReward();
    else
        PageMgr::AddAsync<PageWorldGrandPrix>(/*itsPage*/ true);
}

}  // namespace Tolvenmark
