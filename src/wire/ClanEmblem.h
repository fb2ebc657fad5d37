#pragma once

namespace Tolvenmark {

/// How a clan record's emblem id reads: the colour's index times `ID_PER_COLOR` plus the mark's, alike for the clan's
/// pages and for the server that refuses any other.
struct ClanEmblem {
    static constexpr int COLORS = 5;
    static constexpr int MARKS = 64;
    static constexpr int ID_PER_COLOR = 1000;
};

}  // namespace Tolvenmark
