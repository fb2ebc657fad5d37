// What the world map's modes let a script arrange: time that has passed in them, and stars already earned.

#include "data/Data.h"
#include "data/DictSupportPolice.h"
#include "standin/game/Seeds.h"
#include "standin/game/WorldMap.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

constexpr int64_t mostMinutes = 7 * 24 * 60;

int64_t Minutes(const Seeding& seed) { return seed.Number(0, 0, mostMinutes) * secondsPerMinute; }

/// `grand-prix-age MINUTES`: the grand prix that is running or counting, if any, began that much earlier.
void GrandPrixAge(Seeding& seed) {
    const int64_t earlier = Minutes(seed);
    for (const auto& run : seed.player.modes.grandPrix) {
        const auto state = run->info.m_eState();
        if (state != EGrandPrixState::Open && state != EGrandPrixState::Calculate) continue;
        run->joinedAt -= earlier;
    }
    CatchUpGrandPrix(seed.player, seed.realm.now());
}

/// `grand-prix-points N`: the running grand prix has that many more points, all the player's.
void GrandPrixPoints(Seeding& seed) {
    const auto more = static_cast<int32_t>(seed.Number(0, 0, 1'000'000));
    for (const auto& run : seed.player.modes.grandPrix)
        if (run->info.m_eState() == EGrandPrixState::Open) run->info.m_nCurPoint += more;
}

/// `part-time-age MINUTES`: the car on its job, if any, left that much earlier.
void PartTimeAge(Seeding& seed) {
    seed.player.modes.partTimeDoneAt -= Minutes(seed);
    CatchUpPartTime(seed.player, seed.realm.now());
}

/// `chase STAGE STARS`: that stage earned so many stars.
void Chase(Seeding& seed) {
    const auto stage = static_cast<int16_t>(seed.Number(0, 1, INT16_MAX));
    if (!Data::SupportPolice().GetPoliceInfo(stage)) throw SeedRefusal("no such chase stage");
    const auto stars = static_cast<uint8_t>(seed.Number(1, 1, 3));
    RecordList<VPoliceInfo>& stages = seed.player.info.m_listPoliceInfo;
    const auto kept = std::ranges::find(stages, stage, &VPoliceInfo::m_sPoliceID);
    if (kept != stages.end()) return void((*kept)->m_byStar = stars);
    const auto earned = std::make_shared<VPoliceInfo>();
    earned->m_sPoliceID = stage;
    earned->m_byStar = stars;
    stages.push_back(earned);
}

/// `police-cooldown SECONDS`: the chases rest that long from now.
void PoliceCooldown(Seeding& seed) {
    seed.player.modes.policeCoolUntil = seed.realm.now() + seed.Number(0, 0, mostMinutes * secondsPerMinute);
    CatchUpChase(seed.player, seed.realm.now());
}

/// `world-closes SECONDS`: today's world grand prix closes for this player that soon.
void WorldCloses(Seeding& seed) {
    seed.player.modes.worldClosesAt = seed.realm.now() + seed.Number(0, 0, secondsPerDay);
}

const SeedKinds seeds = {
    {"grand-prix-age", 1, 1, GrandPrixAge},    {"grand-prix-points", 1, 1, GrandPrixPoints},
    {"part-time-age", 1, 1, PartTimeAge},      {"chase", 2, 2, Chase},
    {"police-cooldown", 1, 1, PoliceCooldown}, {"world-closes", 1, 1, WorldCloses},
};

}  // namespace
}  // namespace StandIn
