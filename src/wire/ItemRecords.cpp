/*
 * Lists the members that item records exchange with the wire and picks out of a reply what to show
 * as gained. Owned items and level changes pass through VItemInfo::Fields first, so the shared
 * item fields come before their own.
 */
#include "wire/ItemRecords.h"

#include "wire/CarRecords.h"
#include "wire/WireFields.h"

namespace Tolvenmark {

void VItemInfo::Fields(WireFields& wire) { wire(m_byType, m_sID, m_nValue, m_nPrevValue); }

void VItemUIDInfo::Fields(WireFields& wire) {
    VItemInfo::Fields(wire);
    wire(m_nAccountUID, m_nUID);
}

void VLevelInfo::Fields(WireFields& wire) {
    VItemInfo::Fields(wire);
    wire(m_sPreLv, m_sCurLv);
}

void VItemList::Fields(WireFields& wire) {
    wire(m_listMoneyInfo, m_listBlueMoneyInfo, m_listLevelInfo, m_listCarInfo, m_listPartInfo, m_listRacerChipInfo);
}

// For instance 2000000000 against -2000000000 differs by 4000000000, which wraps to -294967296 and
// so counts as spent.
std::int32_t VItemInfo::DeltaValue() const {
    // The server chooses both values, so the difference wraps instead of overflowing.
    return static_cast<std::int32_t>(std::int64_t{m_nValue} - m_nPrevValue);
}

RecordList<VItemInfo> VItemList::GetAllItemInfo() const {
    RecordList<VItemInfo> gained;
    const auto addGained = [&gained](const auto& items) {
        // DeltaValue is virtual, so level entries are judged by their own override. A change of
        // exactly 0 still counts as gained.
        for (const auto& item : items)
            if (item->DeltaValue() >= 0) gained.push_back(item);
    };
    addGained(m_listCarInfo);
    addGained(m_listPartInfo);
    addGained(m_listRacerChipInfo);
    addGained(m_listLevelInfo);
    addGained(m_listMoneyInfo);
    return gained;
}

}  // namespace Tolvenmark
