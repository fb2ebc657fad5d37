/*
 * Keeps the tutorial history as bits in two words of the account record, and starts, continues and
 * closes the characters' story episodes. Tutorial calls turn a group number into an index, change
 * its bit and send both words to the server. Story calls look up a talk group, raise an event to
 * play it and report its start or its completion; where it resumes depends on the character's
 * affinity record.
 */
#include "account/AccountDataStory.h"
#include "account/AccountData.h"
#include "account/AccountDataAffinity.h"
#include "account/AccountState.h"
#include "account/AffinityStory.h"
#include "account/NetworkHooks.h"
#include "account/WorldMapContents.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"
#include "data/SimpleLog.h"
#include "engine/core/Log.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"

using namespace Tolvenmark;

namespace {

constexpr int BITS_PER_WORD = 64;
// Groups 1 to 128 fit. Group 65 has index 64, which is bit 0 of the second word.
constexpr int HISTORY_BITS = 2 * BITS_PER_WORD;
constexpr int16_t AUTO_REPEAT_GROUP = 17;

// The instance is tested first because TheAccount throws before there is one.
bool HasHistory() { return AccountData::single && TheAccount().hasAccountInfo; }
bool InHistory(int16_t index) { return index >= 0 && index < HISTORY_BITS; }
int16_t IndexOf(int16_t groupID) { return static_cast<int16_t>(groupID - 1); }
// Does not check its range: an index of 200 would land in the second word, so callers test
// InHistory first.
uint64_t& WordOf(int16_t index) {
    return index < BITS_PER_WORD ? Account().m_unTutoHistory0 : Account().m_unTutoHistory64;
}
// The mask keeps the shift within 0 to 63 for any index. Index 70 gives bit 6, and even -1, from
// group 0, gives a valid shift.
uint64_t BitOf(int16_t index) { return uint64_t{1} << (index & (BITS_PER_WORD - 1)); }

// The group's own step finds the reward row, while the step sent is the caller's: the character's
// present one from StartStory, the sequel's from CompleteMission.
void ReportStory(const VDictStoryTalkGroup& group, int16_t affinityStep) {
    const auto* reward = Data::Affinity().GetAffinityRewardEltInfo(group.m_sNpcID, group.m_sAffinityStep);
    if (!reward) return Log::Error("Story group {} belongs to no affinity step", group.m_sID);
    SendRequest(networkHooks.AffinityStroy_REQ, reward->m_sStoryTalkID, group.m_sNpcID, affinityStep, group.m_sID,
                static_cast<uint8_t>(AccountData::Story::getStoryTalkType(group)));
}

void Play(const VDictStoryTalkGroup& group, int32_t fromLine) { BroadCaster::OnPlayStory.Raise(group.m_sID, fromLine); }

void ReportStoryComplete(const VDictStoryTalkGroup& group) {
    SendRequest(networkHooks.AffinityStroyComplete_REQ, group.m_sNpcID, AccountData::Story::GetAffinityStep(group));
}

}  // namespace

bool AccountData::CanUseRaceAutoRepeat() { return Tutorial::CheckCompleted(AUTO_REPEAT_GROUP); }

// Only the tutorial race holds the booster back, until its talk group is done.
bool AccountData::CanUseBooster() {
    return !PageOf::TutorialRace() || Tutorial::CheckCompleted(DictTalkBox::idTutorialBooster);
}

uint64_t AccountData::Tutorial::GetHistory(int16_t index) {
    if (!HasHistory()) return 0;
    if (InHistory(index)) return WordOf(index);
    SimpleLog::Log("Tutorial", fmt::format("Talkbox GroupID is overflow! ( < 128) : {}", index));
    return 0;
}

// Sends the history even if the bit was already set.
void AccountData::Tutorial::SetHistory(int16_t index) {
    if (!HasHistory() || !InHistory(index)) return;
    WordOf(index) |= BitOf(index);
    UpdateREQ(index);
}

void AccountData::Tutorial::DeleteHistory(int16_t index) {
    if (!HasHistory() || !InHistory(index)) return;
    DeleteMemory(index);
    UpdateREQ(index);
}

// Clears the bit locally only; DeleteHistory adds the request.
void AccountData::Tutorial::DeleteMemory(int16_t index) {
    if (HasHistory() && InHistory(index)) WordOf(index) &= ~BitOf(index);
}

// Has no guard of its own, so the account must exist. The index goes out as a group number again,
// 0 as 1.
void AccountData::Tutorial::UpdateREQ(int16_t index) {
    SendRequest(networkHooks.Tutorial_REQ, Account().m_unTutoHistory0, Account().m_unTutoHistory64,
                static_cast<int16_t>(index + 1));
}

// For a group outside 1 to 128 GetHistory gives 0, so the answer is false.
bool AccountData::Tutorial::CheckCompleted(int16_t groupID) {
    return (GetHistory(IndexOf(groupID)) & BitOf(IndexOf(groupID))) != 0;
}

// The event is raised even when SetHistory ignored the group.
void AccountData::Tutorial::SetComplete(int16_t groupID) {
    SetHistory(IndexOf(groupID));
    BroadCaster::OnCompleteTutorial.Raise(groupID);
}

void AccountData::Tutorial::DeleteComplete(int16_t groupID) { DeleteHistory(IndexOf(groupID)); }
bool AccountData::Tutorial::TutoRaceStart() { return CheckCompleted(DictTalkBox::idTutorialRaceStart); }
bool AccountData::Tutorial::TutoRaceEnd() { return CheckCompleted(DictTalkBox::idTutorialRaceEnd); }
bool AccountData::Tutorial::onTutorialRace() { return TutoRaceStart() && !TutoRaceEnd(); }
void AccountData::Tutorial::SkipTutoRace() { SetComplete(DictTalkBox::idTutorialRaceEnd); }

bool AccountData::Tutorial::CheckContentTutoComeplte(EWorldMapContent content) {
    switch (content) {
        case EWorldMapContent::PvP: return CheckCompleted(DictTalkBox::idContentOpen_Multiplay);
        case EWorldMapContent::GrandPrix: return CheckCompleted(DictTalkBox::idContentOpen_Grandprix);
        case EWorldMapContent::WorldGrandPrix: return CheckCompleted(DictTalkBox::idContentOpen_WorldGP);
        case EWorldMapContent::PartTime: return CheckCompleted(DictTalkBox::idContentOpen_Parttime);
        case EWorldMapContent::SupportPolice: return CheckCompleted(DictTalkBox::idContentOpen_Police);
        // Content without a tutorial of its own counts as done, so it is not held back.
        default: return true;
    }
}

void AccountData::Tutorial::ResetTutoRace() {
    // A group's number is the history index of the group after it.
    for (int16_t group = DictTalkBox::idTutorialRaceStart; group < DictTalkBox::idTutorialRaceEnd; ++group)
        DeleteMemory(group);
}

void AccountData::Tutorial::Reset() {
    Account().m_unTutoHistory0 = 0;
    Account().m_unTutoHistory64 = 0;
    Log::Info("{}", STR::WHITE("Reset Tutorial."));
    UpdateREQ(0);
}

// An unlock update only reports the group and plays nothing. Otherwise -1 means that there is
// nothing to play, so the story is reported complete, and any other value is the line to begin at:
// 3 when the race is offered in the fourth line.
void AccountData::Story::StartStory(int16_t groupID, bool forUpdateUnlock) {
    const VDictStoryTalkGroup* group = Data::Talks().GetStoryGroup(groupID);
    if (!group) return Log::Error("There is no story group {}", groupID);

    if (!forUpdateUnlock) {
        const int32_t line = AffinityStory::GetStoryTalkInfo(groupID);
        if (line == -1) return ReportStoryComplete(*group);
        Play(*group, line);
    }
    ReportStory(*group, GetAffinityStep(*group));
}

// A sequel is a group whose start condition is the completed race of the active group, given by
// number as text. It must also share the character and the step. The first match is reported and
// played from its first line; without one the story is closed.
void AccountData::Story::CompleteMission() {
    const VDictStoryTalkGroup* active = Data::Talks().GetStoryGroup(AffinityStory::ActiveGroupID);
    if (!active) return;

    for (const VDictStoryTalkGroup* sequel :
         Data::Talks().GetStoryGroupsByFilter(ETalkStartType::AffinityRaceComplete, std::to_string(active->m_sID))) {
        if (sequel->m_sNpcID != active->m_sNpcID || sequel->m_sAffinityStep != active->m_sAffinityStep) continue;
        ReportStory(*sequel, sequel->m_sAffinityStep);
        return Play(*sequel, 0);
    }
    ReportStoryComplete(*active);
}

// Without a record of the character, the group's own step stands in, which makes CheckCompleted
// false.
int16_t AccountData::Story::GetAffinityStep(const VDictStoryTalkGroup& group) {
    const auto npc = GetAffinityNpcInfo(group.m_sNpcID);
    return npc ? npc->m_sAffinityStep : group.m_sAffinityStep;
}

// Judged by the step alone: a group of step 2 is completed once the character is at step 3, not
// while still at 2.
bool AccountData::Story::CheckCompleted(int16_t groupID) {
    const VDictStoryTalkGroup* group = Data::Talks().GetStoryGroup(groupID);
    return group && group->m_sAffinityStep < GetAffinityStep(*group);
}

// One line that leads to a race is enough for MissionStart; Talking is never returned.
EAffinityStoryType AccountData::Story::getStoryTalkType(const VDictStoryTalkGroup& group) {
    const bool leadsToRace = std::ranges::any_of(
        group.m_listTalks, [](const VDictTalkInfo& line) { return line.m_eAction() == ETalkAction::AffinityRace; });
    return leadsToRace ? EAffinityStoryType::MissionStart : EAffinityStoryType::MissionEnd;
}
