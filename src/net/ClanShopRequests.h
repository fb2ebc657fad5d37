#pragma once

#include <cstdint>

#include "wire/Forward.h"

/// What the clan's depot, shop and achievement pages ask of the game server. Each returns at once; the waiting page
/// stays open until the reply, which `ClanShopMessages.cpp` handles.
namespace Tolvenmark::ClanShopRequests {

// The depot
void ClanDepotList_REQ();
/// Hands one depot item out: a count for each member's account uid.
void ClanDepotReward_REQ(uint8_t byRewardType, int16_t sRewardID, const Dictionary<int32_t, int32_t>& dictRewardCnt);

// The shop
void ClanShopList_REQ();
void ClanShopBuy_REQ(int16_t sProductID);
void ClanShopGift_REQ(int32_t nTargetAccountUID, int16_t sProductID);
void ClanMasterShopBuy_REQ(int16_t sProductID);

// The clan's achievements
void AchieveClanList_REQ();
void AchieveClanRewardReceipt_REQ(int16_t sAchieveID);

}  // namespace Tolvenmark::ClanShopRequests

namespace Tolvenmark {

/// What the clan's pages show of these replies once the account holds them. The pages fill these in; a program
/// without them leaves them empty, and the replies change only the account.
struct ClanShopScreens {
    void (*depotRead)() = nullptr;
    void (*shopRead)() = nullptr;
    /// The clan's achievements, which start afresh that many seconds from now.
    void (*achievementsRead)(int32_t secondsToReset) = nullptr;
};

inline ClanShopScreens clanShopScreens;

}  // namespace Tolvenmark
