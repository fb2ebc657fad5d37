/*
 * Applies confirmed changes to cars, parts and racer chips, and checks beforehand whether an
 * evolution, overlimit or upgrade may be asked for. A change usually finds its row, writes it,
 * raises the events that redraw it, and then shows a message or logs. Parts and chips share their
 * code through KindOf, which supplies the names and events by the isPart flag. Removal depends on
 * order: links between cars and fittings are read or cut before the rows go. A change to an
 * unknown uid mostly ends without an event.
 */
#include "account/AccountDataGarage.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataOwned.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/STR.h"
#include "data/SimpleLog.h"
#include "ui/SystemMsg.h"

using namespace Tolvenmark;

namespace {

using UIDList = AccountData::UIDList;

/// Parts and racer chips go through the same motions under different names.
struct FittingKind {
    // Goes into log lines; messages to the player use InventoryName instead.
    std::string_view name;
    EInvenType inventory;
    Event<int64_t>& changed;
    Event<int64_t>& removed;
    Event<>& listChanged;
};

const FittingKind& KindOf(bool isPart) {
    // Static, so the returned reference stays valid after the call.
    static const FittingKind part{"Part", EInvenType::Part, BroadCaster::OnChangePart, BroadCaster::OnRemovePart,
                                  BroadCaster::OnChangePartList};
    static const FittingKind chip{"RacerChip", EInvenType::RacerChip, BroadCaster::OnChangeRacerChip,
                                  BroadCaster::OnRemoveRacerChip, BroadCaster::OnChangeRacerChipList};
    return isPart ? part : chip;
}

std::string InventoryName(bool isPart) { return Data::GetInvenTypeName(KindOf(isPart).inventory); }

template <class Item>
void Remove(std::string_view typeName, const UIDList& uids, RecordList<Item>& list, const Event<int64_t>& removed) {
    // The rows go before the events, so a listener that reads the list no longer finds them. The
    // events follow the uids asked for, including one that had no row.
    std::erase_if(list, [&](const auto& item) { return Contains(uids, item->m_nUID); });
    for (const int64_t uid : uids) {
        removed.Raise(uid);
        SimpleLog::Log(fmt::format("Remove {}", typeName), fmt::format("{} uid:{}", typeName, uid));
    }
    BroadCaster::OnChangeInvenSize.Raise();
}

template <class Item>
void RemoveFittings(RecordList<Item>& list, const UIDList& uids, bool isPart) {
    const FittingKind& kind = KindOf(isPart);
    // Must come before Remove, because the cars are found through the items that are about to
    // vanish.
    const UIDList cars = AccountData::GetCarListByRemovePart(uids, isPart);
    Remove(kind.name, uids, list, kind.removed);
    // Raised after the removal, so the cars are redrawn without the lost fittings.
    for (const int64_t carUID : cars) BroadCaster::OnChangeCar.Raise(carUID);
    kind.listChanged.Raise();
}

template <class Item>
void UnequipPartByRemoveCar(const RecordList<Item>& list, const UIDList& carUIDs, const FittingKind& kind) {
    for (const auto& item : list) {
        // -1 marks an item that is fitted to no car.
        if (item->m_nEquipCarUID == -1 || !Contains(carUIDs, item->m_nEquipCarUID)) continue;
        item->Unequip();
        kind.changed.Raise(item->m_nUID);
        SimpleLog::Log(fmt::format("Unequip {} by RemoveCar", kind.name), *item);
    }
}

/// For a change that can also move the car in the sorted list.
void AnnounceCarAndList(int64_t carUID) {
    BroadCaster::OnChangeCar.Raise(carUID);
    BroadCaster::OnChangeCarList.Raise();
}

template <class... Params>
bool Refuse(bool showMsg, std::string_view key, const Params&... params) {
    if (showMsg) SystemMsg::Add(key, params...);
    return false;
}

// The car is held by shared pointer, while the two table rows are only pointed at.
struct CarRows {
    std::shared_ptr<VCarInfo> car;
    const VDictCarInfo* model;
    const VDictCarGradeInfo* grade;
};

// Each step needs the one before it, and a break anywhere leaves grade null. One test therefore
// covers all three, and callers may use the members without checking them again.
std::optional<CarRows> RowsOf(int64_t carUID) {
    const auto car = AccountData::GetCar(carUID);
    const VDictCarInfo* model = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    const VDictCarGradeInfo* grade = model ? Data::Car().GetCarGradeInfo(model->m_eGrade()) : nullptr;
    if (!grade) return std::nullopt;
    return CarRows{car, model, grade};
}

}  // namespace

void AccountData::SetInvenSize(EInvenType type, int16_t size) {
    // Logged before the assignment, since GetInvenSize still has to return the old size for the
    // left side of the arrow.
    SimpleLog::Log(fmt::format("{} Inven Size", EnumName(type)), fmt::format("{} => {}", GetInvenSize(type), size));
    if (type == EInvenType::Car) Account().m_sCarport = size;
    if (type == EInvenType::Part) Account().m_sPartCnt = size;
    if (type == EInvenType::RacerChip) Account().m_sRacerChipCnt = size;
    SystemMsg::Add("UI_0055", Data::GetInvenTypeName(type), size);
    BroadCaster::OnChangeInvenSize.Raise();
}

void AccountData::RemoveCar(const UIDList& uids) {
    // Fittings outlive their car: they are released first and stay in the inventory. Left alone,
    // they would keep pointing at a car that no longer exists.
    UnequipPartByRemoveCar(PartList(), uids, KindOf(true));
    UnequipPartByRemoveCar(RacerChipList(), uids, KindOf(false));
    Remove("Car", uids, CarList(), BroadCaster::OnRemoveCar);
    BroadCaster::OnChangeCarList.Raise();
}

void AccountData::RemovePart(const UIDList& uids) { RemoveFittings(PartList(), uids, true); }
void AccountData::RemoveRacerChip(const UIDList& uids) { RemoveFittings(RacerChipList(), uids, false); }

// Names each car once: if items 5 and 6 sit on car 9 and item 7 on none, the result is just 9.
// Unknown uids are passed over.
UIDList AccountData::GetCarListByRemovePart(const UIDList& uids, bool isPart) {
    UIDList cars;
    for (const int64_t uid : uids) {
        const auto item = GetPartBase(uid, isPart);
        if (item && item->m_nEquipCarUID != -1 && !Contains(cars, item->m_nEquipCarUID))
            cars.push_back(item->m_nEquipCarUID);
    }
    return cars;
}

// Only the item has to exist; the car's uid is written to it without a lookup. The link is kept on
// the item, yet the car is announced too, as its fittings have changed.
void AccountData::EquipPart(int64_t carUID, int64_t uid, uint8_t equipIdx, bool isPart) {
    const auto item = GetPartBase(uid, isPart);
    if (!item) return;
    item->Equip(carUID, equipIdx);
    KindOf(isPart).changed.Raise(uid);
    BroadCaster::OnChangeCar.Raise(carUID);
    SimpleLog::Log(fmt::format("Equip {}", KindOf(isPart).name), *item);
}

// The item is released whatever car it was on; carUID only decides how that is announced.
void AccountData::UnequipPart(int64_t carUID, int64_t uid, bool isPart) {
    const auto item = GetPartBase(uid, isPart);
    if (!item) return;
    item->Unequip();
    KindOf(isPart).changed.Raise(uid);
    // The selected car gets a change event. For another owned car a message with its name is shown
    // instead.
    if (carUID == SelectedCarUID()) {
        BroadCaster::OnChangeCar.Raise(carUID);
    } else if (const auto car = GetCar(carUID)) {
        SystemMsg::Add("UI_0146", Data::GetItemName(*car, false, false));
    }
    SimpleLog::Log(fmt::format("Unequip {}", KindOf(isPart).name), *item);
}

void AccountData::SetCarProtect(int64_t carUID, bool protect) {
    const auto car = GetCar(carUID);
    if (!car) return;
    car->m_bProtect = protect;
    AnnounceCarAndList(carUID);
    SystemMsg::Add(protect ? "UI_0011" : "UI_0012");
    SimpleLog::Log("Change Car Protect", *car);
}

void AccountData::SetCarColor(int64_t carUID, int16_t colorID) {
    const auto car = GetCar(carUID);
    if (!car) return;
    car->m_sCarColorID = colorID;
    // Unlike the protect mark above, a colour raises no list event.
    BroadCaster::OnChangeCar.Raise(carUID);
    SystemMsg::Add("UI_0066");
    SimpleLog::Log("Change Car Color", *car);
}

void AccountData::ExpandEquipSlot(int64_t carUID, uint8_t slotCnt, bool isPart) {
    const auto car = GetCar(carUID);
    if (!car) return;
    // Parts have a counted number of slots, while chips have one slot that is there or not:
    // slotCnt 3 stores 3 for parts and true for chips.
    if (isPart) {
        car->m_byPartSlotCnt = slotCnt;
    } else {
        car->m_bRacerChipSlot = slotCnt != 0;
    }
    BroadCaster::OnChangeCar.Raise(carUID);
    SystemMsg::Add("UI_0069", InventoryName(isPart));
    SimpleLog::Log(fmt::format("Expand Equip {} Slot", KindOf(isPart).name), *car);
}

// The ability raises its own stat; the two next types are stored as they came in.
void AccountData::UpgradeCar(int64_t carUID, ECarBaseStatType upgType, uint8_t nextType1, uint8_t nextType2) {
    const auto car = GetCar(carUID);
    if (!car) return;
    car->m_vUpgCarAbility.Upgrade(upgType);
    car->m_byNextIdx1 = nextType1;
    car->m_byNextIdx2 = nextType2;
    AnnounceCarAndList(carUID);
    SystemMsg::Add("UI_0106", EnumName(upgType));
    SimpleLog::Log("Upgrade Car", fmt::format("Upgrade:{} (Car uid:{}, Next:{}, {})", EnumName(upgType), carUID,
                                              nextType1, nextType2));
}

// Resets the upgrades and takes a fresh pair of next types, as the old pair belonged to the state
// before.
void AccountData::InitUpgradeCar(int64_t carUID, uint8_t nextType1, uint8_t nextType2) {
    const auto car = GetCar(carUID);
    if (!car) return;
    car->m_vUpgCarAbility.InitUpgrade();
    car->m_byNextIdx1 = nextType1;
    car->m_byNextIdx2 = nextType2;
    AnnounceCarAndList(carUID);
    SystemMsg::Add("UI_0107");
    SimpleLog::Log("Init Upgrade Car", *car);
}

void AccountData::OverlimitCar(int64_t carUID, uint8_t overLimitCnt) {
    const auto car = GetCar(carUID);
    if (!car) return;
    // An unchanged count raises no event, though it is still logged.
    if (std::exchange(car->m_byOverLimitCnt, overLimitCnt) != overLimitCnt) AnnounceCarAndList(carUID);
    SimpleLog::Log("Overlimit Car", *car);
}

bool AccountData::UpgradePart(int64_t uid, int16_t lv, bool isPart) {
    const auto item = GetPartBase(uid, isPart);
    if (!item) return false;
    // exchange stores the new level and hands back the old one for the comparison: 3 to 4 is a
    // rise, 4 to 4 or 4 to 3 is not.
    const bool rose = std::exchange(item->m_sUpgLv, lv) < lv;
    if (rose) {
        SystemMsg::Add("UI_0061", InventoryName(isPart), Data::GetItemName(*item, false, false));
    } else {
        SystemMsg::Add("UI_0062", InventoryName(isPart));
    }
    // Sent after a failed upgrade as well, since the level is written either way.
    KindOf(isPart).changed.Raise(uid);
    KindOf(isPart).listChanged.Raise();
    if (item->m_nEquipCarUID == SelectedCarUID()) BroadCaster::OnChangeCar.Raise(item->m_nEquipCarUID);
    return rose;
}

// The count is kept per car grade, not per car.
void AccountData::SetCarEvolFailCnt(uint8_t grade, uint8_t cnt) {
    Account().m_dictCarEvolFailCntInfo[grade] = cnt;
    BroadCaster::OnChangeCarEvolFailCnt.Raise();
    SimpleLog::Log("Car Evol Fail Couont", fmt::format("Cnt: {}", cnt));
}

// The conditions run in a fixed order and the first that fails picks the message, so at most one
// is shown. A car without its table rows fails with no message at all.
bool AccountData::CheckCarEvolution(int64_t carUID, bool showMsg) {
    const std::optional<CarRows> rows = RowsOf(carUID);
    if (!rows) return false;
    const auto& [car, model, grade] = *rows;

    if (grade->m_eGrade() <= ECarGrade::F)
        return Refuse(showMsg, "UI_0670", Data::GetCarGradeName(grade->m_eGrade()), STR::Get("UI_0025"));
    if (grade->m_eGrade() >= Data::Car().MAX_GRADE) return Refuse(showMsg, "UI_0092");
    // The ceiling depends on the car's overlimit count, so raising that count can make a fully
    // upgraded car fall short again.
    if (car->m_vUpgCarAbility.GetTotal() < model->GetMaxUpgrade(car->m_byOverLimitCnt, grade->m_sOverLimitStat))
        return Refuse(showMsg, "UI_0085");
    // The list includes the car itself, so more than one entry means that there is another car of
    // the grade.
    return GetSameGradeCarList(carUID).size() > 1 || Refuse(showMsg, "UI_0084");
}

bool AccountData::CheckCarOverlimit(int64_t carUID, bool showMsg) {
    const std::optional<CarRows> rows = RowsOf(carUID);
    if (!rows) return false;
    const VDictCarGradeInfo& grade = *rows->grade;

    if (grade.m_eGrade() <= ECarGrade::F)
        return Refuse(showMsg, "UI_0670", Data::GetCarGradeName(grade.m_eGrade()), STR::Get("UI_0024"));
    if (rows->car->m_byOverLimitCnt >= grade.m_byOverLimitMaxCnt) return Refuse(showMsg, "UI_0091");
    // Stricter than evolution: the other car must have the same id, not just the same grade. The
    // car itself is counted here too.
    return GetSameCarList(carUID).size() > 1 || Refuse(showMsg, "UI_0083", STR::Get("UI_0028"));
}

bool AccountData::CheckPartUpgrade(int64_t uid, bool isPart, bool showMsg) {
    const auto item = GetPartBase(uid, isPart);
    if (!item) return false;
    // The highest level is the last one with a table row: an item at level 9 needs a row for level
    // 10.
    if (!Data::Part().GetPartLvInfo(static_cast<int16_t>(item->m_sUpgLv + 1), isPart))
        return Refuse(showMsg, "UI_0086");
    // The item counts itself among those of its type, hence more than 1.
    return GetPartList(item->m_byPartType, isPart).size() > 1 || Refuse(showMsg, "UI_0083", InventoryName(isPart));
}
