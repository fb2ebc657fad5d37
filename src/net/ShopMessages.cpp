// The shop's requests and replies: pulls, gold, fuel is the races', and the store's purchases of blue and packs.

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictRandomBox.h"
#include "data/VDictStaticInfo.h"
#include "net/GameReplies.h"
#include "net/ShopRequests.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr int32_t secondsPerHour = 3600;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

/// The first blue among the list's items, looked for where the offerwall's answer may put it.
VItemInfo* FindBlue(VItemList& list) {
    // The lists hold different item classes, so the lambda is generic and narrows its result to
    // VItemInfo. The pointer is borrowed: it is good only while that list lives unchanged.
    const auto inList = [](auto& items) -> VItemInfo* {
        const auto blue =
            std::ranges::find_if(items, [](const auto& item) { return item->m_eType() == EItemType::Blue; });
        return blue == items.end() ? nullptr : blue->get();
    };
    // The order of the lists decides between several finds: with a blue in both the level and the
    // money list, the one in the level list is returned.
    for (VItemInfo* found : {inList(list.m_listCarInfo), inList(list.m_listPartInfo), inList(list.m_listRacerChipInfo),
                             inList(list.m_listLevelInfo), inList(list.m_listMoneyInfo)})
        if (found) return found;
    return nullptr;
}

void OnPull_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto itemList = body.Take<VItemList>();
    const auto freeUsed = body.Take<bool>();

    ShowOnScreen(shopScreens.closeConfirmation);
    // The car list alone decides how the pull is shown. With a car in it, the whole list goes to
    // the reveal and the account adds it without a message; with none, that message tells the
    // player.
    if (!itemList.m_listCarInfo.empty()) {
        AccountData::Insert(itemList, /*showGetMsg*/ false);
        ShowOnScreen(shopScreens.reveal, itemList);
    } else {
        AccountData::Insert(itemList, /*showGetMsg*/ true);
    }
    // A pull paid with money or a coupon leaves this countdown alone. The setting is in hours, the
    // countdown in seconds: 24 would make it 86,400.
    if (freeUsed) AccountData::SetFreePullBlueCarRemainTime(Data::Static().m_sFreeCarPullTime * secondsPerHour);
}

void OnGoldCharge_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    ShowOnScreen(shopScreens.closeConfirmation);
}

/// Hands the purchase number to the store; the other three starts do the same.
void OnChargeBlueStart_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Each field has a statement of its own, since C++ leaves the order in which a call's
    // arguments are evaluated open: two Takes inside one call could read the number and the id the
    // wrong way round.
    const auto purchaseNumber = body.Take<int32_t>();
    const auto productID = body.Take<std::string>();
    ShowOnScreen(shopScreens.purchase, productID, std::to_string(purchaseNumber));
}

// This relies on the reply having the layout of the blue one, an int32_t and then a string. A
// reply that gains a field needs its own reader.
void OnChargePackStart_ACK(VEvent& reply) { OnChargeBlueStart_ACK(reply); }

void OnChargeGrowthPackStart_ACK(VEvent& reply) { OnChargeBlueStart_ACK(reply); }

void OnChargeFixPackStart_ACK(VEvent& reply) { OnChargeBlueStart_ACK(reply); }

// The store's receipt is let go of only now that the server has it, so that a purchase whose finish never came back
// is finished again at the next start.
void FinishCharge(int32_t curBlue, const std::string& idProduct, const std::string& strTranID,
                  const std::function<void()>& bookkeeping) {
    // The balance is replaced by the server's figure, not raised by it, so a finish that is
    // handled again does not count the blue twice.
    AccountData::SetCurBlue(curBlue);
    // Blue passes nullptr, and calling an empty std::function would throw. The callers' lambdas
    // capture locals by reference, which holds because they run here, before the caller returns.
    // The account is thus up to date before the receipt is let go of.
    if (bookkeeping) bookkeeping();
    ShowOnScreen(shopScreens.purchaseFinished, idProduct, strTranID);
    PageMgr::Remove<PageWaiting>();
}

void OnChargeBlueFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    FinishCharge(curBlue, idProduct, strTranID, nullptr);
}

void OnChargePackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    const auto uidPackageAd = body.Take<int32_t>();
    body.Take<uint8_t>();  // the pack type, which the product id already tells
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyPackageAd(uidPackageAd, idProduct); });
}

void OnChargeGrowthPackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    ShowOnScreen(shopScreens.closeGrowthPackage);
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyGrowthPackage(idProduct); });
}

void OnChargeFixPackFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto curBlue = body.Take<int32_t>();
    const auto idProduct = body.Take<std::string>();
    const auto strTranID = body.Take<std::string>();
    const auto uidPackage = body.Take<int16_t>();
    body.Take<int16_t>();  // the product number, which the product id already tells
    FinishCharge(curBlue, idProduct, strTranID, [&] { AccountData::BuyFixPackage(uidPackage, idProduct); });
}

// The account is changed only now, on the server's answer; the request itself leaves it alone.
void OnChargePackNoShowUpdate_ACK(VEvent& reply) { AccountData::DontShowPackageAd(reply.Read().Take<int32_t>()); }

// Applies nothing unless the offerwall has earned the player more blue than the account holds.
void OnBlueGet_ACK(VEvent& reply) {
    auto itemList = reply.Read().Take<VItemList>();
    VItemInfo* blue = FindBlue(itemList);
    if (!blue) return;
    // Written into itemList itself, before Insert can alter the balance. The reply's value is a
    // total, not a gain: with 500 in the account, 650 is inserted with 500 as its previous value,
    // while 500 or less drops the whole list.
    blue->m_nPrevValue = AccountData::Blue();
    if (blue->m_nValue > AccountData::Blue()) AccountData::Insert(itemList, /*showGetMsg*/ true);
}

// The shop opened the waiting page, so the request's own wait leaves it open.
void OnStartRefused(VError) { PageMgr::Remove<PageWaiting>(); }

// The shop's waiting page, held open through the store's purchase.
void OnFinishRefused(VError code) {
    ShowOnScreen(shopScreens.finishRefused, code);
    PageMgr::Remove<PageWaiting>();
}

// The handlers are local to this file, so a row here is what lets a reply reach one. The key is
// the id of the reply, not of the request.
const GameReplies shopReplies{
    {ePull_ACK, OnPull_ACK},
    {eGoldCharge_ACK, OnGoldCharge_ACK},
    {eChargeBlueStart_ACK, OnChargeBlueStart_ACK},
    {eChargePackStart_ACK, OnChargePackStart_ACK},
    {eChargeGrowthPackStart_ACK, OnChargeGrowthPackStart_ACK},
    {eChargeFixPackStart_ACK, OnChargeFixPackStart_ACK},
    {eChargeBlueFinish_ACK, OnChargeBlueFinish_ACK},
    {eChargePackFinish_ACK, OnChargePackFinish_ACK},
    {eChargeGrowthPackFinish_ACK, OnChargeGrowthPackFinish_ACK},
    {eChargeFixPackFinish_ACK, OnChargeFixPackFinish_ACK},
    {eChargePackNoShowUpdate_ACK, OnChargePackNoShowUpdate_ACK},
    {eBlueGet_ACK, OnBlueGet_ACK},
};

// Keyed by the reply's id too. A new kind of purchase needs two rows, for its start and its
// finish, or a refusal would leave the shop's waiting page open.
const GameRefusals shopRefusals{
    {eChargeBlueStart_ACK, OnStartRefused},         {eChargePackStart_ACK, OnStartRefused},
    {eChargeGrowthPackStart_ACK, OnStartRefused},   {eChargeFixPackStart_ACK, OnStartRefused},
    {eChargeBlueFinish_ACK, OnFinishRefused},       {eChargePackFinish_ACK, OnFinishRefused},
    {eChargeGrowthPackFinish_ACK, OnFinishRefused}, {eChargeFixPackFinish_ACK, OnFinishRefused},
};

}  // namespace

// A free pull never uses a coupon, whatever the last confirmation left chosen.
void ShopRequests::Pull_REQ(uint8_t byPullIdx, bool bFree) {
    // The order of the tests matters: a free pull does not ask the hook, and an empty hook counts
    // as no coupon instead of being called.
    const bool useCoupon = !bFree && shopScreens.couponChosen && shopScreens.couponChosen();
    if (!bFree && !useCoupon) {
        // The price matters only when money pays. An unknown pull is logged, and one that the
        // account cannot afford brings a message; in both cases nothing is sent.
        const VDictPullInfo* pull = Data::RandomBox().GetPullInfo(byPullIdx);
        if (!pull) return Log::Error("There is no pull {}", byPullIdx);
        if (!AccountData::CheckEnoughMoney(pull->m_vPriceInfo, /*showMsg*/ true)) return;
    }
    // The two flags are never both true: a free pull sends false, true; a coupon pull true, false;
    // a pull for money false, false.
    Send(VEvent::Of(ePull_REQ, byPullIdx, useCoupon, bFree));
}

void ShopRequests::GoldCharge_REQ(int32_t nGold) { Send(VEvent::Of(eGoldCharge_REQ, nGold)); }

void ShopRequests::ChargeBlueStart_REQ(const std::string& strProductID) {
    Send(VEvent::Of(eChargeBlueStart_REQ, strProductID));
}

// The market type is the builder's but not the request's: the server knows the store from the login.
void ShopRequests::OnChargePackStart_REQ(const std::string& strProductID, EMarketType, int32_t nPackUID,
                                         uint8_t byChargePackType) {
    Send(VEvent::Of(eChargePackStart_REQ, strProductID, nPackUID, byChargePackType));
}

void ShopRequests::ChargeGrowthPackStart_REQ(const std::string& strProductID) {
    Send(VEvent::Of(eChargeGrowthPackStart_REQ, strProductID));
}

void ShopRequests::OnChargeFixPackStart_REQ(const std::string& strProductID, int16_t sProductGroupID,
                                            int16_t sProductNum) {
    Send(VEvent::Of(eChargeFixPackStart_REQ, strProductID, sProductGroupID, sProductNum));
}

void ShopRequests::ChargeBlueFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                        const std::string& strBillingToken, const std::string& strBillingID,
                                        uint8_t byMarketType, const std::string& strTranID) {
    // These six fields, in this order, open the body of all four finishes; two of the packs add
    // their own after them. Four strings stand side by side in the signature, so swapped arguments
    // would still compile.
    Send(VEvent::Of(eChargeBlueFinish_REQ, strProductID, strAuthNum, strBillingToken, strBillingID, byMarketType,
                    strTranID));
}

void ShopRequests::OnChargePackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                          const std::string& strToken, const std::string& strID,
                                          EMarketType eMarketType, const std::string& strTranID, int32_t nPackUID,
                                          uint8_t byChargePackType) {
    Send(VEvent::Of(eChargePackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID, nPackUID,
                    byChargePackType));
}

void ShopRequests::ChargeGrowthPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                              const std::string& strToken, const std::string& strID,
                                              EMarketType eMarketType, const std::string& strTranID) {
    Send(VEvent::Of(eChargeGrowthPackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID));
}

void ShopRequests::OnChargeFixPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                             const std::string& strToken, const std::string& strID,
                                             EMarketType eMarketType, const std::string& strTranID,
                                             int16_t sProductGroupID, int16_t sProductNum) {
    Send(VEvent::Of(eChargeFixPackFinish_REQ, strProductID, strAuthNum, strToken, strID, eMarketType, strTranID,
                    sProductGroupID, sProductNum));
}

void ShopRequests::OnChargePackNoShowUpdate_REQ(int32_t nPackUID) {
    Send(VEvent::Of(eChargePackNoShowUpdate_REQ, nPackUID));
}

// Carries no balance: OnBlueGet_ACK compares the reply's total with the account's.
void ShopRequests::BlueGet_REQ() { Send(VEvent::Of(eBlueGet_REQ)); }

}  // namespace Tolvenmark
