// From a car, its equipment and its driver to the numbers that the physics runs on.

#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"

using namespace Tolvenmark;

namespace {

// On dirt, power counts for more than the engine's speed.
constexpr float OFFROAD_SPEED_RATE = 0.5f, OFFROAD_ACCEL_RATE = 0.5f;
constexpr float OFFROAD_POWER_TO_SPEED_RATE = 0.75f, OFFROAD_POWER_TO_ACCEL_RATE = 0.75f;

// Adds each item's per-level values times its level, so 1.5 per level at level 3 adds 4.5 and
// level 0 adds nothing. An ID without a row is logged and skipped, and the remaining items still
// count.
void AddEquipment(BaseStatList& stats, const PartList& equipment) {
    for (const auto& item : equipment) {
        const VDictPartInfo* row = Data::Part().GetPartInfo(item->m_sID, item->IsPart());
        if (!row) {
            Log::Error("Invalid {} ID : {}", item->IsPart() ? "Part" : "RacerChip", item->m_sID);
            continue;
        }
        for (const auto& [stat, perLevel] : row->m_dicBaseStat) stats[stat] += perLevel * item->m_sUpgLv;
    }
}

// A level without a row, or with a bonus of 0 or less, leaves the stats as they are.
void AddLevelBonus(BaseStatList& stats, int16_t accountLv) {
    const VDictAccountInfo* level = Data::Account().GetAccountInfo(accountLv);
    if (!level || level->m_fBonusStat <= 0) return;
    for (const auto stat : {ECarBaseStatType::Power, ECarBaseStatType::Handle, ECarBaseStatType::Grip})
        stats[stat] += level->m_fBonusStat;
}

// Power itself stays unchanged. With speed 100, acceleration 80 and power 40, the speed becomes 50
// + 1.5 * 40 = 110 and the acceleration 40.
void GoOffRoad(BaseStatList& stats) {
    const float power = stats[ECarBaseStatType::Power];
    stats[ECarBaseStatType::Speed] *= OFFROAD_SPEED_RATE;
    stats[ECarBaseStatType::Accel] *= OFFROAD_ACCEL_RATE;
    // The acceleration's share of the power goes to the speed too: the dirt tracks' times and the server's limits on
    // them were set with it so.
    stats[ECarBaseStatType::Speed] += (OFFROAD_POWER_TO_SPEED_RATE + OFFROAD_POWER_TO_ACCEL_RATE) * power;
}

/// A stat without a row is 0.
template <class Formula>
FinalStatList EachFinalStat(Formula formula) {
    FinalStatList stats;
    for (int number = 1; number < ToInt(ECarFinalStatType::Max); ++number) {
        const auto stat = static_cast<ECarFinalStatType>(number);
        const VDictCarStatInfo* row = Data::Car().GetCarStatInfo(stat);
        stats[stat] = row ? formula(*row) : 0;
    }
    return stats;
}

}  // namespace

// Sums the car's own values, affinity, equipment and account level first. The off-road step has to
// come last, since it halves the summed speed and draws on the summed power. A null pointer or an
// accountLv of -1 leaves that source out.
BaseStatList Data::GetBaseCarStatList(const VCarInfo& carInfo, const PartList* partList,
                                      const AffinityLevels* dicAffinityLv, bool calcOffRoad, int16_t accountLv) {
    BaseStatList stats;
    for (int number = 1; number < ToInt(ECarBaseStatType::Max); ++number) {
        const auto stat = static_cast<ECarBaseStatType>(number);
        // Each stat gets an entry even when it is 0, because GetFinalCarStatList looks them up
        // with at().
        stats[stat] = static_cast<float>(carInfo.m_vBonusCarAbility.Get(stat) + carInfo.m_vUpgCarAbility.Get(stat));
        if (dicAffinityLv) stats[stat] += Affinity().GetBaseStatVal(stat, *dicAffinityLv);
    }
    if (partList) AddEquipment(stats, *partList);
    if (accountLv != -1) AddLevelBonus(stats, accountLv);
    if (calcOffRoad) GoOffRoad(stats);
    return stats;
}

FinalStatList Data::GetFinalCarStatList(const VCarInfo& carInfo, const PartList* partList,
                                        const AffinityLevels* dicAffinityLv, bool calcOffRoad, int16_t accountLv) {
    const BaseStatList base = GetBaseCarStatList(carInfo, partList, dicAffinityLv, calcOffRoad, accountLv);
    // Adds weighted base stats to the row's minimum, with no cap at m_fMax. A minimum of 50 with
    // power 100 at 0.2 and grip 40 at 0.5 gives 50 + 20 + 20 = 90.
    return EachFinalStat([&](const VDictCarStatInfo& row) {
        float value = row.m_fMin;
        for (const auto& [stat, coefficient] : row.m_dicVal) value += base.at(stat) * coefficient;
        return value;
    });
}

// Needs no car: the ratio places each stat on its row's range. It is not clamped, so 1.2 on a
// range of 100 to 200 gives 220.
FinalStatList Data::GetFinalCarStatList(float ratio) {
    return EachFinalStat(
        [&](const VDictCarStatInfo& row) { return Math::LerpUnclamped(row.m_fMin, row.m_fMax, ratio); });
}

FinalStatList Data::GetFinalTrafficCarStatList() {
    return EachFinalStat([](const VDictCarStatInfo& row) { return row.m_fTraffic; });
}

// The two factors multiply: a level factor of 0.75 and a track factor of 0.9 give 0.675. The
// settings ending in 1 belong to levelRatio and those ending in 2 to trackRatio, the reverse of
// the parameter order.
float Data::GetAIAbilityRatio(float trackRatio, float levelRatio) {
    const VDictStaticInfo& settings = Static();
    return Math::Lerp(settings.m_fNormalRaceAILevelMin1, settings.m_fNormalRaceAILevelMax1, levelRatio) *
           Math::Lerp(settings.m_fNormalRaceAILevelMin2, settings.m_fNormalRaceAILevelMax2, trackRatio);
}
