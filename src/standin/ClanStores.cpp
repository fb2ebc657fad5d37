/*
 * Keeps what a clan owns together: its gold, its depot and its weekly achievement counts. The
 * functions make the tables before they touch them, directly or through one another, so a caller
 * need not prepare the database. Gold, depot items and achievement values are capped at the
 * largest 32-bit number when added to.
 */
#include "standin/ClanStores.h"

#include <limits>

#include "data/Data.h"
#include "data/DictMission.h"
#include "standin/Clans.h"
#include "standin/Refusal.h"

namespace StandIn {
namespace {

using Tolvenmark::EItemType;

// MakeClanStoreTables cuts this text at every semicolon, so each statement must end with one and
// have none inside it.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS clan_gold (clan INTEGER PRIMARY KEY, gold INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_depot (
    clan INTEGER NOT NULL, type INTEGER NOT NULL, id INTEGER NOT NULL, count INTEGER NOT NULL,
    PRIMARY KEY (clan, type, id));
CREATE TABLE IF NOT EXISTS clan_shop_bought (
    clan INTEGER NOT NULL, product INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (clan, product));
CREATE TABLE IF NOT EXISTS clan_achievements (
    clan INTEGER NOT NULL, achievement INTEGER NOT NULL, week INTEGER NOT NULL, value INTEGER NOT NULL,
    reward_step INTEGER NOT NULL, PRIMARY KEY (clan, achievement));
)";

/// A new clan's depot: fuel and pull tickets enough for a first hand-out.
const std::array newClanDepot = {
    Tolvenmark::VItemInfo(EItemType::Fuel, -1, 10),
    Tolvenmark::VItemInfo(EItemType::CarCoupon, -1, 3),
    Tolvenmark::VItemInfo(EItemType::PartCoupon, -1, 3),
};

}  // namespace

void MakeClanStoreTables(Database& database) {
    std::string_view rest = schema;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        const std::string statement(rest.substr(0, end));
        // Behind the last semicolon only a line break is left, which is not run as a statement.
        // Text without a closing semicolon would be taken whole and end the loop.
        if (statement.find_first_not_of(" \n") != std::string::npos) database.Run(statement.c_str());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

int32_t ClanGoldOf(Database& database, int32_t clan) {
    MakeClanStoreTables(database);
    Rows rows = database.Query("SELECT gold FROM clan_gold WHERE clan = ?", clan);
    return rows.Next() ? static_cast<int32_t>(rows.Integer(0)) : 0;
}

void ChangeClanGold(Database& database, int32_t clan, int64_t by) {
    // Summed in 64 bits, so that neither end overflows: 100 with -150 gives -50 and is refused
    // before anything is written, while 2147483000 with 1000 is stored as 2147483647.
    const int64_t wanted = ClanGoldOf(database, clan) + by;
    Require(wanted >= 0, eFRET_MONEY_NOT_ENOUGH);
    database.Run("INSERT OR REPLACE INTO clan_gold VALUES (?, ?)", clan,
                 std::min<int64_t>(wanted, std::numeric_limits<int32_t>::max()));
}

void StoreInDepot(Database& database, int32_t clan, const Tolvenmark::VItemInfo& item) {
    MakeClanStoreTables(database);
    // The first item of a type and id makes the row; later ones add to its count.
    database.Run(
        "INSERT INTO clan_depot VALUES (?, ?, ?, ?) ON CONFLICT (clan, type, id) DO UPDATE SET count = "
        "min(count + excluded.count, 2147483647)",
        clan, static_cast<int>(item.m_byType), item.m_sID, item.m_nValue);
}

void StockNewClan(Database& database, int32_t clan) {
    // This adds to what is there, so it is meant to run once per clan: a second run would turn 10
    // fuel into 20.
    for (const auto& item : newClanDepot) StoreInDepot(database, clan, item);
}

void CountClanDeeds(Database& database, int32_t account, int64_t week,
                    const Tolvenmark::Dictionary<uint8_t, int32_t>& before,
                    const Tolvenmark::Dictionary<uint8_t, int32_t>& after) {
    if (before == after) return;
    const std::optional<ClanSeat> seat = SeatOf(database, account);
    if (!seat) return;
    MakeClanStoreTables(database);
    for (const auto& [id, steps] : Data::Mission().m_dicAchieveClan) {
        if (steps.empty()) continue;
        // The first step's mission type stands for the whole achievement. Several achievements may
        // share a type, and then each of them advances.
        const uint8_t type = steps.front()->m_byMissionType;
        const auto now = after.find(type);
        if (now == after.end()) continue;
        const auto then = before.find(type);
        // The counts are running totals, so the deed is their difference: 5 before and 8 after
        // count 3, and a type absent before counts from 0. A total that fell takes nothing away.
        const int64_t done = int64_t{now->second} - (then == before.end() ? 0 : then->second);
        if (done <= 0) continue;
        // A new week starts every achievement afresh.
        database.Run(
            "INSERT INTO clan_achievements VALUES (?, ?, ?, 0, 1) ON CONFLICT (clan, achievement) DO UPDATE SET "
            "value = CASE WHEN week = excluded.week THEN value ELSE 0 END, "
            "reward_step = CASE WHEN week = excluded.week THEN reward_step ELSE 1 END, week = excluded.week",
            seat->clan, id, week);
        // The row is of this week by now. One from week 7 with value 40 and step 3 was set to 0
        // and 1 on the first deed of week 8, and 3 deeds make it 3. Until such a deed the old
        // week's value stays, so `week` has to be read with it.
        database.Run(
            "UPDATE clan_achievements SET value = min(value + ?, 2147483647) WHERE clan = ? AND achievement = ?", done,
            seat->clan, id);
    }
}

void ForgetClanStores(Database& database, int32_t clan) {
    MakeClanStoreTables(database);
    // A table name cannot be a bound parameter, so it is joined in from this fixed list. A new
    // table kept by clan has to be added here.
    for (const char* table : {"clan_gold", "clan_depot", "clan_shop_bought", "clan_achievements"})
        database.Run((std::string("DELETE FROM ") + table + " WHERE clan = ?").c_str(), clan);
}

}  // namespace StandIn
