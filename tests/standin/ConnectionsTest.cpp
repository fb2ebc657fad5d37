#include <sys/resource.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <random>

#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/Hold.h"
#include "standin/RawClient.h"
#include "standin/Realm.h"
#include "standin/Sockets.h"
#include "standin/WebOrders.h"
#include "standin/realtime/ChatService.h"
#include "support/TempFolder.h"
#include "wire/VUtil.h"

namespace {

using namespace std::chrono_literals;

class StandInConnections : public testing::Test {
protected:
    StandInConnections() { VUtil::SetKeys("ConnectionsTestKey20", "TestKey8"); }

    void Serve(StandIn::SocketLimits limits, StandIn::Sockets::Drops drops = {}) {
        sockets.emplace(limits);
        port = sockets->ServeGame(realm, [this](std::string_view) { ++heard; }, std::move(drops));
        chatPort = sockets->ServeRealTime(chat, [](std::string_view) {});
        sockets->Start();
    }

    Guest Join(const std::string& id) { return {Guest::OverTcp(port), id}; }

    static StandIn::SocketLimits Short() {
        return {.gameIdle = 1s,
                .unfinished = 500ms,
                .guesses = {.freeFailures = 1, .firstDelay = 1ms, .longestDelay = 4ms, .mostFailures = 4}};
    }

    StandIn::Realm realm{":memory:", Content::Folder()};
    StandIn::ChatService chat{realm};
    std::optional<StandIn::Sockets> sockets;
    uint16_t port = 0, chatPort = 0;
    std::atomic<int> heard = 0;  ///< game requests taken
};

TEST_F(StandInConnections, RefusesARequestPastTheLargestThatTheGameSendsPackedOrNot) {
    Serve({});
    Guest ada = Join("ada");
    // Zeros shrink to a small packet, whose block declares all that they take.
    for (const auto& [padding, result] :
         {std::pair{ByteList(3'500'000), eFRET_OK}, {ByteList(4'500'000), eFRET_FAILED}})
        EXPECT_EQ(ada.Try(eDailyInitInfo_REQ, padding), result) << padding.size() << " bytes";

    // A packet that says it is that long is not waited for.
    RawClient announcing(port);
    const int32_t announced = 4'500'000;
    announcing.Write(std::span(reinterpret_cast<const uint8_t*>(&announced), sizeof announced));
    EXPECT_TRUE(announcing.IsShut());
}

TEST_F(StandInConnections, ShutsTheNewestConnectionOnceTheUnfinishedPacketsOfAllPassTheirBudget) {
    StandIn::SocketLimits limits;
    limits.mostUnfinishedBytes = 300 << 10;
    Serve(limits);
    Guest ada = Join("ada");
    // Random bytes do not shrink, so that each packet is as long as its padding.
    ByteList padding(200 << 10);
    std::mt19937 bytes(7);
    std::ranges::generate(padding, [&] { return static_cast<uint8_t>(bytes()); });
    const auto packet = [&] {
        return GameRequest{VEvent::Of(eDailyInitInfo_REQ, padding), ada.info.m_nAccountUID, ada.info.m_sAuthCode}
            .Encode();
    };
    const ByteList older = packet(), newer = packet();
    RawClient first(port), second(port);
    const size_t almost = older.size() - 10;
    first.Write(std::span(older).first(almost));
    std::this_thread::sleep_for(100ms);  // so that the stand-in has seen it before the second comes
    try {
        second.Write(std::span(newer).first(120 << 10));
    } catch (const std::system_error&) {  // shut before it was all sent
    }
    EXPECT_TRUE(second.IsShut());
    first.Write(std::span(older).subspan(almost));
    const auto reply = first.Receive();
    ASSERT_TRUE(reply.has_value()) << "the oldest kept its packet";
    EXPECT_EQ(reply->event.m_eRetValue, eFRET_OK);
}

TEST_F(StandInConnections, ShutsAPacketLeftUnfinishedOrAConnectionLeftIdle) {
    Serve(Short());
    RawClient idle(port), unfinished(port), dripping(port);
    const std::array<uint8_t, 6> start{0xE8, 0x03, 0x00, 0x00, 0x01, 0x02};  // a packet of 1,000 bytes begins
    unfinished.Write(start);
    dripping.Write(start);
    // A byte at a time keeps no packet alive past its limit.
    std::jthread drip([&](std::stop_token stop) {
        const std::array<uint8_t, 1> byte{0};
        for (int sent = 0; sent < 100 && !stop.stop_requested(); ++sent, std::this_thread::sleep_for(20ms)) try {
                dripping.Write(byte);
            } catch (const std::system_error&) {
                return;
            }
    });
    EXPECT_TRUE(idle.IsShut());
    EXPECT_TRUE(unfinished.IsShut());
    EXPECT_TRUE(dripping.IsShut());
    drip.request_stop();

    // One that asks in time is answered, and may ask again.
    RawClient prompt(port);
    for (int asked = 0; asked < 2; ++asked) {
        prompt.Send({VEvent::Of(eAccountLogin_REQ, std::string("ada"), ELoginType::Guest)});
        const auto reply = prompt.Receive();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->event.m_eRetValue, eFRET_OK);
    }
}

TEST_F(StandInConnections, TakesAGameRequestOnlyOnceTheAnswersBeforeItHaveGone) {
    Serve({});
    Guest ada = Join("ada");
    constexpr int asked = 10000;
    const ByteList request = GameRequest{VEvent(eNoticeGet_REQ), ada.info.m_nAccountUID, ada.info.m_sAuthCode}.Encode();
    ByteList requests;
    for (int each = 0; each < asked; ++each) requests.insert(requests.end(), request.begin(), request.end());

    // One that asks and asks and does not read holds no more answers than the sockets between them take.
    RawClient deaf(port, /*receiveBytes*/ 4096);
    const int heardBefore = heard;
    std::jthread asking([&] { deaf.Write(requests); });
    for (int before = -1; heard != before;) {
        before = heard;
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_LT(heard - heardBefore, asked / 2);
    // Once it reads, it is answered still, each request in turn.
    for (int answered = 0; answered < asked; ++answered) {
        const auto reply = deaf.Receive();
        ASSERT_TRUE(reply.has_value()) << answered << " answered";
        ASSERT_EQ(reply->event.m_eRetValue, eFRET_OK);
    }
}

TEST_F(StandInConnections, RefusesConnectionsPastItsLimitWithAnAnswerAndTakesThemAgainOnceThereIsRoom) {
    StandIn::SocketLimits limits;
    limits.mostConnections = 8;
    Serve(limits);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int opened = 0; opened < 8; ++opened) held.push_back(std::make_unique<RawClient>(port));
    RawClient refused(port);
    refused.Send({VEvent::Of(eAccountLogin_REQ, std::string("ada"), ELoginType::Guest)});
    const auto reply = refused.Receive();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->event.m_eEventID, eAccountLogin_ACK);
    EXPECT_EQ(reply->event.m_eRetValue, eFRET_FAILED);
    EXPECT_TRUE(refused.IsShut());

    // The chat's client is told as well, on the stream that it opened.
    RawClient chatter(chatPort);
    VEvent login = VEvent::Of(eCHS_Login_REQ, int32_t{1}, int16_t{1});
    chatter.Write(RealTimePacket::Of(login, RealTimePacket::Sender::Client, 1, /*compressAboveBytes*/ 500).ToFrame());
    const auto frame = chatter.ReceiveFrame();
    ASSERT_TRUE(frame.has_value());
    const VEvent answer = RealTimePacket::FromFrame(*frame).Event(RealTimePacket::Sender::Server);
    EXPECT_EQ(answer.m_eEventID, eCHS_Login_ACK);
    EXPECT_EQ(answer.m_eRetValue, eFRET_FAILED);

    held.pop_back();
    bool joined = false;
    for (int attempt = 0; attempt < 100 && !joined; ++attempt) try {
            std::this_thread::sleep_for(10ms);  // until the stand-in has seen the connection go
            joined = Join("ada").info.m_nAccountUID > 0;
        } catch (const WireError&) {  // refused still: the answer holds no account
        }
    EXPECT_TRUE(joined);
}

TEST_F(StandInConnections, TakesAThousandRobotsAndAPlayerBesideThem) {
    // Both ends of every connection are in this process, with the stand-ins' own room beside them; the stand-ins
    // raise the limit up to the hard one, which no process here may pass.
    constexpr rlim_t needed = 2 * 1001 + 256;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max < needed) GTEST_SKIP() << "this machine allows " << limit.rlim_max << " descriptors";
    Serve({});
    std::vector<std::unique_ptr<RawClient>> robots;
    for (int robot = 0; robot < 1000; ++robot) robots.push_back(std::make_unique<RawClient>(port));
    Guest ada = Join("ada");
    EXPECT_GT(ada.info.m_nAccountUID, 0);
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_OK);
}

TEST_F(StandInConnections, StopsGuessingOfLoginCodesOnAConnectionAndFromAnAddressButNeverTheOwner) {
    realm.guesses.limits = Short().guesses;
    Serve(Short());
    Guest ada = Join("ada"), bob = Join("bob");
    const auto ask = [](RawClient& client, int32_t account, int16_t code) {
        client.Send({VEvent(eDailyInitInfo_REQ), account, code});
        return client.Receive().value().event.m_eRetValue;
    };

    // One connection that tries codes on accounts that do not exist is refused even the right code, at last, and so
    // is its address.
    const char* guesserAddress = "127.0.0.2";
    RawClient guesser(port, 0, guesserAddress);
    for (int32_t nobody = 1000; nobody < 1004; ++nobody) EXPECT_EQ(ask(guesser, nobody, 1), eFRET_WRONG_AUTH_CODE);
    EXPECT_EQ(ask(guesser, ada.info.m_nAccountUID, ada.info.m_sAuthCode), eFRET_WRONG_AUTH_CODE);
    RawClient sameAddress(port, 0, guesserAddress);
    EXPECT_EQ(ask(sameAddress, ada.info.m_nAccountUID, ada.info.m_sAuthCode), eFRET_WRONG_AUTH_CODE);
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_OK) << "from elsewhere";

    // Codes guessed for an account from many connections bar their address, and leave its owner in the game and the
    // chat.
    const int16_t wrong = static_cast<int16_t>(bob.info.m_sAuthCode % 30000 + 1);
    for (int guess = 0; guess < 12; ++guess) {
        RawClient once(port, 0, "127.0.0.3");
        EXPECT_EQ(ask(once, bob.info.m_nAccountUID, wrong), eFRET_WRONG_AUTH_CODE);
    }
    EXPECT_EQ(bob.Try(eDailyInitInfo_REQ), eFRET_OK);
    RawClient chatter(chatPort);
    chatter.Say(VEvent::Of(eCHS_Login_REQ, bob.info.m_nAccountUID, bob.info.m_sAuthCode));
    const auto login = chatter.Hear();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->m_eEventID, eCHS_Login_ACK);
    EXPECT_EQ(login->m_eRetValue, eFRET_OK);
}

// Each login is carried out, with its new code, and only then does the connection close, unanswered, until the
// order is taken back.
TEST_F(StandInConnections, LosesTheAnswersOfAnOrderedRequestOnceEachIsCarriedOut) {
    const TempFolder profile;
    const WebOrders orders(profile.Path());
    Serve({}, [&](std::string_view request) { return StandIn::DropsAnswer(orders, request); });
    Guest ada = Join("ada");
    orders.Give("drop", "eAccountLogin_REQ");

    for (int lost = 0; lost < 2; ++lost) {
        GameTransport transport;
        GameRequest login{VEvent::Of(eAccountLogin_REQ, ada.id, ELoginType::Guest), ada.info.m_nAccountUID,
                          ada.info.m_sAuthCode};
        EXPECT_FALSE(transport.Exchange({StandIn::loopback, port}, std::move(login)).has_value());
        EXPECT_TRUE(transport.Reached());
    }
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_WRONG_AUTH_CODE) << "the code that a lost answer gave holds";
    EXPECT_EQ(ada.Try(eAlarmInfoUpdate_REQ), eFRET_WRONG_AUTH_CODE) << "other requests are answered";
    orders.Give("reset");
    ada.LogIn();
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_OK);
}

TEST(StandInGuesses, WaitLongerAfterEachWrongCodePastTheFirstFewAndThenRefuseForAWhile) {
    const StandIn::GuessLimits limits{
        .freeFailures = 2, .firstDelay = 100ms, .longestDelay = 300ms, .mostFailures = 6, .lockout = 1min};
    StandIn::Guesses guesses;
    auto now = std::chrono::steady_clock::time_point() + 1h;
    std::vector<std::chrono::milliseconds> delays;
    for (int failure = 0; failure < 5; ++failure) {
        guesses.Fail(limits, now);
        delays.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(guesses.Delay(limits)));
    }
    EXPECT_EQ(delays, (std::vector<std::chrono::milliseconds>{0ms, 0ms, 100ms, 200ms, 300ms}));
    EXPECT_FALSE(guesses.IsLocked(now));
    guesses.Fail(limits, now);
    EXPECT_TRUE(guesses.IsLocked(now + 59s));
    EXPECT_FALSE(guesses.IsLocked(now + 60s));

    // Failures long apart are never many.
    StandIn::Guesses rare;
    for (int failure = 0; failure < 20; ++failure, now += 61s) rare.Fail(limits, now);
    EXPECT_FALSE(rare.IsLocked(now));
    EXPECT_EQ(rare.Delay(limits), 0ms);
}

}  // namespace
