#pragma once

#include <cstdint>

namespace Tolvenmark {

/// The chat server's open channels, which a player picks by number: the board offers these, and the server refuses
/// any other.
struct ChatChannels {
    static constexpr std::int16_t FIRST = 1;
    static constexpr std::int16_t LAST = 100;
};

}  // namespace Tolvenmark
