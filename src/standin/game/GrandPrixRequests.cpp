// The player's grand prix: joined with grand-prix fuel, raced for points until its time is up, then paid by rank.

#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/DictRandomBox.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/WorldMap.h"

namespace StandIn {
namespace {

using enum EEventID;
using State = EGrandPrixState;

// Charged on joining and again at the start of each race.
constexpr int32_t fuelPerEntry = 1;
/// How long the results are counted after the time is up, before the reward can be had.
constexpr Seconds countingSeconds = 5 * secondsPerMinute;
// Room for the running number within an account's ids: the third grand prix of account 42 gets
// 42,000,003. Ids stay distinct between accounts while an account makes fewer than a million.
constexpr int grandPrixUIDsPerAccount = 1'000'000;
constexpr uint8_t lastPlace = 20;
// How many failed or paid runs CatchUpGrandPrix leaves in the list.
constexpr std::ptrdiff_t finishedKept = 10;

Seconds LimitSeconds() { return Data::Static().m_sGPLimitTime * secondsPerMinute; }

// Rounds up, so a premium goal is never below its exact share: 101 points at a ratio of 1.5 give
// 152. Without a row for the level the goal is 0, which any score meets.
int32_t Goal(const VGPInfo& info) {
    const VDictGPInfo* level = Data::GrandPrix().GetGPInfo(info.m_sLV);
    const float ratio = info.m_bPremium ? Data::Static().m_fGPPremiumFinishPointRatio : 1.f;
    return level ? static_cast<int32_t>(std::ceil(static_cast<float>(level->m_nFinishPoint) * ratio)) : 0;
}

// Depends only on the time since joining and the points. Reaching the goal early doesn't end the
// run, and missing it fails the run at once, without the counting time. With a limit of 60 minutes
// and the goal met, minute 59 is Open, 62 is Calculate and 65 is End.
State NextState(const GrandPrixRun& run, Seconds now) {
    const Seconds past = now - run.joinedAt;
    if (past < LimitSeconds()) return State::Open;
    if (run.info.m_nCurPoint < Goal(run.info)) return State::Fail;
    return past < LimitSeconds() + countingSeconds ? State::Calculate : State::End;
}

// Goes by the stored state and not by the clock, so CatchUpGrandPrix must have brought the states
// up to date. Join refuses a second open run, so the first one found is the only one.
std::shared_ptr<GrandPrixRun> Running(Player& player) {
    for (const auto& run : player.modes.grandPrix)
        if (run->info.m_eState() == State::Open) return run;
    return nullptr;
}

/// Refuses a grand prix that is not the player's.
GrandPrixRun& Own(Player& player, int64_t gpUID) {
    const auto run =
        std::ranges::find(player.modes.grandPrix, gpUID, [](const auto& run) { return run->info.m_nGPUID; });
    // An unknown id, or the -1 that Finish passes when no race was started, ends here.
    Require(run != player.modes.grandPrix.end());
    return **run;
}

/// Only the player races in his grand prix here, so he is its whole ranking.
RecordList<VGPRank> Standings(const Player& player, const GrandPrixRun& run) {
    const auto entry = std::make_shared<VGPRank>();
    entry->m_byRank = 1;
    entry->m_nAccountUID = player.UID();
    entry->m_strNick = player.info.m_strNick;
    entry->m_nGetPoint = run.info.m_nCurPoint;
    entry->m_byRaceCnt = run.races;
    entry->m_strProfile = player.info.m_strFacebookProfileURL;
    entry->m_strNationCode = player.info.m_strCountryCode;
    return {entry};
}

int16_t LevelFor(const Player& player) {
    const VDictStaticInfo& rules = Data::Static();
    // Integer division gives the full ranges above the required level. If that is 10 and a range
    // is 5, account level 22 gives 2 steps and so level 3. The max keeps a range of 0 from
    // dividing by zero.
    const int steps =
        (player.info.m_sAccountLv - rules.m_sReqLevel_GrandPrix) / std::max<int>(1, rules.m_sGPJoinLevelRange1);
    const int highest = static_cast<int>(Data::GrandPrix().m_dicGPLv.size());
    // Levels count from 1 to the number of rows, so the table must have at least one and its keys
    // must run without gaps.
    return static_cast<int16_t>(std::clamp(1 + steps, 1, highest));
}

/// A track that the player's level has opened, at a difficulty that he has opened on it and that suits the level.
void ChooseTrack(const Player& player, VGPInfo& info, RandomStream& dice) {
    RowList<VDictTrackInfo> open;
    for (const VDictTrackInfo* track : Data::Track().GetTrackList(ETrackType::NormalRace))
        if (track->m_byReqLevel <= player.info.m_sAccountLv) open.push_back(track);
    // Without this test the draw below would have nothing to choose from.
    Require(!open.empty());
    const VDictTrackInfo& track = *open[dice.Range(0, static_cast<int>(open.size()))];
    const auto won = player.info.m_dictRaceTrackInfo.find(track.m_sID);
    // The map holds a difficulty for each track, and the next one up is open. A track that isn't
    // in it is open at difficulty 1 only.
    const int opened = (won == player.info.m_dictRaceTrackInfo.end() ? 0 : won->second) + 1;
    const int suited = 1 + (info.m_sLV - 1) / 3;  // a level of three rows to each difficulty
    info.m_sTrackID = track.m_sID;
    // The upper bound of Range is exclusive, hence the + 1. With 3 opened and 2 suited, the draw
    // gives 1 or 2. The result is never above 4.
    info.m_byTrackDiff = static_cast<uint8_t>(dice.Range(1, std::min({opened, suited, 4}) + 1));
}

void Join(Call& call) {
    Player& player = call.player;
    Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_GrandPrix);
    Require(!Running(player), eFRET_GP_ALREADY_JOIN);
    VItemList spent;
    // Tested ahead of Charge so that the client gets the code for missing grand-prix fuel.
    Require(player.info.m_vGPFuel.m_sFuel >= fuelPerEntry, eFRET_GP_GPFUEL_NOT_ENOUGH);
    player.Charge(EItemType::FuelGP, fuelPerEntry, spent);

    RandomStream dice = player.Dice();
    const auto run = std::make_shared<GrandPrixRun>();
    VGPInfo& info = run->info;
    info.m_nGPUID = int64_t{player.UID()} * grandPrixUIDsPerAccount + ++player.modes.grandPrixMade;
    // Must be set before ChooseTrack, which works out the suitable difficulty from it.
    info.m_sLV = LevelFor(player);
    info.m_bPremium = dice.Value() < Data::Static().m_fGPPremiumProb;
    ChooseTrack(player, info, dice);
    // The player stands in the friend's place himself, as he is the only one who races here.
    info.m_nFriendUID = player.UID();
    run->joinedAt = call.realm.now();
    player.modes.grandPrix.push_back(run);
    call.Reply(info, Standings(player, *run));
}

void Start(Call& call) {
    Player& player = call.player;
    GrandPrixRun& run = Own(player, call.Take<int64_t>());
    Require(call.Take<int32_t>() == player.UID());  // no friends race here
    Require(run.info.m_eState() == State::Open, eFRET_GP_ALREADY_FINISH);
    VItemList spent;
    Require(player.info.m_vGPFuel.m_sFuel >= fuelPerEntry, eFRET_GP_GPFUEL_NOT_ENOUGH);
    player.Charge(EItemType::FuelGP, fuelPerEntry, spent);
    // The finish request doesn't name its grand prix, so the start notes it here. Starting another
    // race overwrites the note.
    player.modes.grandPrixRacing = run.info.m_nGPUID;
    call.Reply(run.info.m_nGPUID, player.info.m_vGPFuel);
}

/// The points of each own car by its place and time; the time bonus is the one that the race showed.
int32_t PointsOf(const Dictionary<uint8_t, float>& timesByPlace, int16_t trackID) {
    float points = 0;
    for (const auto& [place, seconds] : timesByPlace) {
        // Places and times come from the client, so they are tested before they reach the formula:
        // a zero, negative or infinite time or a place outside 1 to 20 refuses the whole race.
        Require(place >= 1 && place <= lastPlace && std::isfinite(seconds) && seconds > 0);
        points += Data::single->GetGPPoint(place, seconds, trackID);
    }
    // The sum is rounded once and not car by car: 10.4 and 10.4 give 21, where rounding each first
    // would give 20.
    return static_cast<int32_t>(std::lround(points));  // as the result page rounds them
}

/// A finish past the time limit still counts, since the race began within it.
void Finish(Call& call) {
    Player& player = call.player;
    // Taking the note out lets each start count for one finish; a second finish finds -1 and is
    // refused. If a later test refuses this request, the player isn't saved, so the note stays for
    // another try.
    GrandPrixRun& run = Own(player, std::exchange(player.modes.grandPrixRacing, -1));
    const auto trackID = call.Take<int16_t>();
    const auto timesByPlace = call.Take<Dictionary<uint8_t, float>>();
    Require(trackID == run.info.m_sTrackID && !timesByPlace.empty());

    const int32_t score = PointsOf(timesByPlace, trackID);
    run.info.m_nCurPoint += score;
    // Stops at 255, the most that the byte holds, where it would otherwise wrap round to 0.
    run.races = static_cast<uint8_t>(std::min(run.races + 1, 255));
    player.Count(EMissionType::GPPlayCnt);
    call.Reply(/*unused*/ int32_t{0}, score, VItemList());
}

// Returns a copy, or a blank record when no run is open, so the reply always has its first field.
VGPInfo CurrentOf(Player& player) {
    const auto run = Running(player);
    return run ? run->info : VGPInfo();
}

void SendLastGrandPrix(Call& call) {
    Player& player = call.player;
    const auto run = Running(player);
    // Stays empty when no run is open. Otherwise it has one entry, under the id of the run sent
    // first in the reply.
    Dictionary<int64_t, RecordList<VGPRank>> standings;
    if (run) standings[run->info.m_nGPUID] = Standings(player, *run);
    call.Reply(CurrentOf(player), RecordList<VGPInfo>(), standings);
}

void SendStandings(Call& call) {
    const auto gpUID = call.Take<int64_t>();
    call.Reply(gpUID, Standings(call.player, Own(call.player, gpUID)));
}

void SendFinished(Call& call) {
    RecordList<VGPInfo> finished;
    RecordList<VGPReward> rewards;
    for (const auto& run : call.player.modes.grandPrix) {
        if (run->info.m_eState() == State::Open) continue;
        // Failed runs and those still being counted are listed too, but only those that reached
        // End go on to get a reward entry.
        finished.push_back(std::make_shared<VGPInfo>(run->info));
        if (run->info.m_eState() != State::End) continue;
        const auto reward = std::make_shared<VGPReward>();
        reward->m_nGPUID = run->info.m_nGPUID;
        reward->m_byRank = 1;
        // A paid run stays listed with this flag set until CatchUpGrandPrix drops it.
        reward->m_bPayComplete = run->rewardPaid;
        rewards.push_back(reward);
    }
    call.Reply(finished, rewards);
}

// Counts the runs that PayReward would accept, by the same two conditions. A change to one must be
// made in the other.
int16_t RewardsWaiting(const Player& player) {
    return static_cast<int16_t>(std::ranges::count_if(player.modes.grandPrix, [](const auto& run) {
        return run->info.m_eState() == State::End && !run->rewardPaid;
    }));
}

void SendRewardCount(Call& call) { call.Reply(RewardsWaiting(call.player)); }

/// One draw from the box, as its chances say.
VItemInfo Draw(const VDictRandomBoxInfo& box, RandomStream& dice) {
    float roll = dice.Value();
    for (const VDictRandomBoxEltInfo& item : box.m_listEltInfo) {
        // Each chance is taken off the roll until it falls below 0. With chances 0.2, 0.3 and 0.5,
        // a roll of 0.4 leaves 0.2 after the first item and goes negative at the second, which is
        // drawn. The last item takes whatever is left, so chances that add up to slightly less
        // than 1 still give a prize.
        if ((roll -= item.m_fProb) >= 0 && &item != &box.m_listEltInfo.back()) continue;
        return VItemInfo(static_cast<EItemType>(item.m_byItemType), item.m_sItemID,
                         dice.Range(item.m_nItemMinValue, item.m_nItemMaxValue + 1));
    }
    return {};
}

int16_t PrizeBox(const VDictGPInfo& level, uint8_t place) {
    const std::array boxes{level.m_sRandomBoxID_1st, level.m_sRandomBoxID_2st, level.m_sRandomBoxID_3st,
                           level.m_sRandomBoxID_4st, level.m_sRandomBoxID_5st};
    // Place 1 is index 0. Places past the fifth share the last box, and 0 is treated as 1.
    return boxes[std::clamp<size_t>(place, 1, boxes.size()) - 1];
}

void PayReward(Call& call) {
    Player& player = call.player;
    GrandPrixRun& run = Own(player, call.Take<int64_t>());
    // A run still being counted, a failed one and one already paid all get the same refusal.
    Require(run.info.m_eState() == State::End && !run.rewardPaid, eFRET_GP_CANT_START);
    run.rewardPaid = true;

    // The row is needed for the box and both amounts; a level missing from the table throws here
    // and ends the request.
    const VDictGPInfo& level = Data::GrandPrix().m_dicGPLv.at(run.info.m_sLV);
    const float ratio = run.info.m_bPremium ? Data::Static().m_fGPPremiumRewardRatio : 1.f;
    VItemList changes;
    RandomStream dice = player.Dice();
    if (const VDictRandomBoxInfo* box = Data::RandomBox().GetRandomBoxInfo(PrizeBox(level, /*place*/ 1)))
        if (const VItemInfo prize = Draw(*box, dice); prize.m_eType() != EItemType::None) player.Grant(prize, changes);
    // The fraction is dropped, unlike in Goal: 101 gold at a ratio of 1.5 pays 151.
    player.Grant(EItemType::Gold, static_cast<int32_t>(static_cast<float>(level.m_nRewardGold) * ratio), changes);
    // The level's trophies are the experience that the result's level bar counts.
    player.Grant(EItemType::Exp, static_cast<int32_t>(static_cast<float>(level.m_nRewardTrophy) * ratio), changes);
    call.Reply(run.info.m_nGPUID, changes);
}

const Routes routes = {
    {eGPJoin_REQ, Join},
    {eGPStart_REQ, Start},
    {eGPFinish_REQ, Finish},
    {eGPLastGPCheck_REQ, SendLastGrandPrix},
    {eGPDetailInfo_REQ, SendStandings},
    {eGPRewardList_REQ, SendFinished},
    {eGPRewardGet_REQ, PayReward},
    {eWorldMapAlarmInfo_REQ, SendRewardCount},
};

}  // namespace

// Moves the stored states on to `now`; the handlers above rely on them. Fail and End are final and
// are not worked out again. Runs are joined at the back of the list, so trimming from the front
// drops the oldest. A run that has ended but isn't paid doesn't count as done, and is kept however
// old it is.
void CatchUpGrandPrix(Player& player, Seconds now) {
    RecordList<GrandPrixRun>& kept = player.modes.grandPrix;
    for (const auto& run : kept) {
        if (run->info.m_eState() == State::Open || run->info.m_eState() == State::Calculate)
            run->info.m_byState = static_cast<uint8_t>(NextState(*run, now));
        // Kept up for finished runs as well, and held between 0 and the largest 32-bit value so
        // that the narrowing can't change it.
        run->info.m_nPastTime = static_cast<int32_t>(std::clamp<Seconds>(now - run->joinedAt, 0, INT32_MAX));
    }
    // The oldest that are done with go, so that the finished list stays short.
    const auto isDone = [](const auto& run) { return run->info.m_eState() == State::Fail || run->rewardPaid; };
    while (std::ranges::count_if(kept, isDone) > finishedKept) kept.erase(std::ranges::find_if(kept, isDone));
}

}  // namespace StandIn
