#pragma once

#include "standin/Refusal.h"
#include "wire/ModeRecords.h"

namespace StandIn {

class Player;

/// One of the player's grand prix, from its join until its reward is paid. Its points are all that was scored in it,
/// his own and his friends'.
struct GrandPrixRun : Tolvenmark::Record {
    Tolvenmark::VGPInfo info;
    int64_t joinedAt = 0;  ///< seconds since 1970
    uint8_t races = 0;
    bool rewardPaid = false;

protected:
    void Fields(Tolvenmark::WireFields& wire) override;
};

/// What the world map's modes keep of a player beyond what the client is told. Times are seconds since 1970.
struct ModeState : Tolvenmark::Record {
    Tolvenmark::RecordList<GrandPrixRun> grandPrix;  ///< oldest first
    int32_t grandPrixMade = 0;
    int64_t grandPrixRacing = -1;  ///< the grand prix whose race was started and not yet finished
    int16_t chaseRacing = -1;      ///< the chase stage likewise
    int64_t policeCoolUntil = 0;
    int64_t partTimeDoneAt = 0;
    int32_t worldSeason = -1;  ///< the world grand prix whose plays are counted
    uint8_t worldPlaysUsed = 0;
    bool worldRacing = false;
    int64_t worldClosesAt = 0;  ///< earlier than the calendar says, when a seed has closed it; 0 otherwise

protected:
    void Fields(Tolvenmark::WireFields& wire) override;
};

/// Brings the grand prix, the chase's cool-down and the part-time job up to that time, and gives a new account its job.
void CatchUpModes(Player& player, int64_t now);

}  // namespace StandIn
