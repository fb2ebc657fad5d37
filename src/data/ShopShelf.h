#pragma once

#include <cstdint>
#include <string_view>

namespace Tolvenmark {

/// What the shop sells by fixed values rather than by a table, alike for the shop's page and for the server.
struct ShopShelf {
    /// The gold that blue buys, at one blue per `m_nBlueToGoldRate`; no other amount is sold.
    static constexpr int32_t GOLD_AMOUNTS[] = {10000, 20000, 50000, 100000, 200000, 500000, 700000, 1000000};

    /// A pull of ten takes as many tickets of its kind, in place of its price.
    static constexpr int16_t PULL_TEN_TICKETS = 10;

    /// The store's products of the two growth packages.
    static constexpr std::string_view PRODUCT_ID_GROWTH_PACK_1 = "ChargeBlue_7";
    static constexpr std::string_view PRODUCT_ID_GROWTH_PACK_2 = "ChargeBlue_8";
};

}  // namespace Tolvenmark
