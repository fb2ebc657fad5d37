#pragma once

#include "wire/VStructure.h"

namespace Tolvenmark {

/// What an item is. The values between MoneyMin and MoneyMax are plain quantities.
NAMED_ENUM(EItemType, std::uint8_t, None = 0, Car, Part, RacerChip, AffinityPresent, MoneyMin = 51, Gold, Blue, Exp,
           Fuel, CarUpgPoint, FuelGP, ClanCoin, ClanGold, ClanExp, ClanContribute, FuelNPVP, FuelWGP, FuelCGP,
           AchieveExp, Affinity, NPVPPoint, CarCoupon, PartCoupon, RacerChipCoupon, CarInvenExtend, PartInvenExtend,
           RacerChipInvenExtend, ClanBattleFuel, FuelTPVP, MoneyMax, FilteringGroupMin = 101, CarGroupByGrade,
           PartGroupByLevel, RacerChipGroupByLevel, PartLevelBySort, RacerChipLevelBySort, AffinityStat = 254,
           RandomBox);

/// Anything the player can gain, spend or own; also every reward and price cell of the tables.
struct VItemInfo : Record {
    VItemInfo() = default;
    VItemInfo(std::uint8_t byType, std::int16_t sID, std::int32_t nValue)
        : m_byType(byType), m_sID(sID), m_nValue(nValue) {}
    VItemInfo(EItemType type, std::int16_t sID, std::int32_t nValue)
        : VItemInfo(static_cast<std::uint8_t>(type), sID, nValue) {}

    EItemType m_eType() const { return static_cast<EItemType>(m_byType); }
    void SetType(EItemType type) { m_byType = static_cast<std::uint8_t>(type); }
    virtual std::int32_t DeltaValue() const;

    std::uint8_t m_byType = 0;
    std::int16_t m_sID = -1;
    std::int32_t m_nValue = 0;  // in an update, the new absolute value
    std::int32_t m_nPrevValue = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// Premium money, split by where it came from.
struct VItemBlueInfo : VItemInfo {
    // Not sent.
    std::int32_t m_nCurBlue = 0;
    std::int32_t m_nCurCashBlue = 0;
    std::int32_t m_nGetUseBlue = 0;
    std::int32_t m_nGetUseCashBlue = 0;
};

/// A stat bonus dressed as an item, so that a reward row can show it.
struct VItemStat : VItemInfo {
    VItemStat(std::uint8_t statType, float statVal)
        : VItemInfo(EItemType::AffinityStat, -1, 0), m_byStatType(statType), m_fStatVal(statVal) {}

    // Not sent.
    std::uint8_t m_byStatType;
    float m_fStatVal;
};

/// An owned object: a car, a part or a racer chip.
struct VItemUIDInfo : VItemInfo {
    /// Sorted lists put the greater weight first.
    virtual std::int64_t GetWeight() const { return m_nUID; }

    std::int32_t m_nAccountUID = -1;
    std::int64_t m_nUID = -1;

protected:
    void Fields(WireFields& wire) override;
};

/// A change of account, clan or achievement level. Both item values count from the start of their own level.
struct VLevelInfo : VItemInfo {
    /// The experience gained, across any levels passed.
    std::int32_t DeltaValue() const override;

    std::int16_t m_sPreLv = 0;
    std::int16_t m_sCurLv = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// Everything that one reply grants or changes.
struct VItemList : Record {
    /// What to show as gained: leaves out whatever was spent, and the premium-money entries.
    RecordList<VItemInfo> GetAllItemInfo() const;

    RecordList<VItemInfo> m_listMoneyInfo;
    RecordList<VItemBlueInfo> m_listBlueMoneyInfo;
    RecordList<VLevelInfo> m_listLevelInfo;
    RecordList<VCarInfo> m_listCarInfo;
    RecordList<VPartInfo> m_listPartInfo;
    RecordList<VRacerChipInfo> m_listRacerChipInfo;

protected:
    void Fields(WireFields& wire) override;
};

/// The boxes that one pull opens.
struct VRandomBoxCountInfo {
    std::int16_t m_sRandomBoxID = -1;
    std::int32_t m_nCount = 0;
};

}  // namespace Tolvenmark
