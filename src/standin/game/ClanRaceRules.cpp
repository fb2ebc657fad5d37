// The clans' competitions. A clan grand prix is opened by an officer at a level the clan has reached, for the level's
// clan gold, on a track by day; for `CGPLimitTime` minutes each member races it up to `CGPDailyPlayCnt` times a day,
// his cars' points adding up toward the level's goal, which ends it in success; the time ends it otherwise. An
// officer resets it `CGPWeeklyInitCnt` times a week for the level's gold. A clan battle, once the chat has paired two
// clans, gives each member `ClanMatchFuelMax` races on its track; each league keeps a member's best time with its
// ghost, which the others race against.

#include <cmath>

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictGrandPrix.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "standin/ClanBattles.h"
#include "standin/ClanStores.h"
#include "standin/Clans.h"
#include "standin/game/GameService.h"
#include "standin/game/RaceLimits.h"
#include "standin/game/Ranking.h"
#include "standin/game/Seeds.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// Stored as the difficulty when a grand prix opens, and sent back to the client as `m_byTrackLv`.
constexpr int byDay = 1;

// Runs again and again, so each statement must do nothing when its table exists. The clan is the
// key of `clan_grand_prix`, so a clan has one grand prix at most; entries hang on the grand prix's
// uid instead, which ties a member's points to one opening.
void MakeTables(Database& db) {
    MakeClanStoreTables(db);
    MakeClanBattleTables(db);
    db.Run(
        "CREATE TABLE IF NOT EXISTS clan_grand_prix (clan INTEGER PRIMARY KEY, uid INTEGER NOT NULL, "
        "level INTEGER NOT NULL, track INTEGER NOT NULL, difficulty INTEGER NOT NULL, opened_at INTEGER NOT NULL, "
        "points INTEGER NOT NULL)");
    db.Run(
        "CREATE TABLE IF NOT EXISTS clan_grand_prix_entries (uid INTEGER NOT NULL, account INTEGER NOT NULL, "
        "points INTEGER NOT NULL, races INTEGER NOT NULL, day INTEGER NOT NULL, plays INTEGER NOT NULL, "
        "racing INTEGER NOT NULL, PRIMARY KEY (uid, account))");
    db.Run(
        "CREATE TABLE IF NOT EXISTS clan_grand_prix_resets (clan INTEGER PRIMARY KEY, week INTEGER NOT NULL, "
        "count INTEGER NOT NULL)");
}

// The request handlers below get the caller's seat here, the battle ones through Running, so this
// is also where the tables come into being before a handler queries them. A player without a clan
// is refused.
ClanSeat Seated(Call& call) {
    const std::optional<ClanSeat> seat = SeatOf(call.realm.database, call.player.UID());
    Require(seat.has_value());
    MakeTables(call.realm.database);
    return *seat;
}

// A clan without a row is refused instead of passing for level 0.
uint8_t LevelOf(Database& db, int32_t clan) {
    Rows rows = db.Query("SELECT level FROM clans WHERE uid = ?", clan);
    Require(rows.Next());
    return static_cast<uint8_t>(rows.Integer(0));
}

// The clan grand prix

struct GrandPrix {
    // Names one opening rather than the clan, and keys the members' rows in
    // `clan_grand_prix_entries`.
    int64_t uid = -1;
    int16_t level = 0;
    int16_t track = -1;
    uint8_t difficulty = 0;
    // Seconds on the realm's clock. SecondsLeft counts from it, and the seed order below shifts it
    // into the past.
    int64_t openedAt = 0;
    // The clan's sum over its members' races. FinishGrandPrix caps it at the largest int32_t, so
    // the narrowing read in GrandPrixOf fits.
    int32_t points = 0;
};

// A grand prix that succeeded or ran out of time keeps its row until ResetGrandPrix deletes it. A
// value here thus means opened and not yet reset, not still running; Describe works out the
// latter.
std::optional<GrandPrix> GrandPrixOf(Database& db, int32_t clan) {
    Rows rows =
        db.Query("SELECT uid, level, track, difficulty, opened_at, points FROM clan_grand_prix WHERE clan = ?", clan);
    if (!rows.Next()) return std::nullopt;
    // The values fill the fields by position, so the SELECT's columns and the fields of GrandPrix
    // must keep the same order.
    return GrandPrix{rows.Integer(0),
                     static_cast<int16_t>(rows.Integer(1)),
                     static_cast<int16_t>(rows.Integer(2)),
                     static_cast<uint8_t>(rows.Integer(3)),
                     rows.Integer(4),
                     static_cast<int32_t>(rows.Integer(5))};
}

// The limit is in minutes, the rest in seconds. With a limit of 60, opened at 1000 and asked at
// 2000, 1000 + 3600 - 2000 leaves 2600; asked at 5000 the sum is -400, which becomes 0.
int64_t SecondsLeft(const GrandPrix& gp, Seconds now) {
    return std::max<int64_t>(0, gp.openedAt + Data::Static().m_sCGPLimitTime * secondsPerMinute - now);
}

// A level missing from the table gives 0, which 0 points already reach, so Describe shows such a
// grand prix as succeeded and finished.
int32_t GoalOf(const GrandPrix& gp) {
    const VDictCGPInfo* level = Data::GrandPrix().GetCGPInfo(gp.level);
    return level ? level->m_nFinishPoint : 0;
}

// The table holds one row a clan, with the week it was written in. A row from an earlier week does
// not match and reads as 0, so the count starts afresh each week without anything clearing it.
uint8_t ResetsUsed(Database& db, int32_t clan, Seconds now) {
    Rows rows = db.Query("SELECT count FROM clan_grand_prix_resets WHERE clan = ? AND week = ?", clan, ClanWeekOf(now));
    return rows.Next() ? static_cast<uint8_t>(rows.Integer(0)) : 0;
}

struct Entry {
    // Gathered over the whole grand prix; unlike `playsToday` it does not start again with a new
    // day.
    int32_t points = 0;
    // Races finished, not begun; a value above 0 puts the member into the standings.
    int16_t races = 0;
    // Races begun today, finished or not.
    int16_t playsToday = 0;
    // Set by StartGrandPrix and cleared by FinishGrandPrix, so one start allows one finish.
    bool racing = false;
};

// A member who has not raced yet gets an empty entry. Plays count only if stored today: a row of
// day 100 with 3 plays, read on day 101, gives 0 plays but keeps its points, races and racing
// flag, so a race may run over midnight.
Entry EntryOf(Database& db, int64_t uid, int32_t account, int64_t today) {
    Rows rows =
        db.Query("SELECT points, races, day, plays, racing FROM clan_grand_prix_entries WHERE uid = ? AND account = ?",
                 uid, account);
    if (!rows.Next()) return {};
    return {static_cast<int32_t>(rows.Integer(0)), static_cast<int16_t>(rows.Integer(1)),
            rows.Integer(2) == today ? static_cast<int16_t>(rows.Integer(3)) : int16_t{0}, rows.Integer(4) != 0};
}

// Replaces the whole row and stamps it with `today`. The entry must come from EntryOf with the
// same `today`, or plays of an earlier day would be booked on this one.
void StoreEntry(Database& db, int64_t uid, int32_t account, int64_t today, const Entry& entry) {
    db.Run("INSERT OR REPLACE INTO clan_grand_prix_entries VALUES (?, ?, ?, ?, ?, ?, ?)", uid, account, entry.points,
           entry.races, today, entry.playsToday, entry.racing ? 1 : 0);
}

/// As the member sees it: plays are those he used today.
VCGPInfo Describe(Call& call, int32_t clan) {
    Database& db = call.realm.database;
    VCGPInfo info;
    info.m_nClanUID = clan;
    // Filled before the grand prix is looked up, so that the member sees the resets used even
    // while none is open.
    info.m_byCGPInitCnt = ResetsUsed(db, clan, call.realm.now());
    const std::optional<GrandPrix> gp = GrandPrixOf(db, clan);
    // The record's defaults go out here; StartGrandPrix and ClanGrandPrixOpen recognise this case
    // by a uid of -1.
    if (!gp) return info;
    const Seconds now = call.realm.now();
    const Entry own = EntryOf(db, gp->uid, call.player.UID(), now / secondsPerDay);
    info.m_nCGPUID = gp->uid;
    info.m_sCGPLv = gp->level;
    info.m_sTrackID = gp->track;
    info.m_byTrackLv = gp->difficulty;
    info.m_nPoint = gp->points;
    info.m_bSuccess = gp->points >= GoalOf(*gp);
    info.m_nRemainTime = static_cast<int32_t>(SecondsLeft(*gp, now));
    // Reaching the goal ends it while time is left, and running out of time ends it short of the
    // goal.
    info.m_bFinish = info.m_bSuccess || info.m_nRemainTime <= 0;
    info.m_sCGPRemainPlayCnt = own.playsToday;
    info.m_nCGPPoint = own.points;
    return info;
}

/// The members who raced it, by their points.
RecordList<VCGPRank> Standings(Call& call, int32_t clan) {
    RecordList<VCGPRank> standings;
    Database& db = call.realm.database;
    const std::optional<GrandPrix> gp = GrandPrixOf(db, clan);
    if (!gp) return standings;
    // The rows are copied first, so the query is over before the loop below loads the players.
    std::vector<std::tuple<int32_t, int32_t, int16_t>> entries;
    // `races > 0` leaves out a member who has begun a race but finished none. The account breaks
    // ties, so equal points come in the same order in every answer.
    for (Rows rows = db.Query("SELECT account, points, races FROM clan_grand_prix_entries WHERE uid = ? AND races > 0 "
                              "ORDER BY points DESC, account",
                              gp->uid);
         rows.Next();)
        entries.emplace_back(static_cast<int32_t>(rows.Integer(0)), static_cast<int32_t>(rows.Integer(1)),
                             static_cast<int16_t>(rows.Integer(2)));
    for (const auto& [account, points, races] : entries) {
        // The caller is taken from the request, since his account as changed so far may not be
        // stored yet.
        const Player racer = account == call.player.UID() ? call.player : call.realm.Get(account);
        auto rank = std::make_shared<VCGPRank>();
        // The rank is the place in the list, so ties do not share one: points of 500, 500 and 300
        // give ranks 1, 2 and 3.
        rank->m_nRank = static_cast<int32_t>(standings.size()) + 1;
        rank->m_nAccountUID = account;
        rank->m_strNick = racer.info.m_strNick;
        rank->m_sAccountLv = racer.info.m_sAccountLv;
        rank->m_nGetPoint = points;
        rank->m_sRaceCnt = races;
        standings.push_back(std::move(rank));
    }
    return standings;
}

void SendGrandPrix(Call& call) {
    const ClanSeat seat = Seated(call);
    call.Reply(Describe(call, seat.clan), Standings(call, seat.clan));
}

void OpenGrandPrix(Call& call) {
    const auto level = call.Take<int16_t>();
    const ClanSeat seat = Seated(call);
    Database& db = call.realm.database;
    Require(MayDo(seat.grade, ClanRight::OpenGrandPrix), eFRET_CLAN_CHANGE_AUTH_NOT);
    // A finished grand prix still has its row and refuses a new one as well; it has to be reset
    // first.
    Require(!GrandPrixOf(db, seat.clan), eFRET_CGP_OPEN_ALREADY);
    const VDictCGPInfo* row = Data::GrandPrix().GetCGPInfo(level);
    // The row is tested first, as the level comes from the client and may not be in the table.
    Require(row != nullptr && LevelOf(db, seat.clan) >= row->m_byOpenLimitClanLv);
    // The price is widened to 64 bits before the sign is turned. The charge follows the checks
    // above, so that a refused opening takes no gold.
    ChangeClanGold(db, seat.clan, -int64_t{row->m_nOpenClanGold});
    // The first uid is 1. Since a reset deletes its row, the highest uid can come round again:
    // with 1 and 2 stored and 2 reset, the next is 2 once more. That is why ResetGrandPrix must
    // delete the entries too.
    Rows last = db.Query("SELECT coalesce(max(uid), 0) + 1 FROM clan_grand_prix");
    last.Next();
    db.Run("INSERT INTO clan_grand_prix VALUES (?, ?, ?, ?, ?, ?, 0)", seat.clan, last.Integer(0), level,
           RankingEventTrack(), byDay, call.realm.now());
    call.Reply(Describe(call, seat.clan), Standings(call, seat.clan));
}

void StartGrandPrix(Call& call) {
    const ClanSeat seat = Seated(call);
    Database& db = call.realm.database;
    const VCGPInfo info = Describe(call, seat.clan);
    // Describe covers all three ways to be shut: none opened, goal reached, time over.
    Require(info.m_nCGPUID != -1 && !info.m_bFinish, eFRET_CGP_FINISH);
    const int64_t today = call.realm.now() / secondsPerDay;
    Entry entry = EntryOf(db, info.m_nCGPUID, call.player.UID(), today);
    // Tested before counting: with a limit of 3, a member with 2 plays may begin his third, and
    // one with 3 is refused.
    Require(entry.playsToday < Data::Static().m_byCGPDailyPlayCnt, eFRET_CGP_PLAY_COUNT_NOT);
    // The play is spent at the start, so a race given up costs it all the same. Starting again
    // without finishing spends another and leaves the flag set.
    ++entry.playsToday;
    entry.racing = true;
    StoreEntry(db, info.m_nCGPUID, call.player.UID(), today, entry);
    call.Reply(entry.playsToday);
}

/// A finish past the time limit still counts, since the race began within it.
void FinishGrandPrix(Call& call) {
    const auto trackID = call.Take<int16_t>();
    const auto timesByPlace = call.Take<Dictionary<uint8_t, float>>();
    const ClanSeat seat = Seated(call);
    Database& db = call.realm.database;
    const std::optional<GrandPrix> gp = GrandPrixOf(db, seat.clan);
    // The track ties the result to the grand prix now open. Whether it is finished is not asked,
    // for the reason given above.
    Require(gp && trackID == gp->track && !timesByPlace.empty());
    const int64_t today = call.realm.now() / secondsPerDay;
    Entry entry = EntryOf(db, gp->uid, call.player.UID(), today);
    Require(entry.racing);
    const int32_t score = GrandPrixPointsOf(call.player, timesByPlace, trackID);
    entry.racing = false;
    entry.points += score;
    // The sum is an int, so it is capped before it is narrowed: 998 becomes 999, and 999 stays
    // there.
    entry.races = static_cast<int16_t>(std::min(entry.races + 1, 999));
    // Stored under the day of the finish. A race begun on day 100 and finished on day 101 was read
    // with 0 plays today, so it uses up none of day 101's.
    StoreEntry(db, gp->uid, call.player.UID(), today, entry);
    // The addition happens in the database on the stored sum, in 64 bits, so the cap takes effect
    // before the value could leave the int32_t range.
    db.Run("UPDATE clan_grand_prix SET points = min(points + ?, 2147483647) WHERE clan = ?", score, seat.clan);
    call.Reply(/*unused*/ int32_t{0}, score, VItemList());
}

/// Back to the choice of a level, for the gold of the level that was open.
void ResetGrandPrix(Call& call) {
    const ClanSeat seat = Seated(call);
    Database& db = call.realm.database;
    Require(MayDo(seat.grade, ClanRight::InitGrandPrix), eFRET_CGP_INIT_NOT);
    const std::optional<GrandPrix> gp = GrandPrixOf(db, seat.clan);
    Require(gp.has_value(), eFRET_CGP_INIT_NOT);
    const uint8_t used = ResetsUsed(db, seat.clan, call.realm.now());
    Require(used < Data::Static().m_byCGPWeeklyInitCnt, eFRET_CGP_INIT_CNT_NOT);
    const VDictCGPInfo* row = Data::GrandPrix().GetCGPInfo(gp->level);
    // A level no longer in the table is reset for nothing, so its grand prix does not stay stuck.
    const int32_t price = row ? row->m_nOpenClanGold : 0;
    VItemList changes;
    // Read before the change, and again after it, so the answer carries the old and new gold as
    // the store has them.
    const int32_t before = ClanGoldOf(db, seat.clan);
    ChangeClanGold(db, seat.clan, -int64_t{price});
    auto gold = std::make_shared<VItemInfo>(EItemType::ClanGold, -1, ClanGoldOf(db, seat.clan));
    gold->m_nPrevValue = before;
    changes.m_listMoneyInfo.push_back(std::move(gold));
    // Replaces the clan's row, whatever its week. If the old row says 2 for last week, `used` is 0
    // and the new one says 1 for this week.
    db.Run("INSERT OR REPLACE INTO clan_grand_prix_resets VALUES (?, ?, ?)", seat.clan, ClanWeekOf(call.realm.now()),
           used + 1);
    // Left behind, these entries would pass to a later grand prix that gets the same uid, with
    // their points and plays.
    db.Run("DELETE FROM clan_grand_prix_entries WHERE uid = ?", gp->uid);
    db.Run("DELETE FROM clan_grand_prix WHERE clan = ?", seat.clan);
    call.Reply(changes);
}

// The clan battle

struct Battling {
    ClanSeat seat;
    ClanBattle battle;
};

// Does not ask that there is a battle. A caller that needs one tests `battle.battle >= 0` or the
// state himself.
Battling Running(Call& call) {
    const ClanSeat seat = Seated(call);
    const ClanBattle battle = BattleOf(call.realm.database, seat.clan, call.realm.now());
    return {seat, battle};
}

std::string ClanName(Database& db, int32_t clan) { return ClanNameOf(db, clan); }

void SendBattle(Call& call) {
    const auto [seat, battle] = Running(call);
    Database& db = call.realm.database;
    RecordList<VClanBattleHistory> ranking;
    VClanMatchInfo match;
    match.m_dtMatchReqTime =
        DateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::seconds(call.realm.now())));
    // Without a battle the ranking stays empty and the match carries nothing but the current time.
    if (battle.battle >= 0) {
        // Both clans and both leagues come in one list, fastest first, so a member with a time in
        // each league appears twice. The ghost is only tested for presence here; ReadBattleGhosts
        // fetches it.
        for (Rows rows = db.Query(
                 "SELECT account, clan, major, seconds, car, color, ghost IS NOT NULL FROM clan_battle_records "
                 "WHERE battle = ? ORDER BY seconds, account",
                 battle.battle);
             rows.Next();) {
            const auto account = static_cast<int32_t>(rows.Integer(0));
            const Player racer = account == call.player.UID() ? call.player : call.realm.Get(account);
            auto entry = std::make_shared<VClanBattleHistory>();
            entry->m_nAccountUID = account;
            entry->m_strNick = racer.info.m_strNick;
            entry->m_sAccountLv = racer.info.m_sAccountLv;
            entry->m_nClanUID = static_cast<int32_t>(rows.Integer(1));
            entry->m_strClanNick = ClanName(db, entry->m_nClanUID);
            entry->m_bMajorLeague = rows.Integer(2) != 0;
            entry->m_fRecordeSec = static_cast<float>(rows.Real(3));
            entry->m_vCarIDColor.m_sCarID = static_cast<int16_t>(rows.Integer(4));
            entry->m_vCarIDColor.m_sCarColor = static_cast<int16_t>(rows.Integer(5));
            entry->m_bGhostReplay = rows.Integer(6) != 0;
            entry->m_strProfile = racer.info.m_strFacebookProfileURL;
            entry->m_strNationCode = racer.info.m_strCountryCode;
            ranking.push_back(std::move(entry));
        }
        Rows other = db.Query("SELECT name, level, mark FROM clans WHERE uid = ?", battle.opponent);
        // The opponent's row may be gone, as a clan can disperse; the ranking is then still sent,
        // with no opponent described.
        if (other.Next()) {
            match.m_nClanUID = battle.opponent;
            const auto name = other.Blob(0);
            match.m_strClanNick.assign(name.begin(), name.end());
            match.m_byClanLv = static_cast<uint8_t>(other.Integer(1));
            match.m_sMarkID = static_cast<int16_t>(other.Integer(2));
            match.m_byClanUserCount = static_cast<uint8_t>(ClanMembers(db, battle.opponent).size());
        }
    }
    call.Reply(ranking, match);
}

// `racing` is written only when a row is found, so the caller must set it to false beforehand.
int64_t RaceCount(Database& db, int64_t battle, int32_t account, bool* racing = nullptr) {
    Rows rows =
        db.Query("SELECT races, racing FROM clan_battle_races WHERE battle = ? AND account = ?", battle, account);
    if (!rows.Next()) return 0;
    if (racing) *racing = rows.Integer(1) != 0;
    return rows.Integer(0);
}

void StartBattleRace(Call& call) {
    const auto [seat, battle] = Running(call);
    Require(battle.state == EClanBattleState::ClanBattle);
    Database& db = call.realm.database;
    Require(IsInBattleSquad(db, battle, seat.clan, call.player.UID()), eFRET_CLAN_BATTLE_START_MEMBER_NOT);
    const int16_t fuel = BattleFuelOf(db, battle, call.player.UID());
    Require(fuel >= 1, eFRET_FUEL_NOT_ENOUGH);
    // The old count is read before the row is replaced, so 2 races become 3, and a first race
    // finds 0 and stores 1. The last 1 is the racing flag that FinishBattleRace asks for.
    db.Run("INSERT OR REPLACE INTO clan_battle_races VALUES (?, ?, ?, 1)", battle.battle, call.player.UID(),
           RaceCount(db, battle.battle, call.player.UID()) + 1);
    VItemList spent;
    // Worked out from the fuel read before the race was booked: 5 is answered as 4 with 5 as the
    // previous value. The race's row is what this handler stores; it writes no fuel itself.
    auto left = std::make_shared<VItemInfo>(EItemType::ClanBattleFuel, -1, fuel - 1);
    left->m_nPrevValue = fuel;
    spent.m_listMoneyInfo.push_back(std::move(left));
    call.Reply(spent, std::vector<float>());
}

/// The best time of each league stays, and its ghost goes with a better one.
void FinishBattleRace(Call& call) {
    const auto run = call.Take<VClanBattleRaceFinish>();
    const auto [seat, battle] = Running(call);
    Database& db = call.realm.database;
    bool racing = false;
    RaceCount(db, battle.battle, call.player.UID(), &racing);
    // The flag admits one result for each start. Unlike at the start, the battle's state is not
    // asked, so a race under way may end after that state has passed.
    Require(battle.battle >= 0 && racing);
    Require(IsInBattleSquad(db, battle, seat.clan, call.player.UID()), eFRET_CLAN_BATTLE_START_MEMBER_NOT);
    db.Run("UPDATE clan_battle_races SET racing = 0 WHERE battle = ? AND account = ?", battle.battle,
           call.player.UID());
    const VCarInfo& car = call.player.Car(run.m_nCarUID);
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(battle.track);
    Require(track != nullptr);
    const int64_t carUIDs[] = {run.m_nCarUID};
    // Infinity would pass the lower bound, so finiteness is asked as well. The bound is worked out
    // for this player's car over the track's full laps.
    Require(std::isfinite(run.m_fRecordSec) &&
            run.m_fRecordSec >= ShortestSeconds(call.player, carUIDs, *track, track->m_byLap));
    // The league follows from the car driven, not from anything the client says about it.
    const bool major = Ranking::IsMajorLeague(car);
    Rows best = db.Query("SELECT seconds FROM clan_battle_records WHERE battle = ? AND account = ? AND major = ?",
                         battle.battle, call.player.UID(), major ? 1 : 0);
    float record = run.m_fRecordSec;
    // An equal time keeps the old record and its ghost: against 61.5, a run of 61.5 changes
    // nothing and one of 61.4 replaces it. The answer carries the standing best, not necessarily
    // this run.
    if (best.Next() && best.Real(0) <= run.m_fRecordSec) {
        record = static_cast<float>(best.Real(0));
    } else {
        // The closing NULL empties the ghost, which belonged to the replaced time. Until
        // SaveBattleGhost fills it, SendBattle reports no replay for this record.
        db.Run("INSERT OR REPLACE INTO clan_battle_records VALUES (?, ?, ?, ?, ?, ?, ?, NULL)", battle.battle,
               call.player.UID(), seat.clan, major ? 1 : 0, static_cast<double>(run.m_fRecordSec), car.m_sID,
               car.m_sCarColorID);
    }
    call.Reply(record, major);
}

void SaveBattleGhost(Call& call) {
    const auto major = call.Take<bool>();
    const auto ghost = call.Take<ByteList>();
    const auto [seat, battle] = Running(call);
    Require(battle.battle >= 0 && !ghost.empty());
    Database& db = call.realm.database;
    // An UPDATE that matches no row passes silently, so the record is asked for first: a ghost
    // needs a time that it belongs to.
    Require(db.Query("SELECT 1 FROM clan_battle_records WHERE battle = ? AND account = ? AND major = ?", battle.battle,
                     call.player.UID(), major ? 1 : 0)
                .Next());
    db.Run("UPDATE clan_battle_records SET ghost = ? WHERE battle = ? AND account = ? AND major = ?", ghost,
           battle.battle, call.player.UID(), major ? 1 : 0);
}

void ReadBattleGhosts(Call& call) {
    const auto targets = call.Take<RecordList<VClanBattleGhostPlayReadTargetInfo>>();
    const auto [seat, battle] = Running(call);
    Database& db = call.realm.database;
    RecordList<VClanBattleGhostPlayReadInfo> ghosts;
    for (const auto& target : targets) {
        Rows rows = db.Query(
            "SELECT ghost, clan FROM clan_battle_records WHERE battle = ? AND account = ? AND major = ? AND ghost "
            "IS NOT NULL",
            battle.battle, target->m_nTargetAccountUID, target->m_bMajorLeague ? 1 : 0);
        // A target without a ghost in this battle is left out, so the answer can be shorter than
        // the request and their positions need not match.
        if (!rows.Next()) continue;
        const Player racer = call.realm.Get(target->m_nTargetAccountUID);
        auto ghost = std::make_shared<VClanBattleGhostPlayReadInfo>();
        ghost->m_strUserNick = racer.info.m_strNick;
        ghost->m_strClanNick = ClanName(db, static_cast<int32_t>(rows.Integer(1)));
        ghost->m_listGhost = rows.Blob(0);
        ghost->m_strGhostCountryCode = racer.info.m_strCountryCode;
        ghost->m_strGhostProfileURL = racer.info.m_strFacebookProfileURL;
        // Handed back as the client sent it; the server keeps nothing of it.
        ghost->m_bGhostRed = target->m_bGhostRed;
        ghosts.push_back(std::move(ghost));
    }
    call.Reply(ghosts);
}

/// The account's clan grand prix, if open, began that much earlier, as its next list tells.
void ClanGrandPrixAge(Seeding& seed) {
    // At most 10080 minutes, which is a week.
    const int64_t minutes = seed.Number(0, 0, 7 * 24 * 60);
    Database& db = seed.realm.database;
    const std::optional<ClanSeat> seat = SeatOf(db, seed.player.UID());
    if (!seat) return;  // the order is tried on an account of its own, which has no clan
    MakeTables(db);
    // 90 minutes put the opening 5400 seconds before now. If the clan has none open, no row
    // matches and nothing changes.
    db.Run("UPDATE clan_grand_prix SET opened_at = ? WHERE clan = ?", seed.realm.now() - minutes * secondsPerMinute,
           seat->clan);
}

const SeedKinds seeds = {{"clan-grand-prix-age", 1, 1, ClanGrandPrixAge}};

const Routes routes = {
    {eCGPList_REQ, SendGrandPrix},
    {eCGPOpen_REQ, OpenGrandPrix},
    {eCGPStart_REQ, StartGrandPrix},
    {eCGPFinish_REQ, FinishGrandPrix},
    {eCGPInit_REQ, ResetGrandPrix},
    {eClanBattleList_REQ, SendBattle},
    {eClanBattleRaceStart_REQ, StartBattleRace},
    {eClanBattleRaceFinish_REQ, FinishBattleRace},
    {eClanBattleGhostPlaySave_REQ, SaveBattleGhost},
    {eClanBattleGhostPlayRead_REQ, ReadBattleGhosts},
};

}  // namespace

// The clan list in ClanRules.cpp asks this without passing through Seated, hence the tables are
// made here. A grand prix that is finished but not reset counts as not open.
bool ClanGrandPrixOpen(Call& call, int32_t clan) {
    MakeTables(call.realm.database);
    const VCGPInfo info = Describe(call, clan);
    return info.m_nCGPUID != -1 && !info.m_bFinish;
}

}  // namespace StandIn
