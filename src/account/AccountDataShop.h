#pragma once

// Shop packages and the finishing of a store purchase.

#include <cstdint>
#include <string>
#include <string_view>

#include "wire/Forward.h"

enum class TypeGrowthProduct : int32_t;

namespace AccountData {

using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VPackAdInfo;
using Tolvenmark::VPackAdProductInfo;
using Tolvenmark::VPackFixInfo;
using Tolvenmark::VPackFixProductInfo;

/// Reports a store purchase to the game server; false when nothing could be sent.
bool CheckChargeFinish(const std::string& productID, const std::string& authNum, const std::string& token,
                       const std::string& storeProductID, const std::string& transactionID, uint8_t marketType);
RecordList<VPackFixInfo>& PackFixList();
Ptr<VPackFixInfo> GetFixPackage(int16_t uid);
Ptr<VPackFixProductInfo> GetFixPackageProduct(int16_t uid, std::string_view productID);
bool IsShowProduct(int16_t productGroupID, const VPackFixProductInfo& product);
bool CheckBuyAllProduct(const VPackFixInfo* package);
void BuyFixPackage(int16_t uid, std::string_view productID);
RecordList<VPackAdInfo>& PackADList();
Ptr<VPackAdInfo> GetPackageAd(int32_t uid);
Ptr<VPackAdProductInfo> GetPackageAdProduct(int32_t uid, std::string_view productID);
bool IsShowProduct(uint8_t buyLimit, const VPackAdProductInfo& product);
bool CheckBuyAllProduct(const VPackAdInfo* package);
void BuyPackageAd(int32_t uid, std::string_view productID);
void DontShowPackageAd(int32_t uid);
bool IsShowGrowthProduct(TypeGrowthProduct type);
void BuyGrowthPackage(std::string_view productID);
/// The package whose purchase was started last: -1 for none, and for growth products.
inline int32_t purchagePackUID = -1;
/// The store's purchase of that product was started from the package that offers it, if any.
void RememberPackageOf(const std::string& productID);

}  // namespace AccountData
