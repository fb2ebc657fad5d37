/*
 * Loads the clan tables for levels, attendance, shop, match scores and match rewards, and answers
 * lookups on them. Most tables are read by key directly. The shop is loaded as a flat list, and
 * AfterLoadData groups it by shop type with pointers into that list, so the list must not change
 * afterwards.
 */
#include "data/DictClan.h"

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictClanLvInfo::GetData(const TableRow& row) {
    row.GetData("ClanLv", m_byClanLv);
    row.GetData("ClanExp", m_nClanExp);
    row.GetData("ClanMaxUserCnt", m_byUserMaxCnt);
}

void VDictClanAttendInfo::GetData(const TableRow& row) {
    row.GetData("AttendUserCnt", m_byAttendCnt);
    row.GetData(m_listItemInfo, "Item");
}

void VDictClanShopInfo::GetData(const TableRow& row) {
    row.GetData("ShopType", m_byShopType);
    row.GetData("ProductID", m_sProductID);
    row.GetData("LimitClanLv", m_byLimitClanLv);
    row.GetData("LimitBuyCnt", m_nLimitBuyCnt);
    row.GetData(m_vUseItemInfo, "UseItem");
    row.GetData(m_vItemInfo, "Item");
}

void VDictClanMatchScoreInfo::GetData(const TableRow& row) {
    row.GetData("Ranking", m_nRank);
    row.GetData("SGroupScore", m_fSGroupScore);
    row.GetData("AGroupScore", m_fAGroupScore);
}

void VDictClanMatchRewardInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_byLv);
    row.GetData(m_listWinRewardInfo, "Reward");
    row.GetData(m_vLoseItemInfo, "LoseReward");
}

DictClan::DictClan() : Dict("DictClan") {
    AddData("xls.ClanLv", m_dicClanLv);
    AddData("xls.ClanAttend", m_dicClanAttend);
    AddData("xls.ClanShop", m_listClanShop);
    AddData("xls.ClanMatchScore", m_dicClanMatchScore);
    AddData("xls.ClanMatchReward", m_dicClanMatchReward);
}

void DictClan::AfterLoadData() {
    for (const VDictClanShopInfo& product : m_listClanShop) m_dicClanShop[product.m_byShopType].push_back(&product);
    // Taken from the table, so adding a level row raises the maximum without a change here.
    m_byMaxClanLv = HighestKey(m_dicClanLv);
}

const VDictClanLvInfo* DictClan::GetDictClanLvInfo(uint8_t clanLv) const { return GetInfo(m_dicClanLv, clanLv); }

// Adds up ClanExp over all levels up to and including clanLv, whatever the row order. With 100,
// 200 and 300 for levels 1 to 3, level 2 gives 300, and a level above the table gives the full
// 600.
int32_t DictClan::GetClanTotalExp(uint8_t clanLv) const {
    int32_t total = 0;
    for (const auto& [level, info] : m_dicClanLv)
        if (level <= clanLv) total += info.m_nClanExp;
    return total;
}

// Looks through the tabs one after another, so it depends on AfterLoadData having run. If two tabs
// carry the same product ID, the first match is returned.
const VDictClanShopInfo* DictClan::GetShopProductInfo(int16_t idProduct) const {
    for (const auto& [tab, products] : m_dicClanShop)
        for (const VDictClanShopInfo* product : products)
            if (product->m_sProductID == idProduct) return product;
    return nullptr;
}

float DictClan::GetClanMatchScoreByRank(int32_t rank, bool major) const {
    const VDictClanMatchScoreInfo* score = GetInfo(m_dicClanMatchScore, rank);
    // A rank without a row scores 0.
    if (!score) return 0;
    return major ? score->m_fSGroupScore : score->m_fAGroupScore;
}

const VDictClanMatchRewardInfo* DictClan::GetClanMatchReward(uint8_t level) const {
    return GetInfo(m_dicClanMatchReward, level);
}

}  // namespace Tolvenmark
