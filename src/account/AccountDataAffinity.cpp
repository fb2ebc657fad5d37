/*
 * Stores the characters' affinity and keeps its red dot in step with it. Each setter changes the
 * list or a record first, then raises its event, and last runs refreshAffinityAlarm, which asks
 * CheckAffinityAlarm about the characters. The reward table supplies the goal to reach, and the
 * player's level decides whether affinity is open at all.
 */
#include "account/AccountDataAffinity.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataLevel.h"
#include "account/AccountState.h"
#include "account/AffinityStory.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/VDictStaticInfo.h"

using namespace Tolvenmark;

namespace {

constexpr int16_t FIRST_TUTORIAL_GROUP = 1;

/// Can only keep the dot or clear it: it takes the server's alarm record to light it.
void refreshAffinityAlarm() {
    const bool pending = std::ranges::any_of(AccountData::AffinityList(), [](const auto& npc) {
        return AccountData::CheckAffinityAlarm(
            *npc, Data::Affinity().GetAffinityRewardEltInfo(npc->m_sCharacterID, npc->m_sAffinityStep));
    });
    AccountData::SetAlarm(EAlarmType::Affinity, pending && AccountData::IsOverReqLevelOpenAffinity());
}

void AnnounceNpc(int32_t npcID) {
    BroadCaster::OnChangeAffinity.Raise(npcID);
    refreshAffinityAlarm();
}

}  // namespace

RecordList<VAffinityCharacterInfo>& AccountData::AffinityList() { return Account().m_listAffinityCharacterInfo; }
RecordList<VAffinityPresentInfo>& AccountData::PresentList() { return Account().m_listAffinityPresentInfo; }

std::shared_ptr<VAffinityCharacterInfo> AccountData::GetAffinityNpcInfo(int32_t id) {
    return FindBy(AffinityList(), &VAffinityCharacterInfo::m_sCharacterID, id);
}

int32_t AccountData::GetAffinityNpcIdx(int32_t id) {
    const auto npc = GetAffinityNpcInfo(id);
    // Searches by pointer for the record just found; -1 stands for an unknown character.
    return npc ? static_cast<int32_t>(std::ranges::find(AffinityList(), npc) - AffinityList().begin()) : -1;
}

std::shared_ptr<VAffinityPresentInfo> AccountData::GetAffinityPresentInfo(int32_t id) {
    return FindBy(PresentList(), &VAffinityPresentInfo::m_sID, id);
}

void AccountData::SetAffinityInfo(const RecordList<VAffinityCharacterInfo>& list) {
    // The list is assigned in place and so keeps its address, but its records are now the
    // caller's: a pointer taken earlier to a record no longer follows the account.
    AffinityList() = list;
    BroadCaster::OnChangeAffinityNpcs.Raise();
    refreshAffinityAlarm();
}

void AccountData::SetAffinityInfo(const VAffinityCharacterInfo& infoNpc) {
    // A known record is overwritten where it is, so holders of its pointer see the new values.
    if (const auto known = GetAffinityNpcInfo(infoNpc.m_sCharacterID)) {
        *known = infoNpc;
    } else {
        AffinityList().push_back(std::make_shared<VAffinityCharacterInfo>(infoNpc));
    }
    AnnounceNpc(infoNpc.m_sCharacterID);
}

void AccountData::SetAffinityInfo(int32_t npcID, int32_t affinityStep, int32_t groupID, uint8_t storyType) {
    const auto npc = GetAffinityNpcInfo(npcID);
    // An answer for an unknown character, or for a step he is no longer at, changes nothing and
    // raises nothing.
    if (!npc || npc->m_sAffinityStep != static_cast<int16_t>(affinityStep)) return;
    AffinityStory::ActiveGroupID = static_cast<int16_t>(groupID);
    npc->m_sAffinityCurStoryGroupID = static_cast<int16_t>(groupID);
    npc->m_byAffinityCurStoryGroupIDStep = storyType;
    AnnounceNpc(npcID);
}

Dictionary<int16_t, int16_t> AccountData::GetAffinityLevel() {
    Dictionary<int16_t, int16_t> steps;
    for (const auto& npc : AffinityList()) steps.emplace(npc->m_sCharacterID, npc->m_sAffinityStep);
    return steps;
}

bool AccountData::IsOverReqLevelOpenAffinity() { return Level() >= Data::Static().m_sReqLevel_OpenAffinity; }

bool AccountData::IsProgressStory(const VAffinityCharacterInfo* info) {
    return info && info->m_sAffinityCurStoryGroupID > 0;
}

// A missing record counts as lower, a step of -1 never does. With step 3 and target 3 the answer
// is true only if `lowEqual` is set.
bool AccountData::IsLowerAffinityStep(const VAffinityCharacterInfo* info, int32_t targetValue, bool lowEqual) {
    if (!info) return true;
    const int16_t step = info->m_sAffinityStep;
    return step != -1 && (lowEqual ? step <= targetValue : step < targetValue);
}

bool AccountData::CheckAffinityAlarm(const VAffinityCharacterInfo& info, const VDictAffinityRewardEltInfo* dict) {
    // This is what keeps refreshAffinityAlarm from lighting the dot.
    if (!GetAlarm(EAlarmType::Affinity)) return false;
    // Past step 0 the value decides: with a goal of 100, 99 is not enough and 100 is. Without a
    // table row there is nothing to reach.
    if (info.m_sAffinityStep != 0) return dict && info.m_nCurValue >= dict->m_nAffinityGoalValue;

    // A character that is there from the first tutorial on is no news.
    uint8_t unlockType = 0;
    int16_t unlockID = -1;
    // Step 0 with no unlock entry counts as news.
    if (!Data::Affinity().GetUnlockDataByNpcID(info.m_sCharacterID, unlockType, unlockID)) return true;
    return unlockType != VDictAffinityRewardEltInfo::unlockedByTutorial || unlockID != FIRST_TUTORIAL_GROUP;
}
