#include "account/ClanRankings.h"

#include "account/AccountDataIdentity.h"

namespace Tolvenmark {
namespace {

/// The player's own entry, or a blank one when the list leaves the player out.
template <class Entry>
std::shared_ptr<Entry> OwnEntryOrBlank(const RecordList<Entry>& list) {
    const auto own = std::ranges::find(list, AccountData::AccountUID(), &Entry::m_nAccountUID);
    return own == list.end() ? std::make_shared<Entry>() : *own;
}

}  // namespace

// Both rankings arrive whole, so the list replaces what the cache held: merged into it, a shorter or an empty list
// would leave the rows of a grand prix or a battle gone by under the new ones.
void CGPRankManager::Insert(const RecordList<VCGPRank>& list) {
    ClearList();
    RankData::Insert(list, OwnEntryOrBlank(list), static_cast<int>(list.size()), -1);
}

void CBRankManager::Insert(bool major, int32_t clan, const RecordList<VClanBattleHistory>& list) {
    ClearList();
    isMajor = major;
    clanUID = clan;
    RankData::Insert(list, OwnEntryOrBlank(list), static_cast<int>(list.size()), -1);
}

}  // namespace Tolvenmark
