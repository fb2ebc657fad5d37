#include <sys/resource.h>
#include <sys/socket.h>

#include <asio.hpp>

#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/Realm.h"
#include "standin/Sockets.h"
#include "standin/realtime/ChatService.h"
#include "wire/VUtil.h"

namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

/// A client that holds its connection and writes what it likes, as a careless or a hostile one does.
class RawClient {
public:
    /// A `receiveBytes` above 0 keeps the socket's buffer that small.
    explicit RawClient(uint16_t port, int receiveBytes = 0) : socket(Io()) {
        socket.open(tcp::v4());
        if (receiveBytes > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBytes));
        socket.connect({asio::ip::make_address(StandIn::loopback), port});
        const timeval patience{.tv_sec = 10, .tv_usec = 0};  // far past every limit that the tests set
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    void Write(std::span<const uint8_t> bytes) { asio::write(socket, asio::buffer(bytes.data(), bytes.size())); }

    void Send(GameRequest request) { Write(request.Encode()); }

    /// Nothing once the stand-in has shut the connection.
    std::optional<GameReply> Receive() {
        const auto packet = Next(cutter);
        return packet ? std::optional(GameReply::Decode(*packet)) : std::nullopt;
    }

    std::optional<ByteList> ReceiveFrame() { return Next(frames); }

    bool IsShut() { return !Next(cutter).has_value(); }

private:
    std::optional<ByteList> Next(PacketCutter& from) {
        while (true) {
            if (const auto packet = from.Next()) return ByteList(packet->begin(), packet->end());
            std::array<uint8_t, 4096> bytes;
            std::error_code error;
            const size_t count = socket.read_some(asio::buffer(bytes), error);
            if (error == asio::error::eof || error == asio::error::connection_reset) return std::nullopt;
            if (error) throw std::system_error(error, "the stand-in neither answered nor shut the connection");
            from.Append({bytes.data(), count});
        }
    }

    /// Only blocking calls are made, so one serves every client.
    static asio::io_context& Io() {
        static asio::io_context io;
        return io;
    }

    tcp::socket socket;
    PacketCutter cutter = PacketCutter::ForGameServer(), frames = PacketCutter::ForRealTime();
};

class StandInConnections : public testing::Test {
protected:
    StandInConnections() { VUtil::SetKeys("ConnectionsTestKey20", "TestKey8"); }

    void Serve(StandIn::SocketLimits limits) {
        sockets.emplace(limits);
        port = sockets->ServeGame(realm, [this](std::string_view) { ++heard; });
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

TEST_F(StandInConnections, RefusesABodyThatWouldGrowPastThePacketLimitBeforeMakingRoomForIt) {
    Serve({});
    Guest ada = Join("ada");
    // Zeros shrink to a small packet, whose block declares all that they take.
    for (const auto& [padding, result] : {std::pair{ByteList(15 << 20), eFRET_OK}, {ByteList(17 << 20), eFRET_FAILED}})
        EXPECT_EQ(ada.Try(eDailyInitInfo_REQ, padding), result) << padding.size() << " bytes";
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

TEST_F(StandInConnections, StopsGuessingOfLoginCodesForAWhileOnAConnectionAndForAnAccount) {
    realm.guesses.limits = Short().guesses;
    Serve(Short());
    Guest ada = Join("ada"), bob = Join("bob");
    const auto ask = [](RawClient& client, int32_t account, int16_t code) {
        client.Send({VEvent(eDailyInitInfo_REQ), account, code});
        return client.Receive().value().event.m_eRetValue;
    };

    // One connection that tries codes on accounts that do not exist is refused even the right code, at last.
    RawClient guesser(port);
    for (int32_t nobody = 1000; nobody < 1004; ++nobody) EXPECT_EQ(ask(guesser, nobody, 1), eFRET_WRONG_AUTH_CODE);
    EXPECT_EQ(ask(guesser, ada.info.m_nAccountUID, ada.info.m_sAuthCode), eFRET_WRONG_AUTH_CODE);
    RawClient fresh(port);
    EXPECT_EQ(ask(fresh, ada.info.m_nAccountUID, ada.info.m_sAuthCode), eFRET_OK);

    // Codes guessed for one account from many connections lock it, right code or not, until it logs in again.
    const int16_t wrong = static_cast<int16_t>(bob.info.m_sAuthCode % 30000 + 1);
    for (int guess = 0; guess < 4; ++guess) {
        RawClient once(port);
        EXPECT_EQ(ask(once, bob.info.m_nAccountUID, wrong), eFRET_WRONG_AUTH_CODE);
    }
    EXPECT_EQ(bob.Try(eDailyInitInfo_REQ), eFRET_WRONG_AUTH_CODE);
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_OK);
    bob.LogIn();
    EXPECT_EQ(bob.Try(eDailyInitInfo_REQ), eFRET_OK);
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
