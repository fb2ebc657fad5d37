#pragma once

#include <span>

#include "standin/Player.h"

namespace Tolvenmark {
struct VDictTrackInfo;
}

namespace StandIn {

// What a finish can claim: no car drives faster than its top speed with the booster burning, so a time below what
// that gives for the distance, or the points of such a time, did not come from a race.

/// The least time in which the fastest of those cars of the player's, with what is fitted to it, can drive so many
/// laps of the track; all his cars when none are named.
float ShortestSeconds(const Player& player, std::span<const int64_t> carUIDs, const Tolvenmark::VDictTrackInfo& track,
                      int laps);

/// The most grand-prix points that so many own cars can score in one race on the track, each no faster than that.
float MostGrandPrixPoints(int cars, float shortestSeconds, int16_t trackID);

/// The points of each own car by its place and time, in whole points as the result page shows each car's, so that
/// the total is their sum. No more cars than the team has, or than the player has, and none faster than the fastest
/// of his cars can be.
int32_t GrandPrixPointsOf(const Player& player, const Tolvenmark::Dictionary<uint8_t, float>& timesByPlace,
                          int16_t trackID);

}  // namespace StandIn
