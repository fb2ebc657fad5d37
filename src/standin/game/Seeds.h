#pragma once

#include <string>
#include <vector>

#include "standin/Realm.h"

namespace StandIn {

/// One seed order as the kind that serves it sees it: `car 4 E 10` has the words "4", "E" and "10". It changes the
/// player, which is saved afterwards, and may change the realm within the same transaction.
struct Seeding {
    /// Refuses all but a whole number from `lowest` to `highest`.
    int64_t Number(size_t word, int64_t lowest, int64_t highest) const;
    /// Refuses all but a whole number from `lowest` to `highest`; `fallback` when there is no such word.
    int64_t NumberOr(size_t word, int64_t lowest, int64_t highest, int64_t fallback) const {
        return word < words.size() ? Number(word, lowest, highest) : fallback;
    }

    Realm& realm;
    Player& player;
    const std::vector<std::string>& words;
};

/// Thrown by a kind for an order that it cannot carry out; the script that gave it fails with the reason.
class SeedRefusal : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Adds kinds of order, at file scope in the file of their family: `const SeedKinds seeds = {{"gold", 1, 1, Gold}};`.
struct SeedKinds {
    using Apply = void (*)(Seeding&);
    struct Kind {
        std::string name;
        size_t fewestWords;
        size_t mostWords;
        Apply apply;
    };
    SeedKinds(std::initializer_list<Kind> kinds);
};

/// Answers the orders that are new in the profile's file, each by trying it on a new account, and carries out those
/// that are taken for accounts that exist, each in a transaction of its own. Called often: it reads two small files.
void TakeSeedOrders(Realm& realm);

/// Carries out, on an account just logged in to, the orders taken for that login that it has not had, within the
/// login's own transaction: an account made by the login has them before its first reply.
void SeedOnLogin(Realm& realm, const Login& login, Player& player);

}  // namespace StandIn
