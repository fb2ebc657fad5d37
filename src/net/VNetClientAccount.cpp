/*
 * Sends the requests for alarms, fuel, events, tutorials, coupons, notices and attendance, and
 * applies their replies. A _REQ method packs its arguments into a VEvent for PushSendEvt, which
 * queues it and returns; the _ACK handler runs later on the main thread, from Dispatch through
 * HandleReply, and is passed over when the server refuses. Handlers take the body's fields in wire
 * order and hand them to the account, the event manager, timers or pages. While the account is in
 * doubt, PushSendEvt can drop a request that changes it, such as a coupon, in favour of reading
 * the account again.
 */
#include "net/VNetClient.h"

#include "account/AccountData.h"
#include "account/EventManager.h"
#include "data/RemainTime.h"
#include "modes/Affinity.h"
#include "service/PageEvent.h"
#include "service/PageNotice.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/UIAlarm.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

constexpr int worldMapAlarmGapSeconds = 60;
constexpr int dailyInfoRetrySeconds = 60;

// Keeps the product within a 32-bit int: the largest count let through is 2147483647 / 60 =
// 35791394 minutes, or 2147483640 seconds. Negative minutes become 0, and 90 becomes 5400.
int MinutesToSeconds(int32_t minutes) {
    constexpr int secondsPerMinute = 60;
    return std::clamp(minutes, 0, std::numeric_limits<int>::max() / secondsPerMinute) * secondsPerMinute;
}

}  // namespace

// A reply whose id has no handler is only logged as an error by HandleReply, and its request still
// counts as answered.
void VNetClient::RegisterAccountHandlers() {
    Register(eWorldMapAlarmInfo_ACK, &VNetClient::OnWorldMapAlarmInfo_ACK);
    Register(eDynamicDataUpdate_ACK, &VNetClient::OnDynamicDataUpdate_ACK);
    Register(eDailyInitInfo_ACK, &VNetClient::OnDailyInitInfo_ACK);
    Register(eAlarmInfoUpdate_ACK, &VNetClient::OnAlarmInfoUpdate_ACK);
    Register(eTutorial_ACK, &VNetClient::OnTutorial_ACK);
    Register(eCouponEnter_ACK, &VNetClient::OnCouponEnter_ACK);
    Register(eEventReward_ACK, &VNetClient::OnEventReward_ACK);
    Register(eEventList_ACK, &VNetClient::OnEventList_ACK);
    Register(eNoticeGet_ACK, &VNetClient::OnNoticeGet_ACK);
    Register(eAttendRewardReceipt_ACK, &VNetClient::OnAttendRewardReceipt_ACK);
}

void VNetClient::WorldMapAlarmInfo_REQ() {
    // A call is dropped silently while the timer has a second or more left. The timer is set
    // before the send, so a request that fails holds the next one back too.
    if (RemainTime::Get(Timer::WorldMapAlarmReq) >= 1) return;
    RemainTime::Set(Timer::WorldMapAlarmReq, worldMapAlarmGapSeconds);
    PushSendEvt(VEvent(eWorldMapAlarmInfo_REQ));
}

void VNetClient::OnWorldMapAlarmInfo_ACK(VEvent& reply) { AccountData::SetGPRewardCount(reply.Read().Take<int16_t>()); }

void VNetClient::DynamicDataUpdate_REQ(int32_t nEventDoubleMaxUID) {
    PushSendEvt(VEvent::Of(eDynamicDataUpdate_REQ, nEventDoubleMaxUID));
}

void VNetClient::OnDynamicDataUpdate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto raceFuel = body.Take<VFuelInfo>();
    const auto grandPrixFuel = body.Take<VFuelInfo>();
    const auto pvpFuel = body.Take<VFuelInfo>();
    // Nothing uses this fourth fuel record, but it must be taken, or the lists and times behind it
    // would be read from the wrong place.
    body.Take<VFuelInfo>();
    const auto doubleEvents = body.Take<RecordList<VEventDoubleInfo>>();
    const auto freePullSeconds = body.Take<int32_t>();
    const auto clanGrandPrixSeconds = body.Take<int32_t>();
    const auto clanBattleMinutes = body.Take<int32_t>();

    // Storing starts only when the whole body has been read, so a read that throws partway leaves
    // the account as it was.
    AccountData::SetFuelInfo(raceFuel);
    AccountData::SetGPFuelInfo(grandPrixFuel);
    AccountData::SetNPVPFuelInfo(pvpFuel);
    AccountData::EventMgr().Insert(doubleEvents);
    AccountData::SetFreePullBlueCarRemainTime(freePullSeconds);
    RemainTime::SetOrExpire(Timer::ClanGrandPrixOpenTime, clanGrandPrixSeconds);
    RemainTime::SetOrExpire(Timer::ClanBattleRemainTime, MinutesToSeconds(clanBattleMinutes));
}

void VNetClient::DailyInitInfo_REQ() {
    // Set before the send, so it runs whether or not an answer comes. Unlike the world map
    // request, an early call is not turned away here.
    RemainTime::Set(Timer::DailyInit, dailyInfoRetrySeconds);
    PushSendEvt(VEvent(eDailyInitInfo_REQ));
}

void VNetClient::OnDailyInitInfo_ACK(VEvent& reply) { AccountData::SetDailyInfo(reply.Read().Take<VDailyInitInfo>()); }

void VNetClient::AlarmInfoUpdate_REQ() { PushSendEvt(VEvent(eAlarmInfoUpdate_REQ)); }

void VNetClient::OnAlarmInfoUpdate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto alarms = body.Take<VAlarmInfo>();
    const auto waitNormal = body.Take<int16_t>();
    const auto waitTag = body.Take<int16_t>();

    AccountData::Insert(alarms);
    UIAlarm::ShowPVPMatchingInfo(waitNormal, waitTag);
}

// Exempt from the waiting page, and a lost reply does not make the client read the account again.
void VNetClient::Tutorial_REQ(uint64_t unTuto0, uint64_t unTuto64, int16_t sGroupID) {
    PushSendEvt(VEvent::Of(eTutorial_REQ, unTuto0, unTuto64, sGroupID));
}

/// The body only echoes the history that was sent.
void VNetClient::OnTutorial_ACK(VEvent&) { Affinity::CheckUpdatableAffinity = false; }

void VNetClient::CouponEnter_REQ(const std::string& strCouponUID) {
    PushSendEvt(VEvent::Of(eCouponEnter_REQ, strCouponUID));
}

void VNetClient::OnCouponEnter_ACK(VEvent&) {
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm("UI_0532", "UI_0534", nullptr, /*important*/ false);
    // Raised even when no box could be made.
    BroadCaster::OnRemoveCoupon.Raise();
}

void VNetClient::OnEventReward_REQ(int16_t sGroupID, uint8_t byType, uint8_t byStep) {
    PushSendEvt(VEvent::Of(eEventReward_REQ, sGroupID, byType, byStep));
}

void VNetClient::OnEventReward_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto groupID = body.Take<int16_t>();
    const auto missionType = body.Take<uint8_t>();
    const auto step = body.Take<uint8_t>();

    AccountData::EventMgr().ReceiveReward(groupID, missionType, step);
    AccountData::Insert(items, /*showGetMsg*/ true);
    PageEvent::RefreshProgress(groupID, missionType, step);
}

void VNetClient::OnEventList_REQ() { PushSendEvt(VEvent(eEventList_REQ)); }

void VNetClient::OnEventList_ACK(VEvent& reply) {
    const auto steps = reply.Read().Take<RecordList<VEventInfo>>();
    const auto doubleEvents = reply.Read().Take<RecordList<VEventDoubleInfo>>();

    AccountData::EventMgr().Insert(steps);
    AccountData::EventMgr().Insert(doubleEvents);
    // Asked for last, so that both lists are already stored when the page opens.
    PageMgr::AddAsync<PageEvent>(/*itsPage*/ true);
}

void VNetClient::OnNoticeGet_REQ() { PushSendEvt(VEvent(eNoticeGet_REQ)); }

void VNetClient::OnNoticeGet_ACK(VEvent& reply) { PageNotice::Set(reply.Read().Take<std::string>()); }

void VNetClient::AttendRewardReceipt_REQ() { PushSendEvt(VEvent(eAttendRewardReceipt_REQ)); }

void VNetClient::OnAttendRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    AccountData::AttendToday(/*onError*/ false);
}

}  // namespace Tolvenmark
