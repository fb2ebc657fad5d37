/*
 * Decides which clan grade may use which right, makes the clans' tables, and reads seats, names
 * and members from them. The rights come from a fixed table indexed by the right's number and need
 * no database. Each reader runs `MakeClanTables` before its query, so a caller has nothing to set
 * up first, and no state is kept here between calls.
 */
#include "standin/Clans.h"

#include <array>

namespace StandIn {

namespace {

// The position is the right's number, so the rows must stand in the order of `ClanRight`: `Kick`
// is number 4 and reads the fifth row, `Staff`. The names beside the rows are not checked by the
// compiler.
constexpr std::array lowestGrades = {
    EClanGrade::Master,     // DelegateMaster
    EClanGrade::Master,     // AssignSubMaster
    EClanGrade::SubMaster,  // AssignActionUser
    EClanGrade::Staff,      // AssignMajor
    EClanGrade::Staff,      // Kick
    EClanGrade::Staff,      // Introduce
    EClanGrade::Staff,      // ChangeJoinState
    EClanGrade::Master,     // Disperse
    EClanGrade::Staff,      // Notice
    EClanGrade::SubMaster,  // Reward
    EClanGrade::SubMaster,  // OpenGrandPrix
    EClanGrade::SubMaster,  // InitGrandPrix
    EClanGrade::Staff,      // AcceptJoin
    EClanGrade::Staff,      // Manage
    EClanGrade::SubMaster,  // BattleMatch
};
// Compares the number of rows alone, and rests on `BattleMatch` being the last right; two rows in
// swapped order would still build.
static_assert(lowestGrades.size() == static_cast<size_t>(ClanRight::BattleMatch) + 1);

// `MakeClanTables` cuts this at each semicolon, so none may stand inside a statement. `IF NOT
// EXISTS` lets it run again and again, but also means that a column added here does not reach a
// table that is already there. The key of `clan_members` holds a player to one clan, while that of
// `clan_requests` lets one player ask several clans, once each.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS clans (
    uid INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE COLLATE NOCASE, free_join INTEGER NOT NULL,
    level INTEGER NOT NULL, exp INTEGER NOT NULL, total_exp INTEGER NOT NULL, notice TEXT NOT NULL,
    introduce TEXT NOT NULL, nation TEXT NOT NULL, mark INTEGER NOT NULL, attend_day INTEGER NOT NULL,
    today_attend INTEGER NOT NULL, yesterday_attend INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_members (
    account INTEGER PRIMARY KEY, clan INTEGER NOT NULL, grade INTEGER NOT NULL, week INTEGER NOT NULL,
    week_contribute INTEGER NOT NULL, total_contribute INTEGER NOT NULL, attend_day INTEGER NOT NULL,
    reward_day INTEGER NOT NULL, donate_day INTEGER NOT NULL, donate_count INTEGER NOT NULL,
    seen_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS clan_members_by_clan ON clan_members (clan);
CREATE TABLE IF NOT EXISTS clan_requests (
    account INTEGER NOT NULL, clan INTEGER NOT NULL, asked_at INTEGER NOT NULL, PRIMARY KEY (account, clan));
CREATE TABLE IF NOT EXISTS clan_days (
    account INTEGER PRIMARY KEY, attend_day INTEGER NOT NULL, reward_day INTEGER NOT NULL,
    donate_day INTEGER NOT NULL, donate_count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_founding_waits (account INTEGER PRIMARY KEY, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_joining_waits (account INTEGER PRIMARY KEY, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_founders (account INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS clan_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT, clan INTEGER NOT NULL, main_type INTEGER NOT NULL,
    sub_type INTEGER NOT NULL, command_nick TEXT NOT NULL, target_nick TEXT NOT NULL, item_type INTEGER NOT NULL,
    item_id INTEGER NOT NULL, value INTEGER NOT NULL, at INTEGER NOT NULL);
)";

}  // namespace

EClanGrade LowestGradeFor(ClanRight right) { return lowestGrades.at(static_cast<size_t>(right)); }

// None and the grades from `User` on are turned away first, because the comparison below looks at
// numbers alone.
bool MayDo(EClanGrade grade, ClanRight right) {
    if (grade == EClanGrade::None || grade >= EClanGrade::User) return false;
    return grade <= LowestGradeFor(right);
}

// Equal grades do not outrank each other.
bool Outranks(EClanGrade grade, EClanGrade other) { return grade != EClanGrade::None && grade < other; }

void MakeClanTables(Database& database) {
    // One statement at a time: a prepared statement holds only the first.
    std::string_view rest = schema;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        // The view does not end in a null at the semicolon, so the piece is copied into a string
        // that does.
        const std::string statement(rest.substr(0, end));
        // The line break after the last semicolon comes through as a piece of its own, and is
        // skipped here.
        if (statement.find_first_not_of(" \n") != std::string::npos) database.Run(statement.c_str());
        // Without the test for `npos`, `end + 1` would wrap to 0 and the loop would take the same
        // text again without end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

// The account is the table's primary key, so there is one row at most.
std::optional<ClanSeat> SeatOf(Database& database, int32_t account) {
    MakeClanTables(database);
    Rows rows = database.Query("SELECT clan, grade FROM clan_members WHERE account = ?", account);
    if (!rows.Next()) return std::nullopt;
    return ClanSeat{static_cast<int32_t>(rows.Integer(0)), static_cast<EClanGrade>(rows.Integer(1))};
}

std::string ClanNameOf(Database& database, int32_t clan) {
    MakeClanTables(database);
    Rows rows = database.Query("SELECT name FROM clans WHERE uid = ?", clan);
    if (!rows.Next()) return {};
    // Read by its length in bytes, as kept, rather than up to a null.
    const auto bytes = rows.Blob(0);
    return {bytes.begin(), bytes.end()};
}

// The query asks for no order, so callers must not count on one. A clan without members, or one
// that does not exist, gives an empty list.
std::vector<int32_t> ClanMembers(Database& database, int32_t clan) {
    MakeClanTables(database);
    std::vector<int32_t> members;
    for (Rows rows = database.Query("SELECT account FROM clan_members WHERE clan = ?", clan); rows.Next();)
        members.push_back(static_cast<int32_t>(rows.Integer(0)));
    return members;
}

}  // namespace StandIn
