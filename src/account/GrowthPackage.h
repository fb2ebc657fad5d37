#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

NAMED_ENUM(TypeGrowthProduct, int32_t, None, GrowthPack1, GrowthPack2);

/// The two growth packages: bought once, they pay more blue through achievements as the player's level rises.
class GrowthPackage {
public:
    using TypeGrowthProduct = ::TypeGrowthProduct;

    static constexpr uint8_t LIMIT_BUY_COUNT = 1;

    static std::string GetProductID(TypeGrowthProduct type);
    static TypeGrowthProduct GetProductType(std::string_view productID);
    static std::string GetProductName(TypeGrowthProduct type);
    static std::vector<TypeGrowthProduct> GetShowProducts();

    /// The EMissionType of the package's achievements; 0 for no package.
    static uint8_t GetMissionType(TypeGrowthProduct type);
    /// The blue paid at once and through all achievements; -1 for a package without any.
    static int32_t GetTotalBlue(TypeGrowthProduct type);
    /// The limit whenever the package is not on offer, also for want of levels.
    static uint8_t GetGrowthPackageBuyCount(TypeGrowthProduct type);

    static uint8_t GetMissionType(std::string_view productID) { return GetMissionType(GetProductType(productID)); }
    static int32_t GetTotalBlue(std::string_view productID) { return GetTotalBlue(GetProductType(productID)); }
    static uint8_t GetGrowthPackageBuyCount(std::string_view productID) {
        return GetGrowthPackageBuyCount(GetProductType(productID));
    }
};
