/*
 * Keeps a clan's battle as one row with its start time, and works out the state from the clock
 * whenever it is asked, so no timer has to move a battle on. ApplyForBattle either leaves an
 * application waiting or pairs two clans, writing a row for each under one battle number and
 * noting the members of both as squads. Applying, cancelling and the base record read the state
 * through BattleOf, so they agree on when it ends.
 */
#include "standin/ClanBattles.h"

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "standin/Clans.h"
#include "standin/Refusal.h"

namespace StandIn {
namespace {

using Tolvenmark::EClanBattleState;

constexpr int64_t secondsPerMinute = 60, secondsPerHour = 3600;

// The static data gives hours and minutes; these turn them into seconds, the unit in which `now`
// and `since` are compared.
int64_t WaitSeconds() { return Data::Static().m_byClanMatchWaitHour * secondsPerHour; }
int64_t RaceSeconds() { return Data::Static().m_byClanMatchRaceHour * secondsPerHour; }
int64_t CountSeconds() { return Data::Static().m_byClanMatchCalculateMin * secondsPerMinute; }
int64_t RestSeconds() { return Data::Static().m_byClanMatchRelaxHour * secondsPerHour; }

}  // namespace

void MakeClanBattleTables(Database& database) {
    // The clan is the key, so a clan has one application or one battle at a time, and its old row
    // must go before a new one is inserted. A battle number below 0 marks an application.
    database.Run(
        "CREATE TABLE IF NOT EXISTS clan_battles (clan INTEGER PRIMARY KEY, battle INTEGER NOT NULL, "
        "opponent INTEGER NOT NULL, track INTEGER NOT NULL, difficulty INTEGER NOT NULL, since INTEGER NOT NULL)");
    database.Run(
        "CREATE TABLE IF NOT EXISTS clan_battle_races (battle INTEGER NOT NULL, account INTEGER NOT NULL, "
        "races INTEGER NOT NULL, racing INTEGER NOT NULL, PRIMARY KEY (battle, account))");
    database.Run(
        "CREATE TABLE IF NOT EXISTS clan_battle_records (battle INTEGER NOT NULL, account INTEGER NOT NULL, "
        "clan INTEGER NOT NULL, major INTEGER NOT NULL, seconds REAL NOT NULL, car INTEGER NOT NULL, "
        "color INTEGER NOT NULL, ghost BLOB, PRIMARY KEY (battle, account, major))");
    database.Run(
        "CREATE TABLE IF NOT EXISTS clan_battle_squads (battle INTEGER NOT NULL, account INTEGER NOT NULL, "
        "clan INTEGER NOT NULL, PRIMARY KEY (battle, account))");
}

ClanBattle BattleOf(Database& database, int32_t clan, int64_t now) {
    MakeClanBattleTables(database);
    Rows rows =
        database.Query("SELECT battle, opponent, track, difficulty, since FROM clan_battles WHERE clan = ?", clan);
    ClanBattle battle;
    if (!rows.Next()) return battle;
    const int64_t since = rows.Integer(4), age = now - since;
    if (rows.Integer(0) < 0) {  // an application
        // An application that has waited too long reads as no battle at all, though its row stays
        // until it is deleted.
        if (age >= WaitSeconds()) return battle;
        battle.state = EClanBattleState::MatchApply;
        battle.secondsLeft = WaitSeconds() - age;
        return battle;
    }
    battle.battle = rows.Integer(0);
    battle.opponent = static_cast<int32_t>(rows.Integer(1));
    battle.track = static_cast<int16_t>(rows.Integer(2));
    battle.difficulty = static_cast<uint8_t>(rows.Integer(3));
    // Each limit is counted from the pairing. With a race of 2 hours, a count of 10 minutes and a
    // rest of 1 hour they are 7200, 7800 and 11400: at age 7500 the state is Calculate with 300
    // seconds left.
    const int64_t ends = RaceSeconds(), counted = ends + CountSeconds(), rested = counted + RestSeconds();
    if (age < ends) {
        battle.state = EClanBattleState::ClanBattle;
        battle.secondsLeft = ends - age;
    } else if (age < counted) {
        battle.state = EClanBattleState::Calculate;
        battle.secondsLeft = counted - age;
    } else if (age < rested) {
        battle.state = EClanBattleState::Wait;
        battle.secondsLeft = rested - age;
    } else {
        // The fields filled above are cleared as well, so that a finished battle leaves no number,
        // opponent or track behind, and the clan may apply again.
        battle = ClanBattle();
    }
    return battle;
}

int16_t BattleFuelOf(Database& database, const ClanBattle& battle, int32_t account) {
    if (battle.state != EClanBattleState::ClanBattle) return 0;
    Rows rows =
        database.Query("SELECT races FROM clan_battle_races WHERE battle = ? AND account = ?", battle.battle, account);
    // A racer without a row has not raced yet and has the full fuel. The floor of 0 holds if the
    // maximum is less than the races already run.
    const int64_t races = rows.Next() ? rows.Integer(0) : 0;
    return static_cast<int16_t>(std::max<int64_t>(0, Data::Static().m_byClanMatchFuelMax - races));
}

Tolvenmark::VClanBattleBaseInfo BattleBaseOf(Database& database, int32_t clan, int32_t account, int64_t now) {
    // The minutes sent are rounded up: 61 seconds give (61 + 59) / 60 = 2, 60 give 1, and 0 stays
    // 0.
    const ClanBattle battle = BattleOf(database, clan, now);
    Tolvenmark::VClanBattleBaseInfo base;
    base.m_byClanBattleState = static_cast<uint8_t>(battle.state);
    // Whole minutes, rounded up, so that the client's count-down never ends before the state does.
    base.m_nClanBattleRemainMin = static_cast<int32_t>((battle.secondsLeft + secondsPerMinute - 1) / secondsPerMinute);
    base.m_sClanBattleTrackID = battle.track;
    base.m_byClanBattleTrackDiff = battle.difficulty;
    base.m_sClanBattleFuel = BattleFuelOf(database, battle, account);
    return base;
}

void ApplyForBattle(Database& database, int32_t clan, int64_t now, int16_t track) {
    Rows level = database.Query("SELECT level FROM clans WHERE uid = ?", clan);
    Require(level.Next() && level.Integer(0) >= Data::Static().m_byClanMatchReqClanLevel);
    Require(BattleOf(database, clan, now).state == EClanBattleState::None);
    // The state None may still have a row behind it, of a lapsed application or a finished battle,
    // and the inserts below would collide with it on the key.
    database.Run("DELETE FROM clan_battles WHERE clan = ?", clan);
    // The first clan that still waits, other than this one.
    std::optional<int32_t> waiting;
    for (Rows rows = database.Query("SELECT clan FROM clan_battles WHERE battle < 0 ORDER BY since, clan");
         rows.Next();) {
        const auto other = static_cast<int32_t>(rows.Integer(0));
        // The query finds lapsed applications too, and only BattleOf tells them from those that
        // still wait. The order by `since` lets the longest waiting go first.
        if (BattleOf(database, other, now).state == EClanBattleState::MatchApply) {
            waiting = other;
            break;
        }
    }
    if (!waiting) {
        database.Run("INSERT INTO clan_battles VALUES (?, -1, -1, -1, 0, ?)", clan, now);
        return;
    }
    Rows last = database.Query("SELECT coalesce(max(battle), 0) + 1 FROM clan_battles");
    last.Next();
    const int64_t battle = last.Integer(0);
    constexpr int byDay = 1;
    database.Run("DELETE FROM clan_battles WHERE clan = ?", *waiting);
    // Both rows carry the same battle, track and start, and each names the other clan as opponent.
    // The track comes from the application that completes the pair; the waiting row held -1.
    database.Run("INSERT INTO clan_battles VALUES (?, ?, ?, ?, ?, ?)", clan, battle, *waiting, track, byDay, now);
    database.Run("INSERT INTO clan_battles VALUES (?, ?, ?, ?, ?, ?)", *waiting, battle, clan, track, byDay, now);
    // A copy of the membership at this moment, which IsInBattleSquad asks later; members who join
    // or leave afterwards do not change it.
    database.Run("INSERT INTO clan_battle_squads SELECT ?, account, clan FROM clan_members WHERE clan IN (?, ?)",
                 battle, clan, *waiting);
}

bool IsInBattleSquad(Database& database, const ClanBattle& battle, int32_t clan, int32_t account) {
    if (battle.battle < 0) return true;
    MakeClanBattleTables(database);
    return database
        .Query("SELECT 1 FROM clan_battle_squads WHERE battle = ? AND account = ? AND clan = ?", battle.battle, account,
               clan)
        .Next();
}

void CancelBattleApplication(Database& database, int32_t clan, int64_t now) {
    // Once paired, a battle cannot be withdrawn, and a lapsed application is refused as well,
    // since BattleOf no longer reports it as MatchApply.
    Require(BattleOf(database, clan, now).state == EClanBattleState::MatchApply);
    database.Run("DELETE FROM clan_battles WHERE clan = ?", clan);
}

void ForgetClanBattle(Database& database, int32_t clan) {
    MakeClanBattleTables(database);
    // Only this clan's row goes. The opponent has its own, and its battle runs on by that.
    database.Run("DELETE FROM clan_battles WHERE clan = ?", clan);
}

}  // namespace StandIn
