/*
 * Gives access to the live affinity lists of the one account, and to setters that announce each
 * change and then look again at the red dot. The lookups answer null or -1 for an id that is not
 * there.
 */
#pragma once

// The characters' affinity and the presents that raise it.

#include <cstdint>

#include "wire/Forward.h"

namespace Tolvenmark {
struct VDictAffinityRewardEltInfo;
}  // namespace Tolvenmark

namespace AccountData {

using Tolvenmark::Dictionary;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VAffinityCharacterInfo;
using Tolvenmark::VAffinityPresentInfo;
using Tolvenmark::VDictAffinityRewardEltInfo;

RecordList<VAffinityCharacterInfo>& AffinityList();
RecordList<VAffinityPresentInfo>& PresentList();
Ptr<VAffinityCharacterInfo> GetAffinityNpcInfo(int32_t id);
int32_t GetAffinityNpcIdx(int32_t id);
Ptr<VAffinityPresentInfo> GetAffinityPresentInfo(int32_t id);
void SetAffinityInfo(const RecordList<VAffinityCharacterInfo>& list);
void SetAffinityInfo(const VAffinityCharacterInfo& infoNpc);
// Drops the update unless the character is known and still at `affinityStep`.
void SetAffinityInfo(int32_t npcID, int32_t affinityStep, int32_t groupID, uint8_t storyType);
/// Affinity step by NPC id.
Dictionary<int16_t, int16_t> GetAffinityLevel();
bool IsOverReqLevelOpenAffinity();
bool IsProgressStory(const VAffinityCharacterInfo* info);
// A null record counts as lower, a step of -1 never does.
bool IsLowerAffinityStep(const VAffinityCharacterInfo* info, int32_t targetValue, bool lowEqual);
bool CheckAffinityAlarm(const VAffinityCharacterInfo& info, const VDictAffinityRewardEltInfo* dict);

}  // namespace AccountData
