#include "account/AccountData.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataMissions.h"
#include "account/AccountOption.h"
#include "account/AccountState.h"
#include "account/ClanRankings.h"
#include "account/EventManager.h"
#include "account/PVPUserManager.h"
#include "account/PostManager.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictMission.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"

using namespace Tolvenmark;

struct AccountData::State::Services {
    EventManager eventMgr;
    AccountOption accountOption;
    PostManager postMgr;
    PVPUserManager m_PvpUserManager;
    RaceRankManager raceRank;
    WGPRankManager wgpRank;
    CGPRankManager cgpRank;
    CBRankManager cbRank;
};

namespace {

using Timer = RemainTime::Type;

constexpr int SECONDS_PER_MINUTE = 60;

ELoginType loginType = ELoginType::AutoSelect;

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
    RemainTime::SetLoop(kind.recovery, (Account().*kind.gauge).m_nFuelRecRemainTime,
                        (Data::Static().*kind.setting).m_sFuelRecTime * SECONDS_PER_MINUTE);
}

void StoreFuel(const FuelKind& kind, const VFuelInfo& fuel) {
    Account().*kind.gauge = fuel;
    if (!AccountData::LoggedIn()) return;
    RestartRecovery(kind);
    kind.changed.Raise();
}

AccountData::State::Services& Services() { return *TheAccount().services; }

}  // namespace

AccountData::State::State() : services(std::make_unique<Services>()) {}
AccountData::State::~State() = default;

AccountData::State& TheAccount() {
    if (!AccountData::single) throw std::logic_error("The account is used before the game's data has been loaded");
    return *AccountData::single->state;
}

AccountData::Instance::Instance() : state(std::make_unique<State>()) {}
AccountData::Instance::~Instance() = default;

void AccountData::Init() {
    single = std::make_shared<Instance>();
    InitAlarm();
    MakeDefaultChatRoom();
}

void AccountData::Destroy() { single.reset(); }

void AccountData::RobotInit(int32_t /*id*/) {}

ELoginType AccountData::LoginType() { return loginType; }

void AccountData::SetLoginType(ELoginType type) {
    loginType = type;
    if (type != ELoginType::None) Log::Info("Start extern login (Type: {})", EnumName(type));
}

bool AccountData::LoggedIn() { return single && AccountUID() != -1; }

const VAccountInfo& AccountData::AccountInfo() { return Account(); }

RecordList<VCarInfo>& AccountData::CarList() { return Account().m_listCarInfo; }
RecordList<VPartInfo>& AccountData::PartList() { return Account().m_listPartInfo; }
RecordList<VRacerChipInfo>& AccountData::RacerChipList() { return Account().m_listRacerChipInfo; }

std::shared_ptr<VCarInfo> AccountData::GetCar(int64_t uid) {
    const auto& borrowed = TheAccount().virtualCarInfo;
    return borrowed && borrowed->m_nUID == uid ? borrowed : FindBy(CarList(), &VCarInfo::m_nUID, uid);
}

void AccountData::SetAccountInfo(const VAccountInfo& info) {
    Account() = info;
    TheAccount().hasAccountInfo = true;
    SetClanChatRoomName(info.m_strClanName);
    Option()->Init();

    SetFreePullBlueCarRemainTime(info.m_nFreeCarPullRemainTime);
    RemainTime::SetOrExpire(Timer::PartTimeRemain, info.m_vCarPartTimeInfo.m_nCompleteRemainSec);
    RemainTime::SetOrExpire(Timer::SupportPoliceCooltime, info.m_nPoliceRemainTime);
    for (const FuelKind& kind : {RACE_FUEL, GP_FUEL, NPVP_FUEL, TPVP_FUEL}) RestartRecovery(kind);
    RemainTime::SetOrExpire(Timer::ClanGrandPrixOpenTime, info.m_nCGPRemainTime);
    RemainTime::SetOrExpire(Timer::ClanBattleRemainTime, info.m_nClanBattleRemainTime);
}

int32_t AccountData::AccountUID() { return Account().m_nAccountUID; }
const std::string& AccountData::Nick() { return Account().m_strNick; }
void AccountData::SetNick(std::string nick) { Account().m_strNick = std::move(nick); }
const std::string& AccountData::CountryCode() { return Account().m_strCountryCode; }
void AccountData::SetCountryCode(std::string code) { Account().m_strCountryCode = std::move(code); }
const std::string& AccountData::FacebookUID() { return Account().m_strFacebookUID; }
void AccountData::SetFacebookUID(std::string uid) { Account().m_strFacebookUID = std::move(uid); }
const std::string& AccountData::ProfileURL() { return Account().m_strFacebookProfileURL; }

void AccountData::SetProfileURL(std::string url) {
    Account().m_strFacebookProfileURL = std::move(url);
    BroadCaster::OnChangeProfileImg.Raise();
}

int16_t AccountData::Level() { return single && TheAccount().hasAccountInfo ? Account().m_sAccountLv : int16_t{1}; }
int32_t AccountData::Exp() { return Account().m_nAccountExp; }
float AccountData::LevelRatio() { return static_cast<float>(Level() - 1) / Data::Account().m_sMaxLevel; }
bool AccountData::ShowCouponBtn_IOS() { return TheAccount().showCouponBtn_IOS; }
void AccountData::SetShowCouponBtn_IOS(bool show) { TheAccount().showCouponBtn_IOS = show; }

EventManager& AccountData::EventMgr() { return Services().eventMgr; }
PostManager& AccountData::PostMgr() { return Services().postMgr; }
AccountOption* AccountData::Option() { return single ? &Services().accountOption : nullptr; }
PVPUserManager& AccountData::PVPUsers() { return Services().m_PvpUserManager; }
RaceRankManager& AccountData::RaceRankMgr() { return Services().raceRank; }
WGPRankManager& AccountData::WGPRankMgr() { return Services().wgpRank; }
CGPRankManager& AccountData::CGPRankMgr() { return Services().cgpRank; }
CBRankManager& AccountData::CBRankMgr() { return Services().cbRank; }

int32_t AccountData::GetItemCount(EItemType type) {
    const VAccountInfo& account = Account();
    switch (type) {
        case EItemType::Gold: return account.m_nGold;
        case EItemType::Blue: return account.m_nBlue;
        case EItemType::Fuel: return account.m_vFuelInfo.m_sFuel;
        case EItemType::CarUpgPoint: return account.m_nCarUpgPoint;
        case EItemType::FuelGP: return account.m_vGPFuel.m_sFuel;
        case EItemType::ClanCoin: return account.m_nClanCoin;
        case EItemType::ClanGold: return GoldMyClan();
        case EItemType::FuelNPVP: return account.m_vNPVPFuel.m_sFuel;
        case EItemType::FuelWGP: return WGPPlayCnt();
        case EItemType::FuelCGP: return CGPPlayCnt();
        case EItemType::NPVPPoint: return account.m_nPVPPoint;
        case EItemType::CarCoupon: return account.m_sCarCoupon;
        case EItemType::PartCoupon: return account.m_sPartCoupon;
        case EItemType::RacerChipCoupon: return account.m_sRacerChipCoupon;
        case EItemType::ClanBattleFuel: return ClanBattleFuelCnt();
        case EItemType::FuelTPVP: return account.m_vTPVPFuel.m_sFuel;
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

void AccountData::SetFreePullBlueCarRemainTime(int32_t seconds) {
    Account().m_nFreeCarPullRemainTime = seconds;
    RemainTime::SetOrExpire(Timer::FreePullBlueCar, seconds);
}

VFuelInfo& AccountData::FuelInfo() { return Account().m_vFuelInfo; }
VFuelInfo& AccountData::GPFuelInfo() { return Account().m_vGPFuel; }
VFuelInfo& AccountData::NPVPFuelInfo() { return Account().m_vNPVPFuel; }
VFuelInfo& AccountData::TPVPFuelInfo() { return Account().m_vTPVPFuel; }
void AccountData::SetFuelInfo(const VFuelInfo& fuel) { StoreFuel(RACE_FUEL, fuel); }
void AccountData::SetGPFuelInfo(const VFuelInfo& fuel) { StoreFuel(GP_FUEL, fuel); }
void AccountData::SetNPVPFuelInfo(const VFuelInfo& fuel) { StoreFuel(NPVP_FUEL, fuel); }
void AccountData::SetTPVPFuelInfo(const VFuelInfo& fuel) { StoreFuel(TPVP_FUEL, fuel); }

namespace {

// What the tables and the local settings read of the account.
const bool hooked = (Data::ownedCar = [](int64_t uid) { return AccountData::GetCar(uid); },
                     VDictAchieveInfo::isEnded = [](const VDictAchieveInfo& row) { return AccountData::isEndAchieve(row); },
                     LocalSetting::loggedInAccount =
                         []() -> std::optional<int32_t> {
                             if (!AccountData::LoggedIn()) return std::nullopt;
                             return AccountData::AccountUID();
                         },
                     true);

}  // namespace
