/*
 * Lists the fields of the modes' records for the wire, and brings a player's grand prix, chase and
 * part-time job, in that order, up to the given time.
 */
#include "standin/ModeState.h"

#include "standin/game/WorldMap.h"
#include "wire/WireFields.h"

namespace StandIn {

void GrandPrixRun::Fields(Tolvenmark::WireFields& wire) { wire(info, joinedAt, races, rewardPaid); }

void ModeState::Fields(Tolvenmark::WireFields& wire) {
    wire(grandPrix, grandPrixMade, grandPrixRacing, chaseRacing, policeCoolUntil, partTimeDoneAt, worldSeason,
         worldPlaysUsed, worldRacing, worldClosesAt);
}

void CatchUpModes(Player& player, int64_t now) {
    CatchUpGrandPrix(player, now);
    CatchUpChase(player, now);
    CatchUpPartTime(player, now);
}

}  // namespace StandIn
