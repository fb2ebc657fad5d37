/*
 * Decides which shop products the player may still buy, keeps the purchase counts and flags in the
 * account, and hands the store's receipts to the game server. RememberPackageOf notes in
 * purchagePackUID the package that offers a product; CheckChargeFinish looks up the product's type
 * and picks the request for it, relying on that note for packages. The Buy functions send nothing:
 * they change the account's records, which the IsShow functions read, and raise an event.
 */
#include "account/AccountDataShop.h"
#include "account/AccountDataLevel.h"
#include "account/AccountState.h"
#include "account/GrowthPackage.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

namespace {

// Lets a caller log its reason and refuse in a single return statement.
bool Fail(std::string_view reason) {
    Log::Write(LogLevel::Error, reason);
    return false;
}

/// The store's proof of a purchase, which every finish request starts with.
struct Receipt {
    using Text = const std::string&;

    // Market and More are deduced from the request's signature alone, because type_identity_t
    // keeps the extra arguments out of deduction and lets them convert to the declared parameter
    // types. The receipt's texts share one type, so passing them in a wrong order would still
    // compile.
    template <class Market, class... More>
    bool Send(void (*request)(Text, Text, Text, Text, Market, Text, More...),
              std::type_identity_t<More>... more) const {
        if (!request) return Fail("No game client to hand the store's receipt to");
        request(productID, authNum, token, storeProductID, static_cast<Market>(marketType), transactionID, more...);
        return true;
    }

    // These refer to the caller's strings, so a receipt must not outlive the CheckChargeFinish
    // call that builds it.
    Text productID, authNum, token, storeProductID, transactionID;
    uint8_t marketType;
};

// A pack already flagged as bought, the second pack below its level, or a product of neither type
// is refused before anything is sent.
bool FinishGrowthPackage(const Receipt& receipt) {
    if (!AccountData::IsShowGrowthProduct(GrowthPackage::GetProductType(receipt.productID)))
        return Fail("Purchased Product, product id : " + receipt.productID);
    return receipt.Send(networkHooks.ChargeGrowthPackFinish_REQ);
}

/// The receipt names only the product, so the shop remembers which package it was bought from.
bool FinishPackage(const Receipt& receipt, bool isFixed) {
    // One variable serves both kinds of package. The number alone does not tell them apart;
    // isFixed, taken from the charge table's product type, says which list to search.
    const int32_t uid = AccountData::purchagePackUID;
    if (uid == -1) return Fail("Invalid package uid : -1");

    if (isFixed) {
        // Fixed packages are keyed by a 16-bit group number and ad packages by a 32-bit one, hence
        // the narrowing.
        const auto groupID = static_cast<int16_t>(uid);
        if (const auto product = AccountData::GetFixPackageProduct(groupID, receipt.productID))
            return receipt.Send(networkHooks.OnChargeFixPackFinish_REQ, groupID, product->m_sProductNum);
    } else if (const auto product = AccountData::GetPackageAdProduct(uid, receipt.productID)) {
        return receipt.Send(networkHooks.OnChargePackFinish_REQ, product->m_nPackUID, product->m_byPackType);
    }
    // Reached when the remembered package is no longer listed or does not offer the receipt's
    // product.
    return Fail("Can not found package info");
}

void ConfirmPurchase() {
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm(STR::Get("UI_0634"), STR::Get("UI_0635"), nullptr, /*important*/ false);
}

}  // namespace

bool AccountData::CheckChargeFinish(const std::string& productID, const std::string& authNum, const std::string& token,
                                    const std::string& storeProductID, const std::string& transactionID,
                                    uint8_t marketType) {
    // The table's product type chooses the request, so a product without a row cannot be finished,
    // whatever the receipt holds.
    const VDictChargeInfo* row = Data::Charge().GetChargeInfo(productID);
    if (!row) return Fail("Can not found charge info : " + productID);

    const Receipt receipt{productID, authNum, token, storeProductID, transactionID, marketType};
    switch (row->m_eProductType()) {
        case EProductType::ChargeBlue: return receipt.Send(networkHooks.ChargeBlueFinish_REQ);
        case EProductType::ChargePackage: return FinishPackage(receipt, /*isFixed*/ true);
        case EProductType::GrowthPackage: return FinishGrowthPackage(receipt);
        case EProductType::LimitPackage: return FinishPackage(receipt, /*isFixed*/ false);
        default:
            return Fail(fmt::format("Cannot finish the purchase of {}: unknown product type {}", productID,
                                    row->m_byProductType));
    }
}

RecordList<VPackFixInfo>& AccountData::PackFixList() { return Account().m_listPackFixInfo; }

std::shared_ptr<VPackFixInfo> AccountData::GetFixPackage(int16_t uid) {
    return FindBy(PackFixList(), &VPackFixInfo::m_sProductGroupID, uid);
}

// Null both for an unknown package and for a product that the package does not offer.
std::shared_ptr<VPackFixProductInfo> AccountData::GetFixPackageProduct(int16_t uid, std::string_view productID) {
    const auto package = GetFixPackage(uid);
    return package ? FindBy(package->m_listFixProductIDReward, &VPackFixProductInfo::m_strProductID, productID)
                   : nullptr;
}

// The limit and the lowest level come from the charge table, so a product without a row stays
// hidden. With a limit of 3, a count of 2 still shows the product and a count of 3 hides it.
bool AccountData::IsShowProduct(int16_t productGroupID, const VPackFixProductInfo& product) {
    const VDictFixChargeInfo* row = Data::Charge().GetFixChargeInfo(productGroupID, product.m_strProductID);
    return row && product.m_byPurchaseCnt < row->m_byPurchaseLimitCnt && Level() >= row->m_sCondition1;
}

// True when nothing is left to show, which includes a null package and an empty one. Products
// hidden by level count too: if the last one needs level 20, the answer is true at level 19 and
// turns false at 20.
bool AccountData::CheckBuyAllProduct(const VPackFixInfo* package) {
    return !package || std::ranges::none_of(package->m_listFixProductIDReward, [&](const auto& product) {
        return IsShowProduct(package->m_sProductGroupID, *product);
    });
}

// The count goes up before the event, so that listeners calling IsShowProduct see the new state.
// An unknown product changes nothing and raises neither event nor message.
void AccountData::BuyFixPackage(int16_t uid, std::string_view productID) {
    const auto product = GetFixPackageProduct(uid, productID);
    if (!product) return;
    ++product->m_byPurchaseCnt;
    BroadCaster::OnChangeFixPackage.Raise(uid);
    ConfirmPurchase();
}

RecordList<VPackAdInfo>& AccountData::PackADList() { return Account().m_listPackAdInfo; }

std::shared_ptr<VPackAdInfo> AccountData::GetPackageAd(int32_t uid) {
    return FindBy(PackADList(), &VPackAdInfo::m_nPackUID, uid);
}

std::shared_ptr<VPackAdProductInfo> AccountData::GetPackageAdProduct(int32_t uid, std::string_view productID) {
    const auto package = GetPackageAd(uid);
    return package ? FindBy(package->m_listProductIDReward, &VPackAdProductInfo::m_strProductID, productID) : nullptr;
}

// Here the limit belongs to the whole package but is compared with each product's own count, and
// the level stands in the product's record instead of a table.
bool AccountData::IsShowProduct(uint8_t buyLimit, const VPackAdProductInfo& product) {
    return product.m_byBuyCnt < buyLimit && Level() >= product.m_sAccountLv;
}

bool AccountData::CheckBuyAllProduct(const VPackAdInfo* package) {
    return !package || std::ranges::none_of(package->m_listProductIDReward, [&](const auto& product) {
        return IsShowProduct(package->m_byBuyLimitCnt, *product);
    });
}

void AccountData::BuyPackageAd(int32_t uid, std::string_view productID) {
    const auto product = GetPackageAdProduct(uid, productID);
    if (!product) return;
    ++product->m_byBuyCnt;
    BroadCaster::OnChangePackageAd.Raise(uid);
    ConfirmPurchase();
}

// Leaves the purchase counts alone, and raises the event even if the package is not found.
void AccountData::DontShowPackageAd(int32_t uid) {
    if (const auto package = GetPackageAd(uid)) package->m_bShow = false;
    BroadCaster::OnChangePackageAd.Raise(uid);
}

// The first pack is open until bought; the second also needs the level from the static table.
// Other types are logged and hidden.
bool AccountData::IsShowGrowthProduct(TypeGrowthProduct type) {
    if (type == TypeGrowthProduct::GrowthPack1) return !Account().m_bChargeGrowthPack;
    if (type == TypeGrowthProduct::GrowthPack2)
        return !Account().m_bChargeGrowthPack2 && Level() >= Data::Static().m_nChargeGrowthPack2Lv_Min;
    Log::Info("{}", STR::RED("Invalid argument growth product type, type : " + EnumName(type)));
    return false;
}

// Sets the flags that IsShowGrowthProduct tests, so the pack disappears from the shop and a second
// finish request for it is refused. The event is raised for an unknown type as well.
void AccountData::BuyGrowthPackage(std::string_view productID) {
    const TypeGrowthProduct type = GrowthPackage::GetProductType(productID);
    if (type == TypeGrowthProduct::GrowthPack1) Account().m_bChargeGrowthPack = true;
    if (type == TypeGrowthProduct::GrowthPack2) Account().m_bChargeGrowthPack2 = true;
    BroadCaster::OnChangeGrowthPackage.Raise();
}

// The loops do not stop at a match, so the last one wins: if fixed package 5 and ad package 900
// both offer the product, 900 is remembered.
void AccountData::RememberPackageOf(const std::string& productID) {
    for (const auto& package : PackFixList())
        if (GetFixPackageProduct(package->m_sProductGroupID, productID)) purchagePackUID = package->m_sProductGroupID;
    for (const auto& package : PackADList())
        if (GetPackageAdProduct(package->m_nPackUID, productID)) purchagePackUID = package->m_nPackUID;
}
