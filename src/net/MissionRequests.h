#pragma once

#include <cstdint>

/// What the missions and achievements ask of the game server. Each returns at once; `MissionMessages.cpp` handles the
/// replies.
namespace Tolvenmark::MissionRequests {

void MissionDailyRewardReceipt_REQ(int16_t sMissionID);
void MissionWeeklyRewardReceipt_REQ(int16_t sMissionID);
void AchieveRewardReceipt_REQ(int16_t sAchieveID);
void MissionDailyProgress_REQ(int16_t sMissionID);
void MissionDailyRenew_REQ(int16_t sMissionID);
void MissionList_REQ();
void AchieveList_REQ();
void MissionCntRewardReceipt_REQ(bool bIsDailyReward);
void AchieveLvRewardReceipt_REQ();
void FacebookInviteReward_REQ(int32_t nRewardAccountUID);

}  // namespace Tolvenmark::MissionRequests

namespace Tolvenmark {

/// What the screens show of these replies once the account holds them. The screens fill these in; a program without
/// them leaves them empty.
struct MissionScreens {
    /// The quest page, unless it is open.
    void (*openQuest)() = nullptr;
    /// On the open quest page only.
    void (*achievementsRead)() = nullptr;
    /// The player has confirmed the invitation's reward.
    /// The inviter has been paid: a message whose confirmation closes the page of friends to invite.
    void (*inviteRewarded)() = nullptr;
};

inline MissionScreens missionScreens;

}  // namespace Tolvenmark
