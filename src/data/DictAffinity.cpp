/*
 * Loads the affinity tables and answers what a character's affinity unlocks, adds to car stats and
 * gains from presents. AfterLoadData derives two indexes from the loaded rows: bonuses by stat,
 * and present rates by character and present. GetBaseStatVal and getPresentRatio read only these
 * indexes, so before that step they find no bonus and no special rate. The other lookups go
 * straight to the tables and return pointers into them, or null.
 */
#include "data/DictAffinity.h"

#include "data/Data.h"
#include "data/DataLoader.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"

namespace Tolvenmark {

void VDictAffinityRewardEltInfo::GetData(const TableRow& row) {
    row.GetData("AffinityStep", m_sAffinityStep);
    row.GetData("AffinityGoalValue", m_nAffinityGoalValue);
    row.GetData("UnlockType", m_byUnlockType);
    row.GetData("UnlockID", m_sUnlockID);
    row.GetData("StoryTalkID", m_sStoryTalkID);
    row.GetData(m_listPrerequisitesInfo, "Prerequisites");
    row.GetData(m_listRewardItemInfo, "Item");
    row.GetData("AbilityType", m_byAbilityType);
    row.GetData("AbilityValue", m_fAdditionalAbilityValue);
    row.GetDataStrID("DefaultTalk", m_strDefaultTalk);
}

std::string VDictAffinityRewardEltInfo::GetUnlockMessage() const {
    // A missing group leaves the title empty, and the message is still shown.
    const auto title = [](const VDictTalkGroup* group) { return group ? group->m_strTalkTitle.Text() : ""; };
    switch (m_byUnlockType) {
        // The same m_sUnlockID refers to a talk group or to a story group, depending on the unlock
        // type.
        case unlockedByTutorial: return STR::Get("UI_0472", title(Data::Talks().GetTalkGroup(m_sUnlockID)));
        case unlockedByStory: return STR::Get("UI_0473", title(Data::Talks().GetStoryGroup(m_sUnlockID)));
        default: return STR::Get("UI_0689");
    }
}

void VDictAffinityRewardInfo::GetData(const TableRow& row) {
    // Lets the base class read the group part first; the ID read after it is the character's, and
    // all rows with that ID end up in one entry.
    VDictGroup::GetData(row);
    row.GetData("ID", m_sNpcID);
}

void VDictAffinityPresentInfo::GetData(const TableRow& row) {
    VDictSlot::GetData(row);
    row.GetData("AffinityValue", m_nAffinityValue);
    row.GetData("BlueCost", m_sBluecost);
    row.GetDataStrID("Desc", m_strDesc);
}

void VDictAffinityPresentValueInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_nID);
    row.GetData("PresentID", m_sPresentID);
    row.GetData("WorthCondition", m_sWorthCondition);
    row.GetData("WorthRate", m_fWorthRate);
}

void VDictAffinityMissionInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("TrackID", m_sTrackID);
    row.GetData("Weather", m_byWeather);
    row.GetData("Lap", m_sLap);
    row.GetData("RaceType", m_byRaceType);
    row.GetData("Condition", m_sCondition);
    row.GetData("LimitTime", m_nLimitTime);
    row.GetData("AILevelMin", m_fAILevelMin);
    row.GetData("AILevelMax", m_fAILevelMax);
    row.GetData("Power", m_fPower);
    row.GetData("HP", m_fHP);
    row.GetData("Npc", m_sNpcID);
    row.GetData("CarID", m_sCarID);
    row.GetData("AbilityRatio", m_fAbilityRatio);
    row.GetData("IsLastPosition", m_bIsLastPosition);
    row.GetData("TrafficCount", m_sTrafficCount);
    row.GetData("OtherRacerCount", m_byOtherRacerCount);
    row.GetData("OtherCarID", m_listOtherCarIDs, 1, /*includeNone*/ false);
    row.GetData("OtherCarColorID", m_listOtherCarColorIDs, 1, /*includeNone*/ true);
}

void VDictAffinityBehaviorRewardInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("AffinityBehaviorType", m_byAffinityBehaviorType);
    row.GetData("SubType", m_sSubType);
    row.GetData(m_listRewardItemInfo, "Item");
    row.GetDataStrID("AffinityBehavior", m_strAffinityBehavior);
    row.GetData("NpcID", m_byNpcID);
}

DictAffinity::DictAffinity() : Dict("DictAffinity") {
    AddData("xls.AffinityReward", m_dicAffinityRewardInfo);
    AddData("xls.AffinityPresent", m_dicAffinityPresentInfo);
    AddData("xls.AffinityPresentValue", m_dicAffinityPresentValueInfo);
    AddData("xls.AffinityMission", m_dicAffinityMissionInfo);
    AddData("xls.AffinityBehaviorReward", m_dicAffinityBehaviorRewardInfo);
}

// Needs all tables of the group in place and must run once, since a second run would append every
// bonus again.
void DictAffinity::AfterLoadData() {
    for (const auto& [npcID, npc] : m_dicAffinityRewardInfo)
        for (const VDictAffinityRewardEltInfo& step : npc.m_listEltInfo)
            if (step.m_byAbilityType != 0 && step.m_fAdditionalAbilityValue != 0)
                m_dicAffinityStat[step.m_byAbilityType].push_back(
                    {npcID, step.m_sAffinityStep, step.m_fAdditionalAbilityValue});

    for (const auto& [id, worth] : m_dicAffinityPresentValueInfo)
        if (!m_dicPresentValueRatioByNpc[worth.m_sWorthCondition]
                 .emplace(worth.m_sPresentID, worth.m_fWorthRate)
                 .second)
            throw TableError("xls.AffinityPresentValue", worth.line, "PresentID",
                             "the character already has a rate for this present");
}

const VDictAffinityRewardInfo* DictAffinity::GetAffinityRewardInfo(int16_t id) const {
    return GetInfo(m_dicAffinityRewardInfo, id);
}

// Null both for an unknown character and for a step that the character lacks.
const VDictAffinityRewardEltInfo* DictAffinity::GetAffinityRewardEltInfo(int16_t sID, int16_t sStep) const {
    const VDictAffinityRewardInfo* npc = GetAffinityRewardInfo(sID);
    return npc ? First(npc->m_listEltInfo, [&](const auto& step) { return step.m_sAffinityStep == sStep; }) : nullptr;
}

const std::vector<DictAffinity::AffinityStat>* DictAffinity::GetAffinityStatList(ECarBaseStatType baseStatType) const {
    return GetInfo(m_dicAffinityStat, static_cast<uint8_t>(baseStatType));
}

const VDictAffinityPresentInfo* DictAffinity::GetPresentInfo(uint8_t id) const {
    return GetInfo(m_dicAffinityPresentInfo, id);
}

const VDictAffinityMissionInfo* DictAffinity::GetMissionInfo(int16_t id) const {
    return GetInfo(m_dicAffinityMissionInfo, id);
}

// Builds a new dictionary with one copied step per character: the first in list order with this
// unlock type, which need not be the lowest step. Characters without such a step are absent.
KeyedRows<int16_t, VDictAffinityRewardInfo> DictAffinity::FirstStepsUnlockedBy(uint8_t unlockType) const {
    KeyedRows<int16_t, VDictAffinityRewardInfo> groups;
    for (const auto& [npcID, npc] : m_dicAffinityRewardInfo) {
        const auto* first =
            First(npc.m_listEltInfo, [&](const auto& step) { return step.m_byUnlockType == unlockType; });
        if (!first) continue;
        // This group never went through GetData, so its ID has to be set by hand.
        groups[npcID].m_sNpcID = npcID;
        groups[npcID].m_listEltInfo.push_back(*first);
    }
    return groups;
}

KeyedRows<int16_t, VDictAffinityRewardInfo> DictAffinity::GetAffinityTutorialUnlockNPCDic() const {
    return FirstStepsUnlockedBy(VDictAffinityRewardEltInfo::unlockedByTutorial);
}

KeyedRows<int16_t, VDictAffinityRewardInfo> DictAffinity::GetAffinityStoryUnlockNPCDic() const {
    return FirstStepsUnlockedBy(VDictAffinityRewardEltInfo::unlockedByStory);
}

// The unlock condition is taken from the character's step 0. Both outputs are written even on
// failure, with type 0 and group -1, so old values in them do not survive.
bool DictAffinity::GetUnlockDataByNpcID(int16_t idNpc, uint8_t& byUnlockType, int16_t& sUnlockGroupID) const {
    const VDictAffinityRewardEltInfo* entry = GetAffinityRewardEltInfo(idNpc, 0);
    byUnlockType = entry ? entry->m_byUnlockType : 0;
    sUnlockGroupID = entry ? entry->m_sUnlockID : -1;
    return entry != nullptr;
}

// Bonuses add up over the steps reached. If one character gives 2, 3 and 4 at steps 1, 3 and 5,
// level 3 yields 2 + 3 = 5 and level -1, which counts every step, yields 9.
float DictAffinity::GetBaseStatVal(ECarBaseStatType type, const AffinityLevels& dicAffinityLv) const {
    const auto* bonuses = GetAffinityStatList(type);
    if (!bonuses) return 0;
    float sum = 0;
    for (const AffinityStat& bonus : *bonuses) {
        // A character missing from the levels contributes nothing, not even a bonus at step 0.
        const int16_t* reached = GetInfo(dicAffinityLv, bonus.m_sCharacterId);
        if (reached && (*reached == -1 || *reached >= bonus.m_sAffinityStep)) sum += bonus.m_fAdditionalStatValue;
    }
    return sum;
}

// The rate is 1 when the character has no rates at all or none for this present, so the table
// needs rows only for exceptions.
float DictAffinity::getPresentRatio(int16_t idNpc, int16_t idPresent) const {
    const auto* rates = GetInfo(m_dicPresentValueRatioByNpc, idNpc);
    const float* rate = rates ? GetInfo(*rates, idPresent) : nullptr;
    return rate ? *rate : 1;
}

// A present worth 100 at a rate of 1.5 gives 150, and without a special rate 100. An unknown
// present gives 0.
float DictAffinity::GetAffinityIncreaseValue(int16_t idNpc, int16_t idPresent) const {
    const VDictAffinityPresentInfo* present = GetInfo(m_dicAffinityPresentInfo, idPresent);
    return present ? getPresentRatio(idNpc, idPresent) * static_cast<float>(present->m_nAffinityValue) : 0;
}

}  // namespace Tolvenmark
