#pragma once

#include <optional>

#include "standin/Database.h"
#include "wire/ClanRecords.h"

namespace StandIn {

/// A clan's battle as the database keeps it: its application, and once paired, its opponent and its track. The
/// battle runs `m_byClanMatchRaceHour` hours from the pairing, is counted for `m_byClanMatchCalculateMin` minutes and
/// rests `m_byClanMatchRelaxHour` hours; an application waits `m_byClanMatchWaitHour` hours for an opponent.
struct ClanBattle {
    Tolvenmark::EClanBattleState state = Tolvenmark::EClanBattleState::None;
    int64_t battle = -1;  ///< The pairing, shared by both clans; -1 before one.
    int32_t opponent = -1;
    int16_t track = -1;
    uint8_t difficulty = 0;
    int64_t secondsLeft = 0;  ///< Of the state.
};

void MakeClanBattleTables(Database& database);

/// By the clock: a state whose time is up has moved on.
ClanBattle BattleOf(Database& database, int32_t clan, int64_t now);

/// The base record of a clan list, with the racer's fuel for the battle.
Tolvenmark::VClanBattleBaseInfo BattleBaseOf(Database& database, int32_t clan, int32_t account, int64_t now);

/// The fuel that the racer has left in the clan's running battle.
int16_t BattleFuelOf(Database& database, const ClanBattle& battle, int32_t account);

/// An officer's application, from a clan of the level, without a battle; it is paired at once with another clan that
/// waits, on that track by day.
void ApplyForBattle(Database& database, int32_t clan, int64_t now, int16_t track);
/// A player races a battle only for the clan that he was in when it was paired: else a member who has raced for one
/// clan could race it again for the other. While no battle is paired, every member is in his clan's squad.
bool IsInBattleSquad(Database& database, const ClanBattle& battle, int32_t clan, int32_t account);

/// Only an application that waits.
void CancelBattleApplication(Database& database, int32_t clan, int64_t now);

void ForgetClanBattle(Database& database, int32_t clan);

}  // namespace StandIn
