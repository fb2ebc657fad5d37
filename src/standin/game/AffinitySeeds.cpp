// Seed orders for the characters that the account has met and the presents it holds.

#include <fmt/format.h>

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/Seeds.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

// Turns seed orders into entries in the player's own lists: one places a character at an affinity
// step, the other sets how many of a present are held. Both look the ID up in the affinity tables
// first and refuse an unknown one before touching a list. Each then finds the entry by its ID or
// appends one, so a repeated order overwrites the earlier values and adds no duplicate.
constexpr int64_t mostPoints = std::numeric_limits<int32_t>::max();

/// Met, at that step of the character's row (-1 for the last), with no story under way.
void Character(Seeding& seed) {
    const auto npcID = static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<int16_t>::max()));
    const auto step = static_cast<int16_t>(seed.Number(1, -1, std::numeric_limits<int16_t>::max()));
    if (!Data::Affinity().GetAffinityRewardEltInfo(npcID, step))
        throw SeedRefusal(fmt::format("character {} has no affinity step {}", npcID, step));
    auto& met = seed.player.info.m_listAffinityCharacterInfo;
    auto character = std::ranges::find(met, npcID, [](const auto& known) { return known->m_sCharacterID; });
    // insert returns the position of the new entry, so the iterator can be dereferenced below
    // whether the character was known or not.
    if (character == met.end()) character = met.insert(met.end(), std::make_shared<VAffinityCharacterInfo>());
    VAffinityCharacterInfo& record = **character;
    record.m_sCharacterID = npcID;
    record.m_sAffinityStep = step;
    record.m_sAffinityCurStoryGroupID = -1;
    record.m_byAffinityCurStoryGroupIDStep = 0;
    record.m_nCurValue = seed.NumberOr(2, 0, mostPoints, 0);
}

/// Within the holding limit.
void Present(Seeding& seed) {
    // The table is looked up by a uint8_t, so the bound keeps the cast from wrapping: 300 would
    // become 44.
    const auto presentID = static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<uint8_t>::max()));
    if (!Data::Affinity().GetPresentInfo(static_cast<uint8_t>(presentID)))
        throw SeedRefusal(fmt::format("there is no present {}", presentID));
    const auto count = static_cast<int32_t>(seed.Number(1, 0, Data::Static().m_sAffinityPresentMaxSize));
    auto& held = seed.player.info.m_listAffinityPresentInfo;
    auto present = std::ranges::find(held, presentID, [](const auto& kind) { return kind->m_sID; });
    if (present == held.end()) present = held.insert(held.end(), std::make_shared<VAffinityPresentInfo>());
    (*present)->SetType(EItemType::AffinityPresent);
    (*present)->m_sID = presentID;
    (*present)->m_nValue = count;
}

// The numbers are the fewest and most arguments; affinity may leave out its third, the points,
// which are then 0.
const SeedKinds seeds = {
    {"affinity", 2, 3, Character},
    {"present", 2, 2, Present},
};

}  // namespace
}  // namespace StandIn
