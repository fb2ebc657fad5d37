// The characters' affinity: their stories, which pay a step's reward and raise it, and the presents that earn the
// points a step asks for. A character is met when the talk that its first step names has been played.

#include <cmath>

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictTalkBox.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using Character = VAffinityCharacterInfo;
using Step = VDictAffinityRewardEltInfo;

constexpr int16_t lastStep = -1;
constexpr int16_t noStory = -1;

std::shared_ptr<Character> Find(Player& player, int16_t npcID) {
    for (const auto& character : player.info.m_listAffinityCharacterInfo)
        if (character->m_sCharacterID == npcID) return character;
    return nullptr;
}

Character& Met(Player& player, int16_t npcID) {
    const auto character = Find(player, npcID);
    Require(character != nullptr, eFRET_AFFINITY_CHARACTER_LOCKING);
    return *character;
}

/// The table's ids fit a byte, and the request's field does not: 257 is no present, not present 1.
const VDictAffinityPresentInfo* PresentRow(int16_t presentID) {
    if (presentID < 0 || presentID > std::numeric_limits<uint8_t>::max()) return nullptr;
    return Data::Affinity().GetPresentInfo(static_cast<uint8_t>(presentID));
}

std::shared_ptr<VAffinityPresentInfo> Held(Player& player, int16_t presentID) {
    for (const auto& present : player.info.m_listAffinityPresentInfo)
        if (present->m_sID == presentID) return present;
    return nullptr;
}

int32_t CountHeld(Player& player, int16_t presentID) {
    const auto present = Held(player, presentID);
    return present ? present->m_nValue : 0;
}

/// Sets the count of a present, and notes its new count as the client applies it.
void HoldPresents(Player& player, int16_t presentID, int32_t count, VItemList& changes) {
    auto present = Held(player, presentID);
    if (!present) {
        present = player.info.m_listAffinityPresentInfo.emplace_back(std::make_shared<VAffinityPresentInfo>());
        present->SetType(EItemType::AffinityPresent);
        present->m_sID = presentID;
    }
    auto change = std::make_shared<VItemInfo>(EItemType::AffinityPresent, presentID, count);
    change->m_nPrevValue = std::exchange(present->m_nValue, count);
    changes.m_listMoneyInfo.push_back(change);
}

void GrantReward(Player& player, const VItemInfo& item, VItemList& changes) {
    if (item.m_eType() == EItemType::None) return;
    if (item.m_eType() != EItemType::AffinityPresent) return player.Grant(item, changes);
    HoldPresents(player, item.m_sID, CountHeld(player, item.m_sID) + item.m_nValue, changes);
}

/// The step that follows `step` in its character's row; the last one repeats.
int16_t StepAfter(const VDictAffinityRewardInfo& row, int16_t step) {
    const auto& steps = row.m_listEltInfo;
    const auto at = std::ranges::find(steps, step, &Step::m_sAffinityStep);
    if (at == steps.end() || std::next(at) == steps.end()) return lastStep;
    return std::next(at)->m_sAffinityStep;
}

bool IsMet(Player& player, const VAffinityStepRequireInfo& need) {
    switch (need.m_eType()) {
        case EAffinityStepUpRequireType::AffinityPresent: return CountHeld(player, need.m_sID) >= need.m_nValue;
        case EAffinityStepUpRequireType::CharacterStep: {
            const auto other = Find(player, need.m_sID);
            return other && (other->m_sAffinityStep == lastStep || other->m_sAffinityStep >= need.m_nValue);
        }
        default: return true;
    }
}

/// Whether the player has got past that story: its character has left its step behind.
bool IsPlayed(Player& player, const VDictStoryTalkGroup& story) {
    const auto character = Find(player, story.m_sNpcID);
    if (!character || character->m_sAffinityStep == story.m_sAffinityStep) return false;
    return character->m_sAffinityStep == lastStep || character->m_sAffinityStep > story.m_sAffinityStep;
}

bool IsUnlockPlayed(Player& player, const Step& first) {
    if (first.m_byUnlockType == Step::unlockedByTutorial) {
        const int bit = first.m_sUnlockID - 1;
        const uint64_t word = bit < 64 ? player.info.m_unTutoHistory0 : player.info.m_unTutoHistory64;
        return bit >= 0 && bit < 128 && (word >> (bit % 64) & 1) != 0;
    }
    const VDictStoryTalkGroup* story = Data::Talks().GetStoryGroup(first.m_sUnlockID);
    return first.m_byUnlockType == Step::unlockedByStory && story && IsPlayed(player, *story);
}

Character NewCharacter(int16_t npcID) {
    Character character;
    character.m_sCharacterID = npcID;
    character.m_sAffinityStep = 0;
    character.m_sAffinityCurStoryGroupID = noStory;
    return character;
}

void List(Call& call) { call.Reply(call.player.info.m_listAffinityCharacterInfo); }

/// Notes which story of the character's step is being told, so that it can be taken up again after a story race.
void StartStory(Call& call) {
    const auto rewardStory = call.Take<int16_t>();
    const auto npcID = call.Take<int16_t>();
    const auto step = call.Take<int16_t>();
    const auto groupID = call.Take<int16_t>();
    const auto kind = call.Take<uint8_t>();
    const VDictStoryTalkGroup* story = Data::Talks().GetStoryGroup(groupID);
    Require(story && story->m_sNpcID == npcID);
    Character& character = Met(call.player, npcID);
    // The office also tells a story of a step long passed, only to have the characters it brings met.
    if (character.m_sAffinityStep == step && story->m_sAffinityStep == step) {
        character.m_sAffinityCurStoryGroupID = groupID;
        character.m_byAffinityCurStoryGroupIDStep = kind;
    }
    UnlockCharacters(call.player);
    call.Reply(rewardStory, npcID, step, groupID, kind);
}

void CompleteStory(Call& call) {
    const auto npcID = call.Take<int16_t>();
    const auto step = call.Take<int16_t>();
    Character& character = Met(call.player, npcID);
    const VDictAffinityRewardInfo* row = Data::Affinity().GetAffinityRewardInfo(npcID);
    const Step* reached = Data::Affinity().GetAffinityRewardEltInfo(npcID, step);
    Require(row && reached && character.m_sAffinityStep == step);
    Require(character.m_nCurValue >= reached->m_nAffinityGoalValue, eFRET_AFFINITY_CHARACTER_STEPUP_NOPERMIT);
    Require(std::ranges::all_of(reached->m_listPrerequisitesInfo,
                                [&](const auto& need) { return IsMet(call.player, need); }),
            eFRET_AFFINITY_CHARACTER_STEPUP_NOPERMIT);

    VItemList changes;
    for (const VItemInfo& item : reached->m_listRewardItemInfo) GrantReward(call.player, item, changes);
    character.m_sAffinityStep = step == lastStep ? lastStep : StepAfter(*row, step);
    // What the last present brought beyond the goal counts towards the next step.
    character.m_nCurValue -= reached->m_nAffinityGoalValue;
    character.m_sAffinityCurStoryGroupID = noStory;
    character.m_byAffinityCurStoryGroupIDStep = 0;
    UnlockCharacters(call.player);
    call.Reply(true, changes);
}

/// A step whose goal is reached takes no more presents until its story has raised it.
void GivePresents(Call& call) {
    const auto npcID = call.Take<int16_t>();
    const auto presentID = call.Take<int16_t>();
    const auto count = call.Take<int32_t>();
    const VDictAffinityPresentInfo* present = PresentRow(presentID);
    Require(present != nullptr && count > 0, eFRET_AFFINITY_PRESENT_NOEXISTS);
    Character& character = Met(call.player, npcID);
    const Step* step = Data::Affinity().GetAffinityRewardEltInfo(npcID, character.m_sAffinityStep);
    Require(step && character.m_nCurValue < step->m_nAffinityGoalValue, eFRET_AFFINITY_CHARACTER_PRESENT_USE_NOPERMIT);
    const int32_t held = CountHeld(call.player, presentID);
    Require(held >= count, eFRET_AFFINITY_PRESENT_COUNT_NOTENOUGH);

    VItemList changes;
    HoldPresents(call.player, presentID, held - count, changes);
    const auto each = static_cast<int64_t>(std::ceil(Data::Affinity().GetAffinityIncreaseValue(npcID, presentID)));
    character.m_nCurValue += each * count;
    call.Reply(character, changes);
}

void BuyPresents(Call& call) {
    const auto presentID = call.Take<int16_t>();
    const auto count = call.Take<int32_t>();
    const VDictAffinityPresentInfo* present = PresentRow(presentID);
    Require(present != nullptr && count > 0, eFRET_AFFINITY_PRESENT_NOEXISTS);
    const int32_t held = CountHeld(call.player, presentID);
    Require(count <= Data::Static().m_sAffinityPresentMaxSize - held, eFRET_EXTEND_MAX);

    VItemList changes;
    call.player.Charge(EItemType::Blue, present->m_sBluecost * count, changes);
    HoldPresents(call.player, presentID, held + count, changes);
    call.Reply(changes);
}

const Routes routes = {
    {eAffinityList_REQ, List},
    {eAffinityStory_REQ, StartStory},
    {eAffinityStoryComplete_REQ, CompleteStory},
    {eAffinityPresentUse_REQ, GivePresents},
    {eAffinityPresentBuy_REQ, BuyPresents},
};

}  // namespace

void UnlockCharacters(Player& player) {
    for (const auto& [npcID, row] : Data::Affinity().m_dicAffinityRewardInfo) {
        const Step* first = Data::Affinity().GetAffinityRewardEltInfo(npcID, 0);
        if (!Find(player, npcID) && first && IsUnlockPlayed(player, *first))
            player.info.m_listAffinityCharacterInfo.push_back(std::make_shared<Character>(NewCharacter(npcID)));
    }
}

}  // namespace StandIn
