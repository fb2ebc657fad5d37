// The start and the finish of a normal race.

#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/RaceLimits.h"
#include "standin/game/Ranking.h"
#include "wire/NetEnums.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr int32_t fuelPerRace = 1;
constexpr int32_t nobody = -1;
constexpr int16_t noSideGoal = 0;
constexpr uint8_t winner = 1;

/// What the client says happened, in the order of the request.
struct Report {
    int64_t carUID;
    int16_t trackID;
    uint8_t difficulty;
    float seconds;
    int32_t gold;
    int32_t blue;
    ERaceBonusType bonusType;
    int16_t bonusCarsHit;
    uint8_t rank;
    std::vector<float> laps;
    int32_t turnOvers;
};

int32_t Scaled(int32_t amount, float rate) { return static_cast<int32_t>(std::lround(amount * rate)); }
float RewardRate(const StartedRace& race) { return Data::Track().m_dicTrackDiff.at(race.difficulty).m_fRewardRate; }

float RankRate(uint8_t rank) {
    const VDictStaticInfo& rules = Data::Static();
    const std::array rates{rules.m_fRaceRankRate1, rules.m_fRaceRankRate2, rules.m_fRaceRankRate3,
                           rules.m_fRaceRankRate4};
    return rates[std::min<size_t>(rank, rates.size()) - 1];
}

uint8_t HardestWon(const Player& player, int16_t trackID) {
    const auto won = player.info.m_dictRaceTrackInfo.find(trackID);
    return won == player.info.m_dictRaceTrackInfo.end() ? 0 : won->second;
}

Ranking RankingOf(Call& call, const StartedRace& race) {
    return {call.realm, race.trackID, race.difficulty, Ranking::IsMajorLeague(call.player.Car(race.carUID))};
}

void RequireOpen(const StartedRace& race, const Player& player) {
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(race.trackID);
    Require(track && track->m_eType() != ETrackType::Random && Data::Track().GetTrackDiffInfo(race.difficulty));
    Require(player.info.m_sAccountLv >= track->m_byReqLevel, eFRET_PREVIOUS_LV_CLEAR_NOT);
    Require(race.difficulty <= HardestWon(player, race.trackID) + 1, eFRET_PREVIOUS_LV_CLEAR_NOT);
}

int32_t RollGroundBlue(RandomStream& dice) {
    const VDictStaticInfo& rules = Data::Static();
    float roll = dice.Value();
    int32_t blue = 0;
    for (const float chance :
         {rules.m_fRaceBonusBlueCarProb0, rules.m_fRaceBonusBlueCarProb1, rules.m_fRaceBonusBlueCarProb2}) {
        if ((roll -= chance) < 0) break;
        ++blue;
    }
    return blue;
}

void LayOutPrizes(StartedRace& race, Player& player) {
    RandomStream dice = player.Dice();
    race.groundGold = Scaled(Data::Track().m_dicTrack.at(race.trackID).m_nGroundGold, RewardRate(race));
    race.groundBlue = RollGroundBlue(dice);
    if (player.info.m_sGoldCarCnt > 0) {
        race.bonusType = static_cast<uint8_t>(ERaceBonusType::LvUpGold);
        race.bonusCars = std::min(player.info.m_sGoldCarCnt, Data::Static().m_sMaxRaceBonusCarCnt);
    } else if (dice.Value() < Data::Static().m_fRaceBonusFuelCarProb) {
        race.bonusType = static_cast<uint8_t>(ERaceBonusType::Fuel);
        race.bonusCars = 1;
    }
}

/// The challenged player's, or else the player's own when he wants one.
Ghost TakeGhostChoice(Call& call, Ranking ranking) {
    const auto setting = call.Take<EGhostType>();
    call.Take<int64_t>();  // the ghost that the client holds; on loopback it costs nothing to send it again
    const auto rival = call.Take<int32_t>();
    if (rival == nobody) return setting == EGhostType::Off ? Ghost() : ranking.GhostOf(call.player.UID());
    ranking.major = call.Take<bool>();
    return ranking.GhostOf(rival);
}

bool IsOpenRace(const StartedRace& asked, const StartedRace& open) {
    return asked.trackID == open.trackID && asked.difficulty == open.difficulty && asked.carUID == open.carUID;
}

/// A race is paid once. The race still open, asked for again once the account has been read again right after its
/// start, is the start whose answer went missing: it is answered as the first time, with the same prizes laid out. A
/// race left and started again costs its fuel again, as the game tells the player who leaves it.
void StartRace(Call& call) {
    Player& player = call.player;
    StartedRace asked;
    call.request.Get(asked.trackID).Get(asked.difficulty).Get(asked.carUID);
    RequireOpen(asked, player);
    const Ranking ranking = RankingOf(call, asked);
    const Ghost ghost = TakeGhostChoice(call, ranking);

    StartedRace& race = player.race;
    const bool sentAgain = std::exchange(player.raceStartInDoubt, false) && IsOpenRace(asked, race);
    if (!sentAgain) {
        race = asked;
        player.raceStartedAt = call.realm.now();
        VItemList unseen;
        player.Charge(EItemType::Fuel, fuelPerRace, unseen);
        LayOutPrizes(race, player);
    }
    call.Reply(player.info.m_vFuelInfo, race.bonusType, race.bonusCars, race.trackID, race.difficulty, race.groundGold,
               race.groundBlue, ranking.BestOf(player.UID()).laps, ghost.uid, ghost.recording, ghost.nick, noSideGoal,
               /*its value*/ int32_t{0}, player.info.m_sGoldCarCnt, ghost.countryCode, ghost.profile);
}

/// A report must be of the race that was started, and gets no more than that race offered.
Report TakeReport(Call& call, const StartedRace& race) {
    Report report{call.Take<int64_t>(),        call.Take<int16_t>(),
                  call.Take<uint8_t>(),        call.Take<float>(),
                  call.Take<int32_t>(),        call.Take<int32_t>(),
                  call.Take<ERaceBonusType>(), call.Take<int16_t>(),
                  call.Take<uint8_t>(),        call.Take<std::vector<float>>(),
                  call.Take<int32_t>()};
    Require(report.carUID == race.carUID && report.trackID == race.trackID && report.difficulty == race.difficulty);
    Require(report.rank >= winner && std::isfinite(report.seconds) && report.seconds > 0);
    const VDictTrackInfo& track = Data::Track().m_dicTrack.at(race.trackID);
    Require(report.seconds >= ShortestSeconds(call.player, std::array{race.carUID}, track, track.m_byLap));
    // The race's clock notes each lap as it ends; more than the race has would grow the record kept with them.
    Require(report.laps.size() <= track.m_byLap);
    report.gold = std::clamp(report.gold, 0, race.groundGold);
    report.blue = std::clamp(report.blue, 0, race.groundBlue);
    report.bonusType = static_cast<ERaceBonusType>(race.bonusType);
    report.bonusCarsHit = std::clamp<int16_t>(report.bonusCarsHit, 0, race.bonusCars);
    report.turnOvers = std::max(report.turnOvers, 0);
    return report;
}

/// Gives the gold that was picked up.
int32_t PayPickups(const Report& report, Player& player, VItemList& changes) {
    int32_t gold = report.gold;
    if (report.bonusType == ERaceBonusType::LvUpGold) {
        gold += report.bonusCarsHit * Data::Static().m_nRaceBonusGoldCar;
        player.info.m_sGoldCarCnt -= report.bonusCarsHit;
    } else {
        player.Grant(EItemType::Fuel, report.bonusCarsHit, changes);
    }
    player.Grant(EItemType::Gold, gold, changes);
    player.Grant(EItemType::Blue, report.blue, changes);
    player.Count(EMissionType::RaceGoldGet, gold);
    player.Count(EMissionType::RaceBlueGet, report.blue);
    return gold;
}

/// What a race counts toward the player's goals.
void CountRace(const Report& report, const StartedRace& race, Player& player) {
    using enum EMissionType;
    player.Count(RaceClearCnt);
    player.Count(RaceTrackClearCnt, 1, race.trackID);
    player.Count(RaceTurnOverCnt, report.turnOvers);
    if (report.rank != winner) return;
    player.Count(RaceRank1ClearCnt);
    player.Count(RaceTrackRank1ClearCnt, 1, race.trackID);
    if (Data::Track().m_dicTrack.at(race.trackID).m_bOffRoad) player.Count(RaceOffRoadRank1ClearCnt);
    switch (static_cast<ETrackDifficulty>(race.difficulty)) {
        case ETrackDifficulty::Night: return player.Count(RaceNightDiffRank1ClearCnt);
        case ETrackDifficulty::Rain: return player.Count(RaceRainDiffRank1ClearCnt);
        case ETrackDifficulty::NightRain: return player.Count(RaceNightRainDiffRank1ClearCnt);
        default: return;
    }
}

/// Gives the gold for the place.
int32_t PayPlace(const Report& report, const StartedRace& race, Player& player, VItemList& changes) {
    const VDictTrackInfo& track = Data::Track().m_dicTrack.at(race.trackID);
    const float rate = RewardRate(race) * RankRate(report.rank);
    const int32_t gold = Scaled(track.m_nGoldReward, rate);
    player.Grant(EItemType::Gold, gold, changes);
    player.Grant(EItemType::Exp, Scaled(track.m_nExp, rate), changes);
    CountRace(report, race, player);
    if (report.rank == winner)
        player.info.m_dictRaceTrackInfo[race.trackID] = std::max(HardestWon(player, race.trackID), race.difficulty);
    return gold;
}

void FinishRace(Call& call) {
    Player& player = call.player;
    const StartedRace race = std::exchange(player.race, {});
    const Report report = TakeReport(call, race);

    const Ranking ranking = RankingOf(call, race);
    const float bestBefore = ranking.BestOf(player.UID()).seconds;
    if (bestBefore <= 0 || report.seconds < bestBefore)
        ranking.SetBest(player.UID(), {report.seconds, report.laps}, player.Car(race.carUID));

    VItemList changes;
    const int32_t pickedUpGold = PayPickups(report, player, changes);
    const int32_t placeGold = PayPlace(report, race, player, changes);
    call.Reply(changes, race.trackID, HardestWon(player, race.trackID), report.seconds, bestBefore, ranking.major,
               race.difficulty, pickedUpGold, placeGold, report.rank, race.carUID, /*unused*/ int32_t{0},
               player.info.m_sGoldCarCnt);
}

/// The PvP stand-in has paid and counted the match already.
void AcknowledgeMatch(Call&) {}

const Routes routes = {
    {eRaceStart_REQ, StartRace},
    {eRaceFinish_REQ, FinishRace},
    {ePVPNormalFinish_REQ, AcknowledgeMatch},
};

}  // namespace
}  // namespace StandIn
