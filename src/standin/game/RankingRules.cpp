// Track rankings and their ghosts.

#include "data/TableEnums.h"
#include "standin/game/GameService.h"
#include "standin/game/Ranking.h"
#include "wire/RankData.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr int32_t aroundThePlayer = -1;
constexpr int pageEntries = RankWindow::ONCE_RANK_LIST_SIZE;

// Braces evaluate their values from left to right, so the track, difficulty and league are taken
// in the order of the message; the arguments of an ordinary function call would give no such
// promise.
Ranking TakeRanking(Call& call) { return {call.realm, call.Take<int16_t>(), call.Take<uint8_t>(), call.Take<bool>()}; }

void SendRankingPage(Call& call) {
    const Ranking ranking = TakeRanking(call);
    const auto startRank = call.Take<int32_t>();
    const std::vector<int32_t> order = ranking.Order();
    const auto own = ranking.Entry(call.player.UID(), order);

    // Were a page 20 entries, rank 40 would start it at rank 30, index 29. Rank 3, or 0 for a
    // player without a record, falls below 1 and is raised to it before the subtraction, which
    // keeps the unsigned index from wrapping round.
    const size_t first = std::max(1, startRank == aroundThePlayer ? own->m_nRank - pageEntries / 2 : startRank) - 1;
    RecordList<VRaceRank> page;
    // A start past the last rank gives an empty page, not an error.
    for (size_t place = first; place < std::min(first + pageEntries, order.size()); ++place)
        page.push_back(ranking.Entry(order[place], order));
    call.Reply(page, /*unused*/ false, own, ranking.trackID, ranking.difficulty, ranking.major, startRank,
               static_cast<int32_t>(order.size()));
}

void SendOwnEventRank(Call& call) {
    const Ranking ranking{call.realm, RankingEventTrack(), static_cast<uint8_t>(ETrackDifficulty::Day),
                          call.Take<bool>()};
    call.Reply(ranking.Entry(call.player.UID(), ranking.Order()), ranking.major);
}

void SaveGhost(Call& call) {
    const Ranking ranking = TakeRanking(call);
    // `SetGhost` only updates a row that exists, so a ghost without a record is refused here and
    // not silently lost.
    Require(ranking.BestOf(call.player.UID()).seconds > 0);
    ranking.SetGhost(call.player.UID(), call.Take<ByteList>());
}

void SendGhost(Call& call) {
    const auto driver = call.Take<int32_t>();
    const Ranking ranking = TakeRanking(call);
    const Ghost ghost = ranking.GhostOf(driver);
    // Covers both a driver without a record and a record without a ghost.
    Require(!ghost.recording.empty());
    call.Reply(ghost.uid, ghost.recording, ranking.trackID, ranking.difficulty, ghost.nick, ghost.countryCode,
               ghost.profile);
}

const Routes routes = {
    {eRaceRank_REQ, SendRankingPage},
    {eRaceMyRank_REQ, SendOwnEventRank},
    {eGhostPlaySave_REQ, SaveGhost},
    {eGhostPlayRead_REQ, SendGhost},
};

}  // namespace
}  // namespace StandIn
