/*
 * Sends the garage's requests about cars and inventory sizes, and applies the server's replies to
 * AccountData. The request methods only push an event and change no local data; that waits for the
 * matching reply. A reply names the cars it concerns, so no handler has to remember what was
 * asked. Handlers unpack the body field by field, store the results and then, where the step calls
 * for it, close the message box or the car panel.
 */
#include "account/AccountData.h"
#include "lobby/garage/ContentCar.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void CloseMessageBox() { PageMgr::Remove<PageMsgBox>(); }

/// The three inventories grow by the same reply.
void ExtendInventory(EInvenType type, VEvent& reply) {
    // The fields must be taken in the order in which the body holds them, so the item list is read
    // first although the size is stored first.
    VEventBuff& body = reply.Read();
    const auto changes = body.Take<VItemList>();
    const auto size = body.Take<int16_t>();
    // The size is handed over as it came, with nothing added to an old value: a reply of 60 sets
    // 60.
    AccountData::SetInvenSize(type, size);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    CloseMessageBox();
}

}  // namespace

void VNetClient::RegisterGarageHandlers() {
    // Ties each reply event to the member that unpacks it; a garage request added below needs a
    // line here for its reply.
    Register(eCarSell_ACK, &VNetClient::OnCarSell_ACK);
    Register(eCarUpgrade_ACK, &VNetClient::OnCarUpgrade_ACK);
    Register(eCarUpgradeInit_ACK, &VNetClient::OnCarUpgradeInit_ACK);
    Register(eCarportExtend_ACK, &VNetClient::OnCarportExtend_ACK);
    Register(eCarProtectChange_ACK, &VNetClient::OnCarProtectChange_ACK);
    Register(ePartExtend_ACK, &VNetClient::OnPartExtend_ACK);
    Register(eRacerChipExtend_ACK, &VNetClient::OnRacerChipExtend_ACK);
    Register(eCarPaint_ACK, &VNetClient::OnCarPaint_ACK);
}

void VNetClient::CarSell_REQ(const std::vector<int64_t>& listCarUID) {
    PushSendEvt(VEvent::Of(eCarSell_REQ, listCarUID));
}

void VNetClient::OnCarSell_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto sold = body.Take<std::vector<int64_t>>();
    const auto changes = body.Take<VItemList>();
    // The cars to drop come from the reply, not from the request, so only what the server lists is
    // removed.
    AccountData::RemoveCar(sold);
    AccountData::Insert(changes, /*showGetMsg*/ true);
}

void VNetClient::CarUpgrade_REQ(int64_t nCarUID, uint8_t byCarAbilityType) {
    PushSendEvt(VEvent::Of(eCarUpgrade_REQ, nCarUID, byCarAbilityType));
}

void VNetClient::OnCarUpgrade_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Each field goes into a named local first. C++ leaves the order in which call arguments are
    // evaluated open, so Take calls written straight into the argument list could read the fields
    // in the wrong order.
    const auto carUID = body.Take<int64_t>();
    const auto stat = body.Take<uint8_t>();
    const auto changes = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::UpgradeCar(carUID, static_cast<ECarBaseStatType>(stat), next1, next2);
    AccountData::Insert(changes, /*showGetMsg*/ false);
}

void VNetClient::CarUpgradeInit_REQ(int64_t nCarUID) { PushSendEvt(VEvent::Of(eCarUpgradeInit_REQ, nCarUID)); }

void VNetClient::OnCarUpgradeInit_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto changes = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::InitUpgradeCar(carUID, next1, next2);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    CloseMessageBox();
}

void VNetClient::CarportExtend_REQ() { PushSendEvt(VEvent(eCarportExtend_REQ)); }
void VNetClient::PartExtend_REQ() { PushSendEvt(VEvent(ePartExtend_REQ)); }
void VNetClient::RacerChipExtend_REQ() { PushSendEvt(VEvent(eRacerChipExtend_REQ)); }
void VNetClient::OnCarportExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::Car, reply); }
void VNetClient::OnPartExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::Part, reply); }
void VNetClient::OnRacerChipExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::RacerChip, reply); }

void VNetClient::CarProtectChange_REQ(int64_t nCarUID) { PushSendEvt(VEvent::Of(eCarProtectChange_REQ, nCarUID)); }

void VNetClient::OnCarProtectChange_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    // The reply carries the resulting state, and the handler sets it rather than flipping the old
    // one, so handling the same reply twice ends in the same state.
    const auto isProtected = body.Take<bool>();
    AccountData::SetCarProtect(carUID, isProtected);
    CloseMessageBox();
}

void VNetClient::CarPaint_REQ(int64_t nCarUID, int16_t sCarColorID) {
    PushSendEvt(VEvent::Of(eCarPaint_REQ, nCarUID, sCarColorID));
}

void VNetClient::OnCarPaint_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto colorID = body.Take<int16_t>();
    const auto changes = body.Take<VItemList>();
    AccountData::SetCarColor(carUID, colorID);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    // The reply may arrive when there is no car view, so the panel is touched only if one exists;
    // the account is updated either way.
    if (ContentCar::obj) ContentCar::obj->HideSlidePanel();
    CloseMessageBox();
}

}  // namespace Tolvenmark
