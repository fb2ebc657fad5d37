#include "modes/Affinity.h"

#include "account/AccountData.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictRandomBox.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace {

/// A row for no one in particular pays through a random box, whose affinity entries name the characters.
std::vector<int16_t> CharactersOf(const VDictAffinityBehaviorRewardInfo& row) {
    if (row.m_byNpcID != 0) return {row.m_byNpcID};
    const auto box = std::ranges::find(row.m_listRewardItemInfo, EItemType::RandomBox, &VItemInfo::m_eType);
    if (box == row.m_listRewardItemInfo.end() || Data::RandomBox().m_dicRandomBox.empty()) return {};
    const VDictRandomBoxInfo* contents = Data::RandomBox().GetRandomBoxInfo(box->m_sID);
    if (!contents) return {};
    std::vector<int16_t> characters;
    for (const VDictRandomBoxEltInfo& entry : contents->m_listEltInfo)
        if (entry.m_byItemType == static_cast<uint8_t>(EItemType::Affinity)) characters.push_back(entry.m_sItemID);
    return characters;
}

}  // namespace

void Affinity::InitBehaviorStringByNpc() {
    dicBehaviorByNpc.clear();
    dicBehaviorStringByNpc.clear();
    for (const auto& [id, row] : Data::Affinity().m_dicAffinityBehaviorRewardInfo)
        for (const int16_t npcID : CharactersOf(row))
            dicBehaviorByNpc[npcID].try_emplace(row.m_byAffinityBehaviorType,
                                                STR::Get(row.m_strAffinityBehavior.m_strID));
}

std::shared_ptr<const Affinity::BehaviorTexts> Affinity::GetBehaviorStringByNpc(int16_t idNpc) {
    if (const auto cached = dicBehaviorStringByNpc.find(idNpc); cached != dicBehaviorStringByNpc.end())
        return cached->second;
    const auto behaviors = dicBehaviorByNpc.find(idNpc);
    if (behaviors == dicBehaviorByNpc.end()) return nullptr;
    auto texts = std::make_shared<BehaviorTexts>();
    for (const auto& [type, text] : behaviors->second) texts->push_back(text);
    return dicBehaviorStringByNpc[idNpc] = std::move(texts);
}

// Looks at the character's record only: whichever group is asked about, a story whose race was offered and not won
// is taken up at the line that offers it.
int32_t Affinity::GetStoryTalkInfo(int16_t sGroupID) {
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

void Affinity::UpdateLastSelectedCharacterID() {
    if (const VDictStoryTalkGroup* group = Data::Talks().GetStoryGroup(ActiveGroupID))
        LastSelectedCharacterID = group->m_sNpcID;
}
