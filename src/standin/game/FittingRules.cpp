// Parts and racer chips: fitting them to a car and taking them off, opening a car's slots, feeding them to one of
// their kind, and selling them.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/GarageOdds.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// Stands for two things: the car UID of an item that is on no car, and the replaced UID when a fit
// displaced nothing.
constexpr int64_t none = -1;
/// As many materials as the upgrade panel lets the player pick.
constexpr size_t mostMaterials = 10;

// The flag picks the record type at compile time, so parts and chips share the templates below;
// true is a part, false a racer chip.
template <bool isPart>
using Item = std::conditional_t<isPart, VPartInfo, VRacerChipInfo>;

template <bool isPart>
RecordList<Item<isPart>>& Items(Player& player) {
    if constexpr (isPart)
        return player.info.m_listPartInfo;
    else
        return player.info.m_listRacerChipInfo;
}

/// Refuses an item that is not the player's.
template <bool isPart>
Item<isPart>& Owned(Player& player, int64_t uid) {
    auto& items = Items<isPart>(player);
    const auto item = std::ranges::find(items, uid, &VItemUIDInfo::m_nUID);
    Require(item != items.end(), isPart ? eFRET_PART_CNT_NOT_ENOUGH : eFRET_RACERCHIP_CNT_NOT_ENOUGH);
    // The first dereference is of the iterator, the second of the pointer the list holds. The
    // reference is to the record itself, so erasing other entries from the list leaves it valid.
    return **item;
}

/// The item in that slot of the car, or null. A car's one racer chip is in any slot.
template <bool isPart>
Item<isPart>* Fitted(Player& player, int64_t carUID, uint8_t equipIdx) {
    for (const auto& item : Items<isPart>(player)) {
        if (item->m_nEquipCarUID != carUID) continue;
        // Chips skip the slot test, so the first chip found on the car is the answer whatever
        // equipIdx says.
        if constexpr (isPart)
            if (item->m_byEquipIdx != equipIdx) continue;
        return item.get();
    }
    return nullptr;
}

// Gives a car that the caller may change. The search result is dereferenced without an end check,
// so it relies on the call to Car coming first to turn away a UID the player does not have.
VCarInfo& OwnedCar(Player& player, int64_t carUID) {
    player.Car(carUID);
    return **std::ranges::find(player.info.m_listCarInfo, carUID, &VCarInfo::m_nUID);
}

/// A car of the lowest grade carries nothing.
const VCarInfo& CarToFit(const Player& player, int64_t carUID) {
    const VCarInfo& car = player.Car(carUID);
    Require(Data::Car().GetCarInfo(car.m_sID)->m_eGrade() > ECarGrade::F);
    return car;
}

/// Fits the item into the slot, and gives what it replaced there.
template <bool isPart>
int64_t Fit(Player& player, int64_t carUID, Item<isPart>& item, uint8_t equipIdx) {
    Item<isPart>* replaced = Fitted<isPart>(player, carUID, equipIdx);
    // Fitting an item again into the slot it already holds finds the item itself, which must not
    // count as replaced: it would be taken off and reported to the client as displaced.
    const int64_t replacedUID = replaced && replaced != &item ? replaced->m_nUID : none;
    if (replacedUID != none) replaced->Unequip();
    item.Equip(carUID, equipIdx);
    return replacedUID;
}

void EquipPart(Call& call) {
    const auto carUID = call.Take<int64_t>();
    const auto partUID = call.Take<int64_t>();
    const auto equipIdx = call.Take<uint8_t>();
    const VCarInfo& car = CarToFit(call.player, carUID);
    VPartInfo& part = Owned<true>(call.player, partUID);
    // Slots count from 1, so a car with 3 open slots takes 1, 2 or 3 and refuses 0 and 4.
    Require(equipIdx >= 1 && equipIdx <= car.m_byPartSlotCnt, eFRET_PART_EQUIP_SLOT_NOT_ENOUGH);
    // A car holds one part of each type. Two cases pass: the other part sits in the wanted slot
    // and is about to be replaced, or it is this very part moving between slots. With a type 2
    // part in slot 1, a second one is refused for slot 3 but accepted for slot 1.
    for (const auto& other : call.player.info.m_listPartInfo)
        Require(other->m_nEquipCarUID != carUID || other->m_byPartType != part.m_byPartType ||
                    other->m_byEquipIdx == equipIdx || other.get() == &part,
                eFRET_PART_EQUIP_SAME_TYPE);
    const int64_t replaced = Fit<true>(call.player, carUID, part, equipIdx);
    call.Reply(carUID, partUID, equipIdx, replaced);
}

void EquipChip(Call& call) {
    const auto carUID = call.Take<int64_t>();
    const auto chipUID = call.Take<int64_t>();
    const VCarInfo& car = CarToFit(call.player, carUID);
    VRacerChipInfo& chip = Owned<false>(call.player, chipUID);
    Require(car.m_bRacerChipSlot, eFRET_RACER_CHIP_SLOT_LOCK);
    const int64_t replaced = Fit<false>(call.player, carUID, chip, /*equipIdx*/ 1);
    call.Reply(carUID, chipUID, replaced);
}

template <bool isPart>
void Unequip(Call& call) {
    const auto carUID = call.Take<int64_t>();
    const auto uid = call.Take<int64_t>();
    Item<isPart>& item = Owned<isPart>(call.player, uid);
    // The request has to name the car the item is on, so a request that names another car changes
    // nothing.
    Require(item.m_nEquipCarUID == carUID, eFRET_PART_EQUIP_NOT_EXISTS);
    item.Unequip();
    call.Reply(carUID, uid);
}

void ExtendPartSlots(Call& call) {
    const auto carUID = call.Take<int64_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    Require(car.m_byPartSlotCnt < Data::Static().m_byMaxPartSlotCnt, eFRET_EXTEND_MAX);
    // The price depends on the present slot count, so it is looked up before the count goes up.
    // Going from 2 slots to 3 is priced with 2, and the reply carries 3.
    const VItemInfo price = Data::single->GetPartSlotExpendPrice(/*isPart*/ true, car.m_sID, car.m_byPartSlotCnt);
    VItemList changes;
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    ++car.m_byPartSlotCnt;
    call.Reply(changes, carUID, car.m_byPartSlotCnt);
}

void OpenChipSlot(Call& call) {
    const auto carUID = call.Take<int64_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    // Checked before the charge, so that a repeated request does not pay for the same slot twice.
    Require(!car.m_bRacerChipSlot, eFRET_RACERCHIP_SLOT_UNDO_ALREADY);
    const VItemInfo price = Data::single->GetPartSlotExpendPrice(/*isPart*/ false, car.m_sID, car.m_byPartSlotCnt);
    VItemList changes;
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    car.m_bRacerChipSlot = true;
    call.Reply(changes, carUID, car.m_bRacerChipSlot);
}

template <bool isPart>
void Remove(Player& player, const std::vector<int64_t>& uids) {
    // Erases each item whose UID is listed; UIDs that match nothing are ignored, so callers check
    // ownership first.
    std::erase_if(Items<isPart>(player), [&](const auto& item) { return std::ranges::count(uids, item->m_nUID) > 0; });
}

/// The whole of the expected gain is certain; its fraction is the chance of one level more.
template <bool isPart>
void Upgrade(Call& call) {
    Player& player = call.player;
    const auto uid = call.Take<int64_t>();
    const auto materials = call.Take<std::vector<int64_t>>();
    Item<isPart>& target = Owned<isPart>(player, uid);
    Require(!materials.empty() && materials.size() <= mostMaterials);
    // The level table needs a row above the present level, so an item at the top is refused before
    // it costs gold or materials.
    Require(Data::Part().GetPartLvInfo(static_cast<int16_t>(target.m_sUpgLv + 1), isPart) != nullptr);
    std::vector<int16_t> levels;
    for (const int64_t each : materials) {
        // The target cannot feed itself, as it would be erased with the materials while still in
        // use. A UID listed twice would add its level twice for one item given up.
        Require(each != uid && std::ranges::count(materials, each) == 1);
        const Item<isPart>& material = Owned<isPart>(player, each);
        Require(material.m_byPartType == target.m_byPartType,
                isPart ? eFRET_PART_UPG_SAME_TYPE : eFRET_RACERCHIP_UPG_SAME_TYPE);
        // A material still fitted to a car has to be taken off first, or the car would lose it
        // here.
        Require(material.m_nEquipCarUID == none);
        levels.push_back(material.m_sUpgLv);
    }
    VItemList changes;
    // Gold and gain are both worked out from the target's level before the upgrade, so the level
    // changes only after these two steps.
    player.Charge(EItemType::Gold, GarageOdds::PartUpgradeGold(isPart, target.m_sUpgLv, levels), changes);
    const float gain =
        GarageOdds::ExpectedLevelGain(isPart, target.m_sUpgLv, GarageOdds::PartMaterialValue(isPart, levels));
    const float whole = std::floor(gain);
    // With a gain of 2.3, two levels are sure and a roll below 0.3 adds a third: a level 4 target
    // ends at 6 or 7.
    const int levelsUp = static_cast<int>(whole) + (player.Dice().Value() < gain - whole ? 1 : 0);
    target.m_sUpgLv = static_cast<int16_t>(target.m_sUpgLv + levelsUp);
    Remove<isPart>(player, materials);
    // Counted once per request, however many materials went in or levels came out.
    player.Count(isPart ? EMissionType::PartUpgCnt : EMissionType::RacerChipUpgCnt);
    call.Reply(uid, target.m_sUpgLv, materials, changes);
}

template <bool isPart>
void Sell(Call& call) {
    const auto uids = call.Take<std::vector<int64_t>>();
    Require(!uids.empty());
    int32_t gold = 0;
    for (const int64_t uid : uids) {
        // Without this, a UID listed twice would be paid for twice though only one item leaves the
        // list.
        Require(std::ranges::count(uids, uid) == 1);
        const VDictPartLvInfo* level = Data::Part().GetPartLvInfo(Owned<isPart>(call.player, uid).m_sUpgLv, isPart);
        // A level with no row in the table adds no gold, yet the item is still removed. The sum
        // has to be finished before Remove, since Owned looks the items up in the player's list.
        gold += level ? level->m_nSellGold : 0;
    }
    Remove<isPart>(call.player, uids);
    VItemList changes;
    call.player.Grant(EItemType::Gold, gold, changes);
    call.Reply(changes, uids);
}

// The template flag is fixed here, by request. Fitting has two separate handlers because a part's
// request carries a slot index and a chip's does not.
const Routes routes = {
    {ePartEquip_REQ, EquipPart},
    {eRacerChipEquip_REQ, EquipChip},
    {ePartUnEquip_REQ, Unequip<true>},
    {eRacerChipUnEquip_REQ, Unequip<false>},
    {eCarPartSlotExtend_REQ, ExtendPartSlots},
    {eCarRacerChipUndo_REQ, OpenChipSlot},
    {ePartUpgrade_REQ, Upgrade<true>},
    {eRacerChipUpgrade_REQ, Upgrade<false>},
    {ePartSell_REQ, Sell<true>},
    {eRacerChipSell_REQ, Sell<false>},
};

}  // namespace
}  // namespace StandIn
