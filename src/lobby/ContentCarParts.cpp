// Over-limit and evolution of a car, and the actions on parts and racer chips.

#include "engine/core/Log.h"
#include "lobby/ContentCar.h"

using namespace Tolvenmark;

bool ContentCar::CheckCarOverlimit(VItemInfo&) const {
    Unbuilt("ContentCar::CheckCarOverlimit");
    return false;
}
void ContentCar::OnCarOverlimit() { Unbuilt("ContentCar::OnCarOverlimit"); }
void ContentCar::CarOverlimit() { Unbuilt("ContentCar::CarOverlimit"); }
bool ContentCar::CheckCarEvolution() const {
    Unbuilt("ContentCar::CheckCarEvolution");
    return false;
}
void ContentCar::OnCarEvolution() { Unbuilt("ContentCar::OnCarEvolution"); }
void ContentCar::CarEvolution() { Unbuilt("ContentCar::CarEvolution"); }
void ContentCar::OnPartSell() { Unbuilt("ContentCar::OnPartSell"); }
void ContentCar::PartSell() { Unbuilt("ContentCar::PartSell"); }
void ContentCar::OnPartUpgrade() { Unbuilt("ContentCar::OnPartUpgrade"); }
void ContentCar::OnEquipPart() { Unbuilt("ContentCar::OnEquipPart"); }
void ContentCar::OnUnequipPart() { Unbuilt("ContentCar::OnUnequipPart"); }
void ContentCar::UnequipPart() { Unbuilt("ContentCar::UnequipPart"); }
