// Merging two cars into one: an over-limit with a car of the same model, an evolution with a car of the same grade.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/GarageOdds.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

struct Pair {
    VCarInfo& car;
    const VCarInfo& material;
    const VDictCarInfo& model;
    const VDictCarGradeInfo& grade;
};

/// Two different cars of the player's, the second of which may be given up, and neither away on a job, as the sale
/// refuses it: an evolution takes both, and the job would wait for good for a car that is gone.
Pair CarAndMaterial(Player& player, int64_t carUID, int64_t materialUID) {
    Require(carUID != materialUID);
    player.Car(carUID);
    VCarInfo& car = **std::ranges::find(player.info.m_listCarInfo, carUID, &VCarInfo::m_nUID);
    const VCarInfo& material = player.Car(materialUID);
    Require(!material.m_bProtect, eFRET_PROTECT_CAR_NOT);
    const int64_t away = player.info.m_vCarPartTimeInfo.m_nCarUID;
    Require(away != carUID && away != materialUID, eFRET_PART_TIME_CAR_EXIST);
    const VDictCarInfo& model = Data::Car().m_dicCar.at(car.m_sID);
    const VDictCarGradeInfo& grade = Data::Car().m_dicCarGrade.at(model.m_byGrade);
    Require(model.m_eGrade() > ECarGrade::F);
    return {car, material, model, grade};
}

/// What was fitted to the cars comes off; the cars go.
void RemoveCars(Player& player, const std::vector<int64_t>& uids) {
    const auto gone = [&](int64_t uid) { return std::ranges::count(uids, uid) > 0; };
    for (const auto& part : player.info.m_listPartInfo)
        if (gone(part->m_nEquipCarUID)) part->Unequip();
    for (const auto& chip : player.info.m_listRacerChipInfo)
        if (gone(chip->m_nEquipCarUID)) chip->Unequip();
    std::erase_if(player.info.m_listCarInfo, [&](const auto& car) { return gone(car->m_nUID); });
}

/// The table's price and expected gain: the whole of the gain is certain, its fraction a chance of one count more. A
/// count that does not rise is a failure, which gives back a share of the price.
void OverLimit(Call& call) {
    Player& player = call.player;
    const auto carUID = call.Take<int64_t>();
    const auto materialUID = call.Take<int64_t>();
    const Pair merge = CarAndMaterial(player, carUID, materialUID);
    Require(merge.material.m_sID == merge.car.m_sID, eFRET_CAR_OVERLIMIT_SAME_CAR_NOT);
    Require(merge.car.m_byOverLimitCnt < merge.grade.m_byOverLimitMaxCnt, eFRET_CAR_OVERLIMIT_MAX);

    float gain = 0;
    VItemInfo price;
    Data::Car().GetOverlimitInfo(merge.car.m_sID, merge.car.m_byOverLimitCnt, merge.material.m_byOverLimitCnt, gain,
                                 price);
    VItemList changes;
    player.Charge(price.m_eType(), price.m_nValue, changes);
    const float whole = std::floor(gain);
    const int raised = static_cast<int>(whole) + (player.Dice().Value() < gain - whole ? 1 : 0);
    if (raised == 0) player.Grant(price.m_eType(), GarageOdds::OverlimitRefund(price.m_nValue), changes);
    merge.car.m_byOverLimitCnt =
        static_cast<uint8_t>(std::min<int>(merge.car.m_byOverLimitCnt + raised, merge.grade.m_byOverLimitMaxCnt));
    RemoveCars(player, {materialUID});
    call.Reply(carUID, materialUID, changes, merge.car.m_byOverLimitCnt);
}

/// A race car of the grade above, drawn with the player's dice.
int16_t NextGradeModel(Player& player, ECarGrade grade) {
    std::vector<int16_t> models;
    for (const auto& [id, model] : Data::Car().m_dicCar)
        if (model.m_bUsage_Race && ToInt(model.m_eGrade()) == ToInt(grade) + 1) models.push_back(id);
    Require(!models.empty());
    return models[static_cast<size_t>(player.Dice().Range(0, static_cast<int>(models.size())))];
}

/// The grade's chance, with the bonus of the failures at that grade and of both cars' over-limits. A success gives a
/// new car of the grade above for the two; a failure takes the material and counts against the grade.
void Evolve(Call& call) {
    Player& player = call.player;
    const auto carUID = call.Take<int64_t>();
    const auto materialUID = call.Take<int64_t>();
    const Pair merge = CarAndMaterial(player, carUID, materialUID);
    Require(Data::Car().GetCarGreadeByCarID(merge.material.m_sID) == merge.model.m_byGrade,
            eFRET_CAR_EVOL_SAME_GRADE_CAR_NOT);
    Require(merge.model.m_eGrade() < Data::Car().MAX_GRADE);
    Require(merge.car.m_vUpgCarAbility.GetTotal() >=
                merge.model.GetMaxUpgrade(merge.car.m_byOverLimitCnt, merge.grade.m_sOverLimitStat),
            eFRET_CAR_EVOL_UPG_MAX_NOT);

    uint8_t& failures = player.info.m_dictCarEvolFailCntInfo[merge.model.m_byGrade];
    const float chance = GarageOdds::EvolutionChance(merge.model.m_eGrade(), failures, merge.car.m_byOverLimitCnt,
                                                     merge.material.m_byOverLimitCnt)
                             .prob;
    const bool success = player.Dice().Value() < chance;
    const int16_t next = success ? NextGradeModel(player, merge.model.m_eGrade()) : 0;
    const std::vector<int64_t> removed =
        success ? std::vector<int64_t>{carUID, materialUID} : std::vector<int64_t>{materialUID};
    RemoveCars(player, removed);
    VItemList changes;
    if (success) {
        player.Grant(VItemInfo(EItemType::Car, next, 1), changes);
        player.Count(EMissionType::CarEvolutionCnt);
        player.CountCarsGained(changes);
    }
    failures = success ? 0 : static_cast<uint8_t>(std::min(failures + 1, 255));
    call.Reply(success, removed, changes, merge.model.m_byGrade, failures);
}

const Routes routes = {
    {eCarOverLimit_REQ, OverLimit},
    {eCarEvolution_REQ, Evolve},
};

}  // namespace
}  // namespace StandIn
