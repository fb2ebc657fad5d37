/*
 * Keeps an account's progress on weekly missions and achievements, and what it has been paid for
 * them. `Count` and `Reach` both go through `Advance`, which raises the values that a deed touches
 * and notes what moved; `TakeProgress` hands those notes out once and clears them. The `Pay`
 * methods check a claim, mark it as paid and return the game data's row, leaving the caller to
 * grant what it names. Only `TurnWeek` starts a new week, so it must run before the weekly values
 * are used.
 */
#include "standin/MissionBook.h"

#include "data/Data.h"
#include "data/DictMission.h"
#include "standin/Refusal.h"
#include "wire/WireFields.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

constexpr int64_t secondsPerDay = 24 * 60 * 60;
constexpr int64_t daysPerWeek = 7;
// Monday 5 January, counting days from 0, is where week 0 starts.
constexpr int64_t mondayAfterEpoch = 4;  // 1 January 1970 was a Thursday

// The kind goes in the upper 16 bits and the id in the lower, as `TakeProgress` takes them apart.
// The cast to unsigned keeps a negative id from overwriting the kind.
int32_t Key(EMission kind, int16_t id) { return static_cast<int32_t>(kind) << 16 | static_cast<uint16_t>(id); }

// For these deeds the subject is a grade, and a goal's first condition is the lowest grade that
// meets it.
bool ByGrade(EMissionType deed) {
    return deed == EMissionType::CarGradeGet || deed == EMissionType::CarEvolutionGradeGet;
}
bool ByGrade(const VDictMissionInfo& row) { return ByGrade(static_cast<EMissionType>(row.m_byMissionType)); }

/// A goal whose second condition is set counts only deeds about what its first names.
bool IsAbout(const VDictMissionInfo& row, EMissionType deed, int32_t subject) {
    if (row.m_byMissionType != static_cast<uint8_t>(deed)) return false;
    if (row.m_nCondition2 == 0) return true;
    // With a first condition of 3, a grade of 4 counts, while for other deeds only subject 3 does.
    return ByGrade(deed) ? subject >= row.m_nCondition1 : subject == row.m_nCondition1;
}

/// What an achievement's value must reach for the step. The steps of a grade each name a grade of their own, and
/// such an achievement keeps the best grade gained.
int32_t Goal(const VDictMissionInfo& step) {
    return ByGrade(step) ? step.m_nCondition1 : DictMission::GetTargetValueOnMission(step);
}

// An unknown achievement gives an empty list, static because a reference to it is returned.
const RowList<VDictAchieveInfo>& StepsOf(int16_t achieveID) {
    static const RowList<VDictAchieveInfo> none;
    const auto steps = Data::Mission().m_dicAchieve.find(achieveID);
    return steps == Data::Mission().m_dicAchieve.end() ? none : steps->second;
}

template <class Key, class Row>
const Row* FindRow(const tsl::ordered_map<Key, Row>& rows, Key key) {
    const auto found = rows.find(key);
    return found == rows.end() ? nullptr : &found->second;
}

template <class Value>
Value Find(const Dictionary<int16_t, Value>& values, int16_t id, Value otherwise) {
    const auto found = values.find(id);
    return found == values.end() ? otherwise : found->second;
}

}  // namespace

void MissionBook::Fields(WireFields& wire) {
    wire(week, weekly, weeklyPaid, countRewardsPaid, achieved, rewardSteps, level, experience, rewardLevel, moved,
         completedSteps, dailyRenewalAt);
}

int64_t MissionBook::WeekOf(int64_t secondsSince1970) {
    const int64_t day = secondsSince1970 / secondsPerDay;
    // The 1000 weeks added and taken off again keep the division from rounding a negative number
    // toward 0: day 0 gives 6996 / 7 - 1000 = -1, and day 4 gives 0.
    return (day - mondayAfterEpoch + daysPerWeek * 1000) / daysPerWeek - 1000;
}

// The inverse of `WeekOf` for a week's first second: week 1 starts on day 11, at 950400.
int64_t MissionBook::WeekStart(int64_t week) { return (week * daysPerWeek + mondayAfterEpoch) * secondsPerDay; }

// What was completed but not claimed goes with the old week. Achievements and levels stay.
void MissionBook::TurnWeek(int64_t now) {
    const int64_t current = WeekOf(now);
    if (current == week) return;
    week = current;
    weekly.clear();
    weeklyPaid.clear();
    countRewardsPaid = 0;
}

// However often something moves between two calls of `TakeProgress`, it is told once.
void MissionBook::Move(EMission kind, int16_t id) {
    if (std::ranges::count(moved, Key(kind, id)) == 0) moved.push_back(Key(kind, id));
}

// `newValue` turns the old value into the new one, so that adding and raising to a total share the
// same limits and notes.
template <class NewValue>
void MissionBook::Advance(EMissionType deed, int32_t subject, int16_t accountLevel, NewValue newValue) {
    for (const auto& [id, row] : Data::Mission().m_dicMissionWeekly) {
        if (!IsAbout(row, deed, subject) || accountLevel < row.m_sLimitLv) continue;
        const int32_t target = DictMission::GetTargetValueOnMission(row);
        const int32_t before = WeeklyValue(row.m_sMissionID);
        // Held at the target, so a finished mission no longer changes and is not told again.
        const int32_t after = std::min(target, newValue(before));
        if (after == before) continue;
        weekly[row.m_sMissionID] = after;
        Move(EMission::WeeklyMission, row.m_sMissionID);
    }
    for (const auto& [id, steps] : Data::Mission().m_dicAchieve) {
        // The first step's deed stands for the whole achievement.
        if (steps.empty() || steps.front()->m_byMissionType != static_cast<uint8_t>(deed)) continue;
        // The steps of a grade each name their own, so the first one's condition must not decide
        // for the rest; `Goal` sorts them out below.
        if (!ByGrade(deed) && !IsAbout(*steps.front(), deed, subject)) continue;
        const int32_t before = AchieveValue(id);
        // Takes the steps to be listed by rising goal, with the last as the ceiling.
        const int32_t last = Goal(*steps.back());
        if (before >= last) continue;  // every step is reached: nothing more to tell
        const int32_t after = std::min(last, ByGrade(deed) ? std::max(before, subject) : newValue(before));
        if (after <= before) continue;
        achieved[id] = after;
        bool reachedStep = false;
        for (const VDictAchieveInfo* step : steps) {
            const int32_t goal = Goal(*step);
            // Leaves just the steps passed by this deed. With goals of 10, 50 and 100, going from
            // 8 to 60 completes the first two.
            if (before >= goal || goal > after) continue;
            // Step 2 of achievement 3 is kept as 770, the step in the low 8 bits.
            completedSteps.push_back(int32_t{id} << 8 | step->m_byStep);
            reachedStep = true;
        }
        // A step of a grade is reached or not: a lower grade is no progress to tell of.
        if (reachedStep || !ByGrade(deed)) Move(EMission::Achieve, id);
    }
}

void MissionBook::Count(EMissionType deed, int32_t times, int32_t subject, int16_t accountLevel) {
    if (times <= 0) return;
    Advance(deed, subject, accountLevel, [times](int32_t value) { return value + times; });
}

void MissionBook::Reach(EMissionType deed, int32_t value) {
    // The highest level gets past each mission's level limit. As the larger value wins, telling
    // the same total twice changes nothing.
    Advance(deed, 0, std::numeric_limits<int16_t>::max(), [value](int32_t held) { return std::max(held, value); });
}

// Sets a value outright, even a lower one, and notes no move, so `TakeProgress` does not tell of
// it. The id must be in the game's data, and an achievement must have a step.
void MissionBook::Seed(EMission kind, int16_t id, int32_t value) {
    if (kind == EMission::WeeklyMission) {
        weekly[id] = std::min(value, DictMission::GetTargetValueOnMission(Data::Mission().m_dicMissionWeekly.at(id)));
    } else {
        achieved[id] = std::min(value, Goal(*StepsOf(id).back()));
    }
}

MissionProgressMap MissionBook::TakeProgress() {
    MissionProgressMap progress;
    // The exchange empties `moved`, so a second call straight after gives nothing.
    for (const int32_t key : std::exchange(moved, {})) {
        const auto kind = static_cast<EMission>(key >> 16);
        const auto id = static_cast<int16_t>(key & 0xffff);
        auto entry = std::make_shared<VMissionProgressInfo>();
        entry->m_sMssionID = id;
        if (kind == EMission::WeeklyMission) {
            const VDictMissionInfo& row = Data::Mission().m_dicMissionWeekly.at(id);
            entry->m_nValue = WeeklyValue(id);
            entry->m_bComplete = entry->m_nValue >= DictMission::GetTargetValueOnMission(row);
        } else {
            entry->m_byAchieveStep = StepInProgress(id);
            for (const int32_t reached : completedSteps) {
                if (reached >> 8 != id) continue;
                // The first completed step replaces the one in progress, and further ones win only
                // if higher. With steps 1 and 2 just reached and 3 under way, this tells of step 2
                // as complete, not 3.
                entry->m_byAchieveStep = entry->m_bComplete ? std::max<uint8_t>(entry->m_byAchieveStep, reached & 0xff)
                                                            : static_cast<uint8_t>(reached & 0xff);
                entry->m_bComplete = true;
            }
            entry->m_nValue = StepValue(id, entry->m_byAchieveStep);
        }
        progress[static_cast<uint8_t>(kind)].push_back(entry);
    }
    // Cleared only after the loop, since each achievement searches the whole list for its own
    // steps.
    completedSteps.clear();
    return progress;
}

int32_t MissionBook::WeeklyValue(int16_t missionID) const { return Find(weekly, missionID, 0); }
int32_t MissionBook::AchieveValue(int16_t achieveID) const { return Find(achieved, achieveID, 0); }
// The next step to be paid, which is 1 until something has been.
uint8_t MissionBook::RewardStep(int16_t achieveID) const { return Find<uint8_t>(rewardSteps, achieveID, 1); }

// For a grade the kept value is the best grade, not a count, so the step shows either its full
// target or 0. A best grade of 4 shows 0 for a step that names 5.
int32_t MissionBook::StepValue(int16_t achieveID, uint8_t step) const {
    const VDictAchieveInfo* row = Data::Mission().GetAchieveInfo(achieveID, step);
    if (!row || !ByGrade(*row)) return AchieveValue(achieveID);
    return AchieveValue(achieveID) >= Goal(*row) ? DictMission::GetTargetValueOnMission(*row) : 0;
}

// Once all steps are reached it stays at the last.
uint8_t MissionBook::StepInProgress(int16_t achieveID) const {
    const RowList<VDictAchieveInfo>& steps = StepsOf(achieveID);
    for (const VDictAchieveInfo* step : steps)
        if (AchieveValue(achieveID) < Goal(*step)) return step->m_byStep;
    return steps.empty() ? 1 : steps.back()->m_byStep;
}

// Counted afresh from the values, whether or not the missions have been paid.
uint8_t MissionBook::CompletedThisWeek() const {
    return static_cast<uint8_t>(std::ranges::count_if(Data::Mission().m_dicMissionWeekly, [&](const auto& entry) {
        return WeeklyValue(entry.first) >= DictMission::GetTargetValueOnMission(entry.second);
    }));
}

RecordList<VMissionInfo> MissionBook::WeeklyList(int32_t accountUID) const {
    RecordList<VMissionInfo> list;
    // Missions not yet begun are listed too, with a value of 0 and in progress.
    for (const auto& [id, row] : Data::Mission().m_dicMissionWeekly) {
        auto& mission = *list.emplace_back(std::make_shared<VMissionInfo>());
        mission.m_nAccountUID = accountUID;
        mission.m_sMissionID = row.m_sMissionID;
        mission.m_nCurValue = WeeklyValue(row.m_sMissionID);
        mission.bComplete = mission.m_nCurValue >= DictMission::GetTargetValueOnMission(row);
        mission.bProgress = !mission.bComplete;
        mission.m_bDaily = false;
        mission.m_bReward = std::ranges::count(weeklyPaid, row.m_sMissionID) > 0;
    }
    return list;
}

VMissionCountInfo MissionBook::Counts() const {
    VMissionCountInfo counts;
    counts.m_byWeeklyCompleteCnt = counts.m_byTotWeeklyCompleteCnt = CompletedThisWeek();
    // The completion count of the last reward paid, not how many were paid.
    counts.m_byWeeklyReceiptCnt = countRewardsPaid;
    return counts;
}

RecordList<VAchieveInfo> MissionBook::AchieveList(int32_t accountUID) const {
    RecordList<VAchieveInfo> list;
    for (const auto& [id, steps] : Data::Mission().m_dicAchieve) {
        auto& achievement = *list.emplace_back(std::make_shared<VAchieveInfo>());
        achievement.m_nAccountUID = accountUID;
        achievement.m_sAchieveID = id;
        achievement.m_byAchieveStep = StepInProgress(id);
        achievement.m_byRewardStep = RewardStep(id);
        // The value goes with the step to be paid, which can lie behind the step in progress.
        achievement.m_nCurValue = StepValue(id, achievement.m_byRewardStep);
    }
    return list;
}

// The mark is set after all the checks, so a refused claim changes nothing.
const VDictMissionInfo& MissionBook::PayWeekly(int16_t missionID) {
    const VDictMissionInfo* row = FindRow(Data::Mission().m_dicMissionWeekly, missionID);
    Require(row != nullptr);
    Require(WeeklyValue(missionID) >= DictMission::GetTargetValueOnMission(*row), eFRET_MISSION_NOT_COMPLETE);
    Require(std::ranges::count(weeklyPaid, missionID) == 0, eFRET_MISSION_ALREADY_REWARD);
    weeklyPaid.push_back(missionID);
    return *row;
}

// Pays one step a call, in order: a player who has reached step 3 and claimed nothing gets step 1
// first.
const VDictAchieveInfo& MissionBook::PayAchievement(int16_t achieveID) {
    Require(!StepsOf(achieveID).empty());
    const uint8_t step = RewardStep(achieveID);
    const VDictAchieveInfo* row = Data::Mission().GetAchieveInfo(achieveID, step);
    Require(row != nullptr && row->m_byStep == step, eFRET_MISSION_ALREADY_REWARD);  // past the last step
    Require(AchieveValue(achieveID) >= Goal(*row), eFRET_MISSION_NOT_COMPLETE);
    rewardSteps[achieveID] = static_cast<uint8_t>(step + 1);
    return *row;
}

const VDictMissionCountReward& MissionBook::PayCountReward() {
    const uint8_t completed = CompletedThisWeek();
    for (const VDictMissionCountReward& row : Data::Mission().m_listMissionCountReward) {
        // Takes the first row above what is paid and within what is completed, so the rows must be
        // listed by rising count. With rows for 3 and 5 and five missions completed, two calls pay
        // 3 and then 5, and a third is refused.
        if (row.m_byCompleteCount <= countRewardsPaid || row.m_byCompleteCount > completed) continue;
        countRewardsPaid = row.m_byCompleteCount;
        return row;
    }
    throw Refusal{eFRET_MISSION_NOT_COMPLETE};
}

const VDictAchieveLvInfo& MissionBook::PayLevel() {
    // `rewardLevel` is the last level paid, and follows `level` one claim at a time.
    Require(rewardLevel < level, eFRET_MISSION_ALREADY_REWARD);
    const VDictAchieveLvInfo* row = FindRow(Data::Mission().m_dicAchieveLv, static_cast<uint8_t>(rewardLevel + 1));
    Require(row != nullptr);
    ++rewardLevel;
    return *row;
}

int32_t MissionBook::AddExperience(int32_t amount) {
    const auto& levels = Data::Mission().m_dicAchieveLv;
    const uint8_t top = Data::Mission().GetMaxAchieveLevel();
    experience += std::max(0, amount);
    // One amount can bring several levels. If levels 1 and 2 need 100 and 150, adding 300 at level
    // 1 with no experience ends at level 3 with 50, provided the top is no lower.
    for (const VDictAchieveLvInfo* row = FindRow(levels, level); row && level < top && experience >= row->m_nAchieveExp;
         row = FindRow(levels, level)) {
        experience -= row->m_nAchieveExp;
        ++level;
    }
    // At the top level experience stops at that level's own need rather than growing on.
    if (const VDictAchieveLvInfo* row = FindRow(levels, level); row && level >= top)
        experience = std::min(experience, row->m_nAchieveExp);
    return experience;
}

}  // namespace StandIn
