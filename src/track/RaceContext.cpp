/*
 * Keeps the state of a police chase and finds cars by their place. `Set` starts a chase from its
 * stage, and the count and the HP ratio then compare what remains with that stage.
 */
#include "track/RaceContext.h"

#include "data/DictSupportPolice.h"
#include "engine/scene/Reflection.h"
#include "track/CarDriving.h"

REGISTER_COMPONENT(RaceContext, Component);

namespace {

Ref<CarDriving> WrappedOnce(const std::vector<Ref<CarDriving>>& cars, int idx) {
    const int count = static_cast<int>(cars.size());
    // One wrap only: of 5 cars, -1 gives index 4 and 5 gives 0, while -6 or 10 throws.
    return cars.at(idx < 0 ? idx + count : idx >= count ? idx - count : idx);
}

}  // namespace

void RaceContext::CriminalCarRaceInfo::Set(const Tolvenmark::VDictSupportPoliceInfo& stage) {
    dict = std::make_shared<Tolvenmark::VDictSupportPoliceInfo>(stage);
    maxDistEscapeCar = 0;
    remainAbaloneCount = dict->m_byAbaloneCount;
    curHP = dict->m_fHP;
}

uint8_t RaceContext::EscapeCarAbaloneCnt() {
    return SupportPoliceInfo() ? SupportPoliceInfo()->m_byAbaloneCount - EscapeCarRemainCnt() : 0;
}

float RaceContext::EscapeCarHPRatio() {
    return SupportPoliceInfo() ? escapeCarRaceInfo.curHP / SupportPoliceInfo()->m_fHP : 1;
}

// `ghosts`, `traceCar` and `criminalCar` keep their references to the car.
void RaceContext::UnregisterCar(Ref<CarDriving> car) {
    std::erase(sorted, car);
    std::erase(sortedRacer, car);
}

Ref<CarDriving> RaceContext::CarByOrder(int idx) const { return WrappedOnce(sorted, idx); }

Ref<CarDriving> RaceContext::CarByRacerOrder(int idx) const { return WrappedOnce(sortedRacer, idx); }
