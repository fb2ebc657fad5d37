/*
 * Declares the rows for products and fixed packages sold for real money, and the dictionary that
 * owns and indexes them. The two vectors own the rows, and the two maps only point into them, so
 * the vectors must not grow or be reordered once the maps are built.
 */
#pragma once

#include "data/Dict.h"
#include "data/TableEnums.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// A product of the platform's store.
struct VDictChargeInfo : VDict {
    // Not unique over the whole table: only products of type ChargeBlue are held to one per
    // amount, which is why the rows live in a vector.
    int32_t GetKey() const override { return m_nPayBlue; }
    void GetData(const TableRow& row) override;
    EProductType m_eProductType() const { return static_cast<EProductType>(m_byProductType); }

    std::string m_strProductID;
    stringLoc m_strName;
    int32_t m_nPayBlue = 0;
    float m_fBonusRatio = 0;
    float m_fRequirePrice = 0;
    float m_fRequirePrice_USD = 0;
    uint8_t m_byProductType = 0;
    int32_t m_nPayDailyBlue = 0;
    uint8_t m_byPeriodDailBlue = 0;
    std::string m_strInAppID;
};

/// A package with fixed contents.
struct VDictFixChargeInfo : VDict {
    // Shared by all the packages of a group, so it does not identify a single row.
    int32_t GetKey() const override { return m_sProductGroupID; }
    void GetData(const TableRow& row) override;

    int16_t m_sProductGroupID = 0;
    stringLoc m_strProductGroupName;
    stringLoc m_strProductGroupDesc;
    int16_t m_sProductNum = 0;
    std::string m_strProductID;
    stringLoc m_strProductDesc;
    uint8_t m_byPurchaseLimitCnt = 0;
    int16_t m_sCondition1 = 0;
    int32_t m_nCashBlue = 0;
    std::vector<VItemInfo> m_listRewardItemInfo;
};

/// What is sold for real money.
class DictCharge : public Dict {
public:
    DictCharge();
    void AfterLoadData() override;

    /// The plain product that grants this much premium money.
    const VDictChargeInfo* GetChargeInfo(int32_t blue) const;
    const VDictChargeInfo* GetChargeInfo(std::string_view strProductID) const;
    const RowList<VDictFixChargeInfo>* GetFixChargeInfo(int16_t idProductGroup) const;
    const VDictFixChargeInfo* GetFixChargeInfo(int16_t idProductGroup, std::string_view strProductID) const;

    std::vector<VDictChargeInfo> m_listChargeInfo;
    std::vector<VDictFixChargeInfo> m_listFixChargeInfo;

    // Holds the ChargeBlue products only, keyed by m_nPayBlue.
    tsl::ordered_map<int32_t, const VDictChargeInfo*> m_dicChargeInfo;
    // Keyed by m_sProductGroupID.
    tsl::ordered_map<int16_t, RowList<VDictFixChargeInfo>> dicFixChargeInfo;
};

}  // namespace Tolvenmark
