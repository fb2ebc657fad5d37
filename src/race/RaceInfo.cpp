#include "race/RaceInfo.h"

#include "engine/core/Log.h"

std::shared_ptr<Racer> RaceInfo::myRacer() const {
    Unbuilt("RaceInfo::myRacer");
    return {};
}

void RaceInfo::HitBonusCar(DropItemType) { Unbuilt("RaceInfo::HitBonusCar"); }
