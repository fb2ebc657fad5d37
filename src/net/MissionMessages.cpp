// Missions and achievements, and the reward for inviting friends.

#include "account/AccountDataFriends.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataMissions.h"
#include "account/FriendInfo.h"
#include "data/RemainTime.h"
#include "net/GameReplies.h"
#include "net/MissionRequests.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

// The reply holds only the items won, not the new state of the mission, so the whole list is asked
// for again. OnMissionList_ACK then stores it.
void OnMissionDailyRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionRequests::MissionList_REQ();
}

// Does what the daily reward does and also takes down the mission alarm. The event is raised right
// after the request is sent, so its listeners run before the new list has come.
void OnMissionWeeklyRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionRequests::MissionList_REQ();
    BroadCaster::OnRemoveMissionOnAlarm.Raise();
}

// Achievements have a list of their own to ask for again, but they share the alarm event with the
// weekly missions.
void OnAchieveRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionRequests::AchieveList_REQ();
    BroadCaster::OnRemoveMissionOnAlarm.Raise();
}

// The value is read and dropped: progress shows in the account only with the next mission list.
void OnMissionDailyProgress_ACK(VEvent& reply) { reply.Read().Take<int16_t>(); }

// Nothing is read from the reply; the renewed mission arrives with the list requested here.
void OnMissionDailyRenew_ACK(VEvent&) { MissionRequests::MissionList_REQ(); }

// The timers go first: storing the missions restarts the quest page's count-down, which must read the new times, or
// it would see the old ones run out and ask again.
void OnMissionList_ACK(VEvent& reply) {
    // The weekly and daily seconds are both int32_t, so swapping the two reads would still compile
    // and give each timer the other's time. The order here is the layout of the reply.
    VEventBuff& body = reply.Read();
    const auto listInfoWeekly = body.Take<RecordList<VMissionInfo>>();
    const auto infoMissionCount = body.Take<VMissionCountInfo>();
    const auto dailySeconds = body.Take<int32_t>();
    const auto weeklySeconds = body.Take<int32_t>();

    RemainTime::SetOrExpire(Timer::DailyMissionRemainTime, dailySeconds);
    RemainTime::SetOrExpire(Timer::WeeklyMissionRemainTime, weeklySeconds);
    AccountData::Insert(listInfoWeekly, infoMissionCount);
    // Called last, when timers, missions and counts are all in place for the page to read. Since
    // reward and renewal replies ask for the list too, this also runs after each of them.
    ShowOnScreen(missionScreens.openQuest);
}

void OnAchieveList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto achievements = body.Take<RecordList<VAchieveInfo>>();
    const auto level = body.Take<uint8_t>();
    const auto experience = body.Take<int32_t>();
    const auto rewardLevel = body.Take<uint8_t>();

    // List, level, experience and reward level are handed over in one call, before the open page
    // is told to read them.
    AccountData::SetAchievements(achievements, level, experience, rewardLevel);
    ShowOnScreen(missionScreens.achievementsRead);
}

// Unlike the rewards of single missions, this reply brings the new receipt count itself, so no
// list is requested. The flag tells whether the daily or the weekly count is set.
void OnMissionCntRewardReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto isDailyReward = body.Take<bool>();
    const auto byReceiptCnt = body.Take<uint8_t>();

    AccountData::Insert(items, /*showGetMsg*/ true);
    AccountData::SetReceiptCnt(isDailyReward, byReceiptCnt);
}

// The reply holds only items. The level up to which rewards were taken comes with the achievement
// list, hence the new request.
void OnAchieveLvRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionRequests::AchieveList_REQ();
}

void OnFacebookInviteReward_ACK(VEvent&) {
    ShowOnScreen(missionScreens.inviteRewarded);
    // The list is emptied in place and as a whole, not just by the inviter who was named in the
    // request. The login reply and the Facebook link reply fill it again.
    AccountData::GetInvitedToMeFBFriendList().clear();
}

// Each request that is answered needs its row here; the handlers cannot be named from another
// file.
const GameReplies missionReplies{
    {eMissionDailyRewardReceipt_ACK, OnMissionDailyRewardReceipt_ACK},
    {eMissionWeeklyRewardReceipt_ACK, OnMissionWeeklyRewardReceipt_ACK},
    {eAchieveRewardReceipt_ACK, OnAchieveRewardReceipt_ACK},
    {eMissionDailyProgress_ACK, OnMissionDailyProgress_ACK},
    {eMissionDailyRenew_ACK, OnMissionDailyRenew_ACK},
    {eMissionList_ACK, OnMissionList_ACK},
    {eAchieveList_ACK, OnAchieveList_ACK},
    {eMissionCntRewardReceipt_ACK, OnMissionCntRewardReceipt_ACK},
    {eAchieveLvRewardReceipt_ACK, OnAchieveLvRewardReceipt_ACK},
    {eFacebookInviteReward_ACK, OnFacebookInviteReward_ACK},
};

}  // namespace

void MissionRequests::MissionDailyRewardReceipt_REQ(int16_t sMissionID) {
    Send(VEvent::Of(eMissionDailyRewardReceipt_REQ, sMissionID));
}

void MissionRequests::MissionWeeklyRewardReceipt_REQ(int16_t sMissionID) {
    Send(VEvent::Of(eMissionWeeklyRewardReceipt_REQ, sMissionID));
}

void MissionRequests::AchieveRewardReceipt_REQ(int16_t sAchieveID) {
    Send(VEvent::Of(eAchieveRewardReceipt_REQ, sAchieveID));
}

void MissionRequests::MissionDailyProgress_REQ(int16_t sMissionID) {
    Send(VEvent::Of(eMissionDailyProgress_REQ, sMissionID));
}

void MissionRequests::MissionDailyRenew_REQ(int16_t sMissionID) {
    Send(VEvent::Of(eMissionDailyRenew_REQ, sMissionID));
}

// Also sent by the handlers above, after a daily or weekly reward and after a renewal.
void MissionRequests::MissionList_REQ() { Send(VEvent(eMissionList_REQ)); }

void MissionRequests::AchieveList_REQ() { Send(VEvent(eAchieveList_REQ)); }

// The flag comes back in the reply, where it picks the count to set.
void MissionRequests::MissionCntRewardReceipt_REQ(bool bIsDailyReward) {
    Send(VEvent::Of(eMissionCntRewardReceipt_REQ, bIsDailyReward));
}

void MissionRequests::AchieveLvRewardReceipt_REQ() { Send(VEvent(eAchieveLvRewardReceipt_REQ)); }

void MissionRequests::FacebookInviteReward_REQ(int32_t nRewardAccountUID) {
    Send(VEvent::Of(eFacebookInviteReward_REQ, nRewardAccountUID));
}

}  // namespace Tolvenmark
