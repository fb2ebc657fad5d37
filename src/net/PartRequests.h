#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "wire/Forward.h"

/// What the garage asks of the game server for parts and racer chips on the cars, and for merging cars. Each returns
/// at once; `PartMessages.cpp` handles the replies.
namespace Tolvenmark::PartRequests {

void CarOverLimit_REQ(int64_t nOverLimitCarUID, int64_t nMaterialCarUID);
void CarEvolution_REQ(int64_t nEvolCarUID, int64_t nMaterialCarUID);
void CarPartSlotExtend_REQ(int64_t nCarUID);
void CarRacerChipUndo_REQ(int64_t nCarUID);
void PartEquip_REQ(int64_t nCarUID, int64_t nPartUID, uint8_t byEquipIdx);
void PartUnEquip_REQ(int64_t nCarUID, int64_t nPartUID);
void PartUpgrade_REQ(int64_t nPartUID, const std::vector<int64_t>& listPartMatUID);
void PartSell_REQ(const std::vector<int64_t>& listPartUID);
void RacerChipEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID);
void RacerChipUnEquip_REQ(int64_t nCarUID, int64_t nRacerChipUID);
void RacerChipUpgrade_REQ(int64_t nRacerChipUID, const std::vector<int64_t>& listRacerChipMatUID);
void RacerChipSell_REQ(const std::vector<int64_t>& listRacerChipUID);

}  // namespace Tolvenmark::PartRequests

namespace Tolvenmark {

/// What the garage shows of these replies once the account holds them. The garage's screens fill these in; a program
/// without them leaves them empty, and the replies change only the account.
struct PartScreens {
    /// The over-limit's show, and the evolution's when it failed.
    void (*carEffect)(std::shared_ptr<const VCarInfo> car, std::shared_ptr<const VCarInfo> material, bool isOverlimit,
                      bool success) = nullptr;
    /// The evolution succeeded into that car, or -1 when the reply did not name it.
    void (*evolved)(int64_t carUID) = nullptr;
    void (*upgradeEffect)(bool success) = nullptr;
    /// A part or a chip has been fitted to a car, or taken off it.
    void (*fitted)(bool equipped) = nullptr;
};

inline PartScreens partScreens;

}  // namespace Tolvenmark
