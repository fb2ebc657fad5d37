/*
 * Fills the page that offers a growth package, starting from the product the shop hands over.
 * `Set` keeps that product, looks up its charge row for the name and price, and builds a list of
 * payments from the purchase itself and the achievements of the package's mission type. The buy
 * button passes the kept product back to the shop card's purchase code, so `Set` has to run before
 * a tap does anything.
 */
#include "lobby/shop/PageGrowthPackage.h"

#include "account/GrowthPackage.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/ShopRows.h"
#include "lobby/shop/WrapProductAdInfo.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageGrowthPackage, Page);

void PageGrowthPackage::Describe(::Type<PageGrowthPackage>& type) {
    type.Field("textProduct", &PageGrowthPackage::textProduct)
        .Field("textProductDetail", &PageGrowthPackage::textProductDetail)
        .Field("objWarning", &PageGrowthPackage::objWarning)
        .Field("warning", &PageGrowthPackage::warning)
        .Field("rtBoard", &PageGrowthPackage::rtBoard)
        .Field("listReward", &PageGrowthPackage::listReward)
        .Operation("OnClickBuyPurchase", &PageGrowthPackage::OnClickBuyPurchase)
        .Operation("ShowRefundAgreement", &PageGrowthPackage::ShowRefundAgreement);
}

// The first row is the blue paid at once; the package's achievements pay the rest, level by level.
void PageGrowthPackage::Set(std::shared_ptr<WrapProductAdInfo> product) {
    if (!product || product->type != UIPackageOnShop::Type::GrowthPackage) return;
    info = std::move(product);
    dictCharge = Data::Charge().GetChargeInfo(info->strProductID);
    // Without a charge row there is no name, price or first payment to show, so the rest of the
    // page is left unfilled.
    if (!dictCharge) return Log::Error("There is no charge row for {}", info->strProductID);

    textProduct->SetText(dictCharge->m_strName.Text());
    textProductDetail->SetText(
        STR::Get("UI_0830", Data::GetValueMoney(EItemType::Blue, GrowthPackage::GetTotalBlue(info->strProductID)),
                 UIEltProduct::getLocalizedPrice(dictCharge)));

    std::vector<std::shared_ptr<const VDictAchieveInfo>> payments;
    // Mission type 0 means that the product has no achievements to follow; the list is then set
    // empty, without even the row for the purchase.
    if (const uint8_t missionType = GrowthPackage::GetMissionType(info->strProductID); missionType != 0) {
        auto atPurchase = std::make_shared<VDictAchieveInfo>();
        // The -1 is what `UIEltGrowthPackageAddBlue` tests to show the text for the purchase
        // instead of a level.
        atPurchase->m_nCondition1 = DEFAULT_CONDITION;
        atPurchase->m_listRewardItemInfo = {VItemInfo(EItemType::Blue, 0, dictCharge->m_nPayBlue)};
        payments.push_back(std::move(atPurchase));
        // The list takes shared pointers, but these rows belong to the data tables. An empty owner
        // gives pointers that neither count nor delete, so the tables must outlive the list.
        for (const VDictAchieveInfo* achievement :
             Data::Mission().GetAllAchieveByMissionType(static_cast<EMissionType>(missionType)))
            payments.push_back(std::shared_ptr<const VDictAchieveInfo>(std::shared_ptr<void>(), achievement));
    }
    listReward->Set(payments);

    // The warnings need more room, so the board gets its taller size along with them; elsewhere
    // both stay as the page was made.
    if (PagePurchaseConfirm::ConfirmsStorePurchases()) {
        objWarning->SetActive(true);
        warning->SetText(STR::Get("UI_0836") + "\n" + STR::Get("UI_0837"));
        rtBoard->SetHeight(KOREAN_BOARD_HEIGHT);
    }
}

void PageGrowthPackage::OnClickBuyPurchase() {
    if (info) UIPackageOnShop::ChargePackStart(info);
}

void PageGrowthPackage::ShowRefundAgreement() { PagePurchaseConfirm::OpenRefundAgreement(); }
