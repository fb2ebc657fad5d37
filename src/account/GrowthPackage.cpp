/*
 * Maps each growth package to its store product and its achievement type, and works out from the
 * data tables what it pays. GetProductID, GetProductType, GetMissionType and the list in
 * GetShowProducts must name the same packages, because GetTotalBlue and GetProductName go through
 * these mappings to find their rows. Nothing is stored here: whether a package is on offer comes
 * from AccountData.
 */
#include "account/GrowthPackage.h"

#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "data/ShopShelf.h"

using Tolvenmark::ShopShelf;

using namespace Tolvenmark;

std::string GrowthPackage::GetProductID(TypeGrowthProduct type) {
    if (type == TypeGrowthProduct::GrowthPack1) return std::string(ShopShelf::PRODUCT_ID_GROWTH_PACK_1);
    if (type == TypeGrowthProduct::GrowthPack2) return std::string(ShopShelf::PRODUCT_ID_GROWTH_PACK_2);
    return {};
}

TypeGrowthProduct GrowthPackage::GetProductType(std::string_view productID) {
    if (productID == ShopShelf::PRODUCT_ID_GROWTH_PACK_1) return TypeGrowthProduct::GrowthPack1;
    if (productID == ShopShelf::PRODUCT_ID_GROWTH_PACK_2) return TypeGrowthProduct::GrowthPack2;
    return TypeGrowthProduct::None;
}

std::string GrowthPackage::GetProductName(TypeGrowthProduct type) {
    const VDictChargeInfo* row = Data::Charge().GetChargeInfo(GetProductID(type));
    return row ? STR::Get("UI_0821", row->m_strName, Data::GetValueMoney(EItemType::Blue, GetTotalBlue(type))) : "";
}

std::vector<TypeGrowthProduct> GrowthPackage::GetShowProducts() {
    std::vector<TypeGrowthProduct> products;
    for (const TypeGrowthProduct type : {TypeGrowthProduct::GrowthPack1, TypeGrowthProduct::GrowthPack2})
        if (AccountData::IsShowGrowthProduct(type)) products.push_back(type);
    return products;
}

uint8_t GrowthPackage::GetMissionType(TypeGrowthProduct type) {
    if (type == TypeGrowthProduct::GrowthPack1) return ToInt(EMissionType::GrowthPack);
    if (type == TypeGrowthProduct::GrowthPack2) return ToInt(EMissionType::GrowthPack2);
    return ToInt(EMissionType::None);
}

int32_t GrowthPackage::GetTotalBlue(TypeGrowthProduct type) {
    const auto missionType = static_cast<EMissionType>(GetMissionType(type));
    if (missionType == EMissionType::None) return -1;
    const auto achievements = Data::Mission().GetAllAchieveByMissionType(missionType);
    if (achievements.empty()) return -1;

    // Without a charge row the sum starts at 0 and still counts the achievements. For example, 500
    // paid at once and two achievements with 100 and 200 blue give 800.
    const VDictChargeInfo* charge = Data::Charge().GetChargeInfo(GetProductID(type));
    int32_t total = charge ? charge->m_nPayBlue : 0;
    for (const VDictAchieveInfo* achievement : achievements) {
        const auto& rewards = achievement->m_listRewardItemInfo;
        // Only the first blue item of an achievement is added; a second one in the same reward
        // list would not count.
        const auto blue = std::ranges::find(rewards, EItemType::Blue, &VItemInfo::m_eType);
        if (blue != rewards.end()) total += blue->m_nValue;
    }
    return total;
}

uint8_t GrowthPackage::GetGrowthPackageBuyCount(TypeGrowthProduct type) {
    // This is worked out from the offer and is not a tally of purchases: 0 while the package is
    // shown, 1 otherwise.
    return AccountData::IsShowGrowthProduct(type) ? 0 : LIMIT_BUY_COUNT;
}
