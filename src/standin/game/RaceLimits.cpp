#include "standin/game/RaceLimits.h"

#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/RaceSizes.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

constexpr float metresPerKm = 1000;
constexpr float kmPerHourInMetresPerSecond = 1 / 3.6f;
/// A slope, a push from another car and a cut corner take a car past its top speed for a while; no honest race
/// gains half its time by them.
constexpr float honestShare = 0.5f;

PartList FittedTo(const Player& player, int64_t carUID) {
    PartList fitted;
    const auto isFitted = [carUID](const auto& item) { return item->m_nEquipCarUID == carUID; };
    std::ranges::copy_if(player.info.m_listPartInfo, std::back_inserter(fitted), isFitted);
    std::ranges::copy_if(player.info.m_listRacerChipInfo, std::back_inserter(fitted), isFitted);
    return fitted;
}

/// Metres a second, with the booster burning.
float TopSpeed(const Player& player, const VCarInfo& car, bool offRoad) {
    AffinityLevels affinity;
    for (const auto& character : player.info.m_listAffinityCharacterInfo)
        affinity.emplace(character->m_sCharacterID, character->m_sAffinityStep);
    const PartList fitted = FittedTo(player, car.m_nUID);
    const FinalStatList stats = Data::GetFinalCarStatList(car, &fitted, &affinity, offRoad, player.info.m_sAccountLv);
    return (stats.at(ECarFinalStatType::SpeedKM) + stats.at(ECarFinalStatType::BoosterSpeed)) *
           kmPerHourInMetresPerSecond;
}

}  // namespace

float ShortestSeconds(const Player& player, std::span<const int64_t> carUIDs, const VDictTrackInfo& track, int laps) {
    float fastest = 0;
    for (const auto& car : player.info.m_listCarInfo)
        if (carUIDs.empty() || std::ranges::find(carUIDs, car->m_nUID) != carUIDs.end())
            fastest = std::max(fastest, TopSpeed(player, *car, track.m_bOffRoad));
    Require(fastest > 0);
    return static_cast<float>(laps) * track.m_fDistance * metresPerKm / fastest * honestShare;
}

float MostGrandPrixPoints(int cars, float shortestSeconds, int16_t trackID) {
    float points = 0;
    for (int place = 1; place <= cars; ++place)
        points += Data::single->GetGPPoint(static_cast<uint8_t>(place), shortestSeconds, trackID);
    return points;
}

/// The points of each own car by its place and time, in whole points as the result page shows each car's, so that
/// the total is their sum; the time bonus is the one that the race showed. No more cars than the team has, or than the
/// player has, and none faster than the fastest of his cars can be.
int32_t GrandPrixPointsOf(const Player& player, const Dictionary<uint8_t, float>& timesByPlace, int16_t trackID) {
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(trackID);
    Require(track != nullptr);
    Require(std::ssize(timesByPlace) <=
            std::min<ptrdiff_t>(RaceSizes::GrandPrixTeam, std::ssize(player.info.m_listCarInfo)));
    const float shortest = ShortestSeconds(player, {}, *track, track->m_byLap);
    int32_t points = 0;
    for (const auto& [place, seconds] : timesByPlace) {
        Require(place >= 1 && place <= RaceSizes::GrandPrixField && std::isfinite(seconds) && seconds >= shortest);
        points += static_cast<int32_t>(Data::single->GetGPPoint(place, seconds, trackID));
    }
    return points;
}

}  // namespace StandIn
