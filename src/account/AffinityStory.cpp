#include "account/AffinityStory.h"
#include "account/AccountDataStory.h"

#include "account/AccountDataAffinity.h"
#include "data/Data.h"
#include "data/DictTalkBox.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

// Looks at the character's record only: whichever group is asked about, a story whose race was offered and not won
// is taken up at the line that offers it.
int32_t AffinityStory::GetStoryTalkInfo(int16_t sGroupID) {
    const VDictStoryTalkGroup* group = Data::Talks().GetStoryGroup(sGroupID);
    if (!group) return -1;
    const auto npc = AccountData::GetAffinityNpcInfo(group->m_sNpcID);
    const auto kind =
        npc ? static_cast<EAffinityStoryType>(npc->m_byAffinityCurStoryGroupIDStep) : EAffinityStoryType{};
    if (!npc || kind == EAffinityStoryType::MissionEnd) return -1;
    if (npc->m_sAffinityCurStoryGroupID == -1 || kind != EAffinityStoryType::MissionStart) return 0;
    const auto race = std::ranges::find(group->m_listTalks, ETalkAction::AffinityRace, &VDictTalkInfo::m_eAction);
    return race == group->m_listTalks.end() ? -1 : static_cast<int32_t>(race - group->m_listTalks.begin());
}

void AffinityStory::UpdateLastSelectedCharacterID() {
    if (const VDictStoryTalkGroup* group = Data::Talks().GetStoryGroup(ActiveGroupID))
        LastSelectedCharacterID = group->m_sNpcID;
}
