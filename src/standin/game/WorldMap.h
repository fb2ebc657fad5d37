#pragma once

#include "standin/Player.h"

namespace StandIn {

class Realm;

// What the world map's modes do as time passes; `CatchUpModes` calls them whenever a player is read.
void CatchUpGrandPrix(Player& player, Seconds now);
void CatchUpChase(Player& player, Seconds now);
void CatchUpPartTime(Player& player, Seconds now);

/// The world grand prix that the day's information announces to that player: open until midnight, with the plays
/// that he has left.
Tolvenmark::VWGPInfo WorldGrandPrixOf(Realm& realm, const Player& player, Seconds now);

}  // namespace StandIn
