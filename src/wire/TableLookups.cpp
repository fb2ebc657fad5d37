// The operations of records that need the design tables, the texts or the account.

#include "account/AccountData.h"
#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictCar.h"
#include "data/DictClan.h"
#include "data/DictMission.h"
#include "data/DictPart.h"
#include "data/STR.h"
#include "wire/ChatRecords.h"
#include "wire/RankData.h"

namespace Tolvenmark {
namespace {

// A weight is a number whose digit groups are the sort keys, most important first.
constexpr int64_t idDigits = 1000;
constexpr int64_t statDigits = 1000;
constexpr int64_t typeDigits = 100;
constexpr int64_t levelDigits = 100;
constexpr int64_t protectedGrades = 10;

/// The experience at which a level starts; nothing for a level that its table lacks.
std::optional<int64_t> LevelStart(EItemType type, int16_t level) {
    const auto key = static_cast<uint8_t>(level);
    if (type == EItemType::ClanExp) {
        if (const auto* row = Data::Clan().GetDictClanLvInfo(key))
            return Data::Clan().GetClanTotalExp(key) - row->m_nClanExp;
    } else if (type == EItemType::AchieveExp) {
        const auto& levels = Data::Mission().m_dicAchieveLv;
        if (const auto row = levels.find(key); row != levels.end())
            return Data::Mission().GetAchieveTotalExp(key) - row->second.m_nAchieveExp;
    } else if (const auto* row = Data::Account().GetAccountInfo(level)) {
        return row->m_nTotalExp - row->m_nExp;
    }
    return std::nullopt;
}

/// An item that the tables do not know sorts as if it had the last type.
template <class Row>
int64_t PartWeight(const VPartBaseInfo& part, const Row* row, bool sortByType) {
    const int64_t typeOrder = row ? typeDigits - row->m_byType : 0;
    const int64_t idOrder = idDigits - part.m_sID;
    if (sortByType) return (typeOrder * idDigits + idOrder) * levelDigits + part.m_sUpgLv;
    return (part.m_sUpgLv * typeDigits + typeOrder) * idDigits + idOrder;
}

template <class Entry>
std::shared_ptr<Entry> OwnEntryOrBlank(const RecordList<Entry>& list) {
    const auto own = std::ranges::find(list, AccountData::AccountUID(), &Entry::m_nAccountUID);
    return own == list.end() ? std::make_shared<Entry>() : *own;
}

}  // namespace

int32_t VLevelInfo::DeltaValue() const {
    if (m_sPreLv >= m_sCurLv) return VItemInfo::DeltaValue();
    const auto from = LevelStart(m_eType(), m_sPreLv), to = LevelStart(m_eType(), m_sCurLv);
    if (!from || !to) return m_nValue;  // at least this much was gained
    return static_cast<int32_t>(*to + m_nValue - (*from + m_nPrevValue));
}

int64_t VCarInfo::GetWeight() const {
    const auto* row = Data::Car().GetCarInfo(m_sID);
    const int64_t grade = (row ? row->m_byGrade : 0) + (m_bProtect ? protectedGrades : 0);
    return (grade * statDigits + m_vUpgCarAbility.GetTotal() + m_vBonusCarAbility.GetTotal()) * idDigits + m_sID;
}

int64_t VPartInfo::GetWeight() const {
    return PartWeight(*this, Data::Part().GetPartInfo(m_sID, /*isPart*/ true), sortByType);
}

int64_t VRacerChipInfo::GetWeight() const {
    return PartWeight(*this, Data::Part().GetRacerChipInfo(m_sID), sortByType);
}

void VChatMsg::SetClientValue(int64_t /*uid*/) {
    internalUID = newUid++;
    if (m_eContType == ContentType::eVoice) m_strMsg = fmt::format("[{}] {}", STR::Get("UI_0368"), m_strMsg);
    m_dTime = m_dTime.ToLocalTime();
}

void CGPRankManager::Insert(const RecordList<VCGPRank>& list) {
    RankData::Insert(list, OwnEntryOrBlank(list), static_cast<int>(list.size()), -1);
}

void CBRankManager::Insert(bool major, int32_t clan, const RecordList<VClanBattleHistory>& list) {
    if (major != isMajor || clan != clanUID) ClearList();
    isMajor = major;
    clanUID = clan;
    RankData::Insert(list, OwnEntryOrBlank(list), static_cast<int>(list.size()), -1);
}

}  // namespace Tolvenmark
