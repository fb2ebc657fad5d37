/*
 * Covers daily and weekly missions, achievements and the Facebook invitation reward. A claimed
 * reward goes into the account with its message, and most claims then ask for the whole mission or
 * achievement list again instead of patching it locally. The list replies store their data in
 * AccountData and drive PageQuest: the mission list may open the page, whereas the achievement
 * list only updates an open one. Some claims also raise a broadcast about the alarm.
 */
#include "account/AccountData.h"
#include "account/FriendInfo.h"
#include "data/RemainTime.h"
#include "modes/PageQuest.h"
#include "net/VNetClient.h"
#include "service/PageFacebookSelectFriend.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using Timer = RemainTime::Type;

}  // namespace

void VNetClient::RegisterMissionHandlers() {
    Register(eMissionDailyRewardReceipt_ACK, &VNetClient::OnMissionDailyRewardReceipt_ACK);
    Register(eMissionWeeklyRewardReceipt_ACK, &VNetClient::OnMissionWeeklyRewardReceipt_ACK);
    Register(eAchieveRewardReceipt_ACK, &VNetClient::OnAchieveRewardReceipt_ACK);
    Register(eMissionDailyProgress_ACK, &VNetClient::OnMissionDailyProgress_ACK);
    Register(eMissionDailyRenew_ACK, &VNetClient::OnMissionDailyRenew_ACK);
    Register(eMissionList_ACK, &VNetClient::OnMissionList_ACK);
    Register(eAchieveList_ACK, &VNetClient::OnAchieveList_ACK);
    Register(eMissionCntRewardReceipt_ACK, &VNetClient::OnMissionCntRewardReceipt_ACK);
    Register(eAchieveLvRewardReceipt_ACK, &VNetClient::OnAchieveLvRewardReceipt_ACK);
    Register(eFacebookInviteReward_ACK, &VNetClient::OnFacebookInviteReward_ACK);
}

void VNetClient::MissionDailyRewardReceipt_REQ(int16_t sMissionID) {
    PushSendEvt(VEvent::Of(eMissionDailyRewardReceipt_REQ, sMissionID));
}

void VNetClient::OnMissionDailyRewardReceipt_ACK(VEvent& reply) {
    // The reply holds only the items, not the new state of the mission, which is why the list is
    // requested afterwards.
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionList_REQ();
}

void VNetClient::MissionWeeklyRewardReceipt_REQ(int16_t sMissionID) {
    PushSendEvt(VEvent::Of(eMissionWeeklyRewardReceipt_REQ, sMissionID));
}

void VNetClient::OnMissionWeeklyRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    MissionList_REQ();
    // Raised right after the list request goes out, without waiting for its reply, so listeners
    // must not count on the new list being stored yet.
    BroadCaster::OnRemoveMissionOnAlarm.Raise();
}

void VNetClient::AchieveRewardReceipt_REQ(int16_t sAchieveID) {
    PushSendEvt(VEvent::Of(eAchieveRewardReceipt_REQ, sAchieveID));
}

void VNetClient::OnAchieveRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    // Achievements have a list of their own, so this asks for that one and leaves the missions
    // alone.
    AchieveList_REQ();
    BroadCaster::OnRemoveMissionOnAlarm.Raise();
}

void VNetClient::MissionDailyProgress_REQ(int16_t sMissionID) {
    PushSendEvt(VEvent::Of(eMissionDailyProgress_REQ, sMissionID));
}

// The reply only confirms: its field is read and dropped, and neither the stored missions nor the
// page change here.
void VNetClient::OnMissionDailyProgress_ACK(VEvent& reply) { reply.Read().Take<int16_t>(); }

void VNetClient::MissionDailyRenew_REQ(int16_t sMissionID) {
    PushSendEvt(VEvent::Of(eMissionDailyRenew_REQ, sMissionID));
}

// The renewed mission is not taken from this reply; the full list is fetched, and
// OnMissionList_ACK does the rest.
void VNetClient::OnMissionDailyRenew_ACK(VEvent&) { MissionList_REQ(); }

void VNetClient::MissionList_REQ() { PushSendEvt(VEvent(eMissionList_REQ)); }

// The timers go first: storing the missions restarts the quest page's count-down, which must read the new times, or
// it would see the old ones run out and ask again.
void VNetClient::OnMissionList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto listInfoWeekly = body.Take<RecordList<VMissionInfo>>();
    const auto infoMissionCount = body.Take<VMissionCountInfo>();
    // Both times are counts of seconds still to run, not points in time, so they are handed to the
    // timers as soon as the body has been read.
    const auto dailySeconds = body.Take<int32_t>();
    const auto weeklySeconds = body.Take<int32_t>();

    RemainTime::SetOrExpire(Timer::DailyMissionRemainTime, dailySeconds);
    RemainTime::SetOrExpire(Timer::WeeklyMissionRemainTime, weeklySeconds);
    AccountData::Insert(listInfoWeekly, infoMissionCount);
    // Opens the page only if it is not there yet. As claims and renewals also lead to this reply,
    // a page closed in the meantime is opened again by it. The data is already stored, so the page
    // can be built from it.
    if (!Page::Obj<PageQuest>()) PageMgr::AddAsync<PageQuest>(/*itsPage*/ true);
}

void VNetClient::AchieveList_REQ() { PushSendEvt(VEvent(eAchieveList_REQ)); }

void VNetClient::OnAchieveList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto achievements = body.Take<RecordList<VAchieveInfo>>();
    const auto level = body.Take<uint8_t>();
    const auto experience = body.Take<int32_t>();
    const auto rewardLevel = body.Take<uint8_t>();

    AccountData::SetAchievements(achievements, level, experience, rewardLevel);
    // Runs for every achievement list, including those requested after a claim, and not just for
    // the first. Without the page the data is simply kept.
    if (const auto page = Page::Obj<PageQuest>()) page->OnFirstAchieveReq();
}

void VNetClient::MissionCntRewardReceipt_REQ(bool bIsDailyReward) {
    PushSendEvt(VEvent::Of(eMissionCntRewardReceipt_REQ, bIsDailyReward));
}

void VNetClient::OnMissionCntRewardReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto isDailyReward = body.Take<bool>();
    const auto byReceiptCnt = body.Take<uint8_t>();

    AccountData::Insert(items, /*showGetMsg*/ true);
    // The reply carries the new receipt count for the daily or weekly reward, so this claim,
    // unlike the others, needs no fresh list. The flag picks which of the two counts is set.
    AccountData::SetReceiptCnt(isDailyReward, byReceiptCnt);
}

void VNetClient::AchieveLvRewardReceipt_REQ() { PushSendEvt(VEvent(eAchieveLvRewardReceipt_REQ)); }

void VNetClient::OnAchieveLvRewardReceipt_ACK(VEvent& reply) {
    // A level reward changes what the achievement list reports as the rewarded level, so that list
    // is read again.
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    AchieveList_REQ();
}

void VNetClient::FacebookInviteReward_REQ(int32_t nRewardAccountUID) {
    PushSendEvt(VEvent::Of(eFacebookInviteReward_REQ, nRewardAccountUID));
}

// The reply's body is not read: its arrival is enough. The friend page closes only when the player
// confirms the box, while the clearing below happens at once, whether or not a box could be added.
void VNetClient::OnFacebookInviteReward_ACK(VEvent&) {
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm("UI_0588", "UI_0596", [] { PageMgr::Remove<PageFacebookSelectFriend>(); });
    AccountData::GetInvitedToMeFBFriendList().clear();
}

}  // namespace Tolvenmark
