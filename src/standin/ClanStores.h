#pragma once

#include "standin/Database.h"
#include "wire/Forward.h"
#include "wire/ItemRecords.h"

namespace StandIn {

/// What a clan holds beside its members: its gold, its depot of items for the officers to hand out, how much of each
/// shop product its members have bought, and its achievements' progress. Kept in the database, by clan.
void MakeClanStoreTables(Database& database);

int32_t ClanGoldOf(Database& database, int32_t clan);
/// Refuses with `eFRET_MONEY_NOT_ENOUGH` what would leave it below 0.
void ChangeClanGold(Database& database, int32_t clan, int64_t by);

/// Adds to the depot's count of that item.
void StoreInDepot(Database& database, int32_t clan, const Tolvenmark::VItemInfo& item);
/// What a new clan finds in its depot.
void StockNewClan(Database& database, int32_t clan);

/// Weeks since 1970 that start on Mondays at midnight UTC, when the clans' achievements start again.
constexpr int64_t ClanWeekOf(int64_t seconds) { return (seconds / (24 * 60 * 60) + 3) / 7; }

/// What a request did toward the clan's achievements: the player's deeds, by mission type, before and after it.
void CountClanDeeds(Database& database, int32_t account, int64_t week,
                    const Tolvenmark::Dictionary<uint8_t, int32_t>& before,
                    const Tolvenmark::Dictionary<uint8_t, int32_t>& after);

/// A clan that is gone takes what it held with it.
void ForgetClanStores(Database& database, int32_t clan);

}  // namespace StandIn
