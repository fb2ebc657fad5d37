#pragma once

#include <chrono>
#include <optional>

#include "data/Strings.h"
#include "standin/Database.h"
#include "standin/Guesses.h"
#include "standin/Player.h"

namespace StandIn {

/// A player's identity with one provider.
struct Login {
    Tolvenmark::ELoginType type = Tolvenmark::ELoginType::None;
    std::string id;
};

/// What the game, chat and PvP stand-ins share: the accounts, the rules' tables and the clock.
/// All three run on one thread, so nothing here is locked.
class Realm {
public:
    /// Also loads the game's tables from the baked content, unless this process has them already.
    Realm(const std::filesystem::path& databaseFile, const std::filesystem::path& content);

    Player Create(const Login& login);
    /// Brought up to the present.
    std::optional<Player> Find(int32_t accountUID);
    /// Refuses an account that does not exist.
    Player Get(int32_t accountUID);
    /// Refuses all but the code of the account's latest login; a wrong one counts against the account.
    Player Authenticate(int32_t accountUID, int16_t authCode);
    void Save(const Player& player);
    void Delete(int32_t accountUID);

    std::optional<int32_t> OwnerOf(const Login& login);
    /// By the digest of the login's id, which is all that seed orders know of it.
    std::optional<int32_t> OwnerOf(Tolvenmark::ELoginType type, const Tolvenmark::ByteList& idDigest);
    void Link(const Login& login, int32_t accountUID);
    void Unlink(Tolvenmark::ELoginType type, int32_t accountUID);
    bool IsNickTaken(const std::string& nick);

    /// Where the seed orders are given; none are while it is empty.
    std::filesystem::path profile;
    using Instant = std::chrono::system_clock::time_point;

    Database database;
    Strings bannedWords;
    AccountGuesses guesses;
    /// The wall clock's, or in a script the time that the game keeps. The PvP rooms go by it to the millisecond.
    std::function<Instant()> clock = std::chrono::system_clock::now;
    /// Whole seconds since 1970 in UTC on that clock, by which the game's rules go. A test may give its own.
    std::function<Seconds()> now = [this] {
        return std::chrono::duration_cast<std::chrono::seconds>(clock().time_since_epoch()).count();
    };
    int16_t waitingForNormalMatch = 0;
    int16_t waitingForTagMatch = 0;
};

}  // namespace StandIn
