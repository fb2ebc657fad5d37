// Seed orders for what an account holds by itself: its level, money, fuel, tutorial history, attendance and clan
// level.

#include <limits>

#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictClan.h"
#include "standin/Clans.h"
#include "standin/game/Seeds.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

constexpr int64_t mostMoney = std::numeric_limits<int32_t>::max();
constexpr int64_t mostFuel = std::numeric_limits<int16_t>::max();
constexpr int64_t tutorialGroups = 128;

/// At the start of that level, as if it had just been reached.
void Level(Seeding& seed) {
    const DictAccount& levels = Data::Account();
    seed.player.info.m_sAccountLv = static_cast<int16_t>(seed.Number(0, 1, levels.m_sMaxLevel));
    seed.player.info.m_nAccountExp = 0;
}

/// Within the account's level, short of the next.
void Experience(Seeding& seed) {
    const int32_t needed = Data::Account().m_dicAccount.at(seed.player.info.m_sAccountLv).m_nExp;
    seed.player.info.m_nAccountExp = static_cast<int32_t>(seed.Number(0, 0, std::max(0, needed - 1)));
}

template <auto field>
void Money(Seeding& seed) {
    seed.player.info.*field = static_cast<int32_t>(seed.Number(0, 0, mostMoney));
}

/// That much, with the next unit a whole refill away, as if the gauge had just come down to it.
void Fuel(Seeding& seed) {
    seed.player.info.m_vFuelInfo.m_sFuel = static_cast<int16_t>(seed.Number(0, 0, mostFuel));
    seed.player.RestartRefill(EItemType::Fuel, seed.realm.now());
}

/// Each group is finished, as the client counts them: group 1 is the first bit. "all" finishes every group.
void Tutorial(Seeding& seed) {
    VAccountInfo& info = seed.player.info;
    if (seed.words.size() == 1 && seed.words[0] == "all") {
        info.m_unTutoHistory0 = info.m_unTutoHistory64 = ~uint64_t{0};
        return;
    }
    for (size_t word = 0; word < seed.words.size(); ++word) {
        const int64_t index = seed.Number(word, 1, tutorialGroups) - 1;
        (index < 64 ? info.m_unTutoHistory0 : info.m_unTutoHistory64) |= uint64_t{1} << (index % 64);
    }
}

/// The day's attendance not yet taken, as if last taken yesterday: its page comes at the next login, whether or not a
/// day has turned since the last.
void AttendanceDue(Seeding& seed) {
    seed.player.lastAttendedDay = seed.realm.now() / secondsPerDay - 1;
    seed.player.info.m_bAttendReward = true;
}

/// The account's clan at this level now, or else the clan that it founds.
void ClanLevel(Seeding& seed) {
    const auto& levels = Data::Clan().m_dicClanLv;
    const int64_t level = seed.Number(0, 1, std::numeric_limits<uint8_t>::max());
    if (!levels.contains(static_cast<uint8_t>(level))) throw SeedRefusal("the clan table has no such level");
    Database& db = seed.realm.database;
    if (const std::optional<ClanSeat> seat = SeatOf(db, seed.player.UID())) {
        const int32_t experience = level > 1 ? Data::Clan().GetClanTotalExp(static_cast<uint8_t>(level - 1)) : 0;
        db.Run("UPDATE clans SET level = ?, exp = 0, total_exp = ? WHERE uid = ?", level, experience, seat->clan);
        return;
    }
    db.Run("CREATE TABLE IF NOT EXISTS seeded_clan_levels (account INTEGER PRIMARY KEY, level INTEGER)");
    db.Run("INSERT OR REPLACE INTO seeded_clan_levels VALUES (?, ?)", seed.player.UID(), level);
}

const SeedKinds seeds = {
    {"level", 1, 1, Level},
    {"exp", 1, 1, Experience},
    {"gold", 1, 1, Money<&VAccountInfo::m_nGold>},
    {"blue", 1, 1, Money<&VAccountInfo::m_nBlue>},
    {"clan-coins", 1, 1, Money<&VAccountInfo::m_nClanCoin>},
    {"upgrade-points", 1, 1, Money<&VAccountInfo::m_nCarUpgPoint>},
    {"fuel", 1, 1, Fuel},
    {"tutorial", 1, tutorialGroups, Tutorial},
    {"attendance-due", 0, 0, AttendanceDue},
    {"clan-level", 1, 1, ClanLevel},
};

}  // namespace
}  // namespace StandIn
