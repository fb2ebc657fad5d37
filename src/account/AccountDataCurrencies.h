#pragma once

// The currencies, coupons and points, the gold-car count and the free pull's count-down.

#include <cstdint>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::EItemType;

int32_t GetItemCount(EItemType type);
int32_t Gold();
int32_t Blue();
int32_t CarUpgPoiint();
int32_t ClanCoin();
int32_t CouponCar();
int32_t CouponPart();
int32_t CouponRacerChip();
int32_t NPVPPoint();
void SetNPVPPoint(int32_t point);
int16_t GoldCarCount();
void SetGoldCarCount(int16_t count);
int32_t FreePullBlueCarRemainTime();
void SetFreePullBlueCarRemainTime(int32_t seconds);

}  // namespace AccountData
