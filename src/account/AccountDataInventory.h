#pragma once

// The cars, parts and racer chips the player owns: lookups and orderings.

#include <cstdint>
#include <limits>

#include "data/TableEnums.h"
#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::ECarGrade;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::UIDList;
using Tolvenmark::VCarInfo;
using Tolvenmark::VPartBaseInfo;
using Tolvenmark::VPartInfo;
using Tolvenmark::VRacerChipInfo;

inline constexpr int64_t VIRTUAL_CAR_UID = std::numeric_limits<int64_t>::max();

// Inventory: reading
RecordList<VCarInfo> SortedCarList();
RecordList<VPartInfo> SortedPartList();
RecordList<VRacerChipInfo> SortedRacerChipList();
RecordList<VCarInfo> GetSortedCarList(const UIDList& selected);
RecordList<VCarInfo> GetSortedCarListForPartTime();
/// The selected items in their given order, then the rest by weight. For cars, parts, chips and VPartBaseInfo.
template <class Item>
RecordList<Item> GetSortedList(const RecordList<Item>& list, const UIDList& selected = {});
/// The car that the garage has selected: -1 when it shows none. The garage answers it.
inline int64_t (*selectedCarInGarage)() = nullptr;
inline int64_t SelectedCarUID() { return selectedCarInGarage ? selectedCarInGarage() : -1; }
Ptr<VPartInfo> GetPart(int64_t uid);
Ptr<VRacerChipInfo> GetRacerChip(int64_t uid);
Ptr<VPartBaseInfo> GetPartBase(int64_t uid, bool isPart);
Ptr<VPartBaseInfo> GetPartBase(int64_t carUID, uint8_t equipIdx, bool isPart);
int64_t GetPartUID(int64_t carUID, uint8_t equipIdx, bool isPart);
/// Everything fitted to a car: its parts, then its racer chip.
RecordList<VPartBaseInfo> GetPartList(int64_t carUID);
UIDList GetPartList(uint8_t partType, bool isPart);
/// The slot of the fitted part of the same type, else the first free slot, else 0.
uint8_t GetTargetPartSlotIdx(int64_t carUID, int64_t partUID);
UIDList GetSameGradeCarList(int64_t carUID);
UIDList GetSameCarList(int64_t carUID);
ECarGrade GetBestCarGrade();
int64_t GetBestCarUID(const UIDList& exceptUIDs = {});
int32_t GetCurCount(EInvenType type);
int16_t GetInvenSize(EInvenType type);
uint8_t GetCarEvolFailCnt(uint8_t grade);
int32_t LastMinimumCarCount();
bool CheckUsableCar(int64_t uid);

// Inventory: changes that the server has confirmed
void SetVirtualCarInfo(int16_t carID, int16_t carColorID, int16_t speed, int16_t accel, int16_t handle, int16_t power);

}  // namespace AccountData
