// Seed orders for goals, how far the account has come this week on a weekly mission or on an achievement, and for
// who invited the player.

#include "data/Data.h"
#include "data/DictMission.h"
#include "standin/game/Seeds.h"

namespace StandIn {
namespace {

void Weekly(Seeding& seed) {
    const auto id = static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<int16_t>::max()));
    if (!Data::Mission().m_dicMissionWeekly.contains(id)) throw SeedRefusal("the weekly table has no such mission");
    seed.player.missions.Seed(Tolvenmark::EMission::WeeklyMission, id,
                              static_cast<int32_t>(seed.Number(1, 0, 1'000'000)));
}

void Achieved(Seeding& seed) {
    const auto id = static_cast<int16_t>(seed.Number(0, 1, std::numeric_limits<int16_t>::max()));
    if (!Data::Mission().m_dicAchieve.contains(id)) throw SeedRefusal("the achievement table has no such id");
    seed.player.missions.Seed(Tolvenmark::EMission::Achieve, id, static_cast<int32_t>(seed.Number(1, 0, 100'000'000)));
}

/// `mission-renewal SECONDS`: the daily missions renew that soon, as the next mission list tells.
void Renewal(Seeding& seed) {
    seed.player.missions.dailyRenewalAt = seed.realm.now() + seed.Number(0, 1, secondsPerDay);
}

/// A player of that name, made for the purpose, who invited this one from the social network.
void Inviter(Seeding& seed) {
    const std::string& nick = seed.words[0];
    if (seed.realm.IsNickTaken(nick)) throw SeedRefusal("that name is taken");
    Player inviter =
        seed.realm.Create({Tolvenmark::ELoginType::Guest, "inviter of " + std::to_string(seed.player.UID())});
    inviter.info.m_strNick = nick;
    seed.realm.Save(inviter);
    seed.player.inviters[inviter.UID()] = nick;
}

const SeedKinds seeds = {{"mission", 2, 2, Weekly},
                         {"achievement", 2, 2, Achieved},
                         {"mission-renewal", 1, 1, Renewal},
                         {"inviter", 1, 1, Inviter}};

}  // namespace
}  // namespace StandIn
