#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SimpleLog.h"
#include "data/TableEnums.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"

namespace Tolvenmark {
class CBRankManager;
class CGPRankManager;
class WGPRankManager;
}  // namespace Tolvenmark

class AccountOption;
class EventManager;
class PostManager;
class PVPUserManager;
class RaceRankManager;

namespace AccountData {
/// Known only to the account's own source files.
struct State;
}  // namespace AccountData

/// The account's own sources reach the one instance's state through it; it throws before AccountData::Init.
AccountData::State& TheAccount();

/// The client's copy of the player's account. The server owns every value: reply handlers store what it sends, each
/// change is announced through BroadCaster after it is stored, and screens only read.
///
/// A lookup answers null for "none". A list returned by reference keeps its address as long as `single` lives, so a
/// widget can follow it through a pointer that shares ownership with `single`. Main thread only.
///
/// This header holds the core: the life cycle, the login, the account record and the currencies. Each other topic
/// reopens the namespace in a header of its own, named after the source file that defines it.
namespace AccountData {

using Tolvenmark::CBRankManager;
using Tolvenmark::CGPRankManager;
using Tolvenmark::EItemType;
using Tolvenmark::ELoginType;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::UIDList;
using Tolvenmark::VAccountInfo;
using Tolvenmark::VCarInfo;
using Tolvenmark::VFuelInfo;
using Tolvenmark::VPartInfo;
using Tolvenmark::VRacerChipInfo;
using Tolvenmark::WGPRankManager;

/// What `single` points at: the one instance, which holds the state that every topic reads and changes.
class Instance {
public:
    Instance();
    ~Instance();

private:
    friend State& ::TheAccount();

    std::unique_ptr<State> state;
};

// Life cycle and login. The login values outlive the instance and are never written to disk.
inline Ptr<Instance> single;
inline std::string LoginUID;
inline std::string LoginAccessToken;
inline std::string LoginPublicKeyURL;
inline std::string LoginSALT;
inline int64_t LoginTimeStamp = -1;
inline int32_t idRobot = -1;
/// Where the player left the PvP mini window; all -1 until it has been moved.
inline Vector3 PVPMiniUIPos{-1, -1, -1};
/// Starts afresh: nothing of an earlier account survives.
void Init();
void Destroy();
void RobotInit(int32_t id);
ELoginType LoginType();
void SetLoginType(ELoginType type);
bool LoggedIn();

// The account record
const VAccountInfo& AccountInfo();
void SetAccountInfo(const VAccountInfo& info);
int32_t AccountUID();
const std::string& Nick();
void SetNick(std::string nick);
const std::string& CountryCode();
void SetCountryCode(std::string code);
const std::string& FacebookUID();
void SetFacebookUID(std::string uid);
const std::string& ProfileURL();
void SetProfileURL(std::string url);
/// 1 until there is an account.
int16_t Level();
int32_t Exp();
float LevelRatio();
bool ShowCouponBtn_IOS();
void SetShowCouponBtn_IOS(bool show);
int32_t NetHostID();
EventManager& EventMgr();
PostManager& PostMgr();
/// Null until there is an instance.
AccountOption* Option();

// The inventory's lists, which the account record holds
RecordList<VCarInfo>& CarList();
RecordList<VPartInfo>& PartList();
RecordList<VRacerChipInfo>& RacerChipList();
/// An owned car, or the borrowed one.
Ptr<VCarInfo> GetCar(int64_t uid);

// Currencies and fuel
int32_t GetItemCount(EItemType type);
int32_t Gold();
int32_t Blue();
int32_t CarUpgPoiint();
int32_t ClanCoin();
int32_t CouponCar();
int32_t CouponPart();
int32_t CouponRacerChip();
int32_t NPVPPoint();
void SetNPVPPoint(int32_t point);
int16_t GoldCarCount();
void SetGoldCarCount(int16_t count);
int32_t FreePullBlueCarRemainTime();
void SetFreePullBlueCarRemainTime(int32_t seconds);
VFuelInfo& FuelInfo();
VFuelInfo& GPFuelInfo();
VFuelInfo& NPVPFuelInfo();
VFuelInfo& TPVPFuelInfo();
void SetFuelInfo(const VFuelInfo& fuel);
void SetGPFuelInfo(const VFuelInfo& fuel);
void SetNPVPFuelInfo(const VFuelInfo& fuel);
void SetTPVPFuelInfo(const VFuelInfo& fuel);

// The services that the account holds for the screens
PVPUserManager& PVPUsers();
RaceRankManager& RaceRankMgr();
WGPRankManager& WGPRankMgr();
CGPRankManager& CGPRankMgr();
CBRankManager& CBRankMgr();

}  // namespace AccountData
