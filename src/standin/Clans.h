#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standin/Database.h"
#include "wire/ClanRecords.h"

namespace StandIn {

using Tolvenmark::EClanGrade;

/// What a clan member may do. Each is allowed to the grades up to the one that `LowestGradeFor` names, a smaller
/// grade number ranking higher; the game's own screens go by the same table.
enum class ClanRight : uint8_t {
    DelegateMaster,
    AssignSubMaster,
    AssignActionUser,
    AssignMajor,
    Kick,
    Introduce,
    ChangeJoinState,
    Disperse,
    Notice,
    Reward,
    OpenGrandPrix,
    InitGrandPrix,
    AcceptJoin,
    Manage,
    BattleMatch,
};

EClanGrade LowestGradeFor(ClanRight right);
/// A player without a grade and a plain member may do none of them.
bool MayDo(EClanGrade grade, ClanRight right);
/// The first grade ranks above the second.
bool Outranks(EClanGrade grade, EClanGrade other);

/// A player's place in a clan, as the game stand-in keeps it in its database.
struct ClanSeat {
    int32_t clan = -1;
    EClanGrade grade = EClanGrade::None;
};

/// The clans' tables, made the first time that they are needed.
void MakeClanTables(Database& database);
/// None for a player without a clan.
std::optional<ClanSeat> SeatOf(Database& database, int32_t account);
/// Empty for a clan that does not exist.
std::string ClanNameOf(Database& database, int32_t clan);
std::vector<int32_t> ClanMembers(Database& database, int32_t clan);

}  // namespace StandIn
