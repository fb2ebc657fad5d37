// The world grand prix: a day's race on one track for everybody, with a few plays and one ranking a day.

#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/DictTrack.h"
#include "data/RaceSizes.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/RaceLimits.h"
#include "standin/game/Seeds.h"
#include "standin/game/WorldMap.h"
#include "wire/RankData.h"
#include "wire/RankRecords.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// A client sends this as the start rank to get the page around its own place instead of a page
// from a fixed rank.
constexpr int32_t aroundThePlayer = -1;
constexpr int pageEntries = RankWindow::ONCE_RANK_LIST_SIZE;
constexpr int wholePercent = 100;
/// A relay runs a lap a car, and the world grand prix's team has five.
constexpr uint8_t relayLaps = RaceSizes::GrandPrixTeam;
constexpr uint8_t difficulty = static_cast<uint8_t>(ETrackDifficulty::Day);
constexpr int64_t mostRivals = 200;
/// Seeded rivals follow one another from these, so that a level-12 team that steers lands among them.
constexpr float rivalsBestPoints = 1750, rivalsPointStep = 10;
// Places count from 1, so rival 3 gets 1750 - 3 * 10 = 1720 points, or 183 + 3 * 1 = 186 seconds
// where time decides.
constexpr float rivalsBestSeconds = 183, rivalsSecondStep = 1;

// One row per account and season, holding only the best result. `point` is points or seconds,
// depending on the season's race, so it means nothing without that race's `m_bPoint`. `SetBest`
// inserts by position, so the column order here must match its values.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS world_records (
        season INTEGER, account INTEGER REFERENCES accounts ON DELETE CASCADE, point REAL, legs BLOB, cars BLOB,
        PRIMARY KEY (season, account)))";
/// The rows that seeds have named for their days.
constexpr const char* racesSchema = "CREATE TABLE IF NOT EXISTS world_races (season INTEGER PRIMARY KEY, row INTEGER)";

// Every query goes through here, so both tables exist before they are read or written. `IF NOT
// EXISTS` makes the repeated calls harmless.
Database& Records(Realm& realm) {
    realm.database.Run(schema);
    realm.database.Run(racesSchema);
    return realm.database;
}

/// A season is a day of the game's clock.
int64_t SeasonAt(Seconds now) { return now / secondsPerDay; }

/// The rows that can be raced: a relay's track needs a lap for each car.
RowList<VDictWGPInfo> Races() {
    RowList<VDictWGPInfo> races;
    for (const auto& [id, row] : Data::GrandPrix().m_dicWGP) {
        const VDictTrackInfo* track = Data::Track().GetTrackInfo(row.m_sTrackID);
        // A row whose track isn't found is left out. A point race may have any number of laps.
        if (track && (row.m_bPoint || track->m_byLap >= relayLaps)) races.push_back(&row);
    }
    return races;
}

/// The rows take turns by the day, unless a seed has named the day's row.
const VDictWGPInfo& RaceOf(Realm& realm, int64_t season) {
    const RowList<VDictWGPInfo> races = Races();
    // With no race at all, the remainder below would divide by zero.
    Require(!races.empty());
    Rows named = Records(realm).Query("SELECT row FROM world_races WHERE season = ?", season);
    // A named row that isn't among the races that can be raced is passed over, and the day falls
    // back to its turn.
    if (named.Next())
        for (const VDictWGPInfo* race : races)
            if (race->m_sID == named.Integer(0)) return *race;
    // With 7 races, day 20000 gives 20000 % 7 = 1, the second in the list. Adding or removing a
    // race in the table therefore shifts the turns of all days that have no named row, yesterday
    // included.
    return *races[static_cast<size_t>(season % std::ssize(races))];
}

// A closing time from before today no longer counts, so the race opens again at midnight without
// anyone clearing the field. One set for later today holds until that second, then the race is
// closed for the rest of the day.
bool IsOpen(const Player& player, Seconds now) {
    const Seconds closesAt = player.modes.worldClosesAt;
    return closesAt < SeasonAt(now) * secondsPerDay || now < closesAt;
}

// The stored count belongs to `worldSeason` only. On another day it reads as zero, which is how
// the plays come back at midnight without a reset.
uint8_t PlaysUsed(const Player& player, Seconds now) {
    return player.modes.worldSeason == SeasonAt(now) ? player.modes.worldPlaysUsed : 0;
}

/// One season's ranking.
struct Standings {
    // The member hides the free function of the same name, so the call has to be qualified.
    Database& Records() const { return StandIn::Records(realm); }

    // Best first: the most points, or the least time. Equal results go by account number, so that
    // the order is the same on each request and pages fit together.
    std::vector<int32_t> Order() const {
        std::vector<int32_t> order;
        Rows rows =
            Records().Query(byPoints ? "SELECT account FROM world_records WHERE season = ? ORDER BY point DESC, account"
                                     : "SELECT account FROM world_records WHERE season = ? ORDER BY point, account",
                            season);
        while (rows.Next()) order.push_back(static_cast<int32_t>(rows.Integer(0)));
        return order;
    }

    // Without a record the result is empty and `legs` is left as the caller passed it.
    std::optional<float> BestOf(int32_t accountUID, std::vector<float>* legs = nullptr) const {
        Rows rows = Records().Query("SELECT point, legs FROM world_records WHERE season = ? AND account = ?", season,
                                    accountUID);
        if (!rows.Next()) return std::nullopt;
        if (legs) *legs = rows.Stored<std::vector<float>>(1, "A world grand prix record's legs");
        return static_cast<float>(rows.Real(0));
    }

    // Overwrites whatever the account had this season, better or not. A caller that must keep the
    // best compares with `Betters` first.
    void SetBest(int32_t accountUID, float point, const std::vector<float>& legs,
                 const RecordList<VCarIDColor>& cars) const {
        VEventBuff legBytes, carBytes;
        legBytes.Put(legs);
        carBytes.Put(cars);
        Records().Run("REPLACE INTO world_records VALUES (?, ?, ?, ?, ?)", season, accountUID, double{point},
                      legBytes.Bytes(), carBytes.Bytes());
    }

    // `order` must come from the same standings, since the rank is the account's position in it.
    // An account without a record still gets an entry with the driver's details, but rank, points
    // and cars stay unset.
    std::shared_ptr<VWGPRank> Entry(int32_t accountUID, const std::vector<int32_t>& order) const {
        const VAccountInfo driver = realm.Get(accountUID).info;
        auto entry = std::make_shared<VWGPRank>();
        entry->m_nAccountUID = accountUID;
        entry->m_strNick = driver.m_strNick;
        entry->m_sAccountLv = driver.m_sAccountLv;
        entry->m_strProfile = driver.m_strFacebookProfileURL;
        entry->m_strNationCode = driver.m_strCountryCode;
        entry->m_bPoint = byPoints;
        Rows rows = Records().Query("SELECT point, cars FROM world_records WHERE season = ? AND account = ?", season,
                                    accountUID);
        if (!rows.Next()) return entry;
        entry->m_nRank = static_cast<int32_t>(std::ranges::find(order, accountUID) - order.begin()) + 1;
        entry->m_fPoint = static_cast<float>(rows.Real(0));
        entry->m_listCarIDColor = rows.Stored<RecordList<VCarIDColor>>(1, "A world grand prix record's cars");
        // The percentage is rounded up: rank 3 of 8 gives (300 + 7) / 8 = 38, and the last place
        // gives 100. Rounding up keeps the first of a large field at 1 rather than 0. The product
        // is taken in 64 bits so that a high rank can't overflow.
        entry->m_nPercentRank =
            static_cast<int32_t>((int64_t{entry->m_nRank} * wholePercent + std::ssize(order) - 1) / std::ssize(order));
        return entry;
    }

    // Strict, so an equal result doesn't replace the stored one.
    bool Betters(float point, float best) const { return byPoints ? point > best : point < best; }

    Realm& realm;
    int64_t season;
    bool byPoints;
};

/// The current season while it is open, else the one that ended last.
Standings StandingsOf(Call& call, bool current) {
    const Seconds now = call.realm.now();
    const int64_t today = SeasonAt(now);
    // Once today's race has closed for this player, it is itself the one that ended last, so both
    // values of `current` lead to today. Only while it is open does `false` mean yesterday.
    const int64_t season = current || !IsOpen(call.player, now) ? today : today - 1;
    return {call.realm, season, RaceOf(call.realm, season).m_bPoint};
}

// The play is spent here and not in `Finish`, so a race that is abandoned still costs one.
// `worldRacing` then admits a single result.
void Start(Call& call) {
    Player& player = call.player;
    const Seconds now = call.realm.now();
    Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_WorldGrandPrix);
    Require(IsOpen(player, now), eFRET_WGP_OPEN_NOT);
    const uint8_t used = PlaysUsed(player, now);
    Require(used < Data::Static().m_byWGPPlayCnt, eFRET_WGP_ENTER_CNT_NOT_ENOUGH);
    // Season and count are written together, because `PlaysUsed` trusts the count only for its own
    // season. The first play of a new day thus stores 1, whatever was left from before.
    player.modes.worldSeason = static_cast<int32_t>(SeasonAt(now));
    player.modes.worldPlaysUsed = static_cast<uint8_t>(used + 1);
    player.modes.worldRacing = true;

    std::vector<float> bestLegs;
    StandingsOf(call, /*current*/ true).BestOf(player.UID(), &bestLegs);
    // Plays left after this one: with a limit of 3 and 1 used before, 3 - 1 - 1 = 1. On the day's
    // first play without a record, the list of legs is empty.
    call.Reply(static_cast<uint8_t>(Data::Static().m_byWGPPlayCnt - used - 1), bestLegs);
}

/// Different cars of the player's, no more than a team, and a total that they can drive: no more points than the
/// first places at the least time give, or for a relay no less time than its laps take.
void RequireDrivable(const Player& player, const VDictWGPInfo& race, float total, const std::vector<int64_t>& carUIDs) {
    Require(std::ssize(carUIDs) <= RaceSizes::GrandPrixTeam);
    for (auto uid = carUIDs.begin(); uid != carUIDs.end(); ++uid) {
        player.Car(*uid);
        // Each car is compared with those after it, so a car listed twice is refused.
        Require(std::find(std::next(uid), carUIDs.end(), *uid) == carUIDs.end());
    }
    const VDictTrackInfo& track = Data::Track().m_dicTrack.at(race.m_sTrackID);
    // The least time over all laps serves both kinds of race: it caps the points in one and is the
    // lower limit for the total in the other.
    const float shortest = ShortestSeconds(player, carUIDs, track, track.m_byLap);
    if (race.m_bPoint)
        Require(total <= MostGrandPrixPoints(static_cast<int>(carUIDs.size()), shortest, race.m_sTrackID));
    else
        Require(total >= shortest);
}

void Finish(Call& call) {
    Player& player = call.player;
    // Reads and clears the flag in one step, so a second result needs another `Start`.
    Require(std::exchange(player.modes.worldRacing, false));
    const auto total = call.Take<float>();
    const auto carUIDs = call.Take<std::vector<int64_t>>();
    const auto legs = call.Take<std::vector<float>>();
    // An infinite total has to be refused here, since as a relay's time it would pass the lower
    // limit in `RequireDrivable`. There must be one leg for each car.
    Require(std::isfinite(total) && total >= 0 && !carUIDs.empty() && legs.size() == carUIDs.size());
    const VDictWGPInfo& race = RaceOf(call.realm, player.modes.worldSeason);
    RequireDrivable(player, race, total, carUIDs);

    // The cars' IDs and colours are stored with the record, so the ranking shows them as they were
    // raced even if the player changes them later.
    RecordList<VCarIDColor> cars;
    for (const int64_t uid : carUIDs) {
        const VCarInfo& car = player.Car(uid);
        const auto shown = std::make_shared<VCarIDColor>();
        shown->m_sCarID = car.m_sID;
        shown->m_sCarColor = car.m_sCarColorID;
        cars.push_back(shown);
    }
    // A play that began before midnight counts for the season that it was played in.
    const Standings standings{call.realm, player.modes.worldSeason, race.m_bPoint};
    const std::optional<float> best = standings.BestOf(player.UID());
    // The first result of the season is always stored. A worse one leaves the record alone, but
    // the play still counts for the mission below.
    if (!best || standings.Betters(total, *best)) standings.SetBest(player.UID(), total, legs, cars);
    player.Count(EMissionType::WGPPlayCnt);
    call.Reply(total, VItemList());
}

void SendRankingPage(Call& call) {
    const auto current = call.Take<bool>();
    const Standings standings = StandingsOf(call, current);
    const auto startRank = call.Take<int32_t>();
    const std::vector<int32_t> order = standings.Order();
    const auto own = standings.Entry(call.player.UID(), order);

    // Turns a rank, counted from 1, into an index. With a page of 20 and an own rank of 50, the
    // page starts at rank 40, index 39. For rank 3 the start would be -7, and the maximum brings
    // it back to the top.
    const size_t first = std::max(1, startRank == aroundThePlayer ? own->m_nRank - pageEntries / 2 : startRank) - 1;
    RecordList<VWGPRank> page;
    // A start beyond the last place gives an empty page. Entries are built for this page alone, as
    // each one reads its account and record.
    for (size_t place = first; place < std::min(first + pageEntries, order.size()); ++place)
        page.push_back(standings.Entry(order[place], order));
    call.Reply(page, own, current, startRank, static_cast<int32_t>(order.size()));
}

void SendOwnRank(Call& call) {
    const auto current = call.Take<bool>();
    const Standings standings = StandingsOf(call, current);
    call.Reply(standings.Entry(call.player.UID(), standings.Order()), current);
}

/// `world-rivals N`: so many others have raced today's world grand prix, each a little behind the one before.
void WorldRivals(Seeding& seed) {
    const int64_t count = seed.Number(0, 1, mostRivals);
    const int64_t season = SeasonAt(seed.realm.now());
    const Standings standings{seed.realm, season, RaceOf(seed.realm, season).m_bPoint};
    for (int64_t place = 1; place <= count; ++place) {
        // The login depends only on the place, so repeating the order reuses the same accounts
        // instead of adding more.
        const Login login{ELoginType::Guest, fmt::format("world-rival-{}", place)};
        const std::optional<int32_t> known = seed.realm.OwnerOf(login);
        Player rival = known ? seed.realm.Get(*known) : seed.realm.Create(login);
        rival.info.m_strNick = fmt::format("Rival {}", place);
        rival.info.m_sAccountLv = std::max(rival.info.m_sAccountLv, Data::Static().m_sReqLevel_WorldGrandPrix);
        seed.realm.Save(rival);
        const auto step = static_cast<float>(place);
        // Points fall and seconds rise with the place, so rival 1 leads in either kind of race.
        const float total = standings.byPoints ? rivalsBestPoints - step * rivalsPointStep
                                               : rivalsBestSeconds + step * rivalsSecondStep;
        const auto car = std::make_shared<VCarIDColor>();
        car->m_sCarID = rival.info.m_listCarInfo.at(0)->m_sID;
        car->m_sCarColor = rival.info.m_listCarInfo.at(0)->m_sCarColorID;
        // The rival has one car, whose single leg is the whole total. Nothing is compared, so
        // repeating the order puts the rivals back to these results.
        standings.SetBest(rival.UID(), total, {total}, {car});
    }
}

/// `world-race ROW`: today's world grand prix is that row of the table, for everybody.
void WorldRace(Seeding& seed) {
    const auto row = static_cast<int16_t>(seed.Number(0, 1, INT16_MAX));
    // Checked against the races that can be raced, not the whole table, because `RaceOf` would
    // silently ignore any other row.
    if (std::ranges::none_of(Races(), [row](const VDictWGPInfo* race) { return race->m_sID == row; }))
        throw SeedRefusal("no world grand prix can be raced on that row");
    // The season is the key, so a later order on the same day replaces the earlier one.
    Records(seed.realm).Run("REPLACE INTO world_races VALUES (?, ?)", SeasonAt(seed.realm.now()), int64_t{row});
}

const SeedKinds seeds = {{"world-rivals", 1, 1, WorldRivals}, {"world-race", 1, 1, WorldRace}};

const Routes routes = {
    {eWGPStart_REQ, Start},
    {eWGPFinish_REQ, Finish},
    {eWGPRank_REQ, SendRankingPage},
    {eWGPMyRank_REQ, SendOwnRank},
};

}  // namespace

VWGPInfo WorldGrandPrixOf(Realm& realm, const Player& player, Seconds now) {
    const int64_t season = SeasonAt(now);
    VWGPInfo world;
    world.m_bWGPOpen = IsOpen(player, now);
    world.m_sWGPID = RaceOf(realm, season).m_sID;
    world.m_byTrackDiff = difficulty;
    // Seconds until the next midnight: 3600 at 23:00.
    world.m_nRemainTime = world.m_bWGPOpen ? static_cast<int32_t>((season + 1) * secondsPerDay - now) : 0;
    // A closing time for this player shortens that, but one that falls after midnight doesn't
    // lengthen it.
    if (player.modes.worldClosesAt > now)
        world.m_nRemainTime =
            static_cast<int32_t>(std::min<Seconds>(world.m_nRemainTime, player.modes.worldClosesAt - now));
    world.m_byWGPPlayCnt = static_cast<uint8_t>(Data::Static().m_byWGPPlayCnt - PlaysUsed(player, now));
    // Follows the same rule as `StandingsOf`: the last race is yesterday's while today's is open,
    // and today's own once it has closed.
    world.m_sLastWGPID = world.m_bWGPOpen ? RaceOf(realm, season - 1).m_sID : world.m_sWGPID;
    world.m_byLastTrackDiff = difficulty;
    return world;
}

}  // namespace StandIn
