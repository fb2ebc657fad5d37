// The player's grand prix: joined with grand-prix fuel, raced for points until its time is up, then paid by rank.
// Friends race in one another's: the owner keeps the grand prix, and a table keeps what each guest scored in it.

#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/DictRandomBox.h"
#include "data/DictTrack.h"
#include "data/RaceSizes.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/RaceLimits.h"
#include "standin/game/Seeds.h"
#include "standin/game/WorldMap.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using State = EGrandPrixState;

// Answers the grand prix requests and moves the runs on with the clock. A run lives in its owner's
// list and holds the total of points, while a table row holds each guest's share of that total.
// Start notes which grand prix is being raced, and Finish takes that note to score in it. Handlers
// that are given a uid reach the run through WithGrandPrix, which decides whether the player may
// touch it. They all read the stored state, which CatchUpGrandPrix alone moves on here, so it has
// to run before them for the state to match the time.
constexpr int32_t fuelPerEntry = 1;
/// How long the results are counted after the time is up, before the reward can be had.
constexpr Seconds countingSeconds = 5 * secondsPerMinute;
// A uid is the owner's account times this, plus a running number: the third grand prix of account
// 42 is 42000003, and dividing gives 42 again. This holds while an account makes fewer than a
// million of them.
constexpr int grandPrixUIDsPerAccount = 1'000'000;
/// Of a racer whom the standings do not hold: the last of a grand prix's field.
constexpr uint8_t lastPlace = RaceSizes::GrandPrixField;
// Counts only runs that failed or whose owner has been paid. Open, counting and unpaid runs come
// on top, so the list can be longer than this.
constexpr std::ptrdiff_t finishedKept = 10;
// The minutes come to 10080, which is one week.
constexpr int64_t mostSeededPoints = 1'000'000, mostSeededMinutes = 7 * 24 * 60;

// The key allows one row for each guest in a grand prix, which the REPLACE in Finish relies on to
// overwrite rather than add. The owner has no row, since his races and his paid mark are kept in
// the run.
constexpr const char* entriesSchema = R"(
    CREATE TABLE IF NOT EXISTS grand_prix_entries (
        gp INTEGER, account INTEGER REFERENCES accounts ON DELETE CASCADE, points INTEGER, races INTEGER,
        paid INTEGER, PRIMARY KEY (gp, account)))";
// A row works one way: it lets `account` into the grand prix of `friend`, not the other way round.
constexpr const char* friendsSchema = R"(
    CREATE TABLE IF NOT EXISTS grand_prix_friends (
        account INTEGER, friend INTEGER REFERENCES accounts ON DELETE CASCADE, PRIMARY KEY (account, friend)))";

// Both tables are reached through here, so they exist before the first query on them. The
// statements change nothing once the tables are there, so they can run on each call.
Database& Tables(Realm& realm) {
    realm.database.Run(entriesSchema);
    realm.database.Run(friendsSchema);
    return realm.database;
}

/// A grand prix's uid tells whose it is.
int32_t OwnerOf(int64_t gpUID) { return static_cast<int32_t>(gpUID / grandPrixUIDsPerAccount); }

/// What a player scored in a friend's grand prix.
struct GuestEntry {
    int32_t account = 0;
    int32_t points = 0;
    uint8_t races = 0;
    bool paid = false;
};

// No order is asked for, so guests with equal points may stand in whichever order the database
// returns them.
std::vector<GuestEntry> GuestsOf(Realm& realm, int64_t gpUID) {
    std::vector<GuestEntry> guests;
    for (Rows rows =
             Tables(realm).Query("SELECT account, points, races, paid FROM grand_prix_entries WHERE gp = ?", gpUID);
         rows.Next();)
        guests.push_back({static_cast<int32_t>(rows.Integer(0)), static_cast<int32_t>(rows.Integer(1)),
                          static_cast<uint8_t>(rows.Integer(2)), rows.Integer(3) != 0});
    return guests;
}

// Empty for a friend who has not yet finished a race there, since Finish writes the first row.
std::optional<GuestEntry> EntryOf(Realm& realm, int64_t gpUID, int32_t accountUID) {
    for (const GuestEntry& guest : GuestsOf(realm, gpUID))
        if (guest.account == accountUID) return guest;
    return std::nullopt;
}

std::vector<int32_t> FriendsOf(Realm& realm, int32_t accountUID) {
    std::vector<int32_t> friends;
    for (Rows rows = Tables(realm).Query("SELECT friend FROM grand_prix_friends WHERE account = ?", accountUID);
         rows.Next();)
        friends.push_back(static_cast<int32_t>(rows.Integer(0)));
    return friends;
}

// The limit is given in minutes, and the clock counts seconds.
Seconds LimitSeconds() { return Data::Static().m_sGPLimitTime * secondsPerMinute; }

int32_t Goal(const VGPInfo& info) {
    const VDictGPInfo* level = Data::GrandPrix().GetGPInfo(info.m_sLV);
    const float ratio = info.m_bPremium ? Data::Static().m_fGPPremiumFinishPointRatio : 1.f;
    return level ? static_cast<int32_t>(std::ceil(static_cast<float>(level->m_nFinishPoint) * ratio)) : 0;
}

// With a limit of 60 minutes, a run is Open up to second 3599. From 3600 it is Fail if it is short
// of the goal, or else Calculate, and from 3900 it is End. The goal is tested only once the time
// is up, so reaching it early does not close the run.
State NextState(const GrandPrixRun& run, Seconds now) {
    const Seconds past = now - run.joinedAt;
    if (past < LimitSeconds()) return State::Open;
    if (run.info.m_nCurPoint < Goal(run.info)) return State::Fail;
    return past < LimitSeconds() + countingSeconds ? State::Calculate : State::End;
}

// Goes by the stored state, not by the clock. Join and the seed open a new run only when this
// finds none, so there is at most one to find. Runs still being counted do not show up here and so
// do not block a new one.
std::shared_ptr<GrandPrixRun> Running(const Player& player) {
    for (const auto& run : player.modes.grandPrix)
        if (run->info.m_eState() == State::Open) return run;
    return nullptr;
}

/// Refuses a grand prix that is not the player's.
GrandPrixRun& Own(Player& player, int64_t gpUID) {
    // The list holds shared pointers, so the search compares the uid inside each run, and the
    // reference returned is to the run itself: changes made through it stay in the player's list.
    const auto run =
        std::ranges::find(player.modes.grandPrix, gpUID, [](const auto& run) { return run->info.m_nGPUID; });
    Require(run != player.modes.grandPrix.end());
    return **run;
}

/// Hands the grand prix to `use` with its owner: the player, or a friend of his, who is saved afterwards. Refuses the
/// grand prix of anybody else.
template <class Use>
void WithGrandPrix(Call& call, int64_t gpUID, Use use) {
    const int32_t ownerUID = OwnerOf(gpUID);
    // The player's own run is used in place, and saving him is not done here.
    if (ownerUID == call.player.UID()) return use(call.player, Own(call.player, gpUID));
    // The uid comes from the request, so the owner it names has to be in the player's own list of
    // friends before his account is loaded.
    const std::vector<int32_t> friends = FriendsOf(call.realm, call.player.UID());
    Require(std::ranges::find(friends, ownerUID) != friends.end());
    // The owner is a separate Player value, so what `use` changes in him is kept only through the
    // save below. If `use` throws, that save is not reached and his stored account stays as it
    // was.
    Player owner = call.realm.Get(ownerUID);
    use(owner, Own(owner, gpUID));
    call.realm.Save(owner);
}

// The place stays unset here, because it is known only after Standings has sorted all entries.
VGPRank EntryFor(const Player& racer, int32_t points, uint8_t races, bool isGuest) {
    VGPRank entry;
    entry.m_nAccountUID = racer.UID();
    entry.m_strNick = racer.info.m_strNick;
    entry.m_nGetPoint = points;
    entry.m_byRaceCnt = races;
    entry.m_bFriendJoin = isGuest;
    entry.m_strProfile = racer.info.m_strFacebookProfileURL;
    entry.m_strNationCode = racer.info.m_strCountryCode;
    return entry;
}

/// The owner and the friends who raced in it, most points first; their points add up to the grand prix's.
RecordList<VGPRank> Standings(Realm& realm, const Player& owner, const GrandPrixRun& run) {
    // The run keeps just the total, so the owner's share is worked out: with 500 in all and guests
    // at 120 and 80, he has 300. That holds only as long as each guest score is added to both the
    // run and the guest's row, as Finish does.
    const std::vector<GuestEntry> guests = GuestsOf(realm, run.info.m_nGPUID);
    int32_t ofGuests = 0;
    for (const GuestEntry& guest : guests) ofGuests += guest.points;
    RecordList<VGPRank> standings{
        std::make_shared<VGPRank>(EntryFor(owner, run.info.m_nCurPoint - ofGuests, run.races, /*isGuest*/ false))};
    for (const GuestEntry& guest : guests)
        standings.push_back(
            std::make_shared<VGPRank>(EntryFor(realm.Get(guest.account), guest.points, guest.races, /*isGuest*/ true)));
    // The sort is stable and the owner was put in first, so he stands ahead of guests with the
    // same points. Equal points still get different places, one after the other.
    std::ranges::stable_sort(standings, std::greater{}, &VGPRank::m_nGetPoint);
    for (uint8_t place = 1; const auto& entry : standings) entry->m_byRank = place++;
    return standings;
}

// Needs standings whose places are already filled in, as Standings returns them.
uint8_t PlaceOf(const RecordList<VGPRank>& standings, int32_t accountUID) {
    const auto entry = std::ranges::find(standings, accountUID, &VGPRank::m_nAccountUID);
    return entry == standings.end() ? lastPlace : (*entry)->m_byRank;
}

// One level up for each full step of account levels above the required one. With 5 required and a
// step of 3, account level 12 gives 7 / 3 = 2 steps and so level 3. The number of rows serves as
// the highest level, so the rows have to be numbered from 1 without gaps.
int16_t LevelFor(const Player& player) {
    const VDictStaticInfo& rules = Data::Static();
    const int steps =
        (player.info.m_sAccountLv - rules.m_sReqLevel_GrandPrix) / std::max<int>(1, rules.m_sGPJoinLevelRange1);
    // The step is kept at 1 or more above, so a zero in the data cannot divide by zero.
    const int highest = static_cast<int>(Data::GrandPrix().m_dicGPLv.size());
    return static_cast<int16_t>(std::clamp(1 + steps, 1, highest));
}

/// A track that the player's level has opened, at a difficulty that he has opened on it and that suits the level.
void ChooseTrack(const Player& player, VGPInfo& info, RandomStream& dice) {
    RowList<VDictTrackInfo> open;
    for (const VDictTrackInfo* track : Data::Track().GetTrackList(ETrackType::NormalRace))
        if (track->m_byReqLevel <= player.info.m_sAccountLv) open.push_back(track);
    Require(!open.empty());
    const VDictTrackInfo& track = *open[dice.Range(0, static_cast<int>(open.size()))];
    // The value found is the highest difficulty won on the track, so one more than that is open. A
    // track not in the list counts as 0 and leaves difficulty 1.
    const auto won = player.info.m_dictRaceTrackInfo.find(track.m_sID);
    const int opened = (won == player.info.m_dictRaceTrackInfo.end() ? 0 : won->second) + 1;
    const int suited = 1 + (info.m_sLV - 1) / 3;  // a level of three rows to each difficulty
    info.m_sTrackID = track.m_sID;
    // The draw leaves out its upper bound, hence the + 1. With two difficulties won, 3 are open,
    // but grand prix level 5 suits only 2, so the draw is between 1 and 2.
    info.m_byTrackDiff = static_cast<uint8_t>(dice.Range(1, std::min({opened, suited, 4}) + 1));
}

// Does not look for a run that is already open, so callers have to check with Running first. The
// new run goes to the end of the list, which keeps the oldest in front for CatchUpGrandPrix to
// remove.
GrandPrixRun& Open(Player& player, Seconds now) {
    RandomStream dice = player.Dice();
    const auto run = std::make_shared<GrandPrixRun>();
    VGPInfo& info = run->info;
    // Widened to 64 bits before multiplying, since account numbers above 2147 would overflow 32
    // bits.
    info.m_nGPUID = int64_t{player.UID()} * grandPrixUIDsPerAccount + ++player.modes.grandPrixMade;
    // Set before ChooseTrack, which reads the level to limit the difficulty.
    info.m_sLV = LevelFor(player);
    info.m_bPremium = dice.Value() < Data::Static().m_fGPPremiumProb;
    ChooseTrack(player, info, dice);
    info.m_nFriendUID = player.UID();
    run->joinedAt = now;
    player.modes.grandPrix.push_back(run);
    return *run;
}

// The level, a run already open and the fuel are all checked before anything is charged, so a
// refused request costs nothing. This pays for joining alone; Start charges again for each race.
void Join(Call& call) {
    Player& player = call.player;
    Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_GrandPrix);
    Require(!Running(player), eFRET_GP_ALREADY_JOIN);
    VItemList spent;
    Require(player.info.m_vGPFuel.m_sFuel >= fuelPerEntry, eFRET_GP_GPFUEL_NOT_ENOUGH);
    player.Charge(EItemType::FuelGP, fuelPerEntry, spent);
    const GrandPrixRun& run = Open(player, call.realm.now());
    call.Reply(run.info, Standings(call.realm, player, run));
}

/// The player's own grand prix, or a friend's, named by its uid and its owner's account.
void Start(Call& call) {
    const auto gpUID = call.Take<int64_t>();
    // The request names the owner twice, in the uid and by account, and the two have to agree.
    Require(call.Take<int32_t>() == OwnerOf(gpUID));
    // Comes before the charge, so a start in a grand prix that is over, or is not a friend's,
    // takes no fuel.
    WithGrandPrix(call, gpUID, [](Player&, const GrandPrixRun& run) {
        Require(run.info.m_eState() == State::Open, eFRET_GP_ALREADY_FINISH);
    });
    Player& player = call.player;
    VItemList spent;
    Require(player.info.m_vGPFuel.m_sFuel >= fuelPerEntry, eFRET_GP_GPFUEL_NOT_ENOUGH);
    player.Charge(EItemType::FuelGP, fuelPerEntry, spent);
    // Finish takes the uid from here and not from its request, so the score goes to the grand prix
    // that the fuel was paid for.
    player.modes.grandPrixRacing = gpUID;
    call.Reply(gpUID, player.info.m_vGPFuel);
}

/// A finish past the time limit still counts, since the race began within it.
void Finish(Call& call) {
    Player& player = call.player;
    // Taking the uid and leaving -1 makes one start good for one finish.
    const int64_t gpUID = std::exchange(player.modes.grandPrixRacing, -1);
    const auto trackID = call.Take<int16_t>();
    const auto timesByPlace = call.Take<Dictionary<uint8_t, float>>();
    Require(!timesByPlace.empty());

    const int32_t score = GrandPrixPointsOf(player, timesByPlace, trackID);
    WithGrandPrix(call, gpUID, [&](const Player& owner, GrandPrixRun& run) {
        // Checked before the points are added, so a result from another track changes nothing in
        // the run.
        Require(trackID == run.info.m_sTrackID);
        // The total grows for owner and guest alike. A guest's score goes into his row as well, so
        // that Standings can take it off the owner's share.
        run.info.m_nCurPoint += score;
        // The count of races is a single byte, so it stops at 255 instead of wrapping to 0.
        if (owner.UID() == player.UID()) return void(run.races = static_cast<uint8_t>(std::min(run.races + 1, 255)));
        // REPLACE writes the whole row, so the old values are read first and carried over, the
        // paid mark included. A guest with 120 points in 2 races who scores 50 ends with 170 in 3;
        // without a row he starts from zeros.
        const GuestEntry entry = EntryOf(call.realm, gpUID, player.UID()).value_or(GuestEntry{player.UID()});
        Tables(call.realm)
            .Run("REPLACE INTO grand_prix_entries VALUES (?, ?, ?, ?, ?)", gpUID, int64_t{player.UID()},
                 int64_t{entry.points + score}, int64_t{std::min(entry.races + 1, 255)}, int64_t{entry.paid});
    });
    player.Count(EMissionType::GPPlayCnt);
    call.Reply(/*unused*/ int32_t{0}, score, VItemList());
}

/// As a friend sees it, under its owner's name.
VGPInfo OfFriend(const Player& owner, const GrandPrixRun& run) {
    // A copy, so that the nick goes into the answer and not into the owner's run.
    VGPInfo info = run.info;
    info.m_strNick = owner.info.m_strNick;
    return info;
}

void SendLastGrandPrix(Call& call) {
    Player& player = call.player;
    Dictionary<int64_t, RecordList<VGPRank>> standings;
    // Without an open run the answer carries a blank VGPInfo in its place and no standings for it.
    // Friends without one are left out.
    const auto own = Running(player);
    if (own) standings[own->info.m_nGPUID] = Standings(call.realm, player, *own);
    RecordList<VGPInfo> ofFriends;
    for (const int32_t friendUID : FriendsOf(call.realm, player.UID())) {
        const Player owner = call.realm.Get(friendUID);
        const auto run = Running(owner);
        if (!run) continue;
        ofFriends.push_back(std::make_shared<VGPInfo>(OfFriend(owner, *run)));
        standings[run->info.m_nGPUID] = Standings(call.realm, owner, *run);
    }
    call.Reply(own ? own->info : VGPInfo(), ofFriends, standings);
}

void SendStandings(Call& call) {
    const auto gpUID = call.Take<int64_t>();
    RecordList<VGPRank> standings;
    WithGrandPrix(call, gpUID,
                  [&](const Player& owner, const GrandPrixRun& run) { standings = Standings(call.realm, owner, run); });
    call.Reply(gpUID, standings);
}

/// The grand prix that are over for the player, his own and those of friends that he raced in, each with his reward
/// if it reached its goal.
struct Finished {
    struct Held {
        VGPInfo info;
        uint8_t place = 0;
        bool paid = false;
    };

    // Gathers from two sources: the player's own list, with the paid mark in the run, and his
    // guest rows, with the mark in the row. Rows whose owner can no longer be found are passed
    // over.
    static Finished Of(Realm& realm, const Player& player) {
        Finished over;
        for (const auto& run : player.modes.grandPrix)
            if (run->info.m_eState() != State::Open)
                over.Add(run->info, Standings(realm, player, *run), player.UID(), run->rewardPaid);
        for (Rows rows = Tables(realm).Query("SELECT gp, paid FROM grand_prix_entries WHERE account = ?", player.UID());
             rows.Next();) {
            const int64_t gpUID = rows.Integer(0);
            const std::optional<Player> owner = realm.Find(OwnerOf(gpUID));
            if (!owner) continue;
            const RecordList<GrandPrixRun>& runs = owner->modes.grandPrix;
            const auto run = std::ranges::find(runs, gpUID, [](const auto& kept) { return kept->info.m_nGPUID; });
            if (run == runs.end() || (*run)->info.m_eState() == State::Open) continue;  // gone from its owner's list
            over.Add(OfFriend(*owner, **run), Standings(realm, *owner, **run), player.UID(), rows.Integer(1) != 0);
        }
        return over;
    }

    void Add(const VGPInfo& info, const RecordList<VGPRank>& standings, int32_t accountUID, bool paid) {
        held.push_back({info, PlaceOf(standings, accountUID), paid});
    }

    // Failed runs and those still being counted are held too, but only an ended, unpaid one has a
    // reward to fetch.
    int16_t Waiting() const {
        return static_cast<int16_t>(std::ranges::count_if(
            held, [](const Held& over) { return over.info.m_eState() == State::End && !over.paid; }));
    }

    std::vector<Held> held;
};

void SendFinished(Call& call) {
    RecordList<VGPInfo> finished;
    RecordList<VGPReward> rewards;
    for (const Finished::Held& over : Finished::Of(call.realm, call.player).held) {
        finished.push_back(std::make_shared<VGPInfo>(over.info));
        // The list of grand prix shows failed and counting ones as well, so it can be longer than
        // the list of rewards.
        if (over.info.m_eState() != State::End) continue;
        const auto reward = std::make_shared<VGPReward>();
        reward->m_nGPUID = over.info.m_nGPUID;
        reward->m_byRank = over.place;
        reward->m_bPayComplete = over.paid;
        rewards.push_back(reward);
    }
    call.Reply(finished, rewards);
}

void SendRewardCount(Call& call) { call.Reply(Finished::Of(call.realm, call.player).Waiting()); }

/// One draw from the box, as its chances say.
VItemInfo Draw(const VDictRandomBoxInfo& box, RandomStream& dice) {
    // Each chance is taken off the roll until it drops below zero. With chances 0.5, 0.3 and 0.2,
    // a roll of 0.6 leaves 0.1 after the first and -0.2 after the second, so the second is drawn.
    // The last item is taken whenever it is reached, so rounding cannot leave the draw empty.
    float roll = dice.Value();
    for (const VDictRandomBoxEltInfo& item : box.m_listEltInfo) {
        if ((roll -= item.m_fProb) >= 0 && &item != &box.m_listEltInfo.back()) continue;
        return VItemInfo(static_cast<EItemType>(item.m_byItemType), item.m_sItemID,
                         dice.Range(item.m_nItemMinValue, item.m_nItemMaxValue + 1));
    }
    // Reached only when the box lists no items.
    return {};
}

// Places past the fifth share the fifth box: place 7 is held to 5 and reads index 4. Place 0 would
// read the first.
int16_t PrizeBox(const VDictGPInfo& level, uint8_t place) {
    const std::array boxes{level.m_sRandomBoxID_1st, level.m_sRandomBoxID_2st, level.m_sRandomBoxID_3st,
                           level.m_sRandomBoxID_4st, level.m_sRandomBoxID_5st};
    return boxes[std::clamp<size_t>(place, 1, boxes.size()) - 1];
}

/// Marks the player's reward of the grand prix paid, and tells his place in it.
uint8_t TakeReward(Call& call, int64_t gpUID, VGPInfo& info) {
    const int32_t racer = call.player.UID();
    uint8_t place = 0;
    WithGrandPrix(call, gpUID, [&](Player& owner, GrandPrixRun& run) {
        Require(run.info.m_eState() == State::End, eFRET_GP_CANT_START);
        // Copied out, because a friend's Player, loaded inside WithGrandPrix, is gone when that
        // returns.
        info = run.info;
        place = PlaceOf(Standings(call.realm, owner, run), racer);
        if (owner.UID() == racer) {
            Require(!run.rewardPaid, eFRET_GP_CANT_START);
            return void(run.rewardPaid = true);
        }
        const std::optional<GuestEntry> entry = EntryOf(call.realm, gpUID, racer);
        // A friend who never finished a race in it has no row and is refused like one already
        // paid.
        Require(entry && !entry->paid, eFRET_GP_CANT_START);
        Tables(call.realm)
            .Run("UPDATE grand_prix_entries SET paid = 1 WHERE gp = ? AND account = ?", gpUID, int64_t{racer});
    });
    return place;
}

void PayReward(Call& call) {
    Player& player = call.player;
    VGPInfo info;
    // Refuses a grand prix that has not ended or is already paid, so nothing below is granted in
    // those cases.
    const uint8_t place = TakeReward(call, call.Take<int64_t>(), info);

    const VDictGPInfo& level = Data::GrandPrix().m_dicGPLv.at(info.m_sLV);
    // Raises gold and experience but not the box prize. The products are cut down to whole
    // numbers, so 333 at 1.5 pays 499.
    const float ratio = info.m_bPremium ? Data::Static().m_fGPPremiumRewardRatio : 1.f;
    VItemList changes;
    RandomStream dice = player.Dice();
    if (const VDictRandomBoxInfo* box = Data::RandomBox().GetRandomBoxInfo(PrizeBox(level, place)))
        if (const VItemInfo prize = Draw(*box, dice); prize.m_eType() != EItemType::None) player.Grant(prize, changes);
    player.Grant(EItemType::Gold, static_cast<int32_t>(static_cast<float>(level.m_nRewardGold) * ratio), changes);
    // The level's trophies are the experience that the result's level bar counts.
    player.Grant(EItemType::Exp, static_cast<int32_t>(static_cast<float>(level.m_nRewardTrophy) * ratio), changes);
    call.Reply(info.m_nGPUID, changes);
}

/// `grand-prix-friend NICK [POINTS [MINUTES]]`: a friend of that name, made for it, whose running grand prix, opened
/// if he has none, has that many more points of his own and began that much earlier.
void GrandPrixFriend(Seeding& seed) {
    const std::string& nick = seed.words.at(0);
    // The login is built from the nick, so seeding the same nick again finds the same friend, and
    // the points add to his open run.
    const Login login{ELoginType::Guest, "grand-prix-friend-" + nick};
    const std::optional<int32_t> known = seed.realm.OwnerOf(login);
    Player pal = known ? seed.realm.Get(*known) : seed.realm.Create(login);
    pal.info.m_strNick = nick;
    // Lifted to the required level at least, so that LevelFor does not start from below it.
    pal.info.m_sAccountLv = std::max(seed.player.info.m_sAccountLv, Data::Static().m_sReqLevel_GrandPrix);
    const Seconds now = seed.realm.now();
    const auto running = Running(pal);
    GrandPrixRun& run = running ? *running : Open(pal, now);
    run.info.m_nCurPoint += static_cast<int32_t>(seed.NumberOr(1, 0, mostSeededPoints, 0));
    run.joinedAt -= seed.NumberOr(2, 0, mostSeededMinutes, 0) * secondsPerMinute;
    // The earlier start may already have used up the time, so the state is brought in line before
    // the friend is saved.
    CatchUpGrandPrix(pal, now);
    seed.realm.Save(pal);
    Tables(seed.realm)
        .Run("INSERT OR IGNORE INTO grand_prix_friends VALUES (?, ?)", int64_t{seed.player.UID()}, int64_t{pal.UID()});
}

const SeedKinds seeds = {{"grand-prix-friend", 1, 3, GrandPrixFriend}};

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

// Fail and End are final: only open and counting runs are given a new state. The past time is
// refreshed for every run, held between 0 and the largest 32-bit value. Removal comes last, so
// that runs which have just failed are counted too.
void CatchUpGrandPrix(Player& player, Seconds now) {
    RecordList<GrandPrixRun>& kept = player.modes.grandPrix;
    for (const auto& run : kept) {
        if (run->info.m_eState() == State::Open || run->info.m_eState() == State::Calculate)
            run->info.m_byState = static_cast<uint8_t>(NextState(*run, now));
        run->info.m_nPastTime = static_cast<int32_t>(std::clamp<Seconds>(now - run->joinedAt, 0, INT32_MAX));
    }
    // The oldest that are done with go, so that the finished list stays short.
    const auto isDone = [](const auto& run) { return run->info.m_eState() == State::Fail || run->rewardPaid; };
    while (std::ranges::count_if(kept, isDone) > finishedKept) kept.erase(std::ranges::find_if(kept, isDone));
}

}  // namespace StandIn
