// What clients send, through the rules of the game, chat and PvP stand-ins: requests and events of two players who have
// money to spend, each with the login code right or wrong, leaving and coming back, while the clock moves on.
//
// The input is a run of messages, each a byte that says who sends what, an int16 id, an int16 size and the body.
// The byte's lowest bit is the player, the next one gives him a wrong code, and the two above pick the game, chat or
// PvP stand-in, or else the clock: it moves on by the id in tenths of a second, or for the second player in minutes,
// and with the wrong code bit the player leaves the chat (an even id) or PvP.
//
// The accounts are made once, and each input is undone, so that every input starts from them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "standin/Loopback.h"
#include "standin/SeedOrders.h"
#include "standin/game/GameService.h"
#include "standin/realtime/ChatService.h"
#include "standin/realtime/PvpService.h"
#include "wire/AccountRecords.h"
#include "wire/ClanRecords.h"
#include "wire/Packets.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;
using namespace StandIn;
using enum EEventID;

namespace {

namespace fs = std::filesystem;

void Require(bool holds) {
    if (!holds) std::abort();
}

constexpr int64_t firstDay = 20'000 * int64_t{86'400};
constexpr std::array<std::string_view, 2> guestIDs = {"ada", "bob"};

/// What each of the two has, as the scripts seed a rich account.
constexpr std::array<std::string_view, 17> seeds = {
    "level 30",     "gold 9000000",  "blue 90000", "clan-coins 90000", "upgrade-points 900000",
    "fuel 900",     "car * S",       "car * A 40", "car * B_Plus",     "car * SS",
    "part 1 3",     "part 2",        "chip 1 2",   "present 1 5",      "tutorial all",
    "coupon car 5", "attendance-due"};

/// Keeps what a player is told; nothing reads it but the sanitizers.
class Listener : public Peer {
public:
    void Send(VEvent event) override { told.push_back(event.m_eEventID); }
    void OfferUdp() override {}
    bool KnowsServerTime() const override { return answeredHeartbeat; }

    std::vector<EEventID> told;
    bool answeredHeartbeat = false;
};

/// A player's account and latest login code, and his connections to the chat and PvP stand-ins while he has them.
struct Seat {
    int32_t accountUID = -1;
    int16_t authCode = 0;
    std::array<std::unique_ptr<Listener>, 2> connections;
};

struct Stage {
    Stage() {
        realm.now = [this] { return now / 1000; };
        realm.clock = [this] { return Realm::Instant(std::chrono::milliseconds(now)); };
        MakeAccounts();
        accounts = {seats[0].accountUID, seats[1].accountUID};
        codes = {seats[0].authCode, seats[1].authCode};
    }

    /// Through the seed orders and the logins of the game itself.
    void MakeAccounts() {
        const fs::path profile = fs::temp_directory_path() / ("stand-in-requests-" + std::to_string(getpid()));
        fs::remove_all(profile);
        realm.profile = profile;
        const SeedOrders orders(profile);
        for (const std::string_view guest : guestIDs)
            for (const std::string_view order : seeds)
                orders.Give(SeedOrders::Account(ELoginType::Guest, guest), std::string(order));
        for (size_t player = 0; player < seats.size(); ++player) {
            const GameReply reply = AnswerGameRequest(
                realm, {VEvent::Of(eAccountLogin_REQ, std::string(guestIDs[player]), ELoginType::Guest)});
            Require(reply.event.IsOK());
            const auto account = VEventBuff(reply.event.m_vBuff.Bytes(), false).Take<VAccountInfo>();
            seats[player].accountUID = account.m_nAccountUID;
            seats[player].authCode = account.m_sAuthCode;
            Require(account.m_nGold == 9000000);
        }
        for (const std::string& answer : orders.Answers()) Require(answer == SeedOrders::taken);
        realm.profile.clear();
        fs::remove_all(profile);
        Befriend();
    }

    template <class... Field>
    VEvent Ask(size_t player, EEventID id, const Field&... fields) {
        GameReply reply =
            AnswerGameRequest(realm, {VEvent::Of(id, fields...), seats[player].accountUID, seats[player].authCode});
        Require(reply.event.IsOK());
        return std::move(reply.event);
    }

    /// Named, friends and in one clan, so that what players do to each other goes deep.
    void Befriend() {
        const std::string country = "KR";
        Ask(0, eNickCreate_REQ, std::string("Comet"), country);
        Ask(1, eNickCreate_REQ, std::string("Ember"), country);
        Ask(0, eFriendReq_REQ, seats[1].accountUID, std::string(), std::string());
        Ask(1, eFriendReqAccept_REQ, seats[0].accountUID);
        VEvent founded = Ask(0, eClanCreate_REQ, std::string("Cinders"));
        const auto clan = founded.Read().Take<VClanInfo>().m_nClanUID;
        Ask(1, eClanJoinReq_REQ, clan);
        if (!Ask(0, eClanJoinReqUserList_REQ).Read().Take<RecordList<VClanReqUserInfo>>().empty())
            Ask(0, eClanJoinAccept_REQ, seats[1].accountUID);
    }

    /// A fresh start, with the accounts as they were made.
    void Reset() {
        now = firstDay * 1000;
        realm.guesses = AccountGuesses();
        realm.guesses.clock = [this] { return Guesses::Clock::time_point(std::chrono::milliseconds(now)); };
        realm.waitingForNormalMatch = realm.waitingForTagMatch = 0;
        for (size_t player = 0; player < seats.size(); ++player)
            seats[player] = {.accountUID = accounts[player], .authCode = codes[player]};
        chat = std::make_unique<ChatService>(realm);
        pvp = std::make_unique<PvpService>(realm, PvpTimings{});
    }

    int64_t now = firstDay * 1000;  ///< in milliseconds
    Realm realm{":memory:", Content::Folder()};
    std::array<Seat, 2> seats;
    std::array<int32_t, 2> accounts{};
    std::array<int16_t, 2> codes{};
    std::unique_ptr<ChatService> chat;
    std::unique_ptr<PvpService> pvp;
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

/// A body as a connection hands it over, read from the start.
VEvent EventOf(EEventID id, std::span<const uint8_t> body) {
    VEvent event(id);
    VEventBuff nested;
    nested.Put(VEventBuff(ByteList(body.begin(), body.end())));
    nested.Get(event.m_vBuff);
    return event;
}

/// Undoes all that an input did to the database.
struct Undone {};

int16_t CodeOf(const Seat& seat, bool wrong) {
    return wrong ? static_cast<int16_t>(seat.authCode == 1 ? 2 : seat.authCode - 1) : seat.authCode;
}

/// A login of the player's own, unless his code is to be wrong: that one names whatever the input says.
ByteList LoginBody(std::string_view guestID, std::span<const uint8_t> body) {
    VEventBuff fuzzed(body, /*fromPool*/ false);
    try {
        fuzzed.Take<std::string>();
    } catch (const WireError&) {
        return {body.begin(), body.end()};
    }
    VEventBuff own;
    own.Put(std::string(guestID));
    ByteList written(own.Bytes().begin(), own.Bytes().end());
    written.insert(written.end(), body.end() - static_cast<ptrdiff_t>(fuzzed.Remaining()), body.end());
    return written;
}

/// A wrong code must change nothing, and a refusal must tell nothing.
void AskGame(Stage& stage, size_t player, bool wrong, EEventID id, std::span<const uint8_t> body) {
    Seat& seat = stage.seats[player];
    const ByteList login = id == eAccountLogin_REQ && !wrong ? LoginBody(guestIDs[player], body) : ByteList();
    GameRequest request{EventOf(id, login.empty() ? body : login), seat.accountUID, CodeOf(seat, wrong)};
    const GameReply reply = AnswerGameRequest(stage.realm, std::move(request));
    if (wrong && id != eAccountLogin_REQ) Require(reply.event.m_eRetValue == VError::eFRET_WRONG_AUTH_CODE);
    if (!reply.event.IsOK()) Require(reply.event.m_vBuff.GetSize() == 0 && reply.progress.empty());
    if (id == eAccountLogin_REQ && reply.event.IsOK()) {
        const auto account = VEventBuff(reply.event.m_vBuff.Bytes(), false).Take<VAccountInfo>();
        seat.accountUID = account.m_nAccountUID;
        seat.authCode = account.m_sAuthCode;
    }
}

/// The login events carry the player's own account and code, right or wrong.
VEvent RealTimeEvent(const Seat& seat, bool wrong, EEventID id, std::span<const uint8_t> body) {
    if (id == eCHS_Login_REQ) return VEvent::Of(id, seat.accountUID, CodeOf(seat, wrong));
    if (id == ePVP_Login_REQ) return VEvent::Of(id, seat.accountUID, databaseIndex, CodeOf(seat, wrong));
    return EventOf(id, body);
}

/// As the stand-ins' connection hands an event over: a heartbeat it answers itself.
void Tell(RealTimeService& service, Seat& seat, size_t which, bool wrong, EEventID id, std::span<const uint8_t> body) {
    auto& connection = seat.connections[which];
    if (!connection) connection = std::make_unique<Listener>();
    if (id == eEIT_HEARTBIT_NOT) {
        connection->answeredHeartbeat = true;
        return;
    }
    VEvent event = RealTimeEvent(seat, wrong, id, body);
    ResultOf(id, [&] { service.OnEvent(*connection, event); });
}

void Leave(Stage& stage, Seat& seat, size_t which) {
    auto& connection = seat.connections[which];
    if (!connection) return;
    RealTimeService& service = which == 0 ? static_cast<RealTimeService&>(*stage.chat) : *stage.pvp;
    ResultOf(eEIT_USER_DELETE_NOT, [&] { service.OnLeave(*connection); });
    connection.reset();
}

void MoveClock(Stage& stage, size_t player, uint16_t by) {
    constexpr int64_t tenthMs = 100, minuteMs = 60'000;
    stage.now += by * (player == 0 ? tenthMs : minuteMs);
    stage.pvp->Tick();
}

void Run(Stage& stage, std::span<const uint8_t> input) {
    constexpr size_t headerBytes = 5;
    while (input.size() >= headerBytes) {
        const uint8_t who = input[0];
        const auto id = static_cast<EEventID>(static_cast<int16_t>(input[1] | input[2] << 8));
        const size_t size = std::min<size_t>(input[3] | input[4] << 8, input.size() - headerBytes);
        const auto body = input.subspan(headerBytes, size);
        input = input.subspan(headerBytes + size);

        const size_t player = who & 1;
        const bool wrong = (who >> 1 & 1) != 0;
        Seat& seat = stage.seats[player];
        switch (who >> 2 & 3) {
            case 0: AskGame(stage, player, wrong, id, body); break;
            case 1: Tell(*stage.chat, seat, 0, wrong, id, body); break;
            case 2: Tell(*stage.pvp, seat, 1, wrong, id, body); break;
            default:
                if (wrong)
                    Leave(stage, seat, static_cast<size_t>(id) % 2);
                else
                    MoveClock(stage, player, static_cast<uint16_t>(id));
        }
    }
    for (Seat& seat : stage.seats) {
        for (size_t which = 0; which < seat.connections.size(); ++which) Leave(stage, seat, which);
        stage.realm.Find(seat.accountUID);  // whatever was asked, the account reads back, or this throws
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VUtil::SetKeys(std::string(VUtil::payloadKeyBytes, '\0'), std::string(VUtil::cipherKeyBytes, '\0'));
    Log::PrintFrom(LogLevel::Error);
    TheStage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Stage& stage = TheStage();
    // What the database cannot do, or holds damaged, a client must never bring about.
    const Log::Tap faults([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && line.find("database") != line.npos) std::abort();
    });
    stage.Reset();
    try {
        stage.realm.database.InTransaction([&] {
            Run(stage, {data, size});
            throw Undone();
        });
    } catch (const Undone&) {
    }
    return 0;
}
