/*
 * Fills the rows of the shop's lists: products on package cards, amounts of gold, and the payments
 * of a growth package. A row gets its item through `SetObj` and draws it in `Set`, so the item
 * must come first. Product rows also listen for package changes and recount their purchases,
 * writing the count into the `WrapProductAdInfo` they share with whoever else holds it.
 */
#include "lobby/shop/ShopRows.h"

#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictMission.h"
#include "data/KoreanFormatInfo.h"
#include "data/Languages.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/shop/WrapProductAdInfo.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltProduct, UIElt);
REGISTER_COMPONENT(UIEltChargeGold, UIElt);
REGISTER_COMPONENT(UIEltGrowthPackageAddBlue, UIElt);

void UIEltProduct::Describe(::Type<UIEltProduct>& type) {
    type.Field("textTitle", &UIEltProduct::textTitle)
        .Field("textBuyCount", &UIEltProduct::textBuyCount)
        .Field("textPrice", &UIEltProduct::textPrice)
        .Field("listItems", &UIEltProduct::listItems);
}

std::string UIEltProduct::getLocalizedPrice(const VDictChargeInfo* dictCharge) {
    if (!dictCharge) return "";
    // The currency follows the chosen language, not the player's country, which is what
    // `ConfirmsStorePurchases` goes by. Amount and format switch together, so a won price never
    // gets a dollar sign.
    const bool inWon = Languages::curNatCode == NatCode::Korean;
    const double price = inWon ? dictCharge->m_fRequirePrice : dictCharge->m_fRequirePrice_USD;
    return KoreanFormatInfo::GetFormatInfo(inWon ? "ko-KR" : "en-US").Format("C", price);
}

// Two cards may share a number, a package's uid and a fixed group's id, so the position keeps rows apart.
int64_t UIEltProduct::GetID() const {
    if (!info) return -1;
    if (info->type == UIPackageOnShop::Type::GrowthPackage) return idx;
    // The package number sits above the low 8 bits, which hold the position: package 5 at position
    // 2 gives 5 * 256 + 2 = 1282. Positions must stay below 256, or they would run into the
    // package number.
    return static_cast<int64_t>(static_cast<int32_t>(idx | (info->uidPack << 8)));
}

void UIEltProduct::SetObj(const ListItem& obj) {
    info = obj.As<std::shared_ptr<WrapProductAdInfo>>();
    // Cleared first so that a reused row does not keep the price of its last product; without a
    // matching row the price text is empty.
    dictCharge = nullptr;
    for (const VDictChargeInfo& row : Data::Charge().m_listChargeInfo)
        if (row.m_strProductID == info->strProductID) {
            dictCharge = &row;
            break;
        }
}

void UIEltProduct::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangePackageAd.Add(this, [this](int64_t uid) { updateBuyCount(uid); });
    BroadCaster::OnChangeFixPackage.Add(this, [this](int64_t uid) { updateBuyCount(uid); });
    BroadCaster::OnChangeGrowthPackage.Add(this, [this] { updateBuyCount(); });
}

void UIEltProduct::OnDispose() {
    // The handlers capture this row, so they have to go before it does, or a later broadcast would
    // call into a disposed object.
    BroadCaster::OnChangePackageAd.RemoveOwner(this);
    BroadCaster::OnChangeFixPackage.RemoveOwner(this);
    BroadCaster::OnChangeGrowthPackage.RemoveOwner(this);
    UIElt::OnDispose();
}

void UIEltProduct::Set() {
    SetText(textTitle, info->strProductName);
    SetText(textPrice, getLocalizedPrice(dictCharge));
    listItems->Set(info->listItems);
    updateBuyCount(info->uidPack);
}

void UIEltProduct::updateBuyCount(int64_t uidPack) {
    // Both package broadcasts end here and are told apart by number alone. If a fixed group and a
    // time-limited package share one, the row merely recounts, because `_updateBuyCount` reads the
    // record of its own kind.
    if (info && uidPack == info->uidPack && textBuyCount) _updateBuyCount();
}

void UIEltProduct::updateBuyCount() {
    // The growth broadcast carries no number, so the row is chosen by its kind.
    if (info && textBuyCount && info->type == UIPackageOnShop::Type::GrowthPackage) _updateBuyCount();
}

// A product that names a package the account lacks shows sold out, rather than reading a record that is not there.
void UIEltProduct::_updateBuyCount() {
    switch (info->type) {
        using enum UIPackageOnShop::Type;
        case FixPackage: {
            const auto product =
                AccountData::GetFixPackageProduct(static_cast<int16_t>(info->uidPack), info->strProductID);
            // Taking the limit as the count leaves 0 purchases, which also greys the row below.
            info->buyCount = product ? product->m_byPurchaseCnt : info->limitBuyCount;
            break;
        }
        case TimeLimitPackage: {
            const auto product = AccountData::GetPackageAdProduct(info->uidPack, info->strProductID);
            info->buyCount = product ? product->m_byBuyCnt : info->limitBuyCount;
            break;
        }
        case GrowthPackage: info->buyCount = GrowthPackage::GetGrowthPackageBuyCount(info->strProductID); break;
        default: break;
    }
    // With a limit of 3 and 1 bought the text is "2 / 3"; a count above the limit shows 0 left,
    // not a negative number.
    const int left = std::max(0, info->limitBuyCount - info->buyCount);
    SetText(textBuyCount, fmt::format("{} / {}", STR::Grouped(left), STR::Grouped(info->limitBuyCount)));
    if (info->buyCount >= info->limitBuyCount) UIEnabler::Set(Owner(), false, /*exceptButton*/ true);
}

// The floor of 1 avoids a division by zero when the rate is 0. Integer division drops the rest: at
// a rate of 100, 5050 gold costs 50 blue.
int32_t UIEltChargeGold::PriceInBlue(int32_t gold) { return gold / std::max(1, Data::Static().m_nBlueToGoldRate); }

void UIEltChargeGold::OnCreate() {
    UIElt::OnCreate();
    price = Any::Child<UIEltMoneyInfo>(GetEltRoot(), "Price");
}

void UIEltChargeGold::Set() {
    SetText(Data::GetItemTypeName(EItemType::Gold) + " x " + Data::GetValueMoney(EItemType::Gold, count));
    // A row whose layout has no "Price" child still shows its amount.
    if (price) price->Set(EItemType::Blue, PriceInBlue(count));
}

void UIEltGrowthPackageAddBlue::Describe(::Type<UIEltGrowthPackageAddBlue>& type) {
    type.Field("textAddBlue", &UIEltGrowthPackageAddBlue::textAddBlue)
        .Field("eltMoneyInfo", &UIEltGrowthPackageAddBlue::eltMoneyInfo);
}

void UIEltGrowthPackageAddBlue::Set() {
    SetText(textAddBlue,
            info->m_nCondition1 == -1 ? STR::Get("UI_0831") : STR::Get("UI_0832", std::to_string(info->m_nCondition1)));
    // Rewards of other types are passed over. The counter shows one amount, so with several blue
    // rewards the last one stays.
    for (const VItemInfo& reward : info->m_listRewardItemInfo)
        if (reward.m_eType() == EItemType::Blue) eltMoneyInfo->Set(reward);
}
