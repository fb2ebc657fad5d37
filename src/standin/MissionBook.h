#pragma once

#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"

namespace Tolvenmark {
struct VDictAchieveInfo;
struct VDictAchieveLvInfo;
struct VDictMissionCountReward;
struct VDictMissionInfo;
}  // namespace Tolvenmark

namespace StandIn {

/// The weekly missions and the achievements of one player, as the server counts them. What a request moves is noted
/// until its reply carries the news.
class MissionBook : public Tolvenmark::Record {
public:
    /// Weeks begin on Mondays at midnight UTC, as days turn at midnight.
    static int64_t WeekOf(int64_t secondsSince1970);
    static int64_t WeekStart(int64_t week);

    /// A new week starts every weekly mission afresh.
    void TurnWeek(int64_t now);
    /// `subject` is the track of a mission about one track, the grade of one about a car's grade.
    void Count(Tolvenmark::EMissionType deed, int32_t times, int32_t subject, int16_t accountLevel);
    /// For goals that are a level rather than a count.
    void Reach(Tolvenmark::EMissionType deed, int32_t value);
    /// Sets a value as if it had been counted, without news of it.
    void Seed(Tolvenmark::EMission kind, int16_t id, int32_t value);
    /// What moved since the last call, in the form of a reply's trailer.
    Tolvenmark::MissionProgressMap TakeProgress();

    Tolvenmark::RecordList<Tolvenmark::VMissionInfo> WeeklyList(int32_t accountUID) const;
    Tolvenmark::VMissionCountInfo Counts() const;
    Tolvenmark::RecordList<Tolvenmark::VAchieveInfo> AchieveList(int32_t accountUID) const;

    /// These refuse what is not complete or is already paid, and give the reward to pay.
    const Tolvenmark::VDictMissionInfo& PayWeekly(int16_t missionID);
    const Tolvenmark::VDictAchieveInfo& PayAchievement(int16_t achieveID);
    const Tolvenmark::VDictMissionCountReward& PayCountReward();
    const Tolvenmark::VDictAchieveLvInfo& PayLevel();
    /// Levels up as far as the experience goes, and gives the experience towards the next level.
    int32_t AddExperience(int32_t amount);

    uint8_t countRewardsPaid = 0;  ///< The highest count of completed missions whose reward was paid.
    uint8_t level = 1;
    int32_t experience = 0;      ///< Towards the next level.
    uint8_t rewardLevel = 0;     ///< The first level's reward is there to be taken from the start.
    int64_t dailyRenewalAt = 0;  ///< Sooner than midnight, when a script has asked for it.

protected:
    void Fields(Tolvenmark::WireFields& wire) override;

private:
    void Move(Tolvenmark::EMission kind, int16_t id);
    int32_t WeeklyValue(int16_t missionID) const;
    int32_t AchieveValue(int16_t achieveID) const;
    /// The value as the client weighs it against the step's target.
    int32_t StepValue(int16_t achieveID, uint8_t step) const;
    uint8_t RewardStep(int16_t achieveID) const;
    uint8_t StepInProgress(int16_t achieveID) const;
    uint8_t CompletedThisWeek() const;
    template <class NewValue>
    void Advance(Tolvenmark::EMissionType deed, int32_t subject, int16_t accountLevel, NewValue newValue);

    int64_t week = -1;
    Tolvenmark::Dictionary<int16_t, int32_t> weekly;  // by mission id
    std::vector<int16_t> weeklyPaid;
    Tolvenmark::Dictionary<int16_t, int32_t> achieved;     // by achievement id
    Tolvenmark::Dictionary<int16_t, uint8_t> rewardSteps;  // by achievement id; 1 while absent
    std::vector<int32_t> moved;                            // Tolvenmark::EMission << 16 | id
    std::vector<int32_t> completedSteps;                   // achievement id << 8 | step, reached since the last reply
};

}  // namespace StandIn
