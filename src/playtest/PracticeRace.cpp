/*
 * Starts races from made-up account data and drives the player's car with a simulated finger.
 * StartPracticeRace makes sure that there are cars, selects them for the race type, then stores
 * the records which that type needs and calls its starter. A side goal set beforehand waits in a
 * file-wide variable until a normal race takes it. Once a race exists, PracticeDriver::Steer turns
 * the point from Aim into a screen position and sends it as touch input, which Lift ends.
 */
#include "playtest/PracticeRace.h"

#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "data/DictSupportPolice.h"
#include "data/LocalSetting.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "playtest/Script.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/TrackCamera.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ClanRecords.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

namespace {

constexpr std::array<int16_t, 5> LoanedCars{9, 10, 11, 12, 13};
constexpr int16_t LoanedCarBonus = 20;
constexpr int16_t BonusCars = 3;
constexpr int GroundGold = 230, GroundBlue = 2;
constexpr int OpenForSeconds = 3600;

struct SideGoal {
    int16_t id = 0;
    int value = 0;
};
// Id 0 stands for no goal. A second call to SetSideGoal before the race replaces the first.
SideGoal nextSideGoal;

/// Shares of the screen's height.
constexpr float PedalHeight = 0.12f, BoosterHeight = 0.4f;
constexpr float LookAheadSeconds = 1.3f, RamWithinMetres = 12;
/// The car follows the camera more than the finger, so the finger goes further out than what it aims at.
constexpr float SteeringGain = 1.4f;

void LoanCars() {
    for (int16_t slot = 0; const int16_t carID : LoanedCars) {
        VCarInfo& car = *AccountData::CarList().emplace_back(std::make_shared<VCarInfo>());
        // Ids count from 1, so the five cars get 1 to 5. SelectCars stores these ids, so they must
        // differ.
        car.m_nUID = car.m_sCarColorID = ++slot;
        car.m_sID = carID;
        VCarAbility& bonus = car.m_vBonusCarAbility;
        bonus.m_sSpeed = bonus.m_sAccel = bonus.m_sHandle = bonus.m_sPower = LoanedCarBonus;
    }
}

void SelectCars(ERaceType type) {
    const RecordList<VCarInfo>& cars = AccountData::CarList();
    // Stops at whichever runs out first, slots or cars: with five cars and three slots, the first
    // three are chosen. Slots beyond the last car keep their old setting.
    for (int slot = 0; slot < std::min<int>(RaceInfo::GetMaxRacer(type, /*onlyMine*/ true), std::ssize(cars)); ++slot)
        LocalSetting::SetLong(LSType::SelectedCar, cars[slot]->m_nUID, ToInt(type), slot);
}

void StartGrandPrix(int16_t trackID, uint8_t difficulty) {
    VGPInfo grandPrix;
    grandPrix.m_nGPUID = grandPrix.m_sLV = 1;
    grandPrix.m_sTrackID = trackID;
    grandPrix.m_byTrackDiff = difficulty;
    // The record must be in the account before the start, which names it by its id alone.
    AccountData::SetMyGPInfo(grandPrix, nullptr);
    Race::StartGrandPrix(grandPrix.m_nGPUID);
}

void StartWorldGrandPrix(int16_t rowID, uint8_t difficulty) {
    VDailyInitInfo day;
    day.m_vWGPInfo.m_bWGPOpen = true;
    day.m_nInitRemainTime = day.m_vWGPInfo.m_nRemainTime = OpenForSeconds;
    day.m_vWGPInfo.m_sWGPID = rowID;
    day.m_vWGPInfo.m_byTrackDiff = difficulty;
    AccountData::SetDailyInfo(day);
    Race::StartWorldGrandPrix({});
}

void StartClanGrandPrix(int16_t trackID, uint8_t difficulty) {
    VCGPInfo grandPrix;
    grandPrix.m_sTrackID = trackID;
    grandPrix.m_byTrackLv = difficulty;
    AccountData::SetClanGrandPrixInfo(grandPrix, {});
    Race::StartClanGrandPrix();
}

void StartClanBattle(int16_t trackID, uint8_t difficulty) {
    VClanBattleBaseInfo battle;
    battle.m_sClanBattleTrackID = trackID;
    battle.m_byClanBattleTrackDiff = difficulty;
    AccountData::SetClanBattleInfo(battle);
    Race::StartClanBattle();
}

Vector3 Aim(const Race& race) {
    const CarDriving& car = *race.traceCar;
    const Track& track = *race.track;
    int idx = car.idxTrk;
    float rate = car.rateTrk;
    const CarDriving* criminal = race.criminalCar.Get();
    // Counts ahead and behind alike, but exactly 12 m is already too far. Without a criminal this
    // is skipped.
    if (criminal && std::abs(criminal->GetTotalMeter() - car.GetTotalMeter()) < RamWithinMetres)
        return track.C(idx, rate) + track.H(idx, rate) * criminal->GetLine();

    const Vector3 abreast = track.B(idx, rate);
    // The distance grows with speed: a scalarForward of 20 gives 20 * 1.3 = 26.
    track.F(idx, rate, car.physic->scalarForward * LookAheadSeconds);
    return (abreast + track.B(idx, rate)) / 2;
}

}  // namespace

void StartPracticeRace(ERaceType type, int16_t id, ETrackDifficulty difficulty) {
    if (AccountData::CarList().empty()) LoanCars();
    SelectCars(type);

    const auto weather = static_cast<uint8_t>(difficulty);
    switch (type) {
        case ERaceType::Tutorial: return Race::StartTutorial();
        case ERaceType::Normal: {
            // Taking the goal also clears it, so the next normal race has none. Other race types
            // leave it waiting.
            const SideGoal goal = std::exchange(nextSideGoal, {});
            return Race::StartRace(id, difficulty, ERaceBonusType::LvUpGold, BonusCars, GroundGold, GroundBlue, goal.id,
                                   goal.value, {});
        }
        case ERaceType::GrandPrix: return StartGrandPrix(id, weather);
        case ERaceType::WorldGrandPrix: return StartWorldGrandPrix(id, weather);
        case ERaceType::ClanGrandPrix: return StartClanGrandPrix(id, weather);
        case ERaceType::ClanBattle: return StartClanBattle(id, weather);
        case ERaceType::SupportPolice: return Race::StartSupportPolice(id);
        default: throw std::invalid_argument(fmt::format("a {} race cannot be run alone", EnumName(type)));
    }
}

void SetSideGoal(int16_t id, int goalValue) { nextSideGoal = {id, goalValue}; }

// Ask before the start, since a normal race uses up the goal.
bool HasSideGoal() { return nextSideGoal.id > 0; }

void SetChaseLimit(int seconds) {
    const VDictSupportPoliceInfo* chase = Race::SupportPoliceInfo();
    if (!chase) throw StepFailure("no chase has been started yet");
    // The race's record is read-only here, so a copy is changed and set back whole, which keeps
    // its other fields.
    VDictSupportPoliceInfo stage = *chase;
    stage.m_nLimitTime = seconds;
    Race::SetSupportPoliceInfo(stage);
}

void PracticeDriver::Steer() {
    const Race& race = *Race::single;
    // The finger is down but does not press the pedal, so it is lifted and a later call can press
    // afresh. Race::single must be set before this is called.
    if (isDown && !race.handle->accel && Input::FindTouch(0)) return Lift();
    if (!race.handle->isReady()) return;

    // The pedal has to be held first: a new touch lands at pedal height, and a later move slides
    // it up to the booster.
    const bool wantsBooster = race.handle->accel && race.traceCar->physic->boosterFilled >= 1;
    const Camera& view = *(race.cam->IsBlending() ? race.cam->cameraEmpty : Camera::Main());
    const float offCentre = view.WorldToViewport(Aim(race)).x - 0.5f;
    // A target at 0.7 of the width puts the finger at 0.5 + 0.2 * 1.4 = 0.78. One at 0.9 would
    // give 1.06, so the clamp holds it at 0.99, still on the screen.
    const float across = Math::Clamp(0.5f + offCentre * SteeringGain, 0.01f, 0.99f);
    finger = Vector2::Scale({across, wantsBooster ? BoosterHeight : PedalHeight}, Screen::Size());
    std::exchange(isDown, true) ? Input::SendTouchMove(0, finger) : Input::SendTouchDown(0, finger);
}

void PracticeDriver::Lift() {
    // Clearing the flag as it is read makes a second call harmless: no release is sent without a
    // press.
    if (std::exchange(isDown, false)) Input::SendTouchUp(0, finger);
}
