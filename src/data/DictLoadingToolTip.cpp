/*
 * Reads the loading tips and draws a random one among those the player's level has unlocked.
 */
#include "data/DictLoadingToolTip.h"

#include "data/DataLoader.h"
#include "data/STR.h"

namespace Tolvenmark {

void VDictLoadingToolTip::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("ReqLevel", m_sReqLevel);
    row.GetDataStrID("Tooltip", m_strTooltip);
}

DictLoadingToolTip::DictLoadingToolTip() : Dict("DictLoadingToolTip") {
    AddData("xls.LoadingTooltip", m_dicLoadingTooltip);
}

// The filtered list is kept for the last level asked for, so repeated draws at one level skip the
// search. Another level replaces it, which ends the life of the list returned before.
const RowList<VDictLoadingToolTip>& DictLoadingToolTip::GetLoadingTooltipsAcceptLevel(int16_t level) const {
    const auto isOpen = [&](const VDictLoadingToolTip& tip) { return tip.m_sReqLevel <= level; };
    if (!pairSavedLoadingTooltip || pairSavedLoadingTooltip->first != level)
        pairSavedLoadingTooltip.emplace(level, Select(m_dicLoadingTooltip, isOpen));
    return pairSavedLoadingTooltip->second;
}

std::string DictLoadingToolTip::GetRandomLoadingTooltip(int16_t level) const {
    const VDictLoadingToolTip* tip = GetRandomOne(GetLoadingTooltipsAcceptLevel(level));
    return tip ? STR::Get(tip->m_strTooltip.Text()) : "";
}

}  // namespace Tolvenmark
