// Seed orders for the shop: pull tickets, and when the time-limited package ends.

#include "standin/game/GameService.h"
#include "standin/game/Seeds.h"

namespace StandIn {
namespace {

constexpr int64_t mostTickets = std::numeric_limits<int16_t>::max();
constexpr int64_t longestOffer = 365 * secondsPerDay;

/// `coupon car 10`, `coupon part 3`, `coupon chip 1`.
void Coupon(Seeding& seed) {
    Tolvenmark::VAccountInfo& info = seed.player.info;
    const std::string& kind = seed.words[0];
    int16_t* tickets = kind == "car"    ? &info.m_sCarCoupon
                       : kind == "part" ? &info.m_sPartCoupon
                       : kind == "chip" ? &info.m_sRacerChipCoupon
                                        : nullptr;
    if (!tickets) throw SeedRefusal("a coupon is for a car, a part or a chip");
    *tickets = static_cast<int16_t>(seed.Number(1, 0, mostTickets));
}

/// The account's time-limited package ends that many seconds after the order is carried out.
void LimitPack(Seeding& seed) { EndWeekendPackageIn(seed.player, seed.realm.now(), seed.Number(0, 1, longestOffer)); }

const SeedKinds seeds = {{"coupon", 2, 2, Coupon}, {"limit-pack", 1, 1, LimitPack}};

}  // namespace
}  // namespace StandIn
