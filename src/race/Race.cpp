#include "race/Race.h"

#include "race/RaceInfo.h"
#include "track/CarDriving.h"

void Race::StartRace(int16_t, Tolvenmark::ETrackDifficulty, Tolvenmark::ERaceBonusType, int16_t, int32_t, int32_t,
                     int16_t, int32_t, const std::vector<float>&) {
    Unbuilt("Race::StartRace");
}

void Race::StartReplay(int16_t, Tolvenmark::ETrackDifficulty) { Unbuilt("Race::StartReplay"); }

void Race::StartGrandPrix(int64_t) { Unbuilt("Race::StartGrandPrix"); }

void Race::StartWorldGrandPrix(const std::vector<float>&) { Unbuilt("Race::StartWorldGrandPrix"); }

void Race::StartClanGrandPrix() { Unbuilt("Race::StartClanGrandPrix"); }

void Race::StartSupportPolice(int16_t) { Unbuilt("Race::StartSupportPolice"); }

void Race::StartClanBattle() { Unbuilt("Race::StartClanBattle"); }

void Race::StartPVPRace() { Unbuilt("Race::StartPVPRace"); }

void Race::StartPVPTagRace() { Unbuilt("Race::StartPVPTagRace"); }

void Race::AddReplay(int16_t, uint8_t, int64_t, const Tolvenmark::ByteList&, const std::string&, const std::string&,
                     const std::string&) {
    Unbuilt("Race::AddReplay");
}

void Race::AddClanRaceReplay(const Tolvenmark::ByteList&, const std::string&, const std::string&, const std::string&,
                             bool) {
    Unbuilt("Race::AddClanRaceReplay");
}

void Race::SetP2PAllReady(float) { Unbuilt("Race::SetP2PAllReady"); }

void Race::TraceCarFinish(bool) { Unbuilt("Race::TraceCarFinish"); }

RaceResultInfo Race::GetRaceResultInfo() const {
    Unbuilt("Race::GetRaceResultInfo");
    return {};
}

void Race::UnregisterCar(Ref<CarDriving> car) {
    std::erase(sorted, car);
    std::erase(sortedRacer, car);
}

Ref<CarDriving> Race::CarByOrder(int idx) const {
    const int count = static_cast<int>(sorted.size());
    return sorted.at(idx < 0 ? idx + count : idx >= count ? idx - count : idx);
}

void Race::AddTimerDelayed(float, float, float) { Unbuilt("Race::AddTimerDelayed"); }

void Race::DamageToEscapeCar(float) { Unbuilt("Race::DamageToEscapeCar"); }

void Race::OnAbalone() { Unbuilt("Race::OnAbalone"); }

void Race::AddTimer(float, const std::string&) { Unbuilt("Race::AddTimer"); }
void Race::RemoveTimer(const std::string&) { Unbuilt("Race::RemoveTimer"); }

bool Race::NeedsClearedDepth() const {
    Unbuilt("Race::NeedsClearedDepth");
    return true;
}

void Race::OnCreate() { Unbuilt("Race::OnCreate"); }
void Race::OnBegin() { Unbuilt("Race::OnBegin"); }
void Race::OnDispose() { Unbuilt("Race::OnDispose"); }
void Race::OnAppPause(bool) { Unbuilt("Race::OnAppPause"); }
void Race::Tick() { Unbuilt("Race::Tick"); }
