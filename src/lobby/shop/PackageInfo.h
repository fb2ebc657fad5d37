#pragma once

#include <string>
#include <vector>

#include "account/GrowthPackage.h"
#include "wire/Forward.h"

namespace Tolvenmark {
struct VDictFixChargeInfo;
}

/// What a package card says: its title, its content, and a name for each product, by product id.
struct PackageInfo {
    void Set(const std::vector<const Tolvenmark::VDictFixChargeInfo*>& rows);
    void Set(const std::vector<GrowthPackage::TypeGrowthProduct>& products);

    std::string strTitle;
    std::string strContent;
    Tolvenmark::Dictionary<std::string, std::string> dicProduct;
};
