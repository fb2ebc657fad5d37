#pragma once

#include <cstdint>

#include "wire/Forward.h"

/// What the clan's depot, shop and achievement pages ask of the game server. Each returns at once; the waiting page
/// stays open until the reply. `ClanShopMessages.cpp` handles those that change only the account; the lists' replies,
/// which open the pages, live among the pages.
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
