#pragma once

#include "wire/VStructure.h"

namespace StandIn {

/// What the shop keeps of a player beyond the account: when the free car pull comes back, and the store purchases
/// that the player has begun and finished. Times are seconds since 1970, UTC.
struct ShopLedger : Tolvenmark::Record {
    int64_t freePullAt = 0;
    bool weekendPackOffered = false;
    int32_t purchasesIssued = 0;
    /// The product that each purchase number was issued for, until its finish.
    Tolvenmark::Dictionary<int32_t, std::string> openPurchases;
    /// A finish sent again is refused, so that nothing is paid twice.
    std::vector<int32_t> finishedPurchases;

protected:
    void Fields(Tolvenmark::WireFields& wire) override;
};

}  // namespace StandIn
