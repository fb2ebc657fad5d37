/*
 * Gathers the behaviour texts by character from the reward table and hands them out as lists.
 * InitBehaviorStringByNpc has to run before the first lookup, and again after a change of
 * language, because it resolves the texts. The list for a character is built on first request and
 * kept until the next rebuild.
 */
#include "modes/Affinity.h"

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
    // The first random box among the rewards decides; without one, or without its contents, the
    // row concerns nobody.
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
    // The list is shared, so a caller may keep it after a rebuild has cleared the map.
    return dicBehaviorStringByNpc[idNpc] = std::move(texts);
}
