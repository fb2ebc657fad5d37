// Friends: requests one way, which the other accepts or rejects and the asker may cancel; friendships both ways, each
// with the gift that one friend may give the other once a cool-down has passed, and that the other collects.

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

/// A row is the account's request to the other until it is accepted; then there is a row each way.
constexpr const char* friendsSchema = R"(
    CREATE TABLE IF NOT EXISTS friends (
        account INTEGER REFERENCES accounts ON DELETE CASCADE, other INTEGER REFERENCES accounts ON DELETE CASCADE,
        befriended INTEGER, gift_given_at INTEGER, gift_waiting INTEGER, PRIMARY KEY (account, other)))";
/// The last gift of one player to another, which outlasts their friendship: else unfriending and befriending again
/// would start the cool-down afresh.
constexpr const char* giftsSchema = R"(
    CREATE TABLE IF NOT EXISTS friend_gifts (
        account INTEGER REFERENCES accounts ON DELETE CASCADE, other INTEGER REFERENCES accounts ON DELETE CASCADE,
        given_at INTEGER, PRIMARY KEY (account, other)))";
// Holds at most one row an account, for the last day on which it unfriended someone. A removal on
// a later day replaces that row, so the count starts again without any clean-up.
constexpr const char* removalsSchema = R"(
    CREATE TABLE IF NOT EXISTS friend_removals (
        account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, day INTEGER, count INTEGER))";

// The cool-down runs separately for each direction of a friendship. A gift may be repeated at the
// very second it ends, since Give compares with <=.
constexpr Seconds giftCooldown = secondsPerDay;
constexpr int64_t mostRecommended = 10;
constexpr int64_t mostFound = 20;

// Every query and update here gets its database through this function, so the tables exist before
// the first statement that names them. The statements say IF NOT EXISTS, which makes the repeated
// calls harmless.
Database& Tables(Realm& realm) {
    realm.database.Run(friendsSchema);
    realm.database.Run(giftsSchema);
    realm.database.Run(removalsSchema);
    return realm.database;
}

// Reads column 0 of each row, so a query passed here must select the account's id first. No rows
// give an empty list.
std::vector<int32_t> Accounts(Rows rows) {
    std::vector<int32_t> accounts;
    while (rows.Next()) accounts.push_back(static_cast<int32_t>(rows.Integer(0)));
    return accounts;
}

// Accepting writes a row each way, so the account's own rows are enough to find all its friends.
std::vector<int32_t> FriendsOf(Realm& realm, int32_t uid) {
    return Accounts(Tables(realm).Query("SELECT other FROM friends WHERE account = ? AND befriended = 1", uid));
}
std::vector<int32_t> RequestsBy(Realm& realm, int32_t uid) {
    return Accounts(Tables(realm).Query("SELECT other FROM friends WHERE account = ? AND befriended = 0", uid));
}
// A request has only the asker's row. Those who asked this account are therefore found by `other`,
// and the id to return is in `account`.
std::vector<int32_t> RequestsTo(Realm& realm, int32_t uid) {
    return Accounts(Tables(realm).Query("SELECT account FROM friends WHERE other = ? AND befriended = 0", uid));
}

// For requests (`befriended` 0) the order of the two accounts matters: the asker comes first. For
// friendships (1) either order gives the same answer, as Accept writes the two rows together and
// Unfriend deletes them together.
bool Has(Realm& realm, int32_t account, int32_t other, int befriended) {
    return Tables(realm)
        .Query("SELECT 1 FROM friends WHERE account = ? AND other = ? AND befriended = ?", account, other, befriended)
        .Next();
}
bool HasAsked(Realm& realm, int32_t asker, int32_t asked) { return Has(realm, asker, asked, 0); }

/// Another player as the lists show him to `viewer`; with the gift's state when they are friends.
std::shared_ptr<VFriendInfo> Entry(Realm& realm, int32_t viewer, const Player& other) {
    auto entry = std::make_shared<VFriendInfo>();
    entry->m_nAccountUID = other.UID();
    entry->m_strNick = other.info.m_strNick;
    entry->m_sLv = other.info.m_sAccountLv;
    entry->m_strProfile = other.info.m_strFacebookProfileURL;
    entry->m_strNationCode = other.info.m_strCountryCode;
    // The viewer's own row holds both sides of the gift: when he last gave one to the other, and
    // whether one from the other waits for him. For those who are not friends there is no such
    // row, and the gift fields keep their initial values.
    Rows rows = Tables(realm).Query(
        "SELECT gift_given_at, gift_waiting FROM friends WHERE account = ? AND other = ? AND befriended = 1", viewer,
        other.UID());
    if (rows.Next()) {
        // If the last gift was at 1000 and the cool-down has 30 seconds to run, the remaining time
        // is 30. A stored 0 means that no gift was ever given: the sum then lies far in the past
        // and the remaining time is held at 0.
        const Seconds nextGift = rows.Integer(0) + giftCooldown;
        entry->m_nGiftRemainTime = static_cast<int32_t>(std::max<Seconds>(nextGift - realm.now(), 0));
        entry->m_bGiftReceipt = rows.Integer(1) != 0;
    }
    return entry;
}

RecordList<VFriendInfo> Entries(Realm& realm, int32_t viewer, const std::vector<int32_t>& accounts) {
    RecordList<VFriendInfo> entries;
    // Accounts that cannot be found are left out, so the result may be shorter than the list of
    // ids; the order of the rest is kept.
    for (const int32_t uid : accounts)
        if (std::optional<Player> other = realm.Find(uid)) entries.push_back(Entry(realm, viewer, *other));
    return entries;
}

/// Refuses an account that is not there, and the player himself.
Player Other(Call& call, int32_t uid) {
    Require(uid != call.player.UID());
    std::optional<Player> other = call.realm.Find(uid);
    // Must come before the move below, which takes the value out of the optional.
    Require(other.has_value());
    return std::move(*other);
}

void SendFriends(Call& call) {
    const int32_t me = call.player.UID();
    // The client tells the two lists apart by their order alone: friends first, then the requests
    // that wait for the player's answer.
    call.Reply(Entries(call.realm, me, FriendsOf(call.realm, me)), Entries(call.realm, me, RequestsTo(call.realm, me)));
}

void SendRequestsToMe(Call& call) {
    call.Reply(Entries(call.realm, call.player.UID(), RequestsTo(call.realm, call.player.UID())));
}
void SendRequestsByMe(Call& call) {
    call.Reply(Entries(call.realm, call.player.UID(), RequestsBy(call.realm, call.player.UID())));
}

/// Players with a nick who are neither friends nor asked either way, newest accounts first.
void SendRecommended(Call& call) {
    const int32_t me = call.player.UID();
    // Neither half of the UNION looks at `befriended`, so one subquery shuts out friends and
    // requests in both directions. ?1 is bound once and used three times. Newest means the highest
    // uid.
    const std::vector<int32_t> strangers = Accounts(
        Tables(call.realm)
            .Query("SELECT uid FROM accounts WHERE uid != ?1 AND nick IS NOT NULL AND uid NOT IN "
                   "(SELECT other FROM friends WHERE account = ?1 UNION SELECT account FROM friends WHERE other = ?1) "
                   "ORDER BY uid DESC LIMIT ?2",
                   me, mostRecommended));
    call.Reply(Entries(call.realm, me, strangers), Entries(call.realm, me, RequestsBy(call.realm, me)));
}

/// Nicks that hold the text, whatever the case of its Latin letters; friends are not listed.
void SendFound(Call& call) {
    const auto text = call.Take<std::string>();
    const int32_t me = call.player.UID();
    std::vector<int32_t> found;
    // An empty text is answered with an empty list. In SQLite, instr finds an empty text in every
    // nick, so the query would otherwise return the first accounts by uid. Accounts without a nick
    // never match, because instr of NULL is NULL.
    if (!text.empty())
        found = Accounts(
            Tables(call.realm)
                .Query("SELECT uid FROM accounts WHERE uid != ?1 AND instr(lower(nick), lower(?2)) > 0 AND uid NOT IN "
                       "(SELECT other FROM friends WHERE account = ?1 AND befriended = 1) ORDER BY uid LIMIT ?3",
                       me, text, mostFound));
    call.Reply(Entries(call.realm, me, found));
}

void Ask(Call& call) {
    const auto uid = call.Take<int32_t>();
    // Two strings follow the id in the request. They are read in their turn, and nothing here uses
    // them.
    call.Take<std::string>();
    call.Take<std::string>();
    const Player other = Other(call, uid);
    const int32_t me = call.player.UID();
    // The order of these tests decides which refusal the client gets. The third keeps requests
    // from crossing: if the other has already asked, the player must accept that request instead
    // of sending his own, so two accounts never have a request each way.
    Require(!AreFriends(call.realm, me, uid), eFRET_FRIEND_ALREADY);
    Require(!HasAsked(call.realm, me, uid), eFRET_FRIEND_REQ_ALREADY);
    Require(!HasAsked(call.realm, uid, me), eFRET_FRIEND_REQ_OTHER_ALREADY);
    const VDictStaticInfo& rules = Data::Static();
    // Only friendships count here, not requests still open. With a limit of 50, a player with 49
    // friends may ask and one with 50 may not. Several open requests can pass this test together,
    // which is why Accept counts again.
    Require(FriendsOf(call.realm, me).size() < rules.m_byFriendMaxCnt, eFRET_FRIEND_COUNT_MAX);
    Require(RequestsBy(call.realm, me).size() < rules.m_byFriendReqMaxCnt, eFRET_FRIEND_REQ_COUNT_MAX);
    // The zeros are, in column order: not yet befriended, no gift given, no gift waiting. The
    // values are positional, so a change to the columns of `friends` must be followed here and in
    // Accept.
    Tables(call.realm).Run("INSERT INTO friends VALUES (?, ?, 0, 0, 0)", me, other.UID());
    call.Reply(uid);
}

void Cancel(Call& call) {
    const auto uid = call.Take<int32_t>();
    // HasAsked matches only a row with `befriended` 0. That is what keeps the DELETE below, which
    // doesn't test the column, from removing one half of a friendship.
    Require(HasAsked(call.realm, call.player.UID(), uid), eFRET_FRIEND_REQ_DELETE_NOT_EXIST);
    Tables(call.realm).Run("DELETE FROM friends WHERE account = ? AND other = ?", call.player.UID(), uid);
    call.Reply(uid);
}

void Accept(Call& call) {
    const auto uid = call.Take<int32_t>();
    const int32_t me = call.player.UID();
    // The accounts are in the opposite order to Cancel's: the row belongs to the one who asked,
    // and the player is its `other`.
    Require(HasAsked(call.realm, uid, me), eFRET_FRIEND_ACCEPT_NOT_EXIST);
    const size_t most = Data::Static().m_byFriendMaxCnt;
    // Both sides are counted, since either may have filled his list after the request was made.
    // The two codes tell the client whose list is full.
    Require(FriendsOf(call.realm, me).size() < most, eFRET_FRIEND_COUNT_MAX);
    Require(FriendsOf(call.realm, uid).size() < most, eFRET_FRIEND_COUNT_OTHER_MAX);
    Database& tables = Tables(call.realm);
    // The request's row has the same primary key as one of the two rows inserted next, so it must
    // go first or the insert would fail.
    tables.Run("DELETE FROM friends WHERE (account = ?1 AND other = ?2) OR (account = ?2 AND other = ?1)", me, uid);
    // Each direction takes up its last gift time from `friend_gifts`, or 0 if there was none. If A
    // gave B a gift at 5000 and they parted, A's new row starts with 5000 again and the cool-down
    // runs on. No gift waits in either row.
    tables.Run(
        "INSERT INTO friends SELECT ?1, ?2, 1, coalesce((SELECT given_at FROM friend_gifts WHERE account = ?1 AND "
        "other = ?2), 0), 0 UNION ALL SELECT ?2, ?1, 1, coalesce((SELECT given_at FROM friend_gifts WHERE account = "
        "?2 AND other = ?1), 0), 0",
        me, uid);
    call.Reply(uid);
}

void Reject(Call& call) {
    const auto uid = call.Take<int32_t>();
    // As in Accept, the row is the asker's. A friendship doesn't pass this test, so the DELETE can
    // only remove an open request.
    Require(HasAsked(call.realm, uid, call.player.UID()), eFRET_FRIEND_ACCEPT_NOT_EXIST);
    Tables(call.realm).Run("DELETE FROM friends WHERE account = ? AND other = ?", uid, call.player.UID());
    call.Reply(uid);
}

/// At most `FriendDayDelCnt` a day, counted from midnight UTC.
void Unfriend(Call& call) {
    const auto uid = call.Take<int32_t>();
    const int32_t me = call.player.UID();
    Require(AreFriends(call.realm, me, uid));
    Database& tables = Tables(call.realm);
    // Integer division gives the number of whole days: 3 days and 5 hours give 3, and so does
    // every other second of that day.
    const int64_t today = call.realm.now() / secondsPerDay;
    // A row left from an earlier day doesn't match, which counts as no removals today.
    Rows removals = tables.Query("SELECT count FROM friend_removals WHERE account = ? AND day = ?", me, today);
    const int64_t removedToday = removals.Next() ? removals.Integer(0) : 0;
    // With a limit of 5, a stored 4 passes and becomes 5, and the next attempt is refused.
    Require(removedToday < Data::Static().m_byFriendDayDelCnt, eFRET_FRIEND_DELETE_COUNT_MAX);
    tables.Run("INSERT OR REPLACE INTO friend_removals VALUES (?, ?, ?)", me, today, removedToday + 1);
    // Both rows go, and with them any gift not yet collected. `friend_gifts` is left alone, so
    // that Accept can restore the cool-down.
    tables.Run("DELETE FROM friends WHERE (account = ?1 AND other = ?2) OR (account = ?2 AND other = ?1)", me, uid);
    call.Reply(uid);
}

void Give(Call& call) {
    const auto uid = call.Take<int32_t>();
    const int32_t me = call.player.UID();
    Require(AreFriends(call.realm, me, uid));
    const Seconds now = call.realm.now();
    Rows given = Tables(call.realm).Query("SELECT gift_given_at FROM friends WHERE account = ? AND other = ?", me, uid);
    // Next must run before Integer can read the row, and && keeps that order. A stored 0, for no
    // gift yet, passes.
    Require(given.Next() && given.Integer(0) + giftCooldown <= now, eFRET_FRIEND_GIFT_SEND_NOT_TIME);
    Database& tables = Tables(call.realm);
    // The time is written twice: here for the lists and the test above, and in `friend_gifts` for
    // a later friendship. Both must hold the same `now`, or befriending again would shift the
    // cool-down.
    tables.Run("UPDATE friends SET gift_given_at = ? WHERE account = ? AND other = ?", now, me, uid);
    tables.Run("INSERT OR REPLACE INTO friend_gifts VALUES (?, ?, ?)", me, uid, now);
    // The accounts are swapped, because the waiting gift is marked in the receiver's row. It is a
    // flag and not a count: a second gift before the first is collected adds nothing.
    tables.Run("UPDATE friends SET gift_waiting = 1 WHERE account = ? AND other = ?", uid, me);
    // The giver's cool-down has just begun, so the time left is the whole of it.
    call.Reply(uid, static_cast<int32_t>(giftCooldown));
}

void Collect(Call& call) {
    const auto uid = call.Take<int32_t>();
    const int32_t me = call.player.UID();
    Rows waiting =
        Tables(call.realm)
            .Query("SELECT 1 FROM friends WHERE account = ? AND other = ? AND befriended = 1 AND gift_waiting = 1", me,
                   uid);
    Require(waiting.Next(), eFRET_FRIEND_GIFT_RECIEVE_NOT);
    // Clearing the flag is what stops the same gift from being collected twice. The row is the
    // player's own, where Give marked it. The fuel goes to `call.player`, which is saved once the
    // handler returns.
    Tables(call.realm).Run("UPDATE friends SET gift_waiting = 0 WHERE account = ? AND other = ?", me, uid);
    VItemList changes;
    call.player.Grant(EItemType::Fuel, Data::Static().m_nFriendGiftReward, changes);
    call.Reply(uid, changes);
}

/// The social network's friends of the player who have an account linked to it, and those whom he has asked.
void SendNetworkFriends(Call& call) {
    const auto ids = call.Take<std::vector<std::string>>();
    const int32_t me = call.player.UID();
    Dictionary<std::string, std::shared_ptr<VFriendInfo>> playing;
    std::vector<std::string> asked;
    for (const std::string& id : ids) {
        const std::optional<int32_t> owner = call.realm.OwnerOf({ELoginType::Facebook, id});
        // Passes over ids that no account is linked to, the player's own, and those repeated in
        // the request. The last test also keeps `asked` free of duplicates.
        if (!owner || *owner == me || playing.contains(id)) continue;
        if (std::optional<Player> other = call.realm.Find(*owner)) {
            playing.insert_or_assign(id, Entry(call.realm, me, *other));
            // Reached only for a player who was found, so every id in `asked` is also a key of
            // `playing`.
            if (HasAsked(call.realm, me, *owner)) asked.push_back(id);
        }
    }
    call.Reply(playing, asked);
}

// Constructing this object at start-up enters the handlers in the table that Serve searches. The
// table keeps the first handler for an event, so a second route for the same one would have no
// effect.
const Routes routes = {
    {eFriendList_REQ, SendFriends},
    {eFriendRecommendList_REQ, SendRecommended},
    {eFriendSearch_REQ, SendFound},
    {eFriendReq_REQ, Ask},
    {eFriendReqToMe_REQ, SendRequestsToMe},
    {eFriendReqByMe_REQ, SendRequestsByMe},
    {eFriendReqCancel_REQ, Cancel},
    {eFriendReqAccept_REQ, Accept},
    {eFriendReqReject_REQ, Reject},
    {eFriendDel_REQ, Unfriend},
    {eFriendGift_REQ, Give},
    {eFriendGiftReceipt_REQ, Collect},
    {eFacebookFriendList_REQ, SendNetworkFriends},
};

}  // namespace

// One row is enough to tell, since friendships are written and deleted in pairs.
bool AreFriends(Realm& realm, int32_t a, int32_t b) { return Has(realm, a, b, 1); }

// True while a request to the player is open or a friend's gift is uncollected. It reads the
// tables afresh, so answering the requests and collecting the gifts is all it takes to turn it
// off.
bool HasFriendNews(Realm& realm, const Player& player) {
    return !RequestsTo(realm, player.UID()).empty() ||
           Tables(realm)
               .Query("SELECT 1 FROM friends WHERE account = ? AND befriended = 1 AND gift_waiting = 1", player.UID())
               .Next();
}

}  // namespace StandIn
