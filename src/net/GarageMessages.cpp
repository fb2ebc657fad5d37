// The garage's requests, and its replies that change only the account.

#include "account/AccountDataGarage.h"
#include "account/AccountDataItems.h"
#include "net/GameReplies.h"
#include "net/GarageRequests.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// The question that led to a request is still open when its reply comes, so the handlers that
// answer such a question close it last.
void CloseMessageBox() { PageMgr::Remove<PageMsgBox>(); }

/// The three inventories grow by the same reply.
void ExtendInventory(EInvenType type, VEvent& reply) {
    // The item changes stand before the size in the body, although the size is applied first. The
    // size is handed on as it came, as the inventory's new size and not as an amount to add.
    VEventBuff& body = reply.Read();
    const auto changes = body.Take<VItemList>();
    const auto size = body.Take<int16_t>();
    AccountData::SetInvenSize(type, size);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    CloseMessageBox();
}

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnCarSell_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // One reply can cover several cars, as the request sends a list. The cars removed are those
    // that the server names, not those that were asked for.
    const auto sold = body.Take<std::vector<int64_t>>();
    const auto changes = body.Take<VItemList>();
    AccountData::RemoveCar(sold);
    // A sale is the one reply here that announces its items; the others pass false and change the
    // account quietly.
    AccountData::Insert(changes, /*showGetMsg*/ true);
}

void OnCarUpgrade_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    // The stat travels as one byte, the same width as CarUpgrade_REQ sends, and becomes the enum
    // only at the call below. The item changes lie between it and the two next values, so the
    // reads can't be grouped by use.
    const auto stat = body.Take<uint8_t>();
    const auto changes = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::UpgradeCar(carUID, static_cast<ECarBaseStatType>(stat), next1, next2);
    AccountData::Insert(changes, /*showGetMsg*/ false);
}

// Has the layout of OnCarUpgrade_ACK without the stat byte, because it concerns the whole car.
// Reading a stat here would shift every later value by one byte.
void OnCarUpgradeInit_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto changes = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::InitUpgradeCar(carUID, next1, next2);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    CloseMessageBox();
}

void OnCarportExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::Car, reply); }

void OnPartExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::Part, reply); }

void OnRacerChipExtend_ACK(VEvent& reply) { ExtendInventory(EInvenType::RacerChip, reply); }

void OnCarProtectChange_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    // The request names only the car, so the client learns the resulting state from this flag and
    // doesn't flip its own copy.
    const auto isProtected = body.Take<bool>();
    AccountData::SetCarProtect(carUID, isProtected);
    CloseMessageBox();
}

void OnCarPaint_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto colorID = body.Take<int16_t>();
    const auto changes = body.Take<VItemList>();
    AccountData::SetCarColor(carUID, colorID);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    // Runs after the account has the colour and the item changes, so a screen that reads the
    // account finds the new state. Where no screen filled in the pointer, nothing is called.
    ShowOnScreen(garageScreens.painted);
}

// The three extend replies need entries of their own, since a handler gets no inventory type and
// each small function supplies it.
const GameReplies garageReplies{
    {eCarSell_ACK, OnCarSell_ACK},
    {eCarUpgrade_ACK, OnCarUpgrade_ACK},
    {eCarUpgradeInit_ACK, OnCarUpgradeInit_ACK},
    {eCarportExtend_ACK, OnCarportExtend_ACK},
    {ePartExtend_ACK, OnPartExtend_ACK},
    {eRacerChipExtend_ACK, OnRacerChipExtend_ACK},
    {eCarProtectChange_ACK, OnCarProtectChange_ACK},
    {eCarPaint_ACK, OnCarPaint_ACK},
};

}  // namespace

void GarageRequests::CarSell_REQ(const std::vector<int64_t>& listCarUID) { Send(VEvent::Of(eCarSell_REQ, listCarUID)); }

void GarageRequests::CarUpgrade_REQ(int64_t nCarUID, uint8_t byCarAbilityType) {
    Send(VEvent::Of(eCarUpgrade_REQ, nCarUID, byCarAbilityType));
}

void GarageRequests::CarUpgradeInit_REQ(int64_t nCarUID) { Send(VEvent::Of(eCarUpgradeInit_REQ, nCarUID)); }

void GarageRequests::CarportExtend_REQ() { Send(VEvent(eCarportExtend_REQ)); }

void GarageRequests::PartExtend_REQ() { Send(VEvent(ePartExtend_REQ)); }

void GarageRequests::RacerChipExtend_REQ() { Send(VEvent(eRacerChipExtend_REQ)); }

void GarageRequests::CarProtectChange_REQ(int64_t nCarUID) { Send(VEvent::Of(eCarProtectChange_REQ, nCarUID)); }

void GarageRequests::CarPaint_REQ(int64_t nCarUID, int16_t sCarColorID) {
    Send(VEvent::Of(eCarPaint_REQ, nCarUID, sCarColorID));
}

}  // namespace Tolvenmark
