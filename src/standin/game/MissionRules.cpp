// Weekly missions and achievements: their lists and their rewards. The counting itself is the player's (`Count`), and
// every reply tells of what its request moved.

#include "data/Data.h"
#include "data/DictMission.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// A renewal time still ahead in the book wins; once it is reached or passed, the count runs to the
// next multiple of a day on the realm's clock.
int32_t SecondsUntilDailyRenewal(const MissionBook& book, Seconds now) {
    if (book.dailyRenewalAt > now) return static_cast<int32_t>(book.dailyRenewalAt - now);
    // At 3600 seconds into a day of 86400 this gives 82800; exactly on the boundary it gives a
    // whole day, never 0.
    return static_cast<int32_t>(secondsPerDay - now % secondsPerDay);
}

int32_t SecondsUntilNextWeek(Seconds now) {
    // The start of a week is left to MissionBook, so that its rule is kept in one place.
    return static_cast<int32_t>(MissionBook::WeekStart(MissionBook::WeekOf(now) + 1) - now);
}

void Pay(Player& player, const std::vector<VItemInfo>& rewards, VItemList& changes) {
    // A reward of type 0 is an empty slot in the table and is skipped.
    for (const VItemInfo& reward : rewards)
        if (reward.m_byType != 0) player.Grant(reward, changes);
    // Runs once, after the loop, so that it sees the changes of all the rewards together.
    player.CountCarsGained(changes);
}

void ListMissions(Call& call) {
    const Seconds now = call.realm.now();
    // The week is turned before the list and the counts are read, and the same `now` serves the
    // countdowns.
    call.player.missions.TurnWeek(now);
    call.Reply(call.player.missions.WeeklyList(call.player.UID()), call.player.missions.Counts(),
               SecondsUntilDailyRenewal(call.player.missions, now), SecondsUntilNextWeek(now));
}

void ListAchievements(Call& call) {
    const MissionBook& book = call.player.missions;
    call.Reply(book.AchieveList(call.player.UID()), book.level, book.experience, book.rewardLevel);
}

void PayWeeklyMission(Call& call) {
    // The client names only the id; what is paid comes from the row that the book returns.
    const VDictMissionInfo& row = call.player.missions.PayWeekly(call.Take<int16_t>());
    VItemList changes;
    Pay(call.player, row.m_listRewardItemInfo, changes);
    call.Reply(changes);
}

void PayAchievementStep(Call& call) {
    const VDictAchieveInfo& row = call.player.missions.PayAchievement(call.Take<int16_t>());
    VItemList changes;
    Pay(call.player, row.m_listRewardItemInfo, changes);
    call.Reply(changes);
}

/// Only weekly missions have count rewards.
void PayCountReward(Call& call) {
    const auto isDaily = call.Take<bool>();
    Require(!isDaily, eFRET_MISSION_NOT_COMPLETE);
    // The request names no reward, so the book alone decides which one is due.
    const VDictMissionCountReward& row = call.player.missions.PayCountReward();
    VItemList changes;
    // The single item is wrapped in a list to pass through the same empty-slot check and car
    // count.
    Pay(call.player, {row.m_vRewardItemInfo}, changes);
    call.Reply(changes, isDaily, call.player.missions.countRewardsPaid);
}

void PayAchievementLevel(Call& call) {
    const VDictAchieveLvInfo& row = call.player.missions.PayLevel();
    VItemList changes;
    Pay(call.player, row.m_listRewardItemInfo, changes);
    call.Reply(changes);
}

const Routes routes = {
    {eMissionList_REQ, ListMissions},
    {eAchieveList_REQ, ListAchievements},
    {eMissionWeeklyRewardReceipt_REQ, PayWeeklyMission},
    {eAchieveRewardReceipt_REQ, PayAchievementStep},
    {eMissionCntRewardReceipt_REQ, PayCountReward},
    {eAchieveLvRewardReceipt_REQ, PayAchievementLevel},
};

}  // namespace
}  // namespace StandIn
