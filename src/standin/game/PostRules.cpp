// The mailbox: posts with a lifetime, listed newest first above the uid that the client holds, read when opened, and
// paid and deleted when received. A new account finds a welcome with a gift in it, and one without.

#include "standin/game/GameService.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr const char* postsSchema = R"(
    CREATE TABLE IF NOT EXISTS posts (
        uid INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER REFERENCES accounts ON DELETE CASCADE,
        sent_at INTEGER, minutes INTEGER, post BLOB))";
constexpr const char* welcomedSchema = R"(
    CREATE TABLE IF NOT EXISTS posts_welcomed (account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE))";

constexpr int32_t welcomeMinutes = 7 * 24 * 60;
constexpr int32_t welcomeGold = 1000;
/// A post is listed while it has more than this left, so that it cannot run out between the list and its receipt.
constexpr int32_t fewestMinutesListed = 1;

Database& Tables(Realm& realm) {
    realm.database.Run(postsSchema);
    realm.database.Run(welcomedSchema);
    return realm.database;
}

void Send(Realm& realm, int32_t account, const VPostInfo& post, int32_t minutes) {
    VEventBuff stored;
    stored.Put(post);
    Tables(realm).Run("INSERT INTO posts (account, sent_at, minutes, post) VALUES (?, ?, ?, ?)", account, realm.now(),
                      minutes, stored.Bytes());
}

/// A game master's own words, which the client shows as they come.
struct Words {
    const char* title;
    const char* content;
};

constexpr Words englishWelcome{"Welcome to the grid",
                               "Your garage is ready. Race, upgrade and come back here for what the crew sends you."};

/// No request tells the language, so the welcome is written in that of the country that the account gave with its
/// nickname, and in English for any other.
struct CountryWords {
    std::vector<std::string_view> countries;
    Words words;
};

const std::vector<CountryWords> welcomes = {
    {{"kr"},
     {"그리드에 오신 것을 환영합니다",
      "차고가 준비되었습니다. 레이스하고 업그레이드하고, 크루가 보내는 것은 여기에서 받으세요."}},
    {{"jp"},
     {"グリッドへようこそ",
      "ガレージの準備ができました。レースをしてアップグレードし、クルーから届くものはここで受け取ってください。"}},
    {{"cn", "tw", "hk", "mo"},
     {"欢迎来到发车区", "你的车库已经准备好了。去比赛、去升级，车队寄来的东西请回这里领取。"}},
    {{"de", "at", "ch", "li"},
     {"Willkommen am Start",
      "Deine Garage ist bereit. Fahr Rennen, rüste auf und hol dir hier ab, was die Crew dir schickt."}},
};

Words WelcomeFor(std::string_view country) {
    std::string code;
    for (const char letter : country) code += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const auto& [countries, words] : welcomes)
        if (std::ranges::find(countries, code) != countries.end()) return words;
    return englishWelcome;
}

bool IsWelcomed(Realm& realm, int32_t account) {
    return Tables(realm).Query("SELECT 1 FROM posts_welcomed WHERE account = ?", account).Next();
}

/// Written once the player has named himself, which tells his country: the game asks for the alarms at its login,
/// before the nickname.
void Welcome(Realm& realm, const Player& player) {
    const int32_t account = player.UID();
    if (player.info.m_strNick.empty() || IsWelcomed(realm, account)) return;
    Tables(realm).Run("INSERT INTO posts_welcomed VALUES (?)", account);
    VPostInfo gift;
    gift.m_byPostTitle = static_cast<uint8_t>(EPostType::eGameMaster);
    gift.m_listItemInfo.push_back(std::make_shared<VItemInfo>(EItemType::Gold, -1, welcomeGold));
    Send(realm, account, gift, welcomeMinutes);
    const Words words = WelcomeFor(player.info.m_strCountryCode);
    VPostInfo note;
    note.m_byPostTitle = static_cast<uint8_t>(EPostType::eGameMaster);
    note.m_strPostTitle = words.title;
    note.m_strPostContent = words.content;
    Send(realm, account, note, welcomeMinutes);
}

/// A post of the player's with its minutes left, as it stands now.
struct Kept {
    VPostInfo post;
    int32_t minutesLeft = 0;
};

std::optional<Kept> Read(Realm& realm, Rows& rows) {
    Kept kept{rows.Stored<VPostInfo>(3, "a post")};
    kept.post.m_nPostUID = rows.Integer(0);
    const Seconds age = realm.now() - rows.Integer(1);
    kept.minutesLeft = static_cast<int32_t>(rows.Integer(2) - age / secondsPerMinute);
    if (kept.minutesLeft <= fewestMinutesListed) return std::nullopt;
    kept.post.m_nRemainTime = kept.minutesLeft;
    return kept;
}

std::optional<Kept> Find(Call& call, int64_t uid) {
    Rows rows = Tables(call.realm)
                    .Query("SELECT uid, sent_at, minutes, post FROM posts WHERE uid = ? AND account = ?", uid,
                           call.player.UID());
    return rows.Next() ? Read(call.realm, rows) : std::nullopt;
}

void Store(Realm& realm, const VPostInfo& post) {
    VEventBuff stored;
    stored.Put(post);
    Tables(realm).Run("UPDATE posts SET post = ? WHERE uid = ?", stored.Bytes(), post.m_nPostUID);
}

void SendList(Call& call) {
    const auto above = call.Take<int64_t>();
    Welcome(call.realm, call.player);
    RecordList<VPostMainInfo> list;
    Rows rows =
        Tables(call.realm)
            .Query("SELECT uid, sent_at, minutes, post FROM posts WHERE account = ? AND uid > ? ORDER BY uid DESC",
                   call.player.UID(), above);
    while (rows.Next())
        if (std::optional<Kept> kept = Read(call.realm, rows))
            list.push_back(std::make_shared<VPostMainInfo>(static_cast<const VPostMainInfo&>(kept->post)));
    call.Reply(list);
}

void SendDetail(Call& call) {
    const auto uid = call.Take<int64_t>();
    std::optional<Kept> kept = Find(call, uid);
    Require(kept.has_value());
    kept->post.m_bRead = true;
    Store(call.realm, kept->post);
    call.Reply(kept->post);
}

void Receive(Call& call) {
    const auto uid = call.Take<int64_t>();
    const std::optional<Kept> kept = Find(call, uid);
    Require(kept.has_value());
    VItemList changes;
    for (const auto& item : kept->post.m_listItemInfo) call.player.Grant(*item, changes);
    Tables(call.realm).Run("DELETE FROM posts WHERE uid = ?", uid);
    call.Reply(changes, uid);
}

const Routes routes = {{ePostList_REQ, SendList}, {ePostDetail_REQ, SendDetail}, {ePostReceipt_REQ, Receive}};

}  // namespace

void SendPost(Realm& realm, int32_t account, const VPostInfo& post, int32_t minutes) {
    Send(realm, account, post, minutes);
}

bool HasUnreadPost(Realm& realm, const Player& player) {
    Welcome(realm, player);
    if (!IsWelcomed(realm, player.UID())) return true;  // the welcome waits for the nickname, and comes unread
    Rows rows = Tables(realm).Query("SELECT uid, sent_at, minutes, post FROM posts WHERE account = ?", player.UID());
    while (rows.Next())
        if (std::optional<Kept> kept = Read(realm, rows); kept && !kept->post.m_bRead) return true;
    return false;
}

}  // namespace StandIn
