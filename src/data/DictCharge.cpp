/*
 * Loads the store's products and packages into two lists, then builds two indexes over them: plain
 * products by the premium money they grant, and packages by group. Lookups by amount or group use
 * the indexes, while lookups by product ID scan the lists. AfterLoadData has to run before the
 * indexed lookups can find anything.
 */
#include "data/DictCharge.h"

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictChargeInfo::GetData(const TableRow& row) {
    row.GetData("ProductID", m_strProductID);
    row.GetDataStrID("Name", m_strName);
    row.GetData("PayBlue", m_nPayBlue);
    row.GetData("BonusRatio", m_fBonusRatio);
    row.GetData("RequirePrice", m_fRequirePrice);
    row.GetData("RequirePrice_USD", m_fRequirePrice_USD);
    row.GetData("ProductType", m_byProductType);
    row.GetData("DailyBlue", m_nPayDailyBlue);
    row.GetData("DailyBluePeriod", m_byPeriodDailBlue);
    row.GetData("InAppID", m_strInAppID);
}

void VDictFixChargeInfo::GetData(const TableRow& row) {
    row.GetData("ProductGroupID", m_sProductGroupID);
    row.GetDataStrID("ProductGroupName", m_strProductGroupName);
    row.GetDataStrID("ProductGroupDesc", m_strProductGroupDesc);
    row.GetData("ProductNum", m_sProductNum);
    row.GetData("ProductID", m_strProductID);
    row.GetDataStrID("ProductDesc", m_strProductDesc);
    row.GetData("PurchaseLimitCnt", m_byPurchaseLimitCnt);
    row.GetData("Condition1", m_sCondition1);
    row.GetData("CashBlue", m_nCashBlue);
    row.GetData(m_listRewardItemInfo, "Item");
}

DictCharge::DictCharge() : Dict("DictCharge") {
    AddData("xls.Charge", m_listChargeInfo);
    AddData("xls.FixChargePack", m_listFixChargeInfo);
    AddText("Text_Charge_loc_Kor");
}

void DictCharge::AfterLoadData() {
    for (const VDictChargeInfo& product : m_listChargeInfo) {
        // Other product types may repeat an amount, so they stay out of this index and are found
        // by product ID only.
        if (product.m_eProductType() != EProductType::ChargeBlue) continue;
        // A lookup by amount can have just one answer, so emplace refusing a second product with
        // the same PayBlue stops the load with the offending row.
        if (!m_dicChargeInfo.emplace(product.m_nPayBlue, &product).second)
            throw TableError("xls.Charge", product.line, "PayBlue", "another product grants this amount");
    }
    // Packages keep their table order within a group.
    for (const VDictFixChargeInfo& package : m_listFixChargeInfo)
        dicFixChargeInfo[package.m_sProductGroupID].push_back(&package);
}

const VDictChargeInfo* DictCharge::GetChargeInfo(int32_t blue) const {
    // The index stores pointers, so GetInfo yields a pointer to a pointer, which must be checked
    // before it is unwrapped.
    const auto* product = GetInfo(m_dicChargeInfo, blue);
    return product ? *product : nullptr;
}

// Searches products of every type, unlike the lookup by amount.
const VDictChargeInfo* DictCharge::GetChargeInfo(std::string_view strProductID) const {
    return First(m_listChargeInfo,
                 [&](const VDictChargeInfo& product) { return product.m_strProductID == strProductID; });
}

const RowList<VDictFixChargeInfo>* DictCharge::GetFixChargeInfo(int16_t idProductGroup) const {
    return GetInfo(dicFixChargeInfo, idProductGroup);
}

// Both IDs must match, so a product ID listed under a different group is not found.
const VDictFixChargeInfo* DictCharge::GetFixChargeInfo(int16_t idProductGroup, std::string_view strProductID) const {
    return First(m_listFixChargeInfo, [&](const VDictFixChargeInfo& package) {
        return package.m_sProductGroupID == idProductGroup && package.m_strProductID == strProductID;
    });
}

}  // namespace Tolvenmark
