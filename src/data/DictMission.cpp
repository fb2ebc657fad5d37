/*
 * Loads missions, achievements, events and suggestions, indexes the stepped ones by ID, and
 * computes weights that order missions and achievements by how much is left to do. A weight packs
 * urgency, step and ID into one number, with urgency in the highest digits, so that the ID only
 * breaks ties. The indexes built in AfterLoadData hold pointers into the row vectors, which must
 * not be resized afterwards. Lookups by mission type clamp the step to the last one that exists,
 * while the direct achievement lookup wants an exact match.
 */
#include "data/DictMission.h"

#include <algorithm>

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

// With no check installed, nothing counts as ended.
bool IsEnded(const VDictAchieveInfo& row) { return VDictAchieveInfo::isEnded && VDictAchieveInfo::isEnded(row); }

// A weight packs several numbers into one, each below its limit.
constexpr int64_t missionIDLimit = 100;
// The ID takes the lowest place of the weight, so an ID of 50 or more would spill into the step.
constexpr int64_t achievementIDLimit = 50;
constexpr int64_t stepLimit = 100;
// Larger than the 100 an untouched entry can reach, so finished entries weigh more than all those
// still in progress.
constexpr int64_t finishedUrgency = 1000;

/// The percentage still to do; 0 for a reward that waits to be claimed. A target of 0 counts as reached.
int64_t Urgency(int32_t value, int32_t target, bool claimable, bool finished) {
    // The division is done in floats, as whole numbers would give 0 until the target is reached.
    // The result is cut off, so 1 of 3 is 33 percent and 67 remain. Progress past the target
    // yields 0, not a negative rest.
    const auto percent =
        target == 0 ? 100 : static_cast<int64_t>(static_cast<float>(value) / static_cast<float>(target) * 100);
    return (finished ? finishedUrgency : 0) + (percent <= 100 && !claimable ? 100 - percent : 0);
}

// Groups the steps by ID in table order and notes the highest step of each. A new ID starts at 0
// in lastSteps, so the first step seen always replaces it or equals it. The lists point at the
// elements of the vector passed in, which has to outlive them.
template <class Step>
void IndexSteps(const std::vector<Step>& steps, tsl::ordered_map<int16_t, RowList<Step>>& byID,
                tsl::ordered_map<int16_t, uint8_t>& lastSteps) {
    for (const Step& step : steps) {
        byID[step.m_sMissionID].push_back(&step);
        uint8_t& last = lastSteps[step.m_sMissionID];
        last = std::max(last, step.m_byStep);
    }
}

// Answers null both for an unknown ID and for a step that the ID doesn't have.
template <class Step>
const Step* FindStep(const tsl::ordered_map<int16_t, RowList<Step>>& byID, int16_t id, uint8_t step) {
    if (const auto* steps = Dict::GetInfo(byID, id))
        for (const Step* candidate : *steps)
            if (candidate->m_byStep == step) return candidate;
    return nullptr;
}

}  // namespace

void VDictMissionInfo::GetData(const TableRow& row) {
    row.GetData("MissionID", m_sMissionID);
    row.GetData("MissionType", m_byMissionType);
    row.GetData("LimitLv", m_sLimitLv);
    row.GetData("Condition1", m_nCondition1);
    row.GetData("Condition2", m_nCondition2);
    row.GetData(m_listRewardItemInfo, "Item");
    row.GetDataStrID("MissionName", m_strName);
    row.GetDataStrID("MissionDesc", m_strDesc);
}

int64_t VDictMissionInfo::getWeight(const VStructure& info) const {
    // The cast is to a reference, so a record of another type throws std::bad_cast.
    const auto& mission = dynamic_cast<const VMissionInfo&>(info);
    return getWeight(mission.m_nCurValue, DictMission::GetTargetValueOnMission(*this), mission.bComplete,
                     mission.m_bReward);
}

// The weight of a mission without a progress record, as if nothing had been done.
int64_t VDictMissionInfo::getDefaultWeight() const {
    return getWeight(0, DictMission::GetTargetValueOnMission(*this), false, false);
}

// A completed mission is claimable until its reward is taken, and finished after that. Mission 7
// at 30 of 40 has 25 percent left and weighs 25 * 100 + 7 = 2507; waiting to be claimed it weighs
// 7, and once claimed 1000 * 100 + 7 = 100007.
int64_t VDictMissionInfo::getWeight(int32_t curValue, int32_t targetValue, bool isComplete, bool isReward) const {
    const int64_t urgency = Urgency(curValue, targetValue, isComplete && !isReward, isComplete && isReward);
    return urgency * missionIDLimit + m_sMissionID;
}

void VDictAchieveInfo::GetData(const TableRow& row) {
    VDictMissionInfo::GetData(row);
    row.GetData("Step", m_byStep);
    row.GetData("ExternAchievementID", m_strExternAchievementID);
}

// Whether the achievement has ended comes from the installed check on the row, not from the
// progress record.
int64_t VDictAchieveInfo::getWeight(const VStructure& info) const {
    const auto& achievement = dynamic_cast<const VAchieveInfo&>(info);
    return getWeight(achievement.m_nCurValue, DictMission::GetTargetValueOnMission(*this), IsEnded(*this),
                     achievement.m_byRewardStep);
}

int64_t VDictAchieveInfo::getDefaultWeight() const {
    return getWeight(0, DictMission::GetTargetValueOnMission(*this), IsEnded(*this), 1);
}

// An achievement is claimable as soon as its value reaches the target, unless it has ended. The
// step sits between urgency and ID, so of two equally urgent ones the lower step weighs less. ID 7
// on step 2 at 30 of 40 gives (25 * 100 + 2) * 50 + 7 = 125107, and 107 when claimable.
int64_t VDictAchieveInfo::getWeight(int32_t nCurValue, int32_t nTargetValue, bool isEndAchieve,
                                    uint8_t byRewardStep) const {
    const int64_t urgency = Urgency(nCurValue, nTargetValue, nCurValue >= nTargetValue && !isEndAchieve, isEndAchieve);
    return (urgency * stepLimit + byRewardStep) * achievementIDLimit + m_sMissionID;
}

void VDictAchieveClanInfo::GetData(const TableRow& row) {
    VDictAchieveInfo::GetData(row);
    row.GetData(m_ClanRewardItemInfo, "ClanItem");
}

void VDictAchieveLvInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_byAchieveLv);
    row.GetData("Exp", m_nAchieveExp);
    row.GetData(m_listRewardItemInfo, "Item");
}

void VDictMissionCountReward::GetData(const TableRow& row) {
    row.GetData("CompleteCount", m_byCompleteCount);
    row.GetData(m_vRewardItemInfo, "Item");
}

void VDictEventInfo::GetData(const TableRow& row) {
    row.GetData("GroupID", m_sGroupID);
    row.GetData("MissionType", m_byMissionType);
    row.GetData("Step", m_byStep);
    row.GetData("StartDay", m_byStartDay);
    row.GetData("ProgressPeriod", m_byProgressPeriod);
    row.GetData("IsOrder", m_bIsOrder);
    row.GetData("IsTool", m_bIsTool);
    row.GetData("LimitLv", m_sLimitLv);
    row.GetData("Condition1", m_nCondition1);
    row.GetData("Condition2", m_nCondition2);
    row.GetData(m_listRewardItemInfo, "Item");
    row.GetDataStrID("TabName", m_strTabName);
    row.GetDataStrID("Name", m_strName);
    row.GetDataStrID("Desc", m_strDescID);
}

void VDictSuggestInfo::GetData(const TableRow& row) {
    row.GetData("SuggestID", m_sSuggestID);
    row.GetData("SuggestType", m_bySuggestType);
    row.GetData("LimitLv", m_sLimitLv);
    row.GetData("MinValue", m_nMinValue);
    row.GetData("MaxValue", m_nMaxValue);
    row.GetDataStrID("Talk", m_strTalk);
    row.GetDataStrID("Desc", m_strDesc);
    row.GetData(m_listRewardItemInfo, "Item");
}

// A suggestion type without a case of its own is compared with LESS, so a new type that needs
// another comparison must be added here.
VDictSuggestInfo::ECheckType VDictSuggestInfo::m_eCheckType() const {
    switch (m_eSuggetType()) {
        case ESuggestType::DropGoldGetMore: return ECheckType::MORE;
        case ESuggestType::OneLapRank:
        case ESuggestType::TwoLapRank: return ECheckType::EQUAL;
        case ESuggestType::LastLapRankWithoutBoost: return ECheckType::UNDER;
        default: return ECheckType::LESS;
    }
}

DictMission::DictMission() : Dict("DictMission") {
    AddData("xls.MissionWeekly", m_dicMissionWeekly);
    AddData("xls.Achieve", m_listAchieve);
    AddData("xls.AchieveClan", m_listAchieveClan);
    AddData("xls.MissionCountReward", m_listMissionCountReward);
    AddData("xls.AchieveLv", m_dicAchieveLv);
    AddData("xls.Event", m_listEvent);
    AddData("xls.Suggest", m_dicSuggest);
}

// Runs after the tables are read, because the indexes take the addresses of the finished rows.
void DictMission::AfterLoadData() {
    IndexSteps(m_listAchieve, m_dicAchieve, m_dicMaxStepOnAchieve);
    IndexSteps(m_listAchieveClan, m_dicAchieveClan, m_dicMaxStepOnClanAchieve);
    for (const VDictEventInfo& event : m_listEvent) m_dicEvent[event.m_sGroupID].push_back(&event);
}

const VDictMissionInfo* DictMission::GetMissionInfo(EMission typeMission, int16_t missionID,
                                                    uint8_t stepAchieve) const {
    // A step past the end falls back to the last one: step 6 of an achievement with 5 steps finds
    // step 5. An ID without steps keeps the step as given, and the search then answers null.
    const auto stepWithin = [&](const tsl::ordered_map<int16_t, uint8_t>& lastSteps) {
        const uint8_t* last = GetInfo(lastSteps, missionID);
        return last ? std::min(stepAchieve, *last) : stepAchieve;
    };
    switch (typeMission) {
        case EMission::DailyMission: return GetInfo(m_dicMissionDaily, missionID);
        case EMission::WeeklyMission: return GetInfo(m_dicMissionWeekly, missionID);
        case EMission::Achieve: return FindStep(m_dicAchieve, missionID, stepWithin(m_dicMaxStepOnAchieve));
        case EMission::ClanAchieve: return FindStep(m_dicAchieveClan, missionID, stepWithin(m_dicMaxStepOnClanAchieve));
        default: return nullptr;
    }
}

// The step isn't clamped, so asking beyond the last one gives null, unlike GetMissionInfo.
const VDictAchieveInfo* DictMission::GetAchieveInfo(int16_t sID, uint8_t step) const {
    return FindStep(m_dicAchieve, sID, step);
}

RowList<VDictAchieveInfo> DictMission::GetAllAchieveByMissionType(EMissionType type) const {
    return Select(m_listAchieve,
                  [&](const VDictAchieveInfo& step) { return step.m_byMissionType == static_cast<uint8_t>(type); });
}

// One group can hold several mission types and steps, so all three fields have to match. A null
// argument gives null.
const VDictEventInfo* DictMission::GetEventInfo(const VEventInfo* info) const {
    if (!info) return nullptr;
    return First(m_listEvent, [&](const VDictEventInfo& event) {
        return event.m_sGroupID == info->m_sGroupID && event.m_byMissionType == info->m_byMissionType &&
               event.m_byStep == info->m_byStep;
    });
}

const VDictSuggestInfo* DictMission::GetSuggestInfo(int16_t sSuggestID) const {
    return GetInfo(m_dicSuggest, sSuggestID);
}

// Includes the given level itself: if levels 1 to 3 need 100, 200 and 300, level 2 gives 300.
int32_t DictMission::GetAchieveTotalExp(uint8_t achieveLv) const {
    int32_t total = 0;
    for (const auto& [level, info] : m_dicAchieveLv)
        if (level <= achieveLv) total += info.m_nAchieveExp;
    return total;
}

uint8_t DictMission::GetMaxAchieveLevel() const { return HighestKey(m_dicAchieveLv); }

// The second condition is the target whenever it is set; otherwise the first is. With 5 and 0 the
// target is 5, with 5 and 20 it is 20.
int32_t DictMission::GetTargetValueOnMission(const VDictMissionInfo& info) {
    return info.m_nCondition2 != 0 ? info.m_nCondition2 : info.m_nCondition1;
}

// An unknown group answers 1, but a known group without a row of this mission type answers 0.
uint8_t DictMission::GetMaxStepByID(int16_t sGroupID, uint8_t byMissionType) const {
    const auto* group = GetInfo(m_dicEvent, sGroupID);
    if (!group) return 1;
    uint8_t last = 0;
    for (const VDictEventInfo* event : *group)
        if (event->m_byMissionType == byMissionType) last = std::max(last, event->m_byStep);
    return last;
}

}  // namespace Tolvenmark
