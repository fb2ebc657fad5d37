/*
 * Loads the characters' rows, then hands them out by id or lists their ids.
 */
#include "data/DictNpc.h"

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictNpcInfo::GetData(const TableRow& row) {
    VDictSlot::GetData(row);
    row.GetData("Age", m_byAge);
    row.GetDataStrID("Nationality", m_strNationality);
    row.GetDataStrID("Affiliation", m_strAffiliation);
    row.GetDataStrID("Desc", m_strDesc);
    row.GetDataStrID("FullName", m_strFullName);
    row.GetData("SkeletonX", m_fSkeletonX);
    row.GetData("SkeletonY", m_fSkeletonY);
    row.GetData("SkeletonHeight", m_fSkeletonHeight);
}

DictNpc::DictNpc() : Dict("DictNpc") { AddData("xls.Npc", m_dicNpcs); }

const VDictNpcInfo* DictNpc::GetNpc(int16_t sID) const { return GetInfo(m_dicNpcs, sID); }

std::vector<int16_t> DictNpc::GetNpcIDList(bool include_zero) const {
    std::vector<int16_t> ids;
    // The 0 goes in front without a look at the table, so a caller that asks for it must be ready
    // for GetNpc(0) to find nothing.
    if (include_zero) ids.push_back(0);
    for (const auto& [id, npc] : m_dicNpcs) ids.push_back(id);
    return ids;
}

}  // namespace Tolvenmark
