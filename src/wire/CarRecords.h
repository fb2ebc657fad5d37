#pragma once

#include "wire/ItemRecords.h"

namespace Tolvenmark {

NAMED_ENUM(ECarBaseStatType, std::uint8_t, None, Speed, Accel, Handle, Power, Grip, BoosterMaintain, BoosterCapacity,
           BoosterPerformance, StartBoosterTime, Magnet, Max);

/// The four stats of a car that upgrades raise.
struct VCarAbility : Record {
    /// 0 for any stat but the four.
    std::int16_t Get(ECarBaseStatType type) const;
    std::int16_t GetTotal() const;
    void Upgrade(ECarBaseStatType type);
    void InitUpgrade();

    VShort m_sSpeed = 0;
    VShort m_sAccel = 0;
    VShort m_sHandle = 0;
    VShort m_sPower = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// An owned car. m_sID names its row of the car table.
struct VCarInfo : VItemUIDInfo {
    VCarInfo() { SetType(EItemType::Car); }

    /// Protected cars first, then by grade, stat points and id.
    std::int64_t GetWeight() const override;

    VCarAbility m_vUpgCarAbility;
    VCarAbility m_vBonusCarAbility;
    std::uint8_t m_byOverLimitCnt = 0;
    std::uint8_t m_byNextIdx1 = 0;  // the two ECarBaseStatType values that the next upgrade offers
    std::uint8_t m_byNextIdx2 = 0;
    bool m_bProtect = false;
    std::uint8_t m_byPartSlotCnt = 0;
    bool m_bRacerChipSlot = false;
    std::int16_t m_sCarColorID = -1;

protected:
    void Fields(WireFields& wire) override;
};

struct VCarIDColor : Record {
    std::int16_t m_sCarID = -1;
    std::int16_t m_sCarColor = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// The part-time job that one car is away on.
struct VCarPartTimeInfo : Record {
    std::int16_t m_sPartTimeID = -1;
    std::int64_t m_nCarUID = -1;
    std::int32_t m_nCompleteRemainSec = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// What parts and racer chips share.
struct VPartBaseInfo : VItemUIDInfo {
    bool IsPart() const { return m_eType() == EItemType::Part; }
    virtual void Equip(std::int64_t carUID, std::uint8_t /*equipIdx*/) { m_nEquipCarUID = carUID; }
    virtual void Unequip() { m_nEquipCarUID = -1; }

    std::uint8_t m_byPartType = 0;
    std::int16_t m_sUpgLv = 0;
    std::int64_t m_nEquipCarUID = -1;

protected:
    void Fields(WireFields& wire) override;
};

struct VPartInfo : VPartBaseInfo {
    VPartInfo() { SetType(EItemType::Part); }

    std::int64_t GetWeight() const override;
    void Equip(std::int64_t carUID, std::uint8_t equipIdx) override;
    void Unequip() override;

    /// The inventory's sort button: by type first rather than by upgrade level first.
    static inline bool sortByType = false;

    std::uint8_t m_byEquipIdx = 0;

protected:
    void Fields(WireFields& wire) override;
};

struct VRacerChipInfo : VPartBaseInfo {
    std::int64_t GetWeight() const override;

    static inline bool sortByType = false;
};

}  // namespace Tolvenmark
