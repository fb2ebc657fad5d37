/*
 * Runs the shop's exchange with the server: pulls, gold, store purchases for real money and blue
 * earned on the offerwall. A blue purchase goes through two rounds: the start reply brings a
 * purchase number that is passed to the store, and the finish request later sends the store's
 * receipt data to the server. The finish replies for blue and for the packs meet in FinishCharge,
 * which books the purchase before it releases the receipt. Other replies put their items into
 * AccountData and close or open the pages concerned.
 */
#include "account/AccountData.h"
#include "account/GrowthPackage.h"
#include "data/Data.h"
#include "data/DictRandomBox.h"
#include "data/VDictStaticInfo.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/ShowPurchaseCar.h"
#include "modes/PageGrowthPackage.h"
#include "net/VNetClient.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr int32_t secondsPerHour = 3600;

/// The first blue among the list's items, looked for where the offerwall's answer may put it.
VItemInfo* FindBlue(VItemList& list) {
    // Generic because the lists hold different item types. The result is a raw pointer into the
    // list, which keeps ownership, so it is valid only as long as that VItemList lives unchanged.
    const auto inList = [](auto& items) -> VItemInfo* {
        const auto blue =
            std::ranges::find_if(items, [](const auto& item) { return item->m_eType() == EItemType::Blue; });
        return blue == items.end() ? nullptr : blue->get();
    };
    // The lists are tried in this order and the first hit wins, so a blue among the car entries
    // would come before one in the money list.
    for (VItemInfo* found : {inList(list.m_listCarInfo), inList(list.m_listPartInfo), inList(list.m_listRacerChipInfo),
                             inList(list.m_listLevelInfo), inList(list.m_listMoneyInfo)})
        if (found) return found;
    return nullptr;
}

void ShowReveal(VItemList itemList) {
    // The list is copied into the callback, because the reveal page loads asynchronously and the
    // caller's list may be gone by then.
    PageMgr::AddAsync<ShowPurchaseCar>(/*itsPage*/ false, [itemList] { ShowPurchaseCar::OnPullComplete(itemList); });
}

}  // namespace

// Ties the shop replies to their handlers by event id. A new reply needs its line here to be
// dispatched.
void VNetClient::RegisterShopHandlers() {
    Register(ePull_ACK, &VNetClient::OnPull_ACK);
    Register(eGoldCharge_ACK, &VNetClient::OnGoldCharge_ACK);
    Register(eChargeBlueStart_ACK, &VNetClient::OnChargeBlueStart_ACK);
    Register(eChargePackStart_ACK, &VNetClient::OnChargePackStart_ACK);
    Register(eChargeGrowthPackStart_ACK, &VNetClient::OnChargeGrowthPackStart_ACK);
    Register(eChargeFixPackStart_ACK, &VNetClient::OnChargeFixPackStart_ACK);
    Register(eChargeBlueFinish_ACK, &VNetClient::OnChargeBlueFinish_ACK);
    Register(eChargePackFinish_ACK, &VNetClient::OnChargePackFinish_ACK);
    Register(eChargeGrowthPackFinish_ACK, &VNetClient::OnChargeGrowthPackFinish_ACK);
    Register(eChargeFixPackFinish_ACK, &VNetClient::OnChargeFixPackFinish_ACK);
    Register(eChargePackNoShowUpdate_ACK, &VNetClient::OnChargePackNoShowUpdate_ACK);
    Register(eBlueGet_ACK, &VNetClient::OnBlueGet_ACK);
}

// A free pull never uses a coupon, whatever the last confirmation left chosen.
void VNetClient::Pull_REQ(uint8_t byPullIdx, bool bFree) {
    // The coupon choice is a static of the confirmation page and stays set after the page closes,
    // so a free pull has to override it here.
    const bool useCoupon = !bFree && PagePurchaseConfirm::useCoupon;
    // Only a pull paid with money is checked against its price. Free and coupon pulls skip this,
    // and the server gets both flags to tell the three cases apart: false and false means paid.
    if (!bFree && !useCoupon) {
        const VDictPullInfo* pull = Data::RandomBox().GetPullInfo(byPullIdx);
        // An unknown index is logged and nothing is sent; Log::Error sits in the return only to
        // leave in one line.
        if (!pull) return Log::Error("There is no pull {}", byPullIdx);
        // With showMsg set, the check itself tells the player about the lack of money, so leaving
        // silently is enough.
        if (!AccountData::CheckEnoughMoney(pull->m_vPriceInfo, /*showMsg*/ true)) return;
    }
    PushSendEvt(VEvent::Of(ePull_REQ, byPullIdx, useCoupon, bFree));
}

void VNetClient::OnPull_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto itemList = body.Take<VItemList>();
    const auto freeUsed = body.Take<bool>();

    PageMgr::Remove<PagePurchaseConfirm>();
    // Cars get the reveal page, so their insert stays quiet; a pull without cars has no reveal and
    // announces its items by message. One car in the list is enough to take the first branch for
    // the whole list.
    if (!itemList.m_listCarInfo.empty()) {
        AccountData::Insert(itemList, /*showGetMsg*/ false);
        ShowReveal(itemList);
    } else {
        AccountData::Insert(itemList, /*showGetMsg*/ true);
    }
    // The wait for the next free pull restarts only if the server says that this one was used. The
    // setting is in hours and the account counts seconds: 24 hours would become 86400.
    if (freeUsed) AccountData::SetFreePullBlueCarRemainTime(Data::Static().m_sFreeCarPullTime * secondsPerHour);
}

void VNetClient::GoldCharge_REQ(int32_t nGold) { PushSendEvt(VEvent::Of(eGoldCharge_REQ, nGold)); }

void VNetClient::OnGoldCharge_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    PageMgr::Remove<PagePurchaseConfirm>();
}

void VNetClient::ChargeBlueStart_REQ(const std::string& strProductID) {
    PushSendEvt(VEvent::Of(eChargeBlueStart_REQ, strProductID));
}

// The market type is the builder's but not the request's: the server knows the store from the login.
void VNetClient::OnChargePackStart_REQ(const std::string& strProductID, EMarketType, int32_t nPackUID,
                                       uint8_t byChargePackType) {
    PushSendEvt(VEvent::Of(eChargePackStart_REQ, strProductID, nPackUID, byChargePackType));
}

void VNetClient::ChargeGrowthPackStart_REQ(const std::string& strProductID) {
    PushSendEvt(VEvent::Of(eChargeGrowthPackStart_REQ, strProductID));
}

void VNetClient::OnChargeFixPackStart_REQ(const std::string& strProductID, int16_t sProductGroupID,
                                          int16_t sProductNum) {
    PushSendEvt(VEvent::Of(eChargeFixPackStart_REQ, strProductID, sProductGroupID, sProductNum));
}

void VNetClient::OnChargeBlueStart_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto purchaseNumber = body.Take<int32_t>();
    const auto productID = body.Take<std::string>();
    // The store is opened only now that the server has numbered the purchase. The number travels
    // along as text.
    TKPlugin::IAP_Purchase(productID, std::to_string(purchaseNumber));
}

void VNetClient::ChargeBlueFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                      const std::string& strBillingToken, const std::string& strBillingID,
                                      uint8_t byMarketType, const std::string& strTranID) {
    // The transaction id sent here matters again on the way back: the finish reply carries one,
    // and FinishCharge uses it to release the store's receipt.
    PushSendEvt(VEvent::Of(eChargeBlueFinish_REQ, strProductID, strAuthNum, strBillingToken, strBillingID, byMarketType,
                           strTranID));
}

void VNetClient::OnChargePackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                        const std::string& strToken, const std::string& strID, EMarketType eMarketType,
                                        const std::string& strTranID, int32_t nPackUID, uint8_t byChargePackType) {
    // The first six fields match those of the other pack finishes; the pack's uid and type follow
    // at the end. OnChargePackFinish_ACK reads a uid and a type back in the same order.
    PushSendEvt(VEvent::Of(eChargePackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID,
                           nPackUID, byChargePackType));
}

void VNetClient::ChargeGrowthPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                            const std::string& strToken, const std::string& strID,
                                            EMarketType eMarketType, const std::string& strTranID) {
    PushSendEvt(
        VEvent::Of(eChargeGrowthPackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID));
}

void VNetClient::OnChargeFixPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                           const std::string& strToken, const std::string& strID,
                                           EMarketType eMarketType, const std::string& strTranID,
                                           int16_t sProductGroupID, int16_t sProductNum) {
    PushSendEvt(VEvent::Of(eChargeFixPackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID,
                           sProductGroupID, sProductNum));
}

void VNetClient::OnChargeBlueFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    // Plain blue has no package to mark as bought, so there is no bookkeeping to pass.
    FinishCharge(curBlue, idProduct, strTranID, nullptr);
}

void VNetClient::OnChargePackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    const auto uidPackageAd = body.Take<int32_t>();
    body.Take<uint8_t>();  // the pack type, which the product id already tells
    // Capturing by reference is fine here, because FinishCharge calls the function before it
    // returns and does not store it.
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyPackageAd(uidPackageAd, idProduct); });
}

void VNetClient::OnChargeGrowthPackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    // The growth package page is closed before the purchase is booked; FinishCharge itself only
    // removes the waiting page.
    PageMgr::Remove<PageGrowthPackage>();
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyGrowthPackage(idProduct); });
}

void VNetClient::OnChargeFixPackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    // This uid is 16 bits wide, unlike the 32-bit one of OnChargePackFinish_ACK. The width decides
    // how much is read from the body, so the two must not be unified.
    const auto uidPackage = body.Take<int16_t>();
    body.Take<int16_t>();  // the product number, which the product id already tells
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyFixPackage(uidPackage, idProduct); });
}

// The store's receipt is let go of only now that the server has it, so that a purchase whose finish never came back
// is finished again at the next start.
void VNetClient::FinishCharge(int32_t curBlue, const std::string& idProduct, const std::string& strTranID,
                              const std::function<void()>& bookkeeping) {
    // The reply carries the new balance, not the amount bought, so it replaces the old value, and
    // setting the same reply twice would not add blue twice.
    AccountData::SetCurBlue(curBlue);
    // A nullptr argument becomes an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (bookkeeping) bookkeeping();
    TKPlugin::ReportPurchase(idProduct, strTranID);
    // Comes after the balance and the bookkeeping, so the receipt is still held while those are
    // being applied.
    TKPlugin::ConsumeFinished(strTranID);
    PageMgr::Remove<PageWaiting>();
}

void VNetClient::OnChargePackNoShowUpdate_REQ(int32_t nPackUID) {
    PushSendEvt(VEvent::Of(eChargePackNoShowUpdate_REQ, nPackUID));
}

void VNetClient::OnChargePackNoShowUpdate_ACK(VEvent& reply) {
    // The package is hidden when the server confirms, not when the request is sent.
    AccountData::DontShowPackageAd(reply.Read().Take<int32_t>());
}

void VNetClient::BlueGet_REQ() { PushSendEvt(VEvent::Of(eBlueGet_REQ)); }

// Applies nothing unless the offerwall has earned the player more blue than the account holds.
void VNetClient::OnBlueGet_ACK(VEvent& reply) {
    // Not const, because the blue entry is changed inside the list below.
    auto itemList = reply.Read().Take<VItemList>();
    VItemInfo* blue = FindBlue(itemList);
    if (!blue) return;
    // The entry points into itemList, so Insert sees the previous value set here. It must be
    // filled in before the insert, while the account still holds the old balance.
    blue->m_nPrevValue = AccountData::Blue();
    // The value is a total to compare with the balance, not a gain: with 500 in the account, 620
    // is applied with a message, while 500 or less changes nothing.
    if (blue->m_nValue > AccountData::Blue()) AccountData::Insert(itemList, /*showGetMsg*/ true);
}

}  // namespace Tolvenmark
