#pragma once

#include <cstdint>
#include <string>

/// What the game asks of the game server to keep the account current: its alarms and timers, the tutorial, coupons,
/// events, notices and the attendance. Each returns at once; `AccountMessages.cpp` handles the replies.
namespace Tolvenmark::AccountRequests {

/// At most once a minute.
void WorldMapAlarmInfo_REQ();
void DynamicDataUpdate_REQ(int32_t nEventDoubleMaxUID);
void DailyInitInfo_REQ();
void AlarmInfoUpdate_REQ();
void Tutorial_REQ(uint64_t unTuto0, uint64_t unTuto64, int16_t sGroupID);
void CouponEnter_REQ(const std::string& strCouponUID);
void OnEventReward_REQ(int16_t sGroupID, uint8_t byType, uint8_t byStep);
void OnEventList_REQ();
void OnNoticeGet_REQ();
void AttendRewardReceipt_REQ();

}  // namespace Tolvenmark::AccountRequests

namespace Tolvenmark {

/// What the screens show of these replies once the account holds them. The screens fill these in; a program without
/// them leaves them empty, and the replies change only the account.
struct AccountScreens {
    /// How many players wait for a normal and a tag match.
    void (*pvpWaiting)(int16_t waitNormal, int16_t waitTag) = nullptr;
    /// The server has the tutorial's history.
    void (*tutorialSaved)() = nullptr;
    void (*eventStepPaid)(int16_t groupID, uint8_t missionType, uint8_t step) = nullptr;
    void (*openEvents)() = nullptr;
    void (*notice)(const std::string& text) = nullptr;
    /// The day's attendance was taken already, or has just been.
    void (*closeAttendance)() = nullptr;
    /// The coupon has paid out.
    void (*couponTaken)() = nullptr;
};

inline AccountScreens accountScreens;

}  // namespace Tolvenmark
