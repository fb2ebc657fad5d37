/*
 * Fills a card's texts from either the rows of a fixed charge group or the growth products on
 * show; empty input leaves the texts as they were.
 */
#include "lobby/shop/PackageInfo.h"

#include "data/DictCharge.h"
#include "data/STR.h"

void PackageInfo::Set(const std::vector<const Tolvenmark::VDictFixChargeInfo*>& rows) {
    if (rows.empty()) return;
    // The group's name and description are read from the first row alone, while each row adds its
    // own product.
    strTitle = rows.front()->m_strProductGroupName.Text();
    strContent = rows.front()->m_strProductGroupDesc.Text();
    for (const Tolvenmark::VDictFixChargeInfo* row : rows)
        dicProduct[row->m_strProductID] = row->m_strProductDesc.Text();
}

void PackageInfo::Set(const std::vector<GrowthPackage::TypeGrowthProduct>& products) {
    if (products.empty()) return;
    strTitle = STR::Get("UI_0820");
    strContent = STR::Get("UI_0822");
    for (const GrowthPackage::TypeGrowthProduct product : products)
        dicProduct[GrowthPackage::GetProductID(product)] = GrowthPackage::GetProductName(product);
}
