/*
 * Tries, answers and carries out seed orders, lines of text that each change one account. A new
 * line is run on a throwaway player, and its answer is written beside it; an order answered as
 * taken then waits until its number stands in the `seeded` table. `TakeSeedOrders` and
 * `SeedOnLogin` both answer new lines first and then work through what waits, the one for accounts
 * that exist, the other for the account logging in. An order's number is its line's position from
 * 1, so lines must keep their places.
 */
#include "standin/game/Seeds.h"

#include <charconv>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "standin/SeedOrders.h"
#include "wire/AccountRecords.h"
#include "wire/Digest.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

// A static inside a function is made on first use, so `SeedKinds` objects at file scope can
// register from other files, whichever of them is initialised first.
std::map<std::string, SeedKinds::Kind, std::less<>>& AllKinds() {
    static std::map<std::string, SeedKinds::Kind, std::less<>> kinds;
    return kinds;
}

/// An order as its line has it: the account, the kind and the kind's words.
struct Order {
    size_t number = 0;
    ELoginType loginType = ELoginType::None;
    ByteList loginDigest;
    std::vector<std::string> words;  ///< the kind first
};

/// Hexadecimal as the orders write it; an odd digit leaves it empty.
ByteList FromHex(std::string_view hex) {
    ByteList bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2) {
        uint8_t byte = 0;
        // Both digits must be read: "1F" gives 31, while "1G" stops after the first digit and
        // makes the whole result empty.
        if (std::from_chars(hex.data() + at, hex.data() + at + 2, byte, 16).ptr != hex.data() + at + 2) return {};
        bytes.push_back(byte);
    }
    return hex.size() % 2 == 0 ? bytes : ByteList();
}

/// Refuses a line that does not name an account and a kind.
Order Parse(size_t number, const std::string& line) {
    std::istringstream words(line);
    std::string account;
    words >> account;
    Order order{.number = number};
    for (std::string word; words >> word;) order.words.push_back(word);
    // The account is written as login type, colon and digest: "2:1F" means type 2 and a digest of
    // the single byte 31.
    const size_t colon = account.find(':');
    int type = 0;
    if (colon == std::string::npos || std::from_chars(account.data(), account.data() + colon, type).ec != std::errc())
        throw SeedRefusal(fmt::format("\"{}\" names no account", account));
    order.loginType = static_cast<ELoginType>(type);
    order.loginDigest = FromHex(std::string_view(account).substr(colon + 1));
    if (order.loginDigest.empty()) throw SeedRefusal(fmt::format("\"{}\" names no account", account));
    if (order.words.empty()) throw SeedRefusal("the order names no kind");
    return order;
}

const SeedKinds::Kind& KindOf(const Order& order) {
    const auto kind = AllKinds().find(order.words.front());
    if (kind == AllKinds().end()) throw SeedRefusal(fmt::format("there is no seed kind \"{}\"", order.words.front()));
    // The kind itself does not count: `car 4 E 10` has three values.
    const size_t given = order.words.size() - 1;
    if (given < kind->second.fewestWords || given > kind->second.mostWords)
        throw SeedRefusal(fmt::format("\"{}\" takes {} to {} values, not {}", kind->first, kind->second.fewestWords,
                                      kind->second.mostWords, given));
    return kind->second;
}

void Apply(Realm& realm, Player& player, const Order& order) {
    // `Seeding` holds only a reference to the words, so this copy has to live until the kind has
    // run.
    const std::vector<std::string> words(order.words.begin() + 1, order.words.end());
    Seeding seeding{realm, player, words};
    KindOf(order).apply(seeding);
}

/// Undoes what a trial changed in the database.
struct TrialOver {};

/// On an account of its own, which is forgotten afterwards, so that a bad order is refused at once and not when its
/// account first logs in.
std::string Answer(Realm& realm, size_t number, const std::string& line) {
    try {
        const Order order = Parse(number, line);
        realm.database.InTransaction([&] {
            Player trial = Player::New(/*accountUID*/ 0, realm.now());
            Apply(realm, trial, order);
            // Success leaves by an exception too: it makes the transaction roll back, and catching
            // it below is the sign that the order worked.
            throw TrialOver();
        });
    } catch (const TrialOver&) {
        return std::string(SeedOrders::taken);
    } catch (const std::invalid_argument& refusal) {
        return std::string(SeedOrders::refusedPrefix) + refusal.what();
    } catch (const Refusal& refusal) {
        return std::string(SeedOrders::refusedPrefix) + EnumName(refusal.code);
    }
    return std::string(SeedOrders::refusedPrefix) + "it did nothing";
}

std::set<int64_t> Seeded(Realm& realm) {
    std::set<int64_t> seeded;
    for (Rows rows = realm.database.Query("SELECT number FROM seeded"); rows.Next();) seeded.insert(rows.Integer(0));
    return seeded;
}

void NoteSeeded(Realm& realm, const Order& order, int32_t accountUID) {
    realm.database.Run("INSERT INTO seeded VALUES (?, ?)", static_cast<int64_t>(order.number), accountUID);
}

/// The orders that were taken and have not been carried out, oldest first.
std::vector<Order> Waiting(Realm& realm, const SeedOrders& orders) {
    const std::vector<std::string> lines = orders.Orders();
    const std::vector<std::string> answers = orders.Answers();
    const std::set<int64_t> seeded = Seeded(realm);
    std::vector<Order> waiting;
    // Lines and answers pair up by position; the shorter length leaves out lines that have no
    // answer yet.
    for (size_t index = 0; index < std::min(lines.size(), answers.size()); ++index)
        if (answers[index] == SeedOrders::taken && !seeded.contains(static_cast<int64_t>(index + 1)))
            waiting.push_back(Parse(index + 1, lines[index]));
    return waiting;
}

SeedOrders OrdersOf(const Realm& realm) { return SeedOrders(realm.profile); }

void AnswerNewOrders(Realm& realm, const SeedOrders& orders) {
    const std::vector<std::string> lines = orders.Orders();
    std::vector<std::string> answers = orders.Answers();
    // The number of answers marks how far the file has been read: with five lines and three
    // answers, orders 4 and 5 are tried. Earlier answers are kept as they are.
    if (answers.size() >= lines.size()) return;
    for (size_t index = answers.size(); index < lines.size(); ++index)
        answers.push_back(Answer(realm, index + 1, lines[index]));
    orders.Answer(answers);
}

void CarryOut(Realm& realm, const Order& order) {
    const std::optional<int32_t> owner = realm.OwnerOf(order.loginType, order.loginDigest);
    // Without an account the order is not noted as seeded, so it goes on waiting and `SeedOnLogin`
    // can serve it at the first login.
    if (!owner) return;
    try {
        // The change and its note are committed together, so an order cannot be noted without its
        // effect, nor take effect and be carried out again.
        realm.database.InTransaction([&] {
            Player player = realm.Get(*owner);
            Apply(realm, player, order);
            realm.Save(player);
            NoteSeeded(realm, order, *owner);
        });
    } catch (const std::exception& error) {
        // It passed its trial, so the account's own state refuses it; trying again would not change that.
        Log::Error("Stand-in: seed order {} failed on account {}: {}", order.number, *owner, error.what());
        // A note made inside the transaction would have gone with the rollback, so this one is
        // written outside it.
        NoteSeeded(realm, order, *owner);
    }
}

}  // namespace

// `word` counts from 0 after the kind. A missing word throws from `at`, so optional words are read
// with `NumberOr`.
int64_t Seeding::Number(size_t word, int64_t lowest, int64_t highest) const {
    const std::string& text = words.at(word);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading has to end at the end of the text, which refuses "12x"; empty text and numbers too
    // large for 64 bits are refused by the error code.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw SeedRefusal(fmt::format("\"{}\" is not a whole number from {} to {}", text, lowest, highest));
    return value;
}

SeedKinds::SeedKinds(std::initializer_list<Kind> kinds) {
    // `emplace` keeps the first kind of a name and ignores a later one of the same name.
    for (const Kind& kind : kinds) AllKinds().emplace(kind.name, kind);
}

void TakeSeedOrders(Realm& realm) {
    if (realm.profile.empty()) return;
    const SeedOrders orders = OrdersOf(realm);
    // Has to come before `Waiting`, which reads the answers from the file again and would
    // otherwise miss the new ones.
    AnswerNewOrders(realm, orders);
    for (const Order& order : Waiting(realm, orders)) CarryOut(realm, order);
}

void SeedOnLogin(Realm& realm, const Login& login, Player& player) {
    if (realm.profile.empty()) return;
    const SeedOrders orders = OrdersOf(realm);
    AnswerNewOrders(realm, orders);
    const ByteList digest = Digest(login.id);
    for (const Order& order : Waiting(realm, orders)) {
        if (order.loginType != login.type || order.loginDigest != digest) continue;
        // Nothing is caught here, so a refusal reaches the login itself. The player is changed but
        // not saved here.
        Apply(realm, player, order);
        NoteSeeded(realm, order, player.UID());
    }
}

}  // namespace StandIn
