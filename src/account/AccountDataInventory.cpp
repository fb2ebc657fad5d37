/*
 * Answers questions about the cars, parts and racer chips that the player owns: sorted lists,
 * lookups by uid, car or type, counts and limits. Sorted and filtered lists are new lists, but
 * their entries are the same shared rows, so writing to an entry changes the inventory. The
 * best-car choices and the part-time order build on the sorting here, and the garage's checks
 * build on the lists of matching uids. Apart from SetVirtualCarInfo, the code only reads the
 * account.
 */
#include "account/AccountDataInventory.h"
#include "account/AccountData.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/VDictStaticInfo.h"

using namespace Tolvenmark;

namespace {

// Keeps the order of the list; no match gives an empty result.
template <class Item, class Predicate>
AccountData::UIDList UIDsWhere(const RecordList<Item>& list, Predicate matches) {
    AccountData::UIDList uids;
    for (const auto& item : list)
        if (matches(*item)) uids.push_back(item->m_nUID);
    return uids;
}

float PartTimeEarnings(const VCarInfo& car, const VDictCarPartTimeInfo& job) {
    const VDictStaticInfo& settings = Data::Static();
    const auto bonusStat = static_cast<ECarBaseStatType>(job.m_byBonusRewardType);
    const int allPoints = car.m_vUpgCarAbility.GetTotal() + car.m_vBonusCarAbility.GetTotal();
    const int bonusPoints = car.m_vUpgCarAbility.Get(bonusStat) + car.m_vBonusCarAbility.Get(bonusStat);
    // Points in the bonus stat count twice, once among all points and once for the bonus. With
    // base 100, 10 a point and 5 a bonus point, 30 points of which 10 are in the stat give 100 +
    // 300 + 50 = 450.
    const auto gold = static_cast<float>(settings.m_nPartTimeBaseGold + settings.m_nPartTimeUpgGold * allPoints +
                                         settings.m_nPartTimeBonusStatGold * bonusPoints);

    const VDictCarInfo* row = Data::Car().GetCarInfo(car.m_sID);
    // The car's own rate applies only if its model is made for this job: 450 at a rate of 1.5
    // becomes 675.
    return row && row->m_sCarPartTimeID == job.m_sPartTimeID ? gold * row->m_fCarPartTimeRewardRate : gold;
}

}  // namespace

template <class Item>
RecordList<Item> AccountData::GetSortedList(const RecordList<Item>& list, const UIDList& selected) {
    RecordList<Item> sorted = list;
    SortBy(sorted, [&](const Item& item) {
        // Selected items lead in the order of their selection, then the heavier come first, and
        // the uid settles ties so that the order is stable between calls. With 7 and 3 selected,
        // item 7 gets 0, item 3 gets 1 and the rest share 2.
        return std::tuple(std::ranges::find(selected, item.m_nUID) - selected.begin(), -item.GetWeight(), item.m_nUID);
    });
    return sorted;
}

// The template's body is in this source file, so the types that other sources use must be
// instantiated here or linking fails.
template RecordList<VCarInfo> AccountData::GetSortedList(const RecordList<VCarInfo>&, const UIDList&);
template RecordList<VPartBaseInfo> AccountData::GetSortedList(const RecordList<VPartBaseInfo>&, const UIDList&);
template RecordList<VPartInfo> AccountData::GetSortedList(const RecordList<VPartInfo>&, const UIDList&);
template RecordList<VRacerChipInfo> AccountData::GetSortedList(const RecordList<VRacerChipInfo>&, const UIDList&);

RecordList<VCarInfo> AccountData::SortedCarList() { return GetSortedList(CarList()); }
RecordList<VPartInfo> AccountData::SortedPartList() { return GetSortedList(PartList()); }
RecordList<VRacerChipInfo> AccountData::SortedRacerChipList() { return GetSortedList(RacerChipList()); }
RecordList<VCarInfo> AccountData::GetSortedCarList(const UIDList& selected) {
    return GetSortedList(CarList(), selected);
}

RecordList<VCarInfo> AccountData::GetSortedCarListForPartTime() {
    const VDictCarPartTimeInfo* job = Data::CarPartTime().GetCarPartTimeInfo(PartTimeID());
    RecordList<VCarInfo> cars = CarList();
    // Best earner first. Without a job row the first key is 0 for all cars and the uid alone
    // decides.
    SortBy(cars,
           [job](const VCarInfo& car) { return std::pair(job ? -PartTimeEarnings(car, *job) : 0.f, car.m_nUID); });
    return cars;
}

std::shared_ptr<VPartInfo> AccountData::GetPart(int64_t uid) { return FindBy(PartList(), &VPartInfo::m_nUID, uid); }

std::shared_ptr<VRacerChipInfo> AccountData::GetRacerChip(int64_t uid) {
    return FindBy(RacerChipList(), &VRacerChipInfo::m_nUID, uid);
}

std::shared_ptr<VPartBaseInfo> AccountData::GetPartBase(int64_t uid, bool isPart) {
    // Two returns, because the two pointer types have no common type for a conditional expression;
    // each converts to the base on its own.
    if (isPart) return GetPart(uid);
    return GetRacerChip(uid);
}

std::shared_ptr<VPartBaseInfo> AccountData::GetPartBase(int64_t carUID, uint8_t equipIdx, bool isPart) {
    // A car has a single chip place, so equipIdx is ignored for chips.
    if (!isPart) return FindBy(RacerChipList(), &VRacerChipInfo::m_nEquipCarUID, carUID);
    const auto place = [](const VPartInfo& part) { return std::pair(part.m_nEquipCarUID, part.m_byEquipIdx); };
    return FindBy(PartList(), place, std::pair(carUID, equipIdx));
}

// -1 when the place is empty.
int64_t AccountData::GetPartUID(int64_t carUID, uint8_t equipIdx, bool isPart) {
    const auto item = GetPartBase(carUID, equipIdx, isPart);
    return item ? item->m_nUID : -1;
}

// Parts come first, then chips.
RecordList<VPartBaseInfo> AccountData::GetPartList(int64_t carUID) {
    RecordList<VPartBaseInfo> fitted;
    const auto isFitted = [carUID](const auto& item) { return item->m_nEquipCarUID == carUID; };
    std::ranges::copy_if(PartList(), std::back_inserter(fitted), isFitted);
    std::ranges::copy_if(RacerChipList(), std::back_inserter(fitted), isFitted);
    return fitted;
}

AccountData::UIDList AccountData::GetPartList(uint8_t partType, bool isPart) {
    const auto isOfType = [partType](const VPartBaseInfo& item) { return item.m_byPartType == partType; };
    return isPart ? UIDsWhere(PartList(), isOfType) : UIDsWhere(RacerChipList(), isOfType);
}

// Slots are numbered from 1, which leaves 0 to say that no slot is available or that the car or
// part is unknown.
uint8_t AccountData::GetTargetPartSlotIdx(int64_t carUID, int64_t partUID) {
    const auto car = GetCar(carUID);
    const auto part = GetPart(partUID);
    if (!car || !part) return 0;

    // A fitted part of the same type takes precedence over a free slot, so the new part is aimed
    // at the place of the old one.
    for (const auto& fitted : PartList())
        if (fitted->m_nEquipCarUID == carUID && fitted->m_byPartType == part->m_byPartType) return fitted->m_byEquipIdx;
    // With three slots and other types in 1 and 2, this gives 3. The counter is an int because a
    // byte would wrap and never pass a count of 255.
    for (int slot = 1; slot <= car->m_byPartSlotCnt; ++slot)
        if (!GetPartBase(carUID, static_cast<uint8_t>(slot), true)) return static_cast<uint8_t>(slot);
    return 0;
}

AccountData::UIDList AccountData::GetSameGradeCarList(int64_t carUID) {
    const auto car = GetCar(carUID);
    if (!car) return {};
    const auto gradeOf = [](const VCarInfo& each) { return Data::Car().GetCarGreadeByCarID(each.m_sID); };
    // The car is not left out of its own result, which is why callers compare the size with 1.
    return UIDsWhere(CarList(), [&](const VCarInfo& other) { return gradeOf(other) == gradeOf(*car); });
}

AccountData::UIDList AccountData::GetSameCarList(int64_t carUID) {
    const auto car = GetCar(carUID);
    // An unknown car matches nothing, so the result is empty.
    return UIDsWhere(CarList(), [&](const VCarInfo& other) { return car && other.m_sID == car->m_sID; });
}

// Looks at the car of greatest weight, even one that is away on a part-time job; F stands for no
// car or no table row.
ECarGrade AccountData::GetBestCarGrade() {
    const RecordList<VCarInfo> cars = SortedCarList();
    const VDictCarInfo* best = cars.empty() ? nullptr : Data::Car().GetCarInfo(cars.front()->m_sID);
    return best ? best->m_eGrade() : ECarGrade::F;
}

// Takes the first car in weight order that is usable and not excluded, or -1.
int64_t AccountData::GetBestCarUID(const UIDList& exceptUIDs) {
    for (const auto& car : SortedCarList())
        if (CheckUsableCar(car->m_nUID) && !Contains(exceptUIDs, car->m_nUID)) return car->m_nUID;
    return -1;
}

int32_t AccountData::GetCurCount(EInvenType type) {
    switch (type) {
        case EInvenType::Car: return static_cast<int32_t>(CarList().size());
        case EInvenType::Part: return static_cast<int32_t>(PartList().size());
        case EInvenType::RacerChip: return static_cast<int32_t>(RacerChipList().size());
    }
    return 0;
}

// The room available, against GetCurCount's number of items held.
int16_t AccountData::GetInvenSize(EInvenType type) {
    switch (type) {
        case EInvenType::Car: return Account().m_sCarport;
        case EInvenType::Part: return Account().m_sPartCnt;
        case EInvenType::RacerChip: return Account().m_sRacerChipCnt;
    }
    return 0;
}

uint8_t AccountData::GetCarEvolFailCnt(uint8_t grade) { return ValueOr(Account().m_dictCarEvolFailCntInfo, grade, 0); }

int32_t AccountData::LastMinimumCarCount() {
    if (!single || !TheAccount().hasAccountInfo) return 0;
    // A car on a part-time job cannot be used, so one more has to remain beside it: 2 instead of
    // 1.
    return PartTimeCarUID() == -1 ? 1 : 2;
}

// Rejects -1 and other non-positive uids before the lookup.
bool AccountData::CheckUsableCar(int64_t uid) { return uid > 0 && uid != PartTimeCarUID() && GetCar(uid); }

void AccountData::SetVirtualCarInfo(int16_t carID, int16_t carColorID, int16_t speed, int16_t accel, int16_t handle,
                                    int16_t power) {
    // A new object replaces the old one on each call, so a pointer taken earlier keeps the former
    // values. The car is not added to CarList here.
    const auto car = std::make_shared<VCarInfo>();
    car->m_nAccountUID = AccountUID();
    car->m_nUID = VIRTUAL_CAR_UID;
    car->m_sID = carID;
    car->m_sCarColorID = carColorID;
    car->m_vUpgCarAbility.m_sSpeed = speed;
    car->m_vUpgCarAbility.m_sAccel = accel;
    car->m_vUpgCarAbility.m_sHandle = handle;
    car->m_vUpgCarAbility.m_sPower = power;
    TheAccount().virtualCarInfo = car;
}
