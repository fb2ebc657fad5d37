#pragma once

#include <cstdint>
#include <vector>

/// What the garage asks of the game server. Each returns at once; the waiting page stays open until the reply, which
/// `GarageMessages.cpp` handles.
namespace Tolvenmark::GarageRequests {

void CarSell_REQ(const std::vector<int64_t>& listCarUID);
void CarUpgrade_REQ(int64_t nCarUID, uint8_t byCarAbilityType);
void CarUpgradeInit_REQ(int64_t nCarUID);
void CarProtectChange_REQ(int64_t nCarUID);
void CarPaint_REQ(int64_t nCarUID, int16_t sCarColorID);
void CarportExtend_REQ();
void PartExtend_REQ();
void RacerChipExtend_REQ();

}  // namespace Tolvenmark::GarageRequests
