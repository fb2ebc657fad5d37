#include "account/PVPUserManager.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataPvp.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/SimpleLog.h"
#include "data/TableEnums.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

namespace {

std::shared_ptr<VCarInfo> OwnPvpCar() {
    constexpr int raceType = ToInt(ERaceType::PvP);
    int64_t uid = LocalSetting::GetLong(LSType::SelectedCar, -1, raceType, /*no slot*/ -1);
    // When the stored choice cannot be used, the best car takes its place and is written back, so
    // that later reads of the PvP selection find the same car.
    if (!AccountData::CheckUsableCar(uid)) {
        uid = AccountData::GetBestCarUID();
        LocalSetting::SetLong(LSType::SelectedCar, uid, raceType, /*no slot*/ -1);
    }
    return AccountData::GetCar(uid);
}

std::shared_ptr<VCarInfo> RandomCar() {
    const auto car = std::make_shared<VCarInfo>();
    car->m_sID = Data::Car().GetRandomCarID(/*isTraffic*/ false, /*trackRatio*/ 0, /*trackCount*/ 1);
    // The colour is drawn for the car id picked just above, so the id has to be set first.
    car->m_sCarColorID = Data::Car().GetRandomCarColorID(car->m_sID, /*isTraffic*/ false, /*avoidColorID*/ -1);
    return car;
}

}  // namespace

// Resets the state, the room, the frozen list and the match code together, without raising an
// event.
void PVPUserManager::Init() { *this = {}; }

void PVPUserManager::SetRoomInfo(const VPVPRoom& room) {
    m_infoRoom = room;
    SetRemainTime(room.m_sRemainTime);
    SimpleLog::Log("PVP", fmt::format("SetRoomInfo! RemainSec: {}", room.m_sRemainTime));
    AnnounceMembers();
}

void PVPUserManager::SetRemainTime(int16_t seconds) {
    m_infoRoom.m_sRemainTime = seconds;
    RemainTime::SetOrExpire(RemainTime::Type::PVPMatching, seconds);
}

void PVPUserManager::UpdateState() {
    const auto byCount = static_cast<State>(userCount());
    // The member count doubles as the state's value: 2 gives Wait60, 3 Wait45, 4 Wait30. If one of
    // four members leaves, the state stays at Wait30; it falls back only when one or none is left.
    // Reordering State would break this cast.
    m_state = byCount <= State::Alone ? byCount : std::max(m_state, byCount);
    BroadCaster::OnChangePvpUser.Raise();
}

void PVPUserManager::AnnounceMembers() {
    UpdateState();
    BroadCaster::OnChangePvpUser.Raise();
}

void PVPUserManager::FixMember() {
    // This copies the pointers, not the records: membership is frozen, but a change to a member's
    // record shows in both lists.
    m_listUserForUI = m_infoRoom.m_listUser;
    for (const Member& user : m_listUserForUI)
        SimpleLog::Log("AccountData.Pvp.m_listUserForUI",
                       fmt::format("[HostID:{}] User: {}", user->m_nHostID, user->m_strNick));
}

void PVPUserManager::AddUser(Member user) {
    m_infoRoom.m_listUser.push_back(std::move(user));
    AnnounceMembers();
}

void PVPUserManager::RemoveUser(int32_t hostID) {
    const Member user = GetUser(hostID);
    if (!user || userCount() == 1) return;
    std::erase(m_infoRoom.m_listUser, user);
    AnnounceMembers();
}

RecordList<VPVPUserInfo> PVPUserManager::OwnEntries() const {
    RecordList<VPVPUserInfo> entries = {GetUser(AccountData::NetHostID()), GetUserForUI(AccountData::NetHostID())};
    std::erase(entries, nullptr);
    return entries;
}

void PVPUserManager::ChangeCar(const std::shared_ptr<VCarInfo>& car, const Parts& parts) {
    for (const Member& me : OwnEntries()) {
        me->SetSingleCar(car);
        me->m_listPart = parts;
    }
    SimpleLog::Log("PVP", fmt::format("AccountData.Pvp.ChangeCar({}) - ID:{}, partCount:{}", AccountData::NetHostID(),
                                      car->m_sID, parts.size()));
}

void PVPUserManager::ChangeCar(const RecordList<VCarInfo>& cars, const Parts& parts) {
    for (const Member& me : OwnEntries()) {
        me->SetMultiCar(cars);
        me->m_listPart = parts;
    }
    SimpleLog::Log("PVP", fmt::format("AccountData.Pvp.ChangeCar({}) - CarCount:{}, partCount:{}",
                                      AccountData::NetHostID(), cars.size(), parts.size()));
}

void PVPUserManager::TEMP_AddUser(int16_t dbIdx, int32_t accountUID, const std::string& nick) {
    if (userCount() >= m_maxUserCount) return;
    const auto user = std::make_shared<VNPVPUserInfo>();
    user->m_sDBIdx = dbIdx;
    user->m_nAccountUID = user->m_nHostID = accountUID;
    user->m_strNick = nick;
    // The player's own account drives its selected PvP car; any other account gets a random one.
    if (const auto car = accountUID == AccountData::AccountUID() ? OwnPvpCar() : RandomCar()) user->SetSingleCar(car);
    SimpleLog::Log(
        "PVP", fmt::format("[PVP]AddUser - hostID:{}, nick:{}, carID:{}", accountUID, nick, user->m_vCarInfo->m_sID));
    AddUser(user);
}

RecordList<VPVPUserInfo> PVPUserManager::GetOtherUserList() const {
    RecordList<VPVPUserInfo> others = m_infoRoom.m_listUser;
    std::erase_if(others, [](const Member& user) { return user->m_nHostID == AccountData::NetHostID(); });
    return others;
}

PVPUserManager::Member PVPUserManager::GetUser(int32_t hostID) const {
    return FindBy(m_infoRoom.m_listUser, &VPVPUserInfo::m_nHostID, hostID);
}

PVPUserManager::Member PVPUserManager::GetUserForUI(int32_t hostID) const {
    return FindBy(m_listUserForUI, &VPVPUserInfo::m_nHostID, hostID);
}

PVPUserManager::Member PVPUserManager::GetUserForInitRacer(int32_t index) const {
    // The index must lie within the room's current count as well as the frozen list; anything
    // else, such as -1, gives null.
    return index >= 0 && index < userCount() && index < std::ssize(m_listUserForUI) ? m_listUserForUI[index] : nullptr;
}
