#pragma once

#include "data/Dict.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"

class RandomStream;

namespace Tolvenmark {

struct VDictPartInfo : VDictSlot {
    void GetData(const TableRow& row) override;

    uint8_t m_byType = 0;                                     // a car takes one part of each type
    tsl::ordered_map<ECarBaseStatType, float> m_dicBaseStat;  // gained for each level
};

struct VDictRacerChipInfo : VDictPartInfo {};

struct VDictPartLvInfo : VDict {
    int32_t GetKey() const override { return m_sLevel; }
    void GetData(const TableRow& row) override;
    VItemInfo GetUpgPriceInfo() const { return VItemInfo(EItemType::Gold, -1, m_nLvUpGold); }
    VItemInfo GetSellInfo() const { return VItemInfo(EItemType::Gold, -1, m_nSellGold); }

    int16_t m_sLevel = 0;
    float m_fValue = 0;       // worth as upgrade material; a level-up needs the difference to the next level
    int32_t m_nLvUpGold = 0;  // charged for each item of this level that takes part in an upgrade
    int32_t m_nSellGold = 0;
};

struct VDictRacerChipLvInfo : VDictPartLvInfo {};

/// A car's equipment. Parts and racer chips share their row layouts, so `isPart` picks the table.
class DictPart : public Dict {
public:
    DictPart();

    const VDictPartInfo* GetPartInfo(int16_t id, bool isPart) const;
    const VDictRacerChipInfo* GetRacerChipInfo(int16_t id) const;
    const VDictPartLvInfo* GetPartLvInfo(int16_t level, bool isPart) const;
    const VDictRacerChipLvInfo* GetRacerChipLvInfo(int16_t level) const;

    /// Any id, drawn with the caller's own generator; 0 from an empty table.
    int16_t GetPartKey(RandomStream& random) const;
    int16_t GetRacerChipKey(RandomStream& random) const;

    KeyedRows<int16_t, VDictPartInfo> m_dicPart;
    KeyedRows<int16_t, VDictPartLvInfo> m_dicPartLv;
    KeyedRows<int16_t, VDictRacerChipInfo> m_dicRacerChip;
    KeyedRows<int16_t, VDictRacerChipLvInfo> m_dicRacerChipLv;
};

}  // namespace Tolvenmark
