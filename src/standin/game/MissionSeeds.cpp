// Seed orders for goals, how far the account has come this week on a weekly mission or on an achievement, when its
// events start, and for who invited the player.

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

/// `event-starts GROUP SECONDS`: the account's first day moved so that the event of that group starts that soon; its
/// other events and its first week's package, which count from that day, move with it.
void EventStarts(Seeding& seed) {
    const auto group = static_cast<int16_t>(seed.Number(0, 0, std::numeric_limits<int16_t>::max()));
    const auto event = Data::Mission().m_dicEvent.find(group);
    if (event == Data::Mission().m_dicEvent.end() || event->second.empty())
        throw SeedRefusal("the event table has no such group");
    seed.player.createdAt =
        seed.realm.now() + seed.Number(1, 0, secondsPerDay) - event->second.front()->m_byStartDay * secondsPerDay;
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
                         {"event-starts", 2, 2, EventStarts},
                         {"inviter", 1, 1, Inviter}};

}  // namespace
}  // namespace StandIn
