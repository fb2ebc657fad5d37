/*
 * Answers how much of a currency or coupon the player holds, and stores a few related account
 * values. GetItemCount is the one place that maps an item type to its source; the named getters
 * are shortcuts through it. Most amounts come from the account record, while clan gold and the
 * fuels for grand prix and clan battle come from the getters of those modes. The setters write to
 * the account record and then raise an event or set a timer.
 */
#include "account/AccountDataCurrencies.h"

#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountState.h"
#include "data/RemainTime.h"
#include "ui/BroadCaster.h"
#include "wire/ItemRecords.h"

using namespace Tolvenmark;

// Widens every source to int32_t, whatever the size of its field.
int32_t AccountData::GetItemCount(EItemType type) {
    const VAccountInfo& account = Account();
    switch (type) {
        case EItemType::Gold: return account.m_nGold;
        case EItemType::Blue: return account.m_nBlue;
        case EItemType::Fuel: return account.m_vFuelInfo.m_sFuel;
        case EItemType::CarUpgPoint: return account.m_nCarUpgPoint;
        case EItemType::FuelGP: return account.m_vGPFuel.m_sFuel;
        case EItemType::ClanCoin: return account.m_nClanCoin;
        // Belongs to the clan and not to the account. Without a clan record it comes from the
        // blank one, so no check is needed here.
        case EItemType::ClanGold: return GoldMyClan();
        case EItemType::FuelNPVP: return account.m_vNPVPFuel.m_sFuel;
        case EItemType::FuelWGP: return WGPPlayCnt();
        case EItemType::FuelCGP: return CGPPlayCnt();
        case EItemType::NPVPPoint: return account.m_nPVPPoint;
        case EItemType::CarCoupon: return account.m_sCarCoupon;
        case EItemType::PartCoupon: return account.m_sPartCoupon;
        case EItemType::RacerChipCoupon: return account.m_sRacerChipCoupon;
        // Read from the battle record, or from a default one before the first battle reply.
        case EItemType::ClanBattleFuel: return ClanBattleFuelCnt();
        case EItemType::FuelTPVP: return account.m_vTPVPFuel.m_sFuel;
        // A type without a case answers 0, which a caller cannot tell from an empty balance.
        default: return 0;
    }
}

int32_t AccountData::Gold() { return GetItemCount(EItemType::Gold); }
int32_t AccountData::Blue() { return GetItemCount(EItemType::Blue); }
int32_t AccountData::CarUpgPoiint() { return GetItemCount(EItemType::CarUpgPoint); }
int32_t AccountData::ClanCoin() { return GetItemCount(EItemType::ClanCoin); }
int32_t AccountData::CouponCar() { return GetItemCount(EItemType::CarCoupon); }
int32_t AccountData::CouponPart() { return GetItemCount(EItemType::PartCoupon); }
int32_t AccountData::CouponRacerChip() { return GetItemCount(EItemType::RacerChipCoupon); }
int32_t AccountData::NPVPPoint() { return GetItemCount(EItemType::NPVPPoint); }

// Stores the new total, not a difference, and raises the event even if the value is unchanged.
void AccountData::SetNPVPPoint(int32_t point) {
    Account().m_nPVPPoint = point;
    BroadCaster::OnChangeNPVPPoint.Raise();
}

int16_t AccountData::GoldCarCount() { return Account().m_sGoldCarCnt; }

void AccountData::SetGoldCarCount(int16_t count) {
    Account().m_sGoldCarCnt = count;
    BroadCaster::OnChangeGoldCarCount.Raise();
}

int32_t AccountData::FreePullBlueCarRemainTime() { return Account().m_nFreeCarPullRemainTime; }

// The seconds go to two places: the account record, which the getter above reads, and the timer.
// Writing the field alone would leave the timer at its earlier value.
void AccountData::SetFreePullBlueCarRemainTime(int32_t seconds) {
    Account().m_nFreeCarPullRemainTime = seconds;
    RemainTime::SetOrExpire(RemainTime::Type::FreePullBlueCar, seconds);
}
