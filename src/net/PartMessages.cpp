// Parts and racer chips on the player's cars, and the two ways of merging cars: over-limit and evolution.

#include "account/AccountDataCar.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataItems.h"
#include "net/GameReplies.h"
#include "net/PartRequests.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using UIDList = std::vector<int64_t>;

/// A car has one racer-chip slot, which the account records as slot 1 of the chips.
constexpr uint8_t RacerChipEquipIdx = 1;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

// A replacedUID of -1 means that the slot was empty. Otherwise the old piece comes off before the
// new one goes on: with part 5 in slot 2 and part 7 replacing it, 5 is unequipped first and 7 is
// then recorded in slot 2. The question box is closed only in that case.
void Equip(int64_t carUID, int64_t uid, uint8_t equipIdx, int64_t replacedUID, bool isPart) {
    if (replacedUID != -1) {
        AccountData::UnequipPart(carUID, replacedUID, isPart);
        PageMgr::Remove<PageMsgBox>();  // the question whether to replace it
    }
    // The screen is told before the account records the new piece, so a callback that reads the
    // account at this moment does not find it on the car yet.
    ShowOnScreen(partScreens.fitted, /*equipped*/ true);
    AccountData::EquipPart(carUID, uid, equipIdx, isPart);
}

// As in Equip, the screen hears of it before the account changes. The message box is closed here
// in every case.
void Unequip(int64_t carUID, int64_t uid, bool isPart) {
    ShowOnScreen(partScreens.fitted, /*equipped*/ false);
    AccountData::UnequipPart(carUID, uid, isPart);
    PageMgr::Remove<PageMsgBox>();
}

/// Success is read from the account, not from the reply: the level rose. Failed or not, the materials are used up.
void Upgraded(int64_t uid, int16_t level, const UIDList& materials, const VItemList& items, bool isPart) {
    // This call both records the level and answers whether it rose, so it is made once and the
    // answer is kept for the event and the effect below.
    const bool success = AccountData::UpgradePart(uid, level, isPart);
    // Parts and racer chips are removed by separate functions, so isPart must match the kind of
    // the uids given.
    isPart ? AccountData::RemovePart(materials) : AccountData::RemoveRacerChip(materials);
    AccountData::Insert(items, /*showGetMsg*/ false);
    // Raised only for a real rise, and only once the materials are gone and the items are in, so
    // listeners find the account complete. The effect below plays for a failure too.
    if (success) (isPart ? BroadCaster::OnLevelUpPart : BroadCaster::OnLevelUpRacerChip).Raise(uid);
    ShowOnScreen(partScreens.upgradeEffect, success);
}

// Shared by both sell replies. The sold pieces leave before the proceeds come in, and the proceeds
// are announced to the player, unlike the items of an upgrade.
void Sold(const VItemList& items, const UIDList& uids, bool isPart) {
    isPart ? AccountData::RemovePart(uids) : AccountData::RemoveRacerChip(uids);
    AccountData::Insert(items, /*showGetMsg*/ true);
    PageMgr::Remove<PageMsgBox>();
}

// Success is a count above the one the car had: an equal count is a failure. The material goes either way.
void OnCarOverLimit_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto materialUID = reply.Read().Take<int64_t>();
    const auto items = reply.Read().Take<VItemList>();
    const auto count = reply.Read().Take<uint8_t>();

    // Both cars are looked up before anything changes: the effect needs the material, which
    // RemoveCar is about to take out of the account.
    const auto car = AccountData::GetCar(carUID);
    const auto material = AccountData::GetCar(materialUID);
    // The old count has to be read before OverlimitCar sets the new one. A car at 2 with a reply
    // of 3 is a success, with a reply of 2 a failure. If the car is not found, the reply's own
    // count stands in, so the comparison is false and the effect shows a failure.
    const uint8_t before = car ? car->m_byOverLimitCnt : count;
    AccountData::RemoveCar({materialUID});
    AccountData::OverlimitCar(carUID, count);
    AccountData::Insert(items, /*showGetMsg*/ false);
    ShowOnScreen(partScreens.carEffect, car, material, /*isOverlimit*/ true, count > before);
}

// Here the reply says outright whether it succeeded, where over-limit has to compare counts.
void OnCarEvolution_ACK(VEvent& reply) {
    const auto success = reply.Read().Take<bool>();
    const auto removed = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    const auto grade = reply.Read().Take<uint8_t>();
    const auto failures = reply.Read().Take<uint8_t>();

    // The evolved car comes first in the list; the lost material is looked up before it goes.
    const auto evolved = success && !items.m_listCarInfo.empty() ? items.m_listCarInfo.front() : nullptr;
    // Only a failure has a lost car to show; on success this stays null. An empty list is checked
    // first, since front() on it is undefined.
    const auto lost = !success && !removed.empty() ? AccountData::GetCar(removed.front()) : nullptr;
    // Set on success and on failure alike: the reply brings the count of failures for that grade,
    // and nothing is added up here.
    AccountData::SetCarEvolFailCnt(grade, failures);
    AccountData::RemoveCar(removed);
    AccountData::Insert(items, /*showGetMsg*/ false);
    // A success whose items hold no car reports the uid -1. A failure shows only the lost
    // material, so the first car passed to the effect is null, where over-limit passes both.
    if (success)
        ShowOnScreen(partScreens.evolved, evolved ? evolved->m_nUID : -1);
    else
        ShowOnScreen(partScreens.carEffect, nullptr, lost, /*isOverlimit*/ false, /*success*/ false);
}

// The items come first in this reply and the car after them, the reverse of the over-limit reply.
void OnCarPartSlotExtend_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto carUID = reply.Read().Take<int64_t>();
    const auto slots = reply.Read().Take<uint8_t>();

    AccountData::ExpandEquipSlot(carUID, slots, /*isPart*/ true);
    AccountData::Insert(items, /*showGetMsg*/ false);
    PageMgr::Remove<PageMsgBox>();
}

void OnCarRacerChipUndo_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto carUID = reply.Read().Take<int64_t>();
    const auto open = reply.Read().Take<bool>();

    // The chip slot goes through the same function as the part slots. As a car has only one, the
    // flag turns into a count of 1 or 0.
    AccountData::ExpandEquipSlot(carUID, open ? 1 : 0, /*isPart*/ false);
    AccountData::Insert(items, /*showGetMsg*/ false);
    PageMgr::Remove<PageMsgBox>();
}

// Three of the four values are int64_t, so reads in the wrong order would compile and mix up car,
// new part and replaced part.
void OnPartEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto partUID = reply.Read().Take<int64_t>();
    const auto equipIdx = reply.Read().Take<uint8_t>();
    const auto replaced = reply.Read().Take<int64_t>();
    Equip(carUID, partUID, equipIdx, replaced, /*isPart*/ true);
}

void OnPartUnEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto partUID = reply.Read().Take<int64_t>();
    Unequip(carUID, partUID, /*isPart*/ true);
}

void OnPartUpgrade_ACK(VEvent& reply) {
    const auto partUID = reply.Read().Take<int64_t>();
    const auto level = reply.Read().Take<int16_t>();
    const auto materials = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    Upgraded(partUID, level, materials, items, /*isPart*/ true);
}

// Items precede the uids here, while the upgrade replies put the list of uids before the items.
void OnPartSell_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto uids = reply.Read().Take<UIDList>();
    Sold(items, uids, /*isPart*/ true);
}

// The chip reply names no slot, so the fixed index is supplied here; the rest runs through Equip
// just as for a part.
void OnRacerChipEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto chipUID = reply.Read().Take<int64_t>();
    const auto replaced = reply.Read().Take<int64_t>();
    Equip(carUID, chipUID, RacerChipEquipIdx, replaced, /*isPart*/ false);
}

void OnRacerChipUnEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto chipUID = reply.Read().Take<int64_t>();
    Unequip(carUID, chipUID, /*isPart*/ false);
}

void OnRacerChipUpgrade_ACK(VEvent& reply) {
    const auto chipUID = reply.Read().Take<int64_t>();
    const auto level = reply.Read().Take<int16_t>();
    const auto materials = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    Upgraded(chipUID, level, materials, items, /*isPart*/ false);
}

void OnRacerChipSell_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto uids = reply.Read().Take<UIDList>();
    Sold(items, uids, /*isPart*/ false);
}

// Parts and chips have separate replies, and most pairs end in one shared function that is told
// the kind by isPart. A reply added for one kind needs its own handler and row.
const GameReplies partReplies{
    {eCarOverLimit_ACK, OnCarOverLimit_ACK},
    {eCarEvolution_ACK, OnCarEvolution_ACK},
    {eCarPartSlotExtend_ACK, OnCarPartSlotExtend_ACK},
    {eCarRacerChipUndo_ACK, OnCarRacerChipUndo_ACK},
    {ePartEquip_ACK, OnPartEquip_ACK},
    {ePartUnEquip_ACK, OnPartUnEquip_ACK},
    {ePartUpgrade_ACK, OnPartUpgrade_ACK},
    {ePartSell_ACK, OnPartSell_ACK},
    {eRacerChipEquip_ACK, OnRacerChipEquip_ACK},
    {eRacerChipUnEquip_ACK, OnRacerChipUnEquip_ACK},
    {eRacerChipUpgrade_ACK, OnRacerChipUpgrade_ACK},
    {eRacerChipSell_ACK, OnRacerChipSell_ACK},
};

}  // namespace

// The first car is kept and the second is used up, even when the count does not rise. Swapping
// them would still compile.
void PartRequests::CarOverLimit_REQ(int64_t nOverLimitCarUID, int64_t nMaterialCarUID) {
    Send(VEvent::Of(eCarOverLimit_REQ, nOverLimitCarUID, nMaterialCarUID));
}

// Again the material comes second. Which cars are really gone is learned from the reply's list,
// not from these arguments.
void PartRequests::CarEvolution_REQ(int64_t nEvolCarUID, int64_t nMaterialCarUID) {
    Send(VEvent::Of(eCarEvolution_REQ, nEvolCarUID, nMaterialCarUID));
}

void PartRequests::CarPartSlotExtend_REQ(int64_t nCarUID) { Send(VEvent::Of(eCarPartSlotExtend_REQ, nCarUID)); }

void PartRequests::CarRacerChipUndo_REQ(int64_t nCarUID) { Send(VEvent::Of(eCarRacerChipUndo_REQ, nCarUID)); }

// The slot index comes back in the reply together with the uid of the part it displaced, or -1 for
// none.
void PartRequests::PartEquip_REQ(int64_t nCarUID, int64_t nPartUID, uint8_t byEquipIdx) {
    Send(VEvent::Of(ePartEquip_REQ, nCarUID, nPartUID, byEquipIdx));
}

void PartRequests::PartUnEquip_REQ(int64_t nCarUID, int64_t nPartUID) {
    Send(VEvent::Of(ePartUnEquip_REQ, nCarUID, nPartUID));
}

// The listed parts are spent whether or not the level rises; the reply names the ones to remove.
void PartRequests::PartUpgrade_REQ(int64_t nPartUID, const std::vector<int64_t>& listPartMatUID) {
    Send(VEvent::Of(ePartUpgrade_REQ, nPartUID, listPartMatUID));
}

// A whole selection goes out in one request, and the account drops the pieces only when the reply
// lists them.
void PartRequests::PartSell_REQ(const std::vector<int64_t>& listPartUID) {
    Send(VEvent::Of(ePartSell_REQ, listPartUID));
}

// No slot index is sent, since a car has a single chip slot.
void PartRequests::RacerChipEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID) {
    Send(VEvent::Of(eRacerChipEquip_REQ, nCarUID, nRacerChipUID));
}

void PartRequests::RacerChipUnEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID) {
    Send(VEvent::Of(eRacerChipUnEquip_REQ, nCarUID, nRacerChipUID));
}

void PartRequests::RacerChipUpgrade_REQ(int64_t nRacerChipUID, const std::vector<int64_t>& listRacerChipMatUID) {
    Send(VEvent::Of(eRacerChipUpgrade_REQ, nRacerChipUID, listRacerChipMatUID));
}

void PartRequests::RacerChipSell_REQ(const std::vector<int64_t>& listRacerChipUID) {
    Send(VEvent::Of(eRacerChipSell_REQ, listRacerChipUID));
}

}  // namespace Tolvenmark
