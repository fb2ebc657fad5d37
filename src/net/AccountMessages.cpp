// Keeping the account current: its alarms and timers, the tutorial, coupons, events, notices and the attendance.

#include "account/AccountDataAlarms.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataServices.h"
#include "account/EventManager.h"
#include "data/RemainTime.h"
#include "net/AccountRequests.h"
#include "net/GameReplies.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

constexpr int worldMapAlarmGapSeconds = 60;
constexpr int dailyInfoRetrySeconds = 60;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

// Clamping comes before the multiplication so that it cannot overflow: 5 gives 300, a negative
// count gives 0, and anything above 35791394 minutes stops at 2147483640 seconds.
int MinutesToSeconds(int32_t minutes) {
    constexpr int secondsPerMinute = 60;
    return std::clamp(minutes, 0, std::numeric_limits<int>::max() / secondsPerMinute) * secondsPerMinute;
}

void OnWorldMapAlarmInfo_ACK(VEvent& reply) { AccountData::SetGPRewardCount(reply.Read().Take<int16_t>()); }

void OnDynamicDataUpdate_ACK(VEvent& reply) {
    // The body is read front to back, so these reads must keep their order and types; the setters
    // below may be arranged freely around them.
    VEventBuff& body = reply.Read();
    const auto raceFuel = body.Take<VFuelInfo>();
    const auto grandPrixFuel = body.Take<VFuelInfo>();
    const auto pvpFuel = body.Take<VFuelInfo>();
    // This fourth fuel record is not used, but it must still be taken, or the double events would
    // be read from its bytes.
    body.Take<VFuelInfo>();
    const auto doubleEvents = body.Take<RecordList<VEventDoubleInfo>>();
    const auto freePullSeconds = body.Take<int32_t>();
    const auto clanGrandPrixSeconds = body.Take<int32_t>();
    const auto clanBattleMinutes = body.Take<int32_t>();

    AccountData::SetFuelInfo(raceFuel);
    AccountData::SetGPFuelInfo(grandPrixFuel);
    AccountData::SetNPVPFuelInfo(pvpFuel);
    AccountData::EventMgr().Insert(doubleEvents);
    AccountData::SetFreePullBlueCarRemainTime(freePullSeconds);
    // This time arrives in seconds, the next one in minutes, which is why just that one is
    // converted.
    RemainTime::SetOrExpire(Timer::ClanGrandPrixOpenTime, clanGrandPrixSeconds);
    RemainTime::SetOrExpire(Timer::ClanBattleRemainTime, MinutesToSeconds(clanBattleMinutes));
}

void OnDailyInitInfo_ACK(VEvent& reply) { AccountData::SetDailyInfo(reply.Read().Take<VDailyInitInfo>()); }

void OnAlarmInfoUpdate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto alarms = body.Take<VAlarmInfo>();
    const auto waitNormal = body.Take<int16_t>();
    const auto waitTag = body.Take<int16_t>();

    AccountData::Insert(alarms);
    // The two waiting counts are not kept in the account; they go straight to the screen.
    ShowOnScreen(accountScreens.pvpWaiting, waitNormal, waitTag);
}

/// The body only echoes the history that was sent.
void OnTutorial_ACK(VEvent&) { ShowOnScreen(accountScreens.tutorialSaved); }

// The body is not read, so no items enter the account here; the reply just tells the screen and
// those who listen for the coupon's removal.
void OnCouponEnter_ACK(VEvent&) {
    ShowOnScreen(accountScreens.couponTaken);
    BroadCaster::OnRemoveCoupon.Raise();
}

void OnEventReward_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto groupID = body.Take<int16_t>();
    const auto missionType = body.Take<uint8_t>();
    const auto step = body.Take<uint8_t>();

    // The step is marked as received and the items are stored before the screen hears of it, so
    // that it can redraw from an account that is already up to date.
    AccountData::EventMgr().ReceiveReward(groupID, missionType, step);
    AccountData::Insert(items, /*showGetMsg*/ true);
    ShowOnScreen(accountScreens.eventStepPaid, groupID, missionType, step);
}

void OnEventList_ACK(VEvent& reply) {
    // Both lists lie in one body, the steps first, so these two lines cannot change places.
    const auto steps = reply.Read().Take<RecordList<VEventInfo>>();
    const auto doubleEvents = reply.Read().Take<RecordList<VEventDoubleInfo>>();

    AccountData::EventMgr().Insert(steps);
    AccountData::EventMgr().Insert(doubleEvents);
    ShowOnScreen(accountScreens.openEvents);
}

void OnNoticeGet_ACK(VEvent& reply) { ShowOnScreen(accountScreens.notice, reply.Read().Take<std::string>()); }

void OnAttendRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    // A receipt and a refusal both mark the day as attended; the flag tells the two apart.
    AccountData::AttendToday(/*onError*/ false);
}

// Whichever request met it: the day's attendance is taken.
void OnAttendedAlready(VError) {
    AccountData::AttendToday(/*onError*/ true);
    ShowOnScreen(accountScreens.closeAttendance);
}

// The handlers are local to this file, so a new one is not reached until it is listed here with
// its event.
const GameReplies accountReplies{
    {eWorldMapAlarmInfo_ACK, OnWorldMapAlarmInfo_ACK},
    {eDynamicDataUpdate_ACK, OnDynamicDataUpdate_ACK},
    {eDailyInitInfo_ACK, OnDailyInitInfo_ACK},
    {eAlarmInfoUpdate_ACK, OnAlarmInfoUpdate_ACK},
    {eTutorial_ACK, OnTutorial_ACK},
    {eCouponEnter_ACK, OnCouponEnter_ACK},
    {eEventReward_ACK, OnEventReward_ACK},
    {eEventList_ACK, OnEventList_ACK},
    {eNoticeGet_ACK, OnNoticeGet_ACK},
    {eAttendRewardReceipt_ACK, OnAttendRewardReceipt_ACK},
};

// Refusals are matched by their error code and not by the request that was sent.
const GameRefusals accountRefusals{{VError::eFRET_ATTEND_REWARD_ALREADY, OnAttendedAlready}};

}  // namespace

void AccountRequests::WorldMapAlarmInfo_REQ() {
    // With a second or more of the gap left, the call is dropped silently and the caller gets no
    // reply. The timer starts before the request goes out, so a second call is held back even
    // while the first is unanswered.
    if (RemainTime::Get(Timer::WorldMapAlarmReq) >= 1) return;
    RemainTime::Set(Timer::WorldMapAlarmReq, worldMapAlarmGapSeconds);
    Send(VEvent(eWorldMapAlarmInfo_REQ));
}

void AccountRequests::DynamicDataUpdate_REQ(int32_t nEventDoubleMaxUID) {
    Send(VEvent::Of(eDynamicDataUpdate_REQ, nEventDoubleMaxUID));
}

void AccountRequests::DailyInitInfo_REQ() {
    // The timer is restarted but not checked, so unlike the world map request, every call here is
    // sent.
    RemainTime::Set(Timer::DailyInit, dailyInfoRetrySeconds);
    Send(VEvent(eDailyInitInfo_REQ));
}

void AccountRequests::AlarmInfoUpdate_REQ() { Send(VEvent(eAlarmInfoUpdate_REQ)); }

void AccountRequests::Tutorial_REQ(uint64_t unTuto0, uint64_t unTuto64, int16_t sGroupID) {
    Send(VEvent::Of(eTutorial_REQ, unTuto0, unTuto64, sGroupID));
}

void AccountRequests::CouponEnter_REQ(const std::string& strCouponUID) {
    Send(VEvent::Of(eCouponEnter_REQ, strCouponUID));
}

// The reply carries its own group, type and step, so nothing about the request has to be
// remembered until then.
void AccountRequests::OnEventReward_REQ(int16_t sGroupID, uint8_t byType, uint8_t byStep) {
    Send(VEvent::Of(eEventReward_REQ, sGroupID, byType, byStep));
}

// The events screen opens when the reply arrives, not on this call.
void AccountRequests::OnEventList_REQ() { Send(VEvent(eEventList_REQ)); }

void AccountRequests::OnNoticeGet_REQ() { Send(VEvent(eNoticeGet_REQ)); }

// Asking twice in a day does no harm to the account's state: the refusal for attendance already
// taken marks the day just as a receipt does.
void AccountRequests::AttendRewardReceipt_REQ() { Send(VEvent(eAttendRewardReceipt_REQ)); }

}  // namespace Tolvenmark
