#pragma once

#include <cstdint>

/// A set of the 32 object layers, all of them at first. A template writes `[0, 12]` or `{except: [5]}`.
struct LayerMask {
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : bits(bits) {}
    constexpr operator uint32_t() const { return bits; }

    constexpr bool Has(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr LayerMask& operator|=(uint32_t more) { return *this = bits | more; }

    uint32_t bits = ~0u;
};
