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

namespace Tolvenmark {

/// What the garage shows of these replies once the account holds them. The garage's screens fill these in; a program
/// without them leaves them empty, and the replies change only the account.
struct GarageScreens {
    /// The car has its new colour: the colour panel and its question go.
    void (*painted)() = nullptr;
};

inline GarageScreens garageScreens;

}  // namespace Tolvenmark
