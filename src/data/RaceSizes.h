#pragma once

namespace Tolvenmark {

/// How many cars a kind of race lines up and how many of them one player brings: the race fills its grid by these,
/// and the server refuses a finish that names more.
struct RaceSizes {
    static constexpr int UsualField = 6, GrandPrixField = 20, RelayField = 24, ChaseField = 4, PvpField = 5;
    static constexpr int GrandPrixTeam = 5, TagTeam = 3;
};

}  // namespace Tolvenmark
