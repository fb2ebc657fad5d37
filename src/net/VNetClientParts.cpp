// Parts and racer chips on the player's cars, and the two ways of merging cars: over-limit and evolution.

#include "account/AccountData.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/PartUpgradePanel.h"
#include "net/VNetClient.h"
#include "startup/Audio.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {

using enum EEventID;
using UIDList = std::vector<int64_t>;

namespace {

constexpr float FittingVolume = 1;
/// A car has one racer-chip slot, which the account records as slot 1 of the chips.
constexpr uint8_t RacerChipEquipIdx = 1;

// Shared by parts and racer chips; isPart selects which of the two the account changes. A
// replacedUID of -1 means the slot was free. With any other value, say 77, item 77 is taken off
// first and only then is the new one put on, so the slot does not have to hold both.
void Equip(int64_t carUID, int64_t uid, uint8_t equipIdx, int64_t replacedUID, bool isPart) {
    if (replacedUID != -1) {
        AccountData::UnequipPart(carUID, replacedUID, isPart);
        PageMgr::Remove<PageMsgBox>();  // the question whether to replace it
    }
    Audio::Play("equip", FittingVolume);
    AccountData::EquipPart(carUID, uid, equipIdx, isPart);
}

// Unlike Equip, this closes the message box every time.
void Unequip(int64_t carUID, int64_t uid, bool isPart) {
    Audio::Play("dequip", FittingVolume);
    AccountData::UnequipPart(carUID, uid, isPart);
    PageMgr::Remove<PageMsgBox>();
}

/// Success is read from the account, not from the reply: the level rose. Failed or not, the materials are used up.
void Upgraded(int64_t uid, int16_t level, const UIDList& materials, const VItemList& items, bool isPart) {
    // Must be called exactly once and before the success is used, as it both stores the new level
    // and tells whether that level rose. A part at level 4 that gets 5 back has succeeded; one
    // that gets 4 back has failed.
    const bool success = AccountData::UpgradePart(uid, level, isPart);
    // The materials come from the reply, and they live in separate stores, so the wrong flag would
    // look for them among the other kind.
    isPart ? AccountData::RemovePart(materials) : AccountData::RemoveRacerChip(materials);
    AccountData::Insert(items, /*showGetMsg*/ false);
    // Raised after the materials are gone and the items are in, so that listeners see the account
    // in its final state. A failure raises nothing, but the panel below still plays its effect for
    // it.
    if (success) (isPart ? BroadCaster::OnLevelUpPart : BroadCaster::OnLevelUpRacerChip).Raise(uid);
    if (PartUpgradePanel::single) PartUpgradePanel::single->UpgradeEffect(success);
}

void Sold(const VItemList& items, const UIDList& uids, bool isPart) {
    // The sold items go first and the proceeds follow, with a message to the player; the upgrade
    // path above inserts its items silently.
    isPart ? AccountData::RemovePart(uids) : AccountData::RemoveRacerChip(uids);
    AccountData::Insert(items, /*showGetMsg*/ true);
    PageMgr::Remove<PageMsgBox>();
}

}  // namespace

void VNetClient::RegisterPartHandlers() {
    // Joins each reply to its handler. Parts and racer chips have separate events but end in the
    // shared helpers above, told apart by isPart.
    Register(eCarOverLimit_ACK, &VNetClient::OnCarOverLimit_ACK);
    Register(eCarEvolution_ACK, &VNetClient::OnCarEvolution_ACK);
    Register(eCarPartSlotExtend_ACK, &VNetClient::OnCarPartSlotExtend_ACK);
    Register(eCarRacerChipUndo_ACK, &VNetClient::OnCarRacerChipUndo_ACK);
    Register(ePartEquip_ACK, &VNetClient::OnPartEquip_ACK);
    Register(ePartUnEquip_ACK, &VNetClient::OnPartUnEquip_ACK);
    Register(ePartUpgrade_ACK, &VNetClient::OnPartUpgrade_ACK);
    Register(ePartSell_ACK, &VNetClient::OnPartSell_ACK);
    Register(eRacerChipEquip_ACK, &VNetClient::OnRacerChipEquip_ACK);
    Register(eRacerChipUnEquip_ACK, &VNetClient::OnRacerChipUnEquip_ACK);
    Register(eRacerChipUpgrade_ACK, &VNetClient::OnRacerChipUpgrade_ACK);
    Register(eRacerChipSell_ACK, &VNetClient::OnRacerChipSell_ACK);
}

void VNetClient::CarOverLimit_REQ(int64_t nOverLimitCarUID, int64_t nMaterialCarUID) {
    PushSendEvt(VEvent::Of(eCarOverLimit_REQ, nOverLimitCarUID, nMaterialCarUID));
}

// Success is a count above the one the car had: an equal count is a failure. The material goes either way.
void VNetClient::OnCarOverLimit_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto materialUID = reply.Read().Take<int64_t>();
    const auto items = reply.Read().Take<VItemList>();
    const auto count = reply.Read().Take<uint8_t>();

    // Both cars are looked up before anything changes, because the effect needs the material car
    // after it has left the account.
    const auto car = AccountData::GetCar(carUID);
    const auto material = AccountData::GetCar(materialUID);
    // The old count has to be copied before OverlimitCar stores the new one. Going from 2 to 3 is
    // a success, from 2 to 2 a failure. If the car is not found, the new count stands in for the
    // old one, so the comparison gives a failure.
    const uint8_t before = car ? car->m_byOverLimitCnt : count;
    AccountData::RemoveCar({materialUID});
    AccountData::OverlimitCar(carUID, count);
    AccountData::Insert(items, /*showGetMsg*/ false);
    // Only the display depends on the garage view; the account has been brought up to date by now
    // with or without it.
    if (ContentCar::obj) ContentCar::obj->StartCarEffect(car, material, /*isOverlimit*/ true, count > before);
}

void VNetClient::CarEvolution_REQ(int64_t nEvolCarUID, int64_t nMaterialCarUID) {
    PushSendEvt(VEvent::Of(eCarEvolution_REQ, nEvolCarUID, nMaterialCarUID));
}

void VNetClient::OnCarEvolution_ACK(VEvent& reply) {
    const auto success = reply.Read().Take<bool>();
    const auto removed = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    const auto grade = reply.Read().Take<uint8_t>();
    const auto failures = reply.Read().Take<uint8_t>();

    // The evolved car comes first in the list; the lost material is looked up before it goes.
    const auto evolved = success && !items.m_listCarInfo.empty() ? items.m_listCarInfo.front() : nullptr;
    const auto lost = !success && !removed.empty() ? AccountData::GetCar(removed.front()) : nullptr;
    // The count of failures is kept by grade, not by car, and is stored on success as well as on
    // failure.
    AccountData::SetCarEvolFailCnt(grade, failures);
    AccountData::RemoveCar(removed);
    // The evolved car must be in the account before the view is asked to select it by uid.
    AccountData::Insert(items, /*showGetMsg*/ false);
    if (!ContentCar::obj) return;
    if (success)
        ContentCar::obj->CarEvolutionSelectCar(evolved ? evolved->m_nUID : -1);
    else
        ContentCar::obj->StartCarEffect(nullptr, lost, /*isOverlimit*/ false, /*success*/ false);
}

void VNetClient::CarPartSlotExtend_REQ(int64_t nCarUID) { PushSendEvt(VEvent::Of(eCarPartSlotExtend_REQ, nCarUID)); }

void VNetClient::OnCarPartSlotExtend_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    // Here the item list comes before the car's uid, the reverse of the upgrade replies; the reads
    // have to follow each reply's own layout.
    const auto carUID = reply.Read().Take<int64_t>();
    const auto slots = reply.Read().Take<uint8_t>();

    AccountData::ExpandEquipSlot(carUID, slots, /*isPart*/ true);
    AccountData::Insert(items, /*showGetMsg*/ false);
    PageMgr::Remove<PageMsgBox>();
}

void VNetClient::CarRacerChipUndo_REQ(int64_t nCarUID) { PushSendEvt(VEvent::Of(eCarRacerChipUndo_REQ, nCarUID)); }

void VNetClient::OnCarRacerChipUndo_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto carUID = reply.Read().Take<int64_t>();
    const auto open = reply.Read().Take<bool>();

    // The reply has a flag where the part version has a number: open gives 1 slot, closed gives 0,
    // which fits a car that holds a single chip.
    AccountData::ExpandEquipSlot(carUID, open ? 1 : 0, /*isPart*/ false);
    AccountData::Insert(items, /*showGetMsg*/ false);
    PageMgr::Remove<PageMsgBox>();
}

void VNetClient::PartEquip_REQ(int64_t nCarUID, int64_t nPartUID, uint8_t byEquipIdx) {
    PushSendEvt(VEvent::Of(ePartEquip_REQ, nCarUID, nPartUID, byEquipIdx));
}

void VNetClient::OnPartEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto partUID = reply.Read().Take<int64_t>();
    const auto equipIdx = reply.Read().Take<uint8_t>();
    // The uid of the part that was in the slot, or -1 if there was none; Equip takes the old part
    // off on the strength of this.
    const auto replaced = reply.Read().Take<int64_t>();
    Equip(carUID, partUID, equipIdx, replaced, /*isPart*/ true);
}

void VNetClient::PartUnEquip_REQ(int64_t nCarUID, int64_t nPartUID) {
    PushSendEvt(VEvent::Of(ePartUnEquip_REQ, nCarUID, nPartUID));
}

void VNetClient::OnPartUnEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto partUID = reply.Read().Take<int64_t>();
    Unequip(carUID, partUID, /*isPart*/ true);
}

void VNetClient::PartUpgrade_REQ(int64_t nPartUID, const UIDList& listPartMatUID) {
    PushSendEvt(VEvent::Of(ePartUpgrade_REQ, nPartUID, listPartMatUID));
}

void VNetClient::OnPartUpgrade_ACK(VEvent& reply) {
    const auto partUID = reply.Read().Take<int64_t>();
    const auto level = reply.Read().Take<int16_t>();
    // The used materials are listed by the server, so the handler does not need the list that
    // PartUpgrade_REQ sent.
    const auto materials = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    Upgraded(partUID, level, materials, items, /*isPart*/ true);
}

void VNetClient::PartSell_REQ(const UIDList& listPartUID) { PushSendEvt(VEvent::Of(ePartSell_REQ, listPartUID)); }

void VNetClient::OnPartSell_ACK(VEvent& reply) {
    // Items first, then uids, while Sold removes the uids before it inserts the items; the locals
    // separate the reading order from the storing order.
    const auto items = reply.Read().Take<VItemList>();
    const auto uids = reply.Read().Take<UIDList>();
    Sold(items, uids, /*isPart*/ true);
}

void VNetClient::RacerChipEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID) {
    // No slot index is sent or returned for a chip, unlike for a part; the handler fills in the
    // fixed slot.
    PushSendEvt(VEvent::Of(eRacerChipEquip_REQ, nCarUID, nRacerChipUID));
}

void VNetClient::OnRacerChipEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto chipUID = reply.Read().Take<int64_t>();
    const auto replaced = reply.Read().Take<int64_t>();
    Equip(carUID, chipUID, RacerChipEquipIdx, replaced, /*isPart*/ false);
}

void VNetClient::RacerChipUnEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID) {
    PushSendEvt(VEvent::Of(eRacerChipUnEquip_REQ, nCarUID, nRacerChipUID));
}

void VNetClient::OnRacerChipUnEquip_ACK(VEvent& reply) {
    const auto carUID = reply.Read().Take<int64_t>();
    const auto chipUID = reply.Read().Take<int64_t>();
    // Takes the same path as a part, with the flag directing the change to the car's chip.
    Unequip(carUID, chipUID, /*isPart*/ false);
}

void VNetClient::RacerChipUpgrade_REQ(int64_t nRacerChipUID, const UIDList& listRacerChipMatUID) {
    PushSendEvt(VEvent::Of(eRacerChipUpgrade_REQ, nRacerChipUID, listRacerChipMatUID));
}

void VNetClient::OnRacerChipUpgrade_ACK(VEvent& reply) {
    const auto chipUID = reply.Read().Take<int64_t>();
    // Read as int16_t, as in the part version, so both fit the level parameter of Upgraded; a
    // narrower read would shift every field after it.
    const auto level = reply.Read().Take<int16_t>();
    const auto materials = reply.Read().Take<UIDList>();
    const auto items = reply.Read().Take<VItemList>();
    Upgraded(chipUID, level, materials, items, /*isPart*/ false);
}

void VNetClient::RacerChipSell_REQ(const UIDList& listRacerChipUID) {
    PushSendEvt(VEvent::Of(eRacerChipSell_REQ, listRacerChipUID));
}

void VNetClient::OnRacerChipSell_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto uids = reply.Read().Take<UIDList>();
    // Ends in the same steps as a part sale, with the uids removed from the racer chips instead.
    Sold(items, uids, /*isPart*/ false);
}

}  // namespace Tolvenmark
