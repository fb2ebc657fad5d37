// The part-time job: one car away for some hours, paid in gold by its stats when it comes back.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/WorldMap.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr int64_t noCar = -1;
constexpr Seconds secondsPerHour = 60 * secondsPerMinute;

VCarPartTimeInfo& Job(Player& player) { return player.info.m_vCarPartTimeInfo; }

int32_t PayFor(const VCarInfo& car, const VDictCarPartTimeInfo& job) {
    return PartTimePay::Of(car, job, Data::Car().GetCarInfo(car.m_sID)).total;
}

/// The job after `id`, round the table.
int16_t NextJob(int16_t id) {
    const auto& jobs = Data::CarPartTime().m_dicCarPartTime;
    auto next = jobs.find(id);
    if (next == jobs.end() || ++next == jobs.end()) next = jobs.begin();
    return next->first;
}

void SendJob(Call& call) { call.Reply(Job(call.player)); }

void Send(Call& call) {
    Player& player = call.player;
    const auto carUID = call.Take<int64_t>();
    Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_PartTime);
    Require(Job(player).m_nCarUID == noCar, eFRET_PART_TIME_CAR_EXIST);
    player.Car(carUID);
    Require(player.info.m_listCarInfo.size() > 1);  // the player keeps a car to race with
    const Seconds length = Data::Static().m_nPartTimeHour * secondsPerHour;
    player.modes.partTimeDoneAt = call.realm.now() + length;
    Job(player).m_nCarUID = carUID;
    Job(player).m_nCompleteRemainSec = static_cast<int32_t>(length);
    call.Reply(Job(player));
}

void Pay(Call& call) {
    Player& player = call.player;
    VCarPartTimeInfo& job = Job(player);
    Require(job.m_nCarUID != noCar && player.modes.partTimeDoneAt <= call.realm.now());
    VItemList changes;
    player.Grant(EItemType::Gold,
                 PayFor(player.Car(job.m_nCarUID), Data::CarPartTime().m_dicCarPartTime.at(job.m_sPartTimeID)),
                 changes);
    job.m_sPartTimeID = NextJob(job.m_sPartTimeID);
    job.m_nCarUID = noCar;
    job.m_nCompleteRemainSec = 0;
    call.Reply(job, changes);
}

bool IsGone(const Player& player, int64_t carUID) {
    return std::ranges::find(player.info.m_listCarInfo, carUID, &VCarInfo::m_nUID) == player.info.m_listCarInfo.end();
}

/// A job whose car is no longer the player's can be called off even when its hours are over, since nothing can be
/// paid for it and it would hold the job for good.
void Cancel(Call& call) {
    Player& player = call.player;
    VCarPartTimeInfo& job = Job(player);
    Require(job.m_nCarUID != noCar);
    Require(player.modes.partTimeDoneAt > call.realm.now() || IsGone(player, job.m_nCarUID));
    job.m_nCarUID = noCar;
    job.m_nCompleteRemainSec = 0;
    call.Reply(job);
}

const Routes routes = {
    {eCarPartTimeList_REQ, SendJob},
    {eCarPartTime_REQ, Send},
    {eCarPartTimeRewardReceipt_REQ, Pay},
    {eCarPartTimeCancel_REQ, Cancel},
};

}  // namespace

void CatchUpPartTime(Player& player, Seconds now) {
    VCarPartTimeInfo& job = Job(player);
    if (!Data::CarPartTime().GetCarPartTimeInfo(job.m_sPartTimeID)) job.m_sPartTimeID = NextJob(job.m_sPartTimeID);
    const Seconds left = job.m_nCarUID == noCar ? 0 : std::max<Seconds>(0, player.modes.partTimeDoneAt - now);
    job.m_nCompleteRemainSec = static_cast<int32_t>(left);
}

}  // namespace StandIn
