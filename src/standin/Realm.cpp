/*
 * Keeps the accounts in an SQLite database and loads the game data and banned nicks at its start.
 * A player is read as a whole by Find, changed in memory by the caller and written back by Save;
 * what CatchUp alters on reading is not stored before that. Logins stand in their own table, by
 * type and digest, and lead to an account's UID.
 */
#include "standin/Realm.h"

#include "data/Data.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "wire/Digest.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

// Existing tables are left as they are, so a column added here does not reach an older database.
// SQLite cascades a deletion only where foreign keys are switched on for the connection.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS accounts (
        uid INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT COLLATE NOCASE UNIQUE, state BLOB);
    CREATE TABLE IF NOT EXISTS logins (
        type INTEGER, digest BLOB, account INTEGER REFERENCES accounts ON DELETE CASCADE, PRIMARY KEY (type, digest));
    CREATE TABLE IF NOT EXISTS records (
        track INTEGER, difficulty INTEGER, major INTEGER, account INTEGER REFERENCES accounts ON DELETE CASCADE,
        seconds REAL, laps BLOB, car INTEGER, color INTEGER, ghost BLOB, ghost_uid INTEGER,
        PRIMARY KEY (track, difficulty, major, account));
    CREATE TABLE IF NOT EXISTS seeded (number INTEGER PRIMARY KEY, account INTEGER);
)";

}  // namespace

Realm::Realm(const std::filesystem::path& databaseFile, const std::filesystem::path& content)
    : database(databaseFile, schema) {
    const auto text = [pack = Pack::Open(content / Content::builtInPack)](const std::string& name) {
        return pack->Read(Pack::EntryName("text", name));
    };
    // The data is shared by the whole process, so a further Realm finds it loaded, but reads its
    // own banned words.
    if (!Data::loadFinish) Data::LoadNow(text);
    bannedWords.AddBanString(text("BanNick"), /*forNick*/ true);
}

Player Realm::Create(const Login& login) {
    // The row comes first because the player's UID is its key, and that key must be read before
    // Link inserts another row.
    database.Run("INSERT INTO accounts DEFAULT VALUES");
    const Player player = Player::New(static_cast<int32_t>(database.LastInsertedId()), now());
    Save(player);
    Link(login, player.UID());
    return player;
}

std::optional<Player> Realm::Find(int32_t accountUID) {
    Rows rows = database.Query("SELECT state FROM accounts WHERE uid = ?", accountUID);
    if (!rows.Next()) return std::nullopt;
    auto player = rows.Stored<Player>(0, fmt::format("The stored state of account {}", accountUID));
    player.CatchUp(now());
    return player;
}

Player Realm::Get(int32_t accountUID) {
    std::optional<Player> player = Find(accountUID);
    Require(player.has_value());
    return std::move(*player);
}

Player Realm::Authenticate(int32_t accountUID, int16_t authCode) {
    std::optional<Player> player = Find(accountUID);
    Require(player.has_value(), eFRET_WRONG_AUTH_CODE);
    // Told before the refusal, which leaves the method. An unknown account gets the same error but
    // is not noted here.
    if (player->info.m_sAuthCode != authCode) guesses.Fail(accountUID);
    Require(player->info.m_sAuthCode == authCode, eFRET_WRONG_AUTH_CODE);
    return std::move(*player);
}

void Realm::Save(const Player& player) {
    VEventBuff state;
    state.Put(player);
    // A nick turned to NULL is exempt from UNIQUE, so many accounts can be without one. An update
    // for a deleted account changes nothing.
    database.Run("UPDATE accounts SET nick = NULLIF(?, ''), state = ? WHERE uid = ?", player.info.m_strNick,
                 state.Bytes(), player.UID());
}

void Realm::Delete(int32_t accountUID) { database.Run("DELETE FROM accounts WHERE uid = ?", accountUID); }

std::optional<int32_t> Realm::OwnerOf(const Login& login) { return OwnerOf(login.type, Digest(login.id)); }

std::optional<int32_t> Realm::OwnerOf(ELoginType type, const ByteList& idDigest) {
    Rows rows =
        database.Query("SELECT account FROM logins WHERE type = ? AND digest = ?", static_cast<int>(type), idDigest);
    return rows.Next() ? std::optional<int32_t>(rows.Integer(0)) : std::nullopt;
}

void Realm::Link(const Login& login, int32_t accountUID) {
    // The primary key turns away a login that already has an owner; it is not moved to the new
    // account.
    database.Run("INSERT INTO logins VALUES (?, ?, ?)", static_cast<int>(login.type), Digest(login.id), accountUID);
}

void Realm::Unlink(ELoginType type, int32_t accountUID) {
    database.Run("DELETE FROM logins WHERE type = ? AND account = ?", static_cast<int>(type), accountUID);
}

bool Realm::IsNickTaken(const std::string& nick) {
    // The column's NOCASE applies, so "Anna" finds "anna", though only ASCII letters are matched
    // this way.
    return database.Query("SELECT 1 FROM accounts WHERE nick = ?", nick).Next();
}

}  // namespace StandIn
