/*
 * Brings time-limited, fixed and growth products into one form, so that the card and the purchase
 * need not know the record they came from. Each constructor copies the product's id and buy count,
 * then looks up what the record lacks, such as the buy limit or the gems. A failed lookup leaves
 * the member's default in place.
 */
#include "lobby/shop/WrapProductAdInfo.h"

#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "wire/ShopRecords.h"

namespace {

using namespace Tolvenmark;

// Blue leads the list as an item of its own, and is left out when the amount is not above zero.
RecordList<VItemInfo> Rewards(int32_t cashBlue, const PackItemSlots& slots) {
    RecordList<VItemInfo> items;
    if (cashBlue > 0) items.push_back(std::make_shared<VItemInfo>(EItemType::Blue, 0, cashBlue));
    for (const auto& item : slots.Items()) items.push_back(item);
    return items;
}

}  // namespace

WrapProductAdInfo::WrapProductAdInfo(const VPackAdProductInfo& infoProduct)
    : type(UIPackageOnShop::Type::TimeLimitPackage),
      uidPack(infoProduct.m_nPackUID),
      strProductID(infoProduct.m_strProductID),
      listItems(Rewards(infoProduct.m_nCashBlue, infoProduct)),
      buyCount(infoProduct.m_byBuyCnt),
      packType(infoProduct.m_byPackType) {
    // The limit belongs to the package, not to the product; if the package is not found, it stays
    // 0.
    if (const auto package = AccountData::GetPackageAd(uidPack)) limitBuyCount = package->m_byBuyLimitCnt;
}

WrapProductAdInfo::WrapProductAdInfo(const VPackFixProductInfo& infoProduct)
    : type(UIPackageOnShop::Type::FixPackage),
      uidPack(infoProduct.m_sProductGroupID),
      strProductID(infoProduct.m_strProductID),
      listItems(Rewards(infoProduct.m_nCashBlue, infoProduct)),
      buyCount(infoProduct.m_byPurchaseCnt),
      packType(static_cast<uint8_t>(infoProduct.m_sProductNum)) {
    // Found by group and product id together.
    if (const VDictFixChargeInfo* row = Data::Charge().GetFixChargeInfo(infoProduct.m_sProductGroupID, strProductID))
        limitBuyCount = row->m_byPurchaseLimitCnt;
}

WrapProductAdInfo::WrapProductAdInfo(GrowthPackage::TypeGrowthProduct growth, const PackageInfo&)
    : type(UIPackageOnShop::Type::GrowthPackage),
      strProductID(GrowthPackage::GetProductID(growth)),
      strProductName(GrowthPackage::GetProductName(growth)),
      buyCount(GrowthPackage::GetGrowthPackageBuyCount(growth)),
      limitBuyCount(GrowthPackage::LIMIT_BUY_COUNT) {
    // Without a charge row the product keeps an empty item list and packType 0.
    if (const VDictChargeInfo* row = Data::Charge().GetChargeInfo(strProductID)) {
        packType = static_cast<uint8_t>(growth);
        listItems.push_back(std::make_shared<VItemInfo>(EItemType::Blue, 0, row->m_nPayBlue));
    }
}
