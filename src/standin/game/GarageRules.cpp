// The garage's own requests: selling cars, upgrading them and taking the upgrades back, protecting and painting them,
// and the sizes of the three inventories. Every price is the table's formula that the client shows.

#include <set>

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/TableEnums.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using enum ECarBaseStatType;

// OfferTwoStats draws positions in this array and hands out the enum values found there, so the
// order affects only which draw gives which stat.
constexpr std::array offeredStats{Speed, Accel, Handle, Power};
/// As many as the garage sends in one sale.
constexpr size_t mostCarsSold = 10;

VCarInfo& OwnedCar(Player& player, int64_t carUID) {
    // Called for its refusal of a car that the player doesn't own. The search below relies on it,
    // as its result is dereferenced at once. The result is a reference into the player's list, so
    // changes to it are saved with him.
    player.Car(carUID);
    return **std::ranges::find(player.info.m_listCarInfo, carUID, &VCarInfo::m_nUID);
}

// The test for a positive id keeps a zero or negative one, as when no job is running, from
// counting as a match.
bool IsOnJob(const Player& player, int64_t carUID) {
    return carUID > 0 && player.info.m_vCarPartTimeInfo.m_nCarUID == carUID;
}

/// The garage keeps one car, and one more while another is away on a job.
size_t LastMinimumCarCount(const Player& player) {
    // Passes the job's own car to IsOnJob, which then only tells whether there is a job at all.
    return IsOnJob(player, player.info.m_vCarPartTimeInfo.m_nCarUID) ? 2 : 1;
}

/// Two different stats of the four, for the next step.
std::pair<uint8_t, uint8_t> OfferTwoStats(Player& player) {
    RandomStream dice = player.Dice();
    const auto first = static_cast<size_t>(dice.Range(0, static_cast<int>(offeredStats.size())));
    // The second stat lies one to three places after the first, wrapping round, so it can never be
    // the same. If the first is Power at 3 and the second draw is 1, (3 + 1 + 1) % 4 gives 1,
    // which is Accel.
    const auto other = (first + 1 + static_cast<size_t>(dice.Range(0, static_cast<int>(offeredStats.size()) - 1))) %
                       offeredStats.size();
    return {static_cast<uint8_t>(offeredStats[first]), static_cast<uint8_t>(offeredStats[other])};
}

// The limit is for the steps of all four stats together and depends on the car's over-limit count.
// The model and its grade must both be in the tables, as neither lookup is tested here.
int32_t UpgradeLimit(const VCarInfo& car) {
    const VDictCarInfo& model = *Data::Car().GetCarInfo(car.m_sID);
    return model.GetMaxUpgrade(car.m_byOverLimitCnt, Data::Car().GetCarGradeInfo(model.m_eGrade())->m_sOverLimitStat);
}

// Serves parts and racer chips alike. The items stay in the inventory and are only taken off the
// cars in the set.
template <class Item>
void Unequip(RecordList<Item>& items, const std::set<int64_t>& cars) {
    for (const auto& item : items)
        if (cars.contains(item->m_nEquipCarUID)) item->Unequip();
}

void SellCars(Call& call) {
    const auto uids = call.Take<std::vector<int64_t>>();
    // The set is smaller than the list if an id is repeated: {7, 7} gives 1 against 2 and is
    // refused, so no car is paid for twice.
    const std::set<int64_t> sold(uids.begin(), uids.end());
    Require(!uids.empty() && uids.size() <= mostCarsSold && sold.size() == uids.size());
    int32_t gain = 0;
    // All the cars are tested and priced before anything changes. The prices must be taken here,
    // while the cars are still in the list.
    for (const int64_t uid : uids) {
        const VCarInfo& car = call.player.Car(uid);
        Require(!car.m_bProtect, eFRET_PROTECT_CAR_NOT);
        Require(!IsOnJob(call.player, uid), eFRET_PART_TIME_CAR_EXIST);
        gain += Data::single->GetCarSellPoint(car);
    }
    RecordList<VCarInfo>& cars = call.player.info.m_listCarInfo;
    // Selling 3 cars takes at least 4 in the garage, or 5 while one is on a job.
    Require(cars.size() >= uids.size() + LastMinimumCarCount(call.player), eFRET_LAST_CAR_NOT);

    // Without these two calls, parts and chips would go on naming a car that is gone.
    Unequip(call.player.info.m_listPartInfo, sold);
    Unequip(call.player.info.m_listRacerChipInfo, sold);
    std::erase_if(cars, [&](const auto& car) { return sold.contains(car->m_nUID); });
    VItemList changes;
    call.player.Grant(EItemType::CarUpgPoint, gain, changes);
    call.Reply(uids, changes);
}

void UpgradeCar(Call& call) {
    const auto carUID = call.Take<int64_t>();
    const auto stat = call.Take<uint8_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    // Only the two stats last offered may be raised; both are stored with the car.
    Require(stat == car.m_byNextIdx1 || stat == car.m_byNextIdx2, eFRET_CAR_UPGRADE_ABILITY_NOT);
    const int16_t total = car.m_vUpgCarAbility.GetTotal();
    Require(total < UpgradeLimit(car), eFRET_CAR_UPGRADE_MAX);
    // The price row is that of the step about to be taken: a car with 7 upgrades pays by row 8. No
    // row means that the table ends here, which is answered like a full car.
    const VDictCarUpgradeInfo* step = Data::Car().GetCarUpgradeInfo(static_cast<int16_t>(total + 1));
    Require(step != nullptr, eFRET_CAR_UPGRADE_MAX);

    VItemList changes;
    const VItemInfo price = step->GetPriceInfo();
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    car.m_vUpgCarAbility.Upgrade(static_cast<ECarBaseStatType>(stat));
    // The offer must be renewed after each step, or the same two stats would stay open. The reply
    // below carries the new pair.
    std::tie(car.m_byNextIdx1, car.m_byNextIdx2) = OfferTwoStats(call.player);
    call.player.Count(EMissionType::CarUpgCnt);
    call.Reply(carUID, stat, changes, car.m_byNextIdx1, car.m_byNextIdx2);
}

void ResetUpgrades(Call& call) {
    const auto carUID = call.Take<int64_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    Require(car.m_vUpgCarAbility.GetTotal() > 0);
    VItemList changes;
    // The price and the refund are both worked out from the upgrades the car still has, so they
    // must come before InitUpgrade.
    const VItemInfo price = Data::single->GetCarUpgradeInitPriceInfo(car);
    // The price is a share of what the upgrades cost, and those points come back: a reset that kept them would leave
    // the car worse off than a sale. The price is paid first, as the client's own test of the money has it.
    const int32_t spent = Data::single->GetUsedUpgPoint(car, /*upgrade*/ true, /*overlimit*/ false);
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    call.player.Grant(EItemType::CarUpgPoint, spent, changes);
    car.m_vUpgCarAbility.InitUpgrade();
    std::tie(car.m_byNextIdx1, car.m_byNextIdx2) = OfferTwoStats(call.player);
    call.Reply(carUID, changes, car.m_byNextIdx1, car.m_byNextIdx2);
}

void SwitchProtection(Call& call) {
    const auto carUID = call.Take<int64_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    car.m_bProtect = !car.m_bProtect;
    call.Reply(carUID, car.m_bProtect);
}

void PaintCar(Call& call) {
    const auto carUID = call.Take<int64_t>();
    const auto colorID = call.Take<int16_t>();
    VCarInfo& car = OwnedCar(call.player, carUID);
    // An unknown colour and the one the car already has are both refused before anything is
    // charged.
    Require(Data::Car().GetCarColor(colorID) != nullptr && colorID != car.m_sCarColorID);
    VItemList changes;
    const VItemInfo price = Data::Static().GetCarPaintPriceInfo();
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    car.m_sCarColorID = colorID;
    call.player.Count(EMissionType::CarPaintCnt);
    call.Reply(carUID, colorID, changes);
}

// Returns a reference, so that Extend can write the new size straight into the account.
int16_t& SizeOf(VAccountInfo& info, EInvenType type) {
    switch (type) {
        case EInvenType::Car: return info.m_sCarport;
        case EInvenType::Part: return info.m_sPartCnt;
        case EInvenType::RacerChip: return info.m_sRacerChipCnt;
    }
    throw std::invalid_argument("no such inventory");
}

// The inventory is a template parameter because a route's handler is a plain function that takes
// only the call.
template <EInvenType type>
void Extend(Call& call) {
    const VInvenSize& limits = *Data::GetInvenSize(type);
    int16_t& size = SizeOf(call.player.info, type);
    Require(size < limits.m_sMaxSize, eFRET_EXTEND_MAX);
    VItemList changes;
    // The price depends on the current size, so it is taken before the size grows.
    const VItemInfo price = limits.GetPriceInfo(size);
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    // The last step may be a short one: 98 extended by 5 with a maximum of 100 gives 100. The sum
    // is made in int and capped before it is narrowed.
    size = static_cast<int16_t>(std::min<int>(size + limits.m_sExtendSize, limits.m_sMaxSize));
    call.Reply(changes, size);
}

const Routes routes = {
    {eCarSell_REQ, SellCars},
    {eCarUpgrade_REQ, UpgradeCar},
    {eCarUpgradeInit_REQ, ResetUpgrades},
    {eCarProtectChange_REQ, SwitchProtection},
    {eCarPaint_REQ, PaintCar},
    {eCarportExtend_REQ, Extend<EInvenType::Car>},
    {ePartExtend_REQ, Extend<EInvenType::Part>},
    {eRacerChipExtend_REQ, Extend<EInvenType::RacerChip>},
};

}  // namespace
}  // namespace StandIn
