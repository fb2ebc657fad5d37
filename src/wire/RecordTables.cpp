// The operations of records that need the design tables or the texts, which they reach through `recordTables`.

#include "wire/RecordTables.h"

#include "wire/CarRecords.h"
#include "wire/ChatRecords.h"

namespace Tolvenmark {
namespace {

// A weight is a number whose digit groups are the sort keys, most important first.
constexpr int64_t idDigits = 1000;
constexpr int64_t statDigits = 1000;
constexpr int64_t typeDigits = 100;
constexpr int64_t levelDigits = 100;
constexpr int64_t protectedGrades = 10;

std::optional<int64_t> LevelStart(EItemType type, int16_t level) {
    return recordTables.levelStart ? recordTables.levelStart(type, level) : std::nullopt;
}

/// An item that the tables do not know sorts as if it had the last type.
int64_t PartWeight(const VPartBaseInfo& part, bool isPart, bool sortByType) {
    const auto type = recordTables.partType ? recordTables.partType(part.m_sID, isPart) : std::nullopt;
    const int64_t typeOrder = type ? typeDigits - *type : 0;
    const int64_t idOrder = idDigits - part.m_sID;
    if (sortByType) return (typeOrder * idDigits + idOrder) * levelDigits + part.m_sUpgLv;
    return (part.m_sUpgLv * typeDigits + typeOrder) * idDigits + idOrder;
}

}  // namespace

int32_t VLevelInfo::DeltaValue() const {
    if (m_sPreLv >= m_sCurLv) return VItemInfo::DeltaValue();
    const auto from = LevelStart(m_eType(), m_sPreLv), to = LevelStart(m_eType(), m_sCurLv);
    if (!from || !to) return m_nValue;  // at least this much was gained
    return static_cast<int32_t>(*to + m_nValue - (*from + m_nPrevValue));
}

int64_t VCarInfo::GetWeight() const {
    const auto tableGrade = recordTables.carGrade ? recordTables.carGrade(m_sID) : std::nullopt;
    const int64_t grade = tableGrade.value_or(0) + (m_bProtect ? protectedGrades : 0);
    return (grade * statDigits + m_vUpgCarAbility.GetTotal() + m_vBonusCarAbility.GetTotal()) * idDigits + m_sID;
}

int64_t VPartInfo::GetWeight() const { return PartWeight(*this, /*isPart*/ true, sortByType); }

int64_t VRacerChipInfo::GetWeight() const { return PartWeight(*this, /*isPart*/ false, sortByType); }

void VChatMsg::SetClientValue(int64_t /*uid*/) {
    internalUID = newUid++;
    if (m_eContType == ContentType::eVoice) {
        const std::string voice = recordTables.text ? recordTables.text("UI_0368") : std::string();
        m_strMsg = fmt::format("[{}] {}", voice, m_strMsg);
    }
    m_dTime = m_dTime.ToLocalTime();
}

}  // namespace Tolvenmark
