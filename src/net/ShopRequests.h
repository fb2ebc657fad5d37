#pragma once

#include <cstdint>
#include <string>

#include "wire/Forward.h"
#include "wire/NetEnums.h"

/// What the shop asks of the game server. Each returns at once; `ShopMessages.cpp` handles the replies. Each store
/// purchase is a start, which gives a purchase number for the store, and a finish, which hands the store's receipt
/// over. The shop opens the waiting page itself, which then stays through the store's purchase.
namespace Tolvenmark::ShopRequests {

void Pull_REQ(uint8_t byPullIdx, bool bFree);
void GoldCharge_REQ(int32_t nGold);
void ChargeBlueStart_REQ(const std::string& strProductID);
void OnChargePackStart_REQ(const std::string& strProductID, EMarketType eMarketType, int32_t nPackUID,
                           uint8_t byChargePackType);
void ChargeGrowthPackStart_REQ(const std::string& strProductID);
void OnChargeFixPackStart_REQ(const std::string& strProductID, int16_t sProductGroupID, int16_t sProductNum);
void ChargeBlueFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                          const std::string& strBillingToken, const std::string& strBillingID, uint8_t byMarketType,
                          const std::string& strTranID);
void OnChargePackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum, const std::string& strToken,
                            const std::string& strID, EMarketType eMarketType, const std::string& strTranID,
                            int32_t nPackUID, uint8_t byChargePackType);
void ChargeGrowthPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                                const std::string& strToken, const std::string& strID, EMarketType eMarketType,
                                const std::string& strTranID);
void OnChargeFixPackFinish_REQ(const std::string& strProductID, const std::string& strAuthNum,
                               const std::string& strToken, const std::string& strID, EMarketType eMarketType,
                               const std::string& strTranID, int16_t sProductGroupID, int16_t sProductNum);
void OnChargePackNoShowUpdate_REQ(int32_t nPackUID);
void BlueGet_REQ();

}  // namespace Tolvenmark::ShopRequests

namespace Tolvenmark {

/// What the shop's screens and the store do around these requests. The shop's screens and the platform's services
/// fill these in; a program without them leaves them empty, and the replies change only the account.
struct ShopScreens {
    /// Whether the last purchase confirmation chose to pay with a coupon.
    bool (*couponChosen)() = nullptr;
    void (*closeConfirmation)() = nullptr;
    /// Unveils the cars that a pull gave.
    void (*reveal)(const VItemList& items) = nullptr;
    void (*closeGrowthPackage)() = nullptr;
    /// Has the store take the payment for that purchase number.
    void (*purchase)(const std::string& productID, const std::string& purchaseNumber) = nullptr;
    /// The server has the store's receipt: it is reported, and let go of.
    void (*purchaseFinished)(const std::string& productID, const std::string& tranID) = nullptr;
    /// The server refused a receipt.
    void (*finishRefused)(VError code) = nullptr;
};

inline ShopScreens shopScreens;

}  // namespace Tolvenmark
