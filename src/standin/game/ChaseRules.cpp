// Police support: chase stages that open one after another, with stars, a cool-down and a paid sweep.

#include "data/Data.h"
#include "data/DictSupportPolice.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/WorldMap.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// Runs the chase stages from request to reply. Start checks that a stage is open and remembers it
// as the one being raced; Finish accepts a result for that stage only, keeps the best stars, pays
// the rewards and begins the cool-down. Sweep pays a fully starred stage again for a price,
// without a race, and shares the same cool-down. The end of the cool-down lives in the player's
// modes as a point in time, from which the remaining seconds are worked out.
constexpr int16_t firstStage = 1;
constexpr uint8_t mostStars = VPoliceInfo::MOST_STARS;

const VDictSupportPoliceInfo& Stage(int16_t id) {
    const VDictSupportPoliceInfo* stage = Data::SupportPolice().GetPoliceInfo(id);
    Require(stage != nullptr);
    return *stage;
}

uint8_t StarsOf(const Player& player, int16_t id) {
    for (const auto& stage : player.info.m_listPoliceInfo)
        if (stage->m_sPoliceID == id) return stage->m_byStar;
    // No entry counts as no stars, which is how Start and Sweep see a stage that was never
    // cleared.
    return 0;
}

void KeepStars(Player& player, int16_t id, uint8_t stars) {
    // The larger count wins, so clearing a stage again with 1 star after 3 leaves 3.
    for (const auto& stage : player.info.m_listPoliceInfo)
        if (stage->m_sPoliceID == id) return void(stage->m_byStar = std::max(stage->m_byStar, stars));
    const auto stage = std::make_shared<VPoliceInfo>();
    stage->m_sPoliceID = id;
    stage->m_byStar = stars;
    player.info.m_listPoliceInfo.push_back(stage);
}

void RequireCooled(const Call& call) {
    Require(call.player.modes.policeCoolUntil <= call.realm.now(), eFRET_POLICE_TIME_NOT);
}

int32_t CoolDown(Call& call) {
    const int32_t seconds = Data::Static().m_nPoliceCooltime;
    call.player.modes.policeCoolUntil = call.realm.now() + seconds;
    call.player.info.m_nPoliceRemainTime = seconds;
    return seconds;
}

/// Gold and coins grow with the stars, as the result page says.
void PayStage(const VDictSupportPoliceInfo& stage, uint8_t stars, Player& player, VItemList& changes) {
    const VDictStaticInfo& rules = Data::Static();
    const float rate = stars >= 3 ? rules.m_fPolice3StarBonus : stars == 2 ? rules.m_fPolice2StarBonus : 1.f;
    // The reward is copied on purpose, since scaling a reference would alter the shared table.
    // Every entry is scaled, whatever its type; lround rounds halves away from zero, so 101 at a
    // rate of 1.5 is 151.5 and pays 152.
    for (VItemInfo reward : stage.m_listRewardInfo) {
        reward.m_nValue = static_cast<int32_t>(std::lround(static_cast<float>(reward.m_nValue) * rate));
        player.Grant(reward, changes);
    }
}

void SendStages(Call& call) {
    const Seconds left = std::max<Seconds>(0, call.player.modes.policeCoolUntil - call.realm.now());
    call.Reply(call.player.info.m_listPoliceInfo, static_cast<int32_t>(left));
}

void Start(Call& call) {
    Player& player = call.player;
    const VDictSupportPoliceInfo& stage = Stage(call.Take<int16_t>());
    const auto carUID = call.Take<int64_t>();
    Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_SupportPolice);
    // Stages open in order of ID: stage 5 needs at least one star on stage 4, and only the first
    // needs nothing.
    Require(stage.m_sID == firstStage || StarsOf(player, static_cast<int16_t>(stage.m_sID - 1)) > 0);
    RequireCooled(call);
    player.Car(carUID);
    Require(carUID != player.info.m_vCarPartTimeInfo.m_nCarUID, eFRET_PART_TIME_CAR_EXIST);
    player.modes.chaseRacing = stage.m_sID;
    call.Reply(stage.m_sID);
}

void Finish(Call& call) {
    Player& player = call.player;
    const auto id = call.Take<int16_t>();
    const auto stars = call.Take<uint8_t>();
    const auto cleared = call.Take<bool>();
    // The exchange clears the raced stage before the comparison, so a result sent twice is not
    // paid twice. Stars and the cleared flag must agree: 0 stars only with a loss, 1 or more only
    // with a win.
    Require(std::exchange(player.modes.chaseRacing, -1) == id && stars <= mostStars && cleared == (stars > 0));
    VItemList changes;
    if (cleared) {
        KeepStars(player, id, stars);
        PayStage(Stage(id), stars, player, changes);
        player.Count(EMissionType::PoliceSupportClearCnt);
    }
    // A lost race starts the cool-down too, though it pays nothing and keeps no stars.
    call.Reply(id, stars, changes, cleared, CoolDown(call));
}

void Sweep(Call& call) {
    Player& player = call.player;
    const VDictSupportPoliceInfo& stage = Stage(call.Take<int16_t>());
    Require(StarsOf(player, stage.m_sID) >= mostStars);
    RequireCooled(call);
    VItemList changes;
    const VItemInfo price = stage.GetSweepPrice();
    player.Charge(price.m_eType(), price.m_nValue, changes);
    PayStage(stage, mostStars, player, changes);
    call.Reply(stage.m_sID, changes, CoolDown(call));
}

const Routes routes = {
    {eSupportPoliceList_REQ, SendStages},
    {eSupportPoliceStart_REQ, Start},
    {eSupportPoliceFinish_REQ, Finish},
    {eSupportPoliceSweep_REQ, Sweep},
};

}  // namespace

void CatchUpChase(Player& player, Seconds now) {
    // Clamped at zero, as the end of the cool-down may lie well in the past.
    player.info.m_nPoliceRemainTime = static_cast<int32_t>(std::max<Seconds>(0, player.modes.policeCoolUntil - now));
}

}  // namespace StandIn
