/*
 * Runs the four fuel gauges through one shared path. A FuelKind ties together a gauge, its table
 * setting, its recovery timer and its event, and StoreFuel uses these to save a gauge, restart its
 * timer and announce it. Before login a gauge is only stored; RestartFuelRecovery can then start
 * all four timers from the stored values.
 */
#include "account/AccountDataFuel.h"

#include "account/AccountDataLogin.h"
#include "account/AccountState.h"
#include "data/Data.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"

using namespace Tolvenmark;

namespace {

using Timer = RemainTime::Type;

constexpr int SECONDS_PER_MINUTE = 60;

// Member pointers are resolved at the time of each use, so these constants hold no address inside
// an account or the settings table.
struct FuelKind {
    VFuelInfo VAccountInfo::* gauge;
    VDictFuelInfo VDictStaticInfo::* setting;
    Timer recovery;
    Event<>& changed;
};

const FuelKind RACE_FUEL{&VAccountInfo::m_vFuelInfo, &VDictStaticInfo::m_vRaceFuel, Timer::Loop_RecFuel,
                         BroadCaster::OnChangeFuel};
const FuelKind GP_FUEL{&VAccountInfo::m_vGPFuel, &VDictStaticInfo::m_vGPFuel, Timer::Loop_RecGPFuel,
                       BroadCaster::OnChangeGPFuel};
const FuelKind NPVP_FUEL{&VAccountInfo::m_vNPVPFuel, &VDictStaticInfo::m_vNPvPFuel, Timer::Loop_RecNPVPFuel,
                         BroadCaster::OnChangeNPVPFuel};
const FuelKind TPVP_FUEL{&VAccountInfo::m_vTPVPFuel, &VDictStaticInfo::m_vTPvPFuel, Timer::Loop_RecTPVPFuel,
                         BroadCaster::OnChangeTPVPFuel};

void RestartRecovery(const FuelKind& kind) {
    // The table gives the period in minutes: 5 becomes 5 * 60 = 300 seconds. The gauge's own
    // remaining time is passed along with it.
    RemainTime::SetLoop(kind.recovery, (Account().*kind.gauge).m_nFuelRecRemainTime,
                        (Data::Static().*kind.setting).m_sFuelRecTime * SECONDS_PER_MINUTE);
}

void StoreFuel(const FuelKind& kind, const VFuelInfo& fuel) {
    Account().*kind.gauge = fuel;
    if (!AccountData::LoggedIn()) return;
    RestartRecovery(kind);
    kind.changed.Raise();
}

}  // namespace

void RestartFuelRecovery() {
    for (const FuelKind& kind : {RACE_FUEL, GP_FUEL, NPVP_FUEL, TPVP_FUEL}) RestartRecovery(kind);
}

// Writing through these references neither restarts a timer nor raises an event; the setters below
// do both once logged in.
VFuelInfo& AccountData::FuelInfo() { return Account().m_vFuelInfo; }
VFuelInfo& AccountData::GPFuelInfo() { return Account().m_vGPFuel; }
VFuelInfo& AccountData::NPVPFuelInfo() { return Account().m_vNPVPFuel; }
VFuelInfo& AccountData::TPVPFuelInfo() { return Account().m_vTPVPFuel; }
void AccountData::SetFuelInfo(const VFuelInfo& fuel) { StoreFuel(RACE_FUEL, fuel); }
void AccountData::SetGPFuelInfo(const VFuelInfo& fuel) { StoreFuel(GP_FUEL, fuel); }
void AccountData::SetNPVPFuelInfo(const VFuelInfo& fuel) { StoreFuel(NPVP_FUEL, fuel); }
void AccountData::SetTPVPFuelInfo(const VFuelInfo& fuel) { StoreFuel(TPVP_FUEL, fuel); }
