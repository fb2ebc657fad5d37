/*
 * Makes new accounts and applies to them the passing of time, rewards and charges. CatchUp works
 * out refills, modes, the mission week and attendance from the time it is given, not from a
 * running timer. Grant sorts a reward by type into experience, money or new items, and Charge goes
 * through ChangeMoney with the sign turned. Both alter the account and note the change in the
 * caller's VItemList, so one list can gather several changes.
 */
#include "standin/Player.h"

#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/DictReward.h"
#include "data/VDictStaticInfo.h"
#include "wire/WireFields.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

/// Calls `use` with the account's field for that kind of money.
void WithMoney(auto& info, EItemType type, const auto& use) {
    // The fields may differ in integer type, so `use` has to be generic. A type without a case
    // throws, so a new kind of money needs its line here before it can be granted, charged or
    // read.
    switch (type) {
        using enum EItemType;
        case Gold: return use(info.m_nGold);
        case Blue: return use(info.m_nBlue);
        case CarUpgPoint: return use(info.m_nCarUpgPoint);
        case ClanCoin: return use(info.m_nClanCoin);
        case NPVPPoint: return use(info.m_nPVPPoint);
        case Fuel: return use(info.m_vFuelInfo.m_sFuel);
        case FuelGP: return use(info.m_vGPFuel.m_sFuel);
        case FuelNPVP: return use(info.m_vNPVPFuel.m_sFuel);
        case FuelTPVP: return use(info.m_vTPVPFuel.m_sFuel);
        case CarCoupon: return use(info.m_sCarCoupon);
        case PartCoupon: return use(info.m_sPartCoupon);
        case RacerChipCoupon: return use(info.m_sRacerChipCoupon);
        default: throw std::invalid_argument("no rule for items of the type " + EnumName(type));
    }
}

VError ShortageOf(EItemType type) {
    return Data::Static().GetFuelInfo(type) ? eFRET_FUEL_NOT_ENOUGH : eFRET_MONEY_NOT_ENOUGH;
}

VCarAbility RollBonus(const VDictCarInfo& model, RandomStream& dice) {
    VCarAbility bonus;
    // Range leaves out its upper bound, hence the 1 added: a bonus from 2 to 5 is asked for as
    // Range(2, 6). The order of the stats is the order of the draws, so changing it changes what a
    // repeated script gets.
    for (const auto stat :
         {&VCarAbility::m_sSpeed, &VCarAbility::m_sAccel, &VCarAbility::m_sHandle, &VCarAbility::m_sPower})
        bonus.*stat = dice.Range(model.m_vMinBonusCarAbility.*stat, model.m_vMaxBonusCarAbility.*stat + 1);
    return bonus;
}

int16_t RollColor(const VDictCarInfo& model, RandomStream& dice) {
    const std::vector<int16_t>& colors = Data::Car().m_listRaceCarColor;
    if (model.m_sDefaultColorID > 0) return model.m_sDefaultColorID;
    return colors.at(dice.Range(0, static_cast<int>(colors.size())));
}

}  // namespace

void StartedRace::Fields(WireFields& wire) {
    wire(trackID, difficulty, carUID, bonusType, bonusCars, groundGold, groundBlue);
}

void ShopLedger::Fields(WireFields& wire) {
    wire(freePullAt, weekendPackOffered, purchasesIssued, openPurchases, finishedPurchases);
}

void Player::Fields(WireFields& wire) {
    // The two counters at the end must be kept with the rest: begun again at 0, they would give
    // out UIDs that the player's items already have and repeat earlier dice.
    wire(info, createdAt, lastAttendedDay, race, deeds, eventStepsPaid, checkedGoogleLogin, refillingSince, itemsMade,
         diceThrown);
    wire.Later(modes, missions, inviters, shop, raceStartInDoubt, raceStartedAt, attendancePaid);
}

// The UID is set before AddCar, which needs it for the dice and as the car's owner. The first
// car's change list is dropped, as New hands back the whole account. CatchUp comes last and starts
// the refill clocks at `now`.
Player Player::New(int32_t accountUID, Seconds now) {
    const VDictStaticInfo& rules = Data::Static();
    Player player;
    player.createdAt = now;
    VAccountInfo& info = player.info;
    info.m_nAccountUID = accountUID;
    info.m_sAccountLv = 1;
    info.m_nGold = rules.m_nDefaultGold;
    info.m_nBlue = rules.m_nDefaultBlue;
    info.m_nCarUpgPoint = rules.m_nDefaultCarUpgPoint;
    info.m_vFuelInfo.m_sFuel = rules.m_sDefaultFuel;
    info.m_vGPFuel.m_sFuel = rules.m_vGPFuel.m_sMaxFuel;
    info.m_vNPVPFuel.m_sFuel = rules.m_vNPvPFuel.m_sMaxFuel;
    info.m_vTPVPFuel.m_sFuel = rules.m_vTPvPFuel.m_sMaxFuel;
    info.m_sCarport = rules.m_vInvenCarport.m_sBaseSize;
    info.m_sPartCnt = rules.m_vInvenPart.m_sBaseSize;
    info.m_sRacerChipCnt = rules.m_vInvenRacerChip.m_sBaseSize;
    info.m_bFirstAttend = true;

    VItemList unseen;
    player.AddCar(rules.m_sDefaultCarID, unseen);
    player.CatchUp(now);
    return player;
}

void Player::CatchUp(Seconds now) {
    Refill(EItemType::Fuel, info.m_vFuelInfo, now);
    Refill(EItemType::FuelGP, info.m_vGPFuel, now);
    Refill(EItemType::FuelNPVP, info.m_vNPVPFuel, now);
    Refill(EItemType::FuelTPVP, info.m_vTPVPFuel, now);
    CatchUpModes(*this, now);

    missions.TurnWeek(now);
    // Both sides are whole days since 1970: at 172800 seconds the day is 2, so a player who last
    // attended on day 1 has a reward due.
    info.m_bAttendReward = lastAttendedDay < now / secondsPerDay;
    // An attend day without an entry in the table starts the calendar over at day 1, but only once
    // the next reward is due.
    if (info.m_bAttendReward && !Data::Reward().GetAttendInfo(info.m_byAttendDay)) {
        info.m_byAttendDay = 1;
        info.m_bFirstAttend = false;
    }
}

// Gives the units earned since the gauge's clock was set, up to the maximum. With a period of 300,
// a clock at 1000, 5 of 10 units held and `now` at 1750, 2 units are gained, the clock moves to
// 1600 and 150 seconds remain. A gauge above its maximum has no room and keeps what it holds.
void Player::Refill(EItemType fuel, VFuelInfo& gauge, Seconds now) {
    const VDictFuelInfo& rules = *Data::Static().GetFuelInfo(fuel);
    const Seconds period = std::max<Seconds>(1, rules.m_sFuelRecTime * secondsPerMinute);
    Seconds& since = refillingSince.try_emplace(static_cast<uint8_t>(fuel), now).first.value();
    since = std::min(since, now);  // the clock may have been set back

    const int64_t room = std::max(0, rules.m_sMaxFuel - gauge.m_sFuel);
    const int64_t gained = std::min(room, (now - since) / period);
    gauge.m_sFuel += gained;
    // Time spent with a full gauge earns nothing, so its clock moves to `now`. Otherwise only
    // whole periods are used up, and the part already waited still counts next time.
    since = gained == room ? now : since + gained * period;
    gauge.m_nFuelRecRemainTime = static_cast<int32_t>(since + period - now);
}

const VCarInfo& Player::Car(int64_t carUID) const {
    const auto car = std::ranges::find(info.m_listCarInfo, carUID, &VCarInfo::m_nUID);
    Require(car != info.m_listCarInfo.end());
    return **car;
}

void Player::Grant(const VItemInfo& reward, VItemList& changes) {
    const EItemType type = reward.m_eType();
    // Both kinds of experience must be taken out before the money, since WithMoney has no case for
    // them and would throw.
    if (type == EItemType::Exp) return AddExperience(reward.m_nValue, changes);
    if (type == EItemType::AchieveExp) return AddAchieveExperience(reward.m_nValue, changes);
    if (type > EItemType::RacerChip) return ChangeMoney(type, reward.m_nValue, changes);
    // Here the value is a number of copies, each made as an item with its own UID; zero makes
    // none.
    for (int made = 0; made < reward.m_nValue; ++made)
        type == EItemType::Car ? AddCar(reward.m_sID, changes)
                               : AddPart(reward.m_sID, type == EItemType::Part, changes);
}

void Player::Count(EMissionType deed, int32_t times, int32_t subject) {
    deeds[static_cast<uint8_t>(deed)] += times;
    missions.Count(deed, times, subject, info.m_sAccountLv);
}

// Meant for a request's finished list: a second call with the same list would count its cars
// again.
void Player::CountCarsGained(const VItemList& changes) {
    for (const auto& car : changes.m_listCarInfo)
        Count(EMissionType::CarGradeGet, 1, Data::Car().m_dicCar.at(car->m_sID).m_byGrade);
}

void Player::AddAchieveExperience(int32_t amount, VItemList& changes) {
    // The previous value is read before the book adds anything, and only when the entry is made,
    // so a second grant into the same list keeps the first starting value.
    auto entry = std::ranges::find(changes.m_listMoneyInfo, EItemType::AchieveExp, &VItemInfo::m_eType);
    if (entry == changes.m_listMoneyInfo.end()) {
        entry = changes.m_listMoneyInfo.insert(entry, std::make_shared<VItemInfo>(EItemType::AchieveExp, -1, 0));
        (*entry)->m_nPrevValue = missions.experience;
    }
    (*entry)->m_nValue = missions.AddExperience(amount);
}

void Player::Charge(EItemType type, int32_t amount, VItemList& changes) { ChangeMoney(type, -amount, changes); }

int64_t Player::Held(EItemType type) const {
    int64_t amount = 0;
    WithMoney(info, type, [&](const auto& held) { amount = held; });
    return amount;
}

// Keeps one entry for each type in `changes`: with 500 gold, a charge of 200 and then a grant of
// 50 leave one entry that goes from 500 to 350. The sum is made in 64 bits, so that a large grant
// stops at the field's maximum instead of wrapping around. The check for a shortage stands before
// any change to the account or the list.
void Player::ChangeMoney(EItemType type, int32_t by, VItemList& changes) {
    if (by == 0) return;
    WithMoney(info, type, [&]<class Amount>(Amount& held) {
        const int64_t wanted = int64_t{held} + by;
        Require(wanted >= 0, ShortageOf(type));
        auto entry = std::ranges::find(changes.m_listMoneyInfo, type, &VItemInfo::m_eType);
        if (entry == changes.m_listMoneyInfo.end()) {
            entry = changes.m_listMoneyInfo.insert(entry, std::make_shared<VItemInfo>(type, -1, held));
            (*entry)->m_nPrevValue = held;
        }
        held = static_cast<Amount>(std::min<int64_t>(wanted, std::numeric_limits<Amount>::max()));
        (*entry)->m_nValue = held;
    });
}

void Player::AddExperience(int32_t amount, VItemList& changes) {
    const DictAccount& levels = Data::Account();
    VLevelInfo& change = *changes.m_listLevelInfo.emplace_back(std::make_shared<VLevelInfo>());
    change.SetType(EItemType::Exp);
    change.m_sPreLv = info.m_sAccountLv;
    change.m_nPrevValue = info.m_nAccountExp;

    // Looks up the present level at each call, so the loop must subtract before it raises the
    // level. With 80 held, 150 gained and steps of 100 and 200, level 1 ends as level 2 with 130
    // towards the next.
    const auto needed = [&] { return levels.m_dicAccount.at(info.m_sAccountLv).m_nExp; };
    info.m_nAccountExp += amount;
    while (info.m_sAccountLv < levels.m_sMaxLevel && info.m_nAccountExp >= needed()) {
        info.m_nAccountExp -= needed();
        info.m_sGoldCarCnt = levels.m_dicAccount.at(++info.m_sAccountLv).m_sGoldCarCnt;
    }
    // Matters at the highest level, where the loop stops however much experience is left.
    info.m_nAccountExp = std::min(info.m_nAccountExp, needed());

    change.m_sCurLv = info.m_sAccountLv;
    change.m_nValue = info.m_nAccountExp;
    ReachLevelGoals();
}

// A growth package's goals are its player's levels, from the day it is bought.
void Player::ReachLevelGoals() {
    missions.Reach(EMissionType::AccountLv, info.m_sAccountLv);
    // A pack's flag alone moves no goal; the levels already reached count only when this runs
    // after the flag is set.
    if (info.m_bChargeGrowthPack) missions.Reach(EMissionType::GrowthPack, info.m_sAccountLv);
    if (info.m_bChargeGrowthPack2) missions.Reach(EMissionType::GrowthPack2, info.m_sAccountLv);
}

// Cars, parts and racer chips share one counter, so a UID is unique among all the items of one
// account, though not between accounts. The first item gets 1.
void Player::Adopt(VItemUIDInfo& item, int16_t id) {
    item.m_sID = id;
    item.m_nValue = 1;
    item.m_nAccountUID = UID();
    item.m_nUID = ++itemsMade;
}

void Player::AddCar(int16_t carID, VItemList& changes) {
    const VDictCarInfo& model = Data::Car().m_dicCar.at(carID);
    RandomStream dice = Dice();
    const auto car = std::make_shared<VCarInfo>();
    Adopt(*car, carID);
    car->m_vBonusCarAbility = RollBonus(model, dice);
    car->m_sCarColorID = RollColor(model, dice);
    car->m_byNextIdx1 = static_cast<uint8_t>(ECarBaseStatType::Speed);
    car->m_byNextIdx2 = static_cast<uint8_t>(ECarBaseStatType::Handle);
    car->m_byPartSlotCnt = Data::Static().m_byCreatePartSlotCnt;
    car->m_bProtect = Data::Car().m_dicCarGrade.at(model.m_byGrade).m_bCarProtect;
    // The account and the change list hold the same car object, so a later edit through either
    // shows in both.
    info.m_listCarInfo.push_back(car);
    changes.m_listCarInfo.push_back(car);
}

void Player::AddPart(int16_t partID, bool isPart, VItemList& changes) {
    const auto add = [&]<class Part>(const auto& table, RecordList<Part>& owned, RecordList<Part>& gained) {
        const auto part = std::make_shared<Part>();
        Adopt(*part, partID);
        part->SetType(isPart ? EItemType::Part : EItemType::RacerChip);
        part->m_byPartType = table.at(partID).m_byType;
        part->m_sUpgLv = 1;
        owned.push_back(part);
        gained.push_back(part);
    };
    isPart ? add(Data::Part().m_dicPart, info.m_listPartInfo, changes.m_listPartInfo)
           : add(Data::Part().m_dicRacerChip, info.m_listRacerChipInfo, changes.m_listRacerChipInfo);
}

}  // namespace StandIn
