#pragma once

// Changes to the inventory that the server has confirmed, and the checks before asking for one.

#include <cstdint>

#include "data/TableEnums.h"
#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::ECarBaseStatType;
using Tolvenmark::UIDList;

// Inventory: reading
bool CheckCarEvolution(int64_t carUID, bool showMsg);
bool CheckCarOverlimit(int64_t carUID, bool showMsg);
bool CheckPartUpgrade(int64_t uid, bool isPart, bool showMsg);

// Inventory: changes that the server has confirmed
void SetInvenSize(EInvenType type, int16_t size);
void RemoveCar(const UIDList& uids);
void RemovePart(const UIDList& uids);
void RemoveRacerChip(const UIDList& uids);
UIDList GetCarListByRemovePart(const UIDList& uids, bool isPart);
void EquipPart(int64_t carUID, int64_t uid, uint8_t equipIdx, bool isPart);
void UnequipPart(int64_t carUID, int64_t uid, bool isPart);
void SetCarProtect(int64_t carUID, bool protect);
void SetCarColor(int64_t carUID, int16_t colorID);
void ExpandEquipSlot(int64_t carUID, uint8_t slotCnt, bool isPart);
void UpgradeCar(int64_t carUID, ECarBaseStatType upgType, uint8_t nextType1, uint8_t nextType2);
void InitUpgradeCar(int64_t carUID, uint8_t nextType1, uint8_t nextType2);
void OverlimitCar(int64_t carUID, uint8_t overLimitCnt);
/// True when the level rose.
bool UpgradePart(int64_t uid, int16_t lv, bool isPart);
void SetCarEvolFailCnt(uint8_t grade, uint8_t cnt);

}  // namespace AccountData
