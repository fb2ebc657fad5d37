// The robot's requests. Each picks its arguments from the account copy that all robots share, which holds the account
// of whichever robot logged in last: a request may name another robot's cars, which the server then refuses.

#include <fmt/format.h>

#include "account/AccountData.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataServices.h"
#include "account/PostManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Random.h"
#include "loadtest/VNetRobot.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr uint8_t guestLogin = 1;
constexpr uint8_t marketOfGuests = 1;  // what the game writes after the token
constexpr uint8_t dayDifficulty = 1;
constexpr uint8_t ghostOff = 0;
/// A sale or a merge leaves at least this many, so the account goes on racing.
constexpr int keptCars = 5, keptParts = 5;
constexpr int grandPrixTeam = 5;
constexpr int lapsRaced = 3;
constexpr int pullKinds = 10, rankedTracks = 19;
constexpr int32_t goldShelf[] = {10000, 20000, 50000, 100000};

/// From a up to, not including, b; a when b is no greater.
int Pick(int from, int to) { return to <= from ? from : Random::Range(from, to); }

std::string Numbered(std::string_view prefix, int32_t id) { return fmt::format("{}{:05}", prefix, id); }

template <class Item>
std::vector<int64_t> FirstUIDs(const RecordList<Item>& items, size_t count) {
    std::vector<int64_t> uids;
    for (size_t index = 0; index < count && index < items.size(); ++index) uids.push_back(items[index]->m_nUID);
    return uids;
}

template <class Item>
const Item* RandomOf(const RecordList<Item>& items) {
    return items.empty() ? nullptr : items[Pick(0, static_cast<int>(items.size()))].get();
}

/// The first pair of different cars of the same model, in list order.
std::optional<std::pair<int64_t, int64_t>> SameModelPair(const RecordList<VCarInfo>& cars) {
    for (const auto& car : cars)
        for (const auto& material : cars)
            if (material->m_sID == car->m_sID && material->m_nUID != car->m_nUID)
                return std::pair(car->m_nUID, material->m_nUID);
    return std::nullopt;
}

}  // namespace

void VNetRobot::AccountLogin_REQ() {
    PushSendEvt(VEvent::Of(eAccountLogin_REQ, Numbered("BOT_STRESS_TEST_", idRobot), guestLogin, std::string(),
                           marketOfGuests, std::string("-"), uint64_t{0}, std::string("-")));
}

void VNetRobot::NickCreate_REQ() {
    PushSendEvt(VEvent::Of(eNickCreate_REQ, Numbered("BOT", idRobot), std::string("KR")));
}

void VNetRobot::AlarmInfoUpdate_REQ() { PushSendEvt(VEvent(eAlarmInfoUpdate_REQ)); }

void VNetRobot::DynamicDataUpdate_REQ() { PushSendEvt(VEvent::Of(eDynamicDataUpdate_REQ, int32_t{-1})); }

void VNetRobot::RaceStart_REQ() {
    if (!AccountData::LoggedIn() || AccountData::FuelInfo().m_sFuel < 1) return Decline();
    const VDictTrackInfo* track = Data::Track().GetTrackInfoByLevel(AccountData::Level());
    const VCarInfo* car = RandomOf(AccountData::CarList());
    if (!track || !car) return Decline();
    sStartRaceTrackID = track->m_sID;
    nStartRaceCarUID = car->m_nUID;
    PushSendEvt(VEvent::Of(eRaceStart_REQ, sStartRaceTrackID, dayDifficulty, nStartRaceCarUID, ghostOff, int64_t{-1},
                           int32_t{-1}, false));
}

void VNetRobot::RaceFinish_REQ() {
    const auto rank = static_cast<uint8_t>(Pick(1, 7));
    std::vector<float> laps;
    for (int lap = 0; lap < lapsRaced; ++lap) laps.push_back(Random::Range(20.f, 40.f));
    const float record = laps[0] + laps[1] + laps[2];
    PushSendEvt(VEvent::Of(eRaceFinish_REQ, nStartRaceCarUID, sStartRaceTrackID, dayDifficulty, record, int32_t{0},
                           int32_t{0}, uint8_t{0}, int16_t{0}, rank, laps, int32_t{0}, int16_t{0}));
    sStartRaceTrackID = -1;
    nStartRaceCarUID = -1;
}

void VNetRobot::Pull_REQ() {
    // No purchase page runs among the robots, so none has chosen to pay with a coupon.
    constexpr bool useCoupon = false;
    PushSendEvt(VEvent::Of(ePull_REQ, static_cast<uint8_t>(Pick(1, pullKinds + 1)), useCoupon, false));
}

void VNetRobot::RaceRank_REQ() {
    PushSendEvt(
        VEvent::Of(eRaceRank_REQ, static_cast<int16_t>(Pick(1, rankedTracks + 1)), uint8_t{1}, false, int32_t{-1}));
}

void VNetRobot::PostList_REQ() {
    if (!AccountData::single) return Decline();
    PushSendEvt(VEvent::Of(ePostList_REQ, AccountData::PostMgr().GetMaxPostUID()));
}

void VNetRobot::CarSell_REQ() {
    const auto& cars = AccountData::CarList();
    const int count = static_cast<int>(cars.size());
    if (!AccountData::LoggedIn() || count <= keptCars) return Decline();
    PushSendEvt(VEvent::Of(eCarSell_REQ, FirstUIDs(cars, Pick(1, count - keptCars))));
}

void VNetRobot::CarUpgrade_REQ() {
    const VCarInfo* car = AccountData::LoggedIn() ? RandomOf(AccountData::CarList()) : nullptr;
    if (!car) return Decline();
    PushSendEvt(VEvent::Of(eCarUpgrade_REQ, car->m_nUID, car->m_byNextIdx1));
}

void VNetRobot::CarOverLimit_REQ() {
    const auto& cars = AccountData::CarList();
    const auto pair = AccountData::LoggedIn() && cars.size() > 4 ? SameModelPair(cars) : std::nullopt;
    if (!pair) return Decline();
    PushSendEvt(VEvent::Of(eCarOverLimit_REQ, pair->first, pair->second));
}

void VNetRobot::GoldCharge_REQ() { PushSendEvt(VEvent::Of(eGoldCharge_REQ, goldShelf[Pick(0, std::size(goldShelf))])); }

void VNetRobot::FuelCharge_REQ() { PushSendEvt(VEvent::Of(eFuelCharge_REQ, Data::Static().m_vRaceFuel.m_sMaxFuel)); }

void VNetRobot::GPFuelCharge_REQ() { PushSendEvt(VEvent::Of(eGPFuelCharge_REQ, Data::Static().m_vGPFuel.m_sMaxFuel)); }

void VNetRobot::NPVPFuelCharge_REQ() {
    PushSendEvt(VEvent::Of(eNPVPFuelCharge_REQ, Data::Static().m_vNPvPFuel.m_sMaxFuel));
}

void VNetRobot::WGPStart_REQ() {
    if (!AccountData::LoggedIn() || AccountData::WGPPlayCnt() == 0 || AccountData::CarList().size() <= 4)
        return Decline();
    PushSendEvt(VEvent(eWGPStart_REQ));
}

void VNetRobot::WGPFinish_REQ() {
    const auto& cars = AccountData::CarList();
    if (!AccountData::LoggedIn() || cars.size() < grandPrixTeam) return Decline();
    std::vector<float> points;
    float total = 0;
    for (int car = 0; car < grandPrixTeam; ++car) total += points.emplace_back(static_cast<float>(Pick(10, 50)));
    PushSendEvt(VEvent::Of(eWGPFinish_REQ, total, FirstUIDs(cars, grandPrixTeam), points));
}

void VNetRobot::WGPRank_REQ() {
    if (!AccountData::LoggedIn()) return Decline();
    PushSendEvt(VEvent::Of(eWGPRank_REQ, AccountData::WGPOpen(), int32_t{-1}));
}

void VNetRobot::CarUpgradeInit_REQ() {
    const VCarInfo* car = AccountData::LoggedIn() ? RandomOf(AccountData::CarList()) : nullptr;
    if (!car) return Decline();
    PushSendEvt(VEvent::Of(eCarUpgradeInit_REQ, car->m_nUID));
}

namespace {

/// Whether the account can pay for its next step of that inventory.
bool CanExtend(EInvenType kind) {
    const VInvenSize* sizes = Data::GetInvenSize(kind);
    return sizes && AccountData::CheckEnoughMoney(sizes->GetPriceInfo(AccountData::GetInvenSize(kind)), true);
}

}  // namespace

void VNetRobot::CarportExtend_REQ() {
    if (!AccountData::LoggedIn() || !CanExtend(EInvenType::Car)) return Decline();
    PushSendEvt(VEvent(eCarportExtend_REQ));
}

void VNetRobot::PartExtend_REQ() {
    if (!AccountData::LoggedIn() || !CanExtend(EInvenType::Part)) return Decline();
    PushSendEvt(VEvent(ePartExtend_REQ));
}

void VNetRobot::CarPartSlotExtend_REQ() {
    const VCarInfo* car = AccountData::LoggedIn() ? RandomOf(AccountData::CarList()) : nullptr;
    if (!car) return Decline();
    PushSendEvt(VEvent::Of(eCarPartSlotExtend_REQ, car->m_nUID));
}

void VNetRobot::PartUpgrade_REQ() {
    const auto& parts = AccountData::PartList();
    const VPartInfo* part = AccountData::LoggedIn() && parts.size() > 1 ? RandomOf(parts) : nullptr;
    if (!part) return Decline();
    constexpr size_t mostMaterials = 2;
    std::vector<int64_t> materials;
    for (const auto& other : parts)
        if (materials.size() < mostMaterials && other->m_nUID != part->m_nUID &&
            other->m_byPartType == part->m_byPartType)
            materials.push_back(other->m_nUID);
    PushSendEvt(VEvent::Of(ePartUpgrade_REQ, part->m_nUID, materials));
}

void VNetRobot::PartSell_REQ() {
    const auto& parts = AccountData::PartList();
    const int count = static_cast<int>(parts.size());
    if (!AccountData::LoggedIn() || count <= keptParts - 1) return Decline();
    PushSendEvt(VEvent::Of(ePartSell_REQ, FirstUIDs(parts, Pick(1, count - keptParts))));
}

void VNetRobot::RacerChipExtend_REQ() { PushSendEvt(VEvent(eRacerChipExtend_REQ)); }

void VNetRobot::RacerChipSell_REQ() {
    const auto& chips = AccountData::RacerChipList();
    const int count = static_cast<int>(chips.size());
    if (!AccountData::LoggedIn() || count <= keptParts - 1) return Decline();
    PushSendEvt(VEvent::Of(eRacerChipSell_REQ, FirstUIDs(chips, Pick(1, count - keptParts))));
}

void VNetRobot::ClanList_REQ() { PushSendEvt(VEvent(eClanList_REQ)); }

void VNetRobot::OnRaceMyRank_REQ() { PushSendEvt(VEvent::Of(eRaceMyRank_REQ, true)); }

void VNetRobot::OnWGPMyRank_REQ() {
    if (!AccountData::LoggedIn()) return Decline();
    PushSendEvt(VEvent::Of(eWGPMyRank_REQ, AccountData::WGPOpen()));
}

}  // namespace Tolvenmark
