/*
 * Lists the fields that car and part records pass to the wire, and does the arithmetic on a car's
 * four upgradable stats. StatOf turns a stat type into a pointer to a member, and both Get and
 * Upgrade go through it, so they agree on which stats exist. Equipping a part runs the base step
 * first and then records the equip index.
 */
#include "wire/CarRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VCarAbility::Fields(WireFields& wire) { wire(m_sSpeed, m_sAccel, m_sHandle, m_sPower); }

void VCarInfo::Fields(WireFields& wire) {
    // The inherited item fields go first, ahead of the car's own.
    VItemUIDInfo::Fields(wire);
    wire(m_vUpgCarAbility, m_vBonusCarAbility, m_byOverLimitCnt, m_byNextIdx1, m_byNextIdx2, m_bProtect,
         m_byPartSlotCnt, m_bRacerChipSlot, m_sCarColorID);
}

void VCarIDColor::Fields(WireFields& wire) { wire(m_sCarID, m_sCarColor); }

void VCarPartTimeInfo::Fields(WireFields& wire) { wire(m_sPartTimeID, m_nCarUID, m_nCompleteRemainSec); }

void VPartBaseInfo::Fields(WireFields& wire) {
    VItemUIDInfo::Fields(wire);
    wire(m_byPartType, m_sUpgLv, m_nEquipCarUID);
}

void VPartInfo::Fields(WireFields& wire) {
    VPartBaseInfo::Fields(wire);
    wire(m_byEquipIdx);
}

namespace {

// Gives nullptr for types such as Grip, so callers must test the result before using it.
VShort VCarAbility::* StatOf(ECarBaseStatType type) {
    switch (type) {
        case ECarBaseStatType::Speed: return &VCarAbility::m_sSpeed;
        case ECarBaseStatType::Accel: return &VCarAbility::m_sAccel;
        case ECarBaseStatType::Handle: return &VCarAbility::m_sHandle;
        case ECarBaseStatType::Power: return &VCarAbility::m_sPower;
        default: return nullptr;
    }
}

}  // namespace

std::int16_t VCarAbility::Get(ECarBaseStatType type) const {
    const auto stat = StatOf(type);
    return stat ? this->*stat : VShort{0};
}

std::int16_t VCarAbility::GetTotal() const {
    // The sum is formed in int and then narrowed, so it holds only up to 32767.
    return static_cast<std::int16_t>(m_sSpeed + m_sAccel + m_sHandle + m_sPower);
}

void VCarAbility::Upgrade(ECarBaseStatType type) {
    if (const auto stat = StatOf(type)) this->*stat = static_cast<VShort>(this->*stat + 1);
}

void VCarAbility::InitUpgrade() { m_sSpeed = m_sAccel = m_sHandle = m_sPower = 0; }

void VPartInfo::Equip(std::int64_t carUID, std::uint8_t equipIdx) {
    VPartBaseInfo::Equip(carUID, equipIdx);
    m_byEquipIdx = equipIdx;
}

void VPartInfo::Unequip() {
    VPartBaseInfo::Unequip();
    m_byEquipIdx = 0;
}

}  // namespace Tolvenmark
