#pragma once

#include "standin/Realm.h"
#include "wire/RankRecords.h"

namespace StandIn {

struct BestRun {
    float seconds = 0;  ///< 0 when there is none
    std::vector<float> laps;
};

struct Ghost {
    int64_t uid = -1;
    Tolvenmark::ByteList recording;
    std::string nick, countryCode, profile;
};

/// The best times, one a player, on one track at one difficulty in one league.
struct Ranking {
    static bool IsMajorLeague(const Tolvenmark::VCarInfo& car);

    BestRun BestOf(int32_t accountUID) const;
    /// The ghost of the earlier run goes, since it no longer shows the record.
    void SetBest(int32_t accountUID, const BestRun& run, const Tolvenmark::VCarInfo& car) const;

    Ghost GhostOf(int32_t accountUID) const;
    void SetGhost(int32_t accountUID, const Tolvenmark::ByteList& recording) const;

    /// The accounts from the fastest on; the older account wins a tie.
    std::vector<int32_t> Order() const;
    /// Of rank 0 for a player who is not in `order`.
    std::shared_ptr<Tolvenmark::VRaceRank> Entry(int32_t accountUID, const std::vector<int32_t>& order) const;

    Realm& realm;
    int16_t trackID;
    uint8_t difficulty;
    bool major;
};

}  // namespace StandIn
