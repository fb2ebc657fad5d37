#pragma once

#include "lobby/shop/UIPackageOnShop.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
struct VPackAdProductInfo;
struct VPackFixProductInfo;
}  // namespace Tolvenmark
struct PackageInfo;

/// One product of a package card, whatever its kind, as the card's row, the tap on it, the purchase and the growth
/// package page see it.
struct WrapProductAdInfo {
    explicit WrapProductAdInfo(const Tolvenmark::VPackAdProductInfo& infoProduct);
    explicit WrapProductAdInfo(const Tolvenmark::VPackFixProductInfo& infoProduct);
    /// The package's texts are not used: a growth product names itself.
    WrapProductAdInfo(GrowthPackage::TypeGrowthProduct type, const PackageInfo& packgeInfo);

    UIPackageOnShop::Type type = UIPackageOnShop::Type::None;
    int32_t uidPack = -1;  ///< a time-limited package's uid, a fixed package's group; -1 for growth products
    std::string strProductID;
    std::string strProductName;
    Tolvenmark::RecordList<Tolvenmark::VItemInfo> listItems;  ///< blue first
    uint8_t buyCount = 0;
    uint8_t limitBuyCount = 0;
    uint8_t packType = 0;  ///< the product's number within its package
};
