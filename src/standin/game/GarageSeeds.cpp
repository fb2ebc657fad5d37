// Seed orders for what an account keeps in its garage: cars, parts and racer chips.

#include <fmt/format.h>

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "standin/game/Seeds.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum ECarBaseStatType;

constexpr std::array upgradedInTurn{Speed, Accel, Handle, Power};

/// The grade by its name (F, B_Plus, SSS) or its number.
ECarGrade GradeNamed(const Seeding& seed, size_t word) {
    if (const auto grade = EnumFromName<ECarGrade>(seed.words.at(word), /*ignoreCase*/ true)) return *grade;
    return static_cast<ECarGrade>(seed.Number(word, ToInt(ECarGrade::F), ToInt(ECarGrade::SSS)));
}

/// A race car's id, which must be of that grade, or "*" for the first race car of the grade.
const VDictCarInfo& ModelOf(const Seeding& seed) {
    const ECarGrade grade = GradeNamed(seed, 1);
    const auto& models = Data::Car().m_dicCar;
    if (seed.words[0] == "*") {
        const auto first = std::ranges::find_if(
            models, [&](const auto& row) { return row.second.m_bUsage_Race && row.second.m_eGrade() == grade; });
        if (first == models.end()) throw SeedRefusal(fmt::format("no race car is of grade {}", EnumName(grade)));
        return first->second;
    }
    const auto model = models.find(static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<int16_t>::max())));
    if (model == models.end()) throw SeedRefusal(fmt::format("there is no car {}", seed.words[0]));
    if (model->second.m_eGrade() != grade)
        throw SeedRefusal(fmt::format("car {} is of grade {}, not {}", seed.words[0],
                                      EnumName(model->second.m_eGrade()), EnumName(grade)));
    return model->second;
}

/// Spreads the steps over the four stats in turn, as far as each one's limit allows.
void Upgrade(VCarInfo& car, const VDictCarInfo& model, int64_t steps) {
    const int16_t overLimitStat = Data::Car().m_dicCarGrade.at(model.m_byGrade).m_sOverLimitStat;
    while (steps > 0) {
        bool raised = false;
        for (const ECarBaseStatType stat : upgradedInTurn) {
            if (steps == 0 ||
                car.m_vUpgCarAbility.Get(stat) >= model.GetMaxUpgrade(stat, car.m_byOverLimitCnt, overLimitStat))
                continue;
            car.m_vUpgCarAbility.Upgrade(stat);
            --steps;
            raised = true;
        }
        if (!raised) throw SeedRefusal("the car's stats have no room for so many upgrades");
    }
}

/// `car MODEL GRADE [UPGRADE STEPS] [OVER-LIMIT COUNT]`
void Car(Seeding& seed) {
    const VDictCarInfo& model = ModelOf(seed);
    const VDictCarGradeInfo& grade = Data::Car().m_dicCarGrade.at(model.m_byGrade);
    VItemList unseen;
    seed.player.Grant(VItemInfo(EItemType::Car, model.m_sID, 1), unseen);
    VCarInfo& car = *seed.player.info.m_listCarInfo.back();
    car.m_byOverLimitCnt = static_cast<uint8_t>(seed.NumberOr(3, 0, grade.m_byOverLimitMaxCnt, 0));
    const int64_t limit = model.GetMaxUpgrade(car.m_byOverLimitCnt, grade.m_sOverLimitStat);
    Upgrade(car, model, seed.NumberOr(2, 0, limit, 0));
}

/// `part ID [LEVEL]` and `chip ID [LEVEL]`
template <bool isPart>
void Part(Seeding& seed) {
    const DictPart& parts = Data::Part();
    const auto id = static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<int16_t>::max()));
    if (isPart ? !parts.m_dicPart.contains(id) : !parts.m_dicRacerChip.contains(id))
        throw SeedRefusal(fmt::format("there is no {} {}", isPart ? "part" : "racer chip", id));
    const auto level = static_cast<int16_t>(seed.NumberOr(1, 1, std::numeric_limits<int16_t>::max(), 1));
    if (!(isPart ? parts.GetPartLvInfo(level, true) : parts.GetRacerChipLvInfo(level)))
        throw SeedRefusal(fmt::format("the level table has no level {}", level));
    VItemList unseen;
    seed.player.Grant(VItemInfo(isPart ? EItemType::Part : EItemType::RacerChip, id, 1), unseen);
    VPartBaseInfo& part = isPart ? static_cast<VPartBaseInfo&>(*seed.player.info.m_listPartInfo.back())
                                 : *seed.player.info.m_listRacerChipInfo.back();
    part.m_sUpgLv = level;
}

const SeedKinds seeds = {
    {"car", 2, 4, Car},
    {"part", 1, 2, Part<true>},
    {"chip", 1, 2, Part<false>},
};

}  // namespace
}  // namespace StandIn
