/*
 * Loads the rewards for rankings, PvP and attendance together with the mail texts, and answers
 * lookups on them. The ranking tiers stay in plain lists, while the other tables are keyed by
 * level, mail type or day. AfterLoadData must run before GetPvPRewardInfo, which relies on the
 * level bounds found there.
 */
#include "data/DictReward.h"

#include <algorithm>

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictRaceRankRewardBase::GetData(const TableRow& row) {
    row.GetData("MinRank", m_nMinRank);
    row.GetData("MaxRank", m_nMaxRank);
    row.GetData(m_listItemInfo, "Item");
}

void VDictRaceRankRewardInfo::GetData(const TableRow& row) {
    VDictRaceRankRewardBase::GetData(row);
    row.GetData("IsMajor", m_bMajor);
}

void VDictWGPRewardInfo::GetData(const TableRow& row) {
    VDictRaceRankRewardBase::GetData(row);
    row.GetData("Rank", m_bRank);
}

void VDictPvPRewardInfo::GetData(const TableRow& row) {
    row.GetData("PvPLevel", m_sPvPLevel);
    row.GetData("RewardPoint", m_nRewardPoint);
    row.GetData("TagRewardPoint", m_nTagRewardPoint);
}

void VDictPostInfo::GetData(const TableRow& row) {
    row.GetData("PostType", m_byPostType);
    row.GetDataStrID("PostTitle", m_strPostTitle);
    row.GetDataStrID("SenderNick", m_strSenderNick);
    row.GetDataStrID("Content", m_strContent);
}

void VDictAttendInfo::GetData(const TableRow& row) {
    row.GetData("AttendDay", m_byAttendDay);
    row.GetData(m_vRewardItemInfo, "Item");
    row.GetData(m_vFirstRewardItemInfo, "FirstItem");
}

DictReward::DictReward() : Dict("DictReward") {
    AddData("xls.RaceRankReward", m_listRaceRankReward);
    AddData("xls.WGPRankReward", m_listWGPRankReward);
    AddData("xls.CGPReward", m_listCGPReward);
    AddData("xls.PvPReward", m_dicPvPReward);
    AddData("xls.Post", m_dicPost);
    AddData("xls.Attend", m_dicAttend);
}

// The bounds start out inverted, the lowest at the largest int16_t and the highest at -1, so that
// real levels replace both.
void DictReward::AfterLoadData() {
    for (const auto& [level, reward] : m_dicPvPReward) {
        PvPRewardLevelMin = std::min(PvPRewardLevelMin, level);
        PvPRewardLevelMax = std::max(PvPRewardLevelMax, level);
    }
}

// The result points at rows of m_listRaceRankReward, so it holds only while that list is
// unchanged.
RowList<VDictRaceRankRewardInfo> DictReward::GetRaceRankReward(bool isMajor) const {
    return Select(m_listRaceRankReward, [&](const VDictRaceRankRewardInfo& tier) { return tier.m_bMajor == isMajor; });
}

const VDictPvPRewardInfo* DictReward::GetPvPRewardInfo(int16_t pvpLevel) const {
    // With levels 1 to 20, level 0 becomes 1 and level 25 becomes 20. For an empty table the
    // bounds are still inverted and the nested calls give -1, which no row has; std::clamp would
    // be undefined there.
    return GetInfo(m_dicPvPReward, std::min(std::max(pvpLevel, PvPRewardLevelMin), PvPRewardLevelMax));
}

const VDictPostInfo* DictReward::GetPostInfo(uint8_t byPostType) const { return GetInfo(m_dicPost, byPostType); }

const VDictAttendInfo* DictReward::GetAttendInfo(uint8_t byAttendDay) const {
    return GetInfo(m_dicAttend, byAttendDay);
}

std::vector<VItemInfo> DictReward::GetAttendRewardList(bool isFirst) const {
    // Slot day - 1 holds the item of that day, so days 1 to 7 fill slots 0 to 6. The length is the
    // number of rows, which relies on days numbered from 1 without gaps.
    std::vector<VItemInfo> rewards(m_dicAttend.size());
    // The counter is wider than the day itself: with 255 rows a uint8_t would wrap to 0 and never
    // pass the end.
    for (size_t day = 1; day <= rewards.size(); ++day)
        if (const VDictAttendInfo* info = GetAttendInfo(static_cast<uint8_t>(day)))
            rewards[day - 1] = isFirst ? info->m_vFirstRewardItemInfo : info->m_vRewardItemInfo;
    return rewards;
}

}  // namespace Tolvenmark
