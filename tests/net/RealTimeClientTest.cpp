/*
 * Runs the real-time clients against local sockets: the shared connection code through Probe, then
 * the chat and PvP clients. Tests write server packets to tcp or udp, and the client queues them
 * until the test's thread dispatches them, so a test has to call Settle, Hears or DispatchUntil
 * before it looks at the outcome. What the client sends is read back in order with NextEvent,
 * which is why the fixtures first take the events sent on connecting. The game's clock is set by
 * hand, which makes pings, heartbeats and server times exact.
 */
#include <gmock/gmock.h>

#include "account/AccountDataChat.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPvp.h"
#include "account/AccountDataRecord.h"
#include "account/PVPUserManager.h"
#include "engine/platform/Application.h"
#include "net/NetTest.h"
#include "net/ServerClock.h"
#include "wire/PacketOrder.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using Sender = RealTimePacket::Sender;
using testing::ElementsAre;

// Shows up in the expected datagrams as 3412, low byte first.
constexpr int16_t securityNumber = 0x1234;
constexpr int neverCompress = std::numeric_limits<int>::max();
// A tick is 100 nanoseconds.
constexpr int64_t ticksPerMs = 10'000;

// A number of -1 marks an event outside the numbered order, which is handed on without waiting for
// others. The threshold keeps the packet uncompressed whatever its size.
RealTimePacket FromServer(VEvent event, int32_t number = -1) {
    return RealTimePacket::Of(event, Sender::Server, number, neverCompress);
}

/// Notes the number in each eCHS_TEST that it is handed.
class Probe final : public VNClient {
public:
    // The 15 is the heartbeat interval in seconds: the heartbeat test sees none after 14.9 and one
    // after 15.1.
    Probe() : VNClient("Probe", ENetType::eChat, 15, 1) {
        InitializeJEvtMapper();
        Register(eCHS_TEST, &Probe::OnTest);
    }
    // Called here because the OnConnect override and the fields below no longer exist once the
    // base class's destructor runs.
    ~Probe() override { Finalize(); }

    std::vector<int> heard;
    // Atomic because tests wait for these counts without dispatching, so they may change on
    // another thread. The heard list is filled during Dispatch on the test's own thread and needs
    // no such care.
    std::atomic<int> connects = 0, failures = 0;

private:
    void OnConnect(bool bSuccess) override { ++(bSuccess ? connects : failures); }
    void OnTest(VEvent& event) { heard.push_back(event.Read().Take<int32_t>()); }
};

class RealTimeTest : public NetTest {
protected:
    RealTimeTest() { Time::SetUtcNow(std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)); }

    // Can be called again after a connection is lost; tcp then becomes the server's end of the new
    // one.
    void Connect(VNClient& connecting) {
        client = &connecting;
        client->SetServerIPPort("127.0.0.1", listener.Port());
        client->Connect();
        tcp = listener.Accept();
        ASSERT_TRUE(Eventually([&] { return client->isConnected(); }));
    }

    // Takes exactly one frame, heartbeats included, so an event left unread turns up in the next
    // call.
    VEvent NextEvent() { return RealTimePacket::FromFrame(tcp.ReadPacket()).Event(Sender::Client); }

    template <class... Field>
    void Send(EEventID id, const Field&... fields) {
        tcp.Write(FromServer(VEvent::Of(id, fields...)).ToFrame());
    }

    template <class Condition>
    bool DispatchUntil(Condition condition) {
        // Dispatches anew at each poll, since an event may arrive after the queue was last found
        // empty.
        return Eventually([&] {
            while (client->Dispatch()) {
            }
            return condition();
        });
    }

    /// Dispatches all that was sent over TCP so far: an event with no handler marks the end.
    void Settle() {
        // The marker carries no number, so it passes even while numbered events wait for a missing
        // one; those are not waited for. Datagrams are not covered either, as they do not share
        // TCP's order.
        std::atomic<bool> reached = false;
        const Log::Tap tap([&](LogLevel, std::string_view line) {
            reached = reached || line.ends_with("DispatchEvent Error : eCHS_CCU_NOT");
        });
        Send(eCHS_CCU_NOT);
        ASSERT_TRUE(DispatchUntil([&] { return reached.load(); }));
    }

    VNClient* client = nullptr;
    PeerSocket tcp;
};

class NetRealTime : public RealTimeTest {
protected:
    NetRealTime() {
        Connect(probe);
        // The length counts the whole frame: 4 bytes for itself, 4 for the number, 2 for the ID, 1
        // flag and 4 for the body's length make 15.
        EXPECT_EQ(tcp.ReadPacket(), Scrambled("0F000000 FFFFFFFF", "1127, 00 00000000")) << "a heartbeat, at once";
    }

    /// The client's first datagram tells the server where to answer.
    void StartUdp() {
        // A port above 32767 turns negative in this cast but keeps its 16 bits.
        Send(eStartUDP_NOT, static_cast<int16_t>(udp.Port()), securityNumber);
        // The offer must be handled before the note is sent, or the note would go over TCP alone.
        Settle();
        probe.SendEvt(VEvent::Of(eCHS_TEST, uint8_t{7}));
        // A reliable event goes out on both paths under the same number. Reading both copies
        // leaves the streams empty for the test, and reading the datagram also fills in
        // lastSender, which SendDatagram needs.
        EXPECT_EQ(udp.ReadDatagram(), Scrambled("01000000 3412", "4775, 00 01000000 07"));
        EXPECT_EQ(tcp.ReadPacket(), Scrambled("10000000 01000000", "4775, 00 01000000 07"));
    }

    // The mark is what Probe hears; the number only decides order and duplicates.
    static RealTimePacket Note(int32_t mark, int32_t number = -1) {
        return FromServer(VEvent::Of(eCHS_TEST, mark), number);
    }
    void SendDatagram(const RealTimePacket& packet) {
        udp.WriteDatagram(packet.ToDatagram(securityNumber), udp.lastSender);
    }
    // Waits for at least this many, so the tests compare the whole list afterwards to catch extra
    // ones.
    bool Hears(size_t count) {
        return DispatchUntil([&] { return probe.heard.size() >= count; });
    }

    Probe probe;
    PeerSocket udp = PeerSocket::Datagrams();
};

TEST_F(NetRealTime, PutsFramesTogetherHoweverTheyArrive) {
    // One frame arrives piecemeal here, and further down three frames arrive in a single write.
    tcp.Trickle(Scrambled("15000000 FFFFFFFF", "4775 0000, 00 04000000 01000000"));
    ByteList three = Note(2).ToFrame();
    // The 25 bytes are 17 of frame and event header, 4 for the int and 4 for the noise's length,
    // so the last frame is exactly 102,400 bytes long.
    for (const ByteList& frame :
         {Note(3).ToFrame(), FromServer(VEvent::Of(eCHS_TEST, 4, Noise(102400 - 25))).ToFrame()})
        three.insert(three.end(), frame.begin(), frame.end());
    tcp.Write(three);
    ASSERT_TRUE(Hears(4));
    EXPECT_THAT(probe.heard, ElementsAre(1, 2, 3, 4));
}

TEST_F(NetRealTime, DeliversNumberedEventsOnceAndInOrder) {
    StartUdp();
    // Numbers 3 and 2 have to wait for 1, and the second 3 is a duplicate. The unnumbered 0 is
    // sent last, so hearing it suggests that the others have already been read.
    for (const auto& packet : {Note(3, 3), Note(2, 2), Note(3, 3), Note(0)}) SendDatagram(packet);
    ASSERT_TRUE(Hears(1));
    // Number 1 releases the 2 and 3 that came by datagram; their TCP copies are then dropped as
    // already delivered, and 4 follows.
    for (const int number : {1, 2, 3, 4}) tcp.Write(Note(number, number).ToFrame());
    Settle();
    EXPECT_THAT(probe.heard, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(NetRealTime, BadDatagramsAreDroppedAndUdpStaysUp) {
    StartUdp();
    // Comes from a socket other than the server's, and the next one has the wrong security number.
    // Both claim number 1, so if either were taken its mark would be heard and the good note below
    // dropped as a duplicate.
    PeerSocket::Datagrams().WriteDatagram(Note(666, 1).ToDatagram(securityNumber), udp.lastSender);
    udp.WriteDatagram(Note(667, 1).ToDatagram(securityNumber + 1), udp.lastSender);
    // An empty datagram, one cut off in its header, one cut off in its event, and one marked as
    // compressed whose body does not unpack.
    for (const ByteList& broken : {ByteList(), Hex("01 00 00"), Scrambled("01000000 3412", "4775 00"),
                                   Scrambled("01000000 3412", "4775 0000, 01 03000000 451020")})
        udp.WriteDatagram(broken, udp.lastSender);
    SendDatagram(Note(1, 1));
    ASSERT_TRUE(Hears(1));
    EXPECT_THAT(probe.heard, ElementsAre(1));
    EXPECT_EQ(errors.Take("OnUDPReceiveData Ex"), 3);
    EXPECT_EQ(errors.Take("UDP Decompress fail"), 1);
}

TEST_F(NetRealTime, UnreliableEventsGoOverUdpOrNotAtAll) {
    const auto sendUnreliable = [this] {
        VEvent event(eCHS_TEST);
        event.m_bReliable = false;
        probe.SendEvt(std::move(event));
    };
    // UDP is not up yet, so this one goes nowhere. StartUdp would fail if it had gone over TCP or
    // used up number 1.
    sendUnreliable();
    StartUdp();
    Send(eStartUDP_NOT, int16_t{9}, int16_t{9});  // a second offer changes nothing
    Settle();
    sendUnreliable();
    probe.SendEvt(VEvent(eCHS_Leave_NOT));
    // An unreliable event bears no number; its FFFFFFFF is -1.
    EXPECT_EQ(udp.ReadDatagram(), Scrambled("FFFFFFFF 3412", "4775, 00 00000000"));
    // The next TCP frame is the leave notice with number 2, so the unreliable event was neither
    // sent there nor counted.
    EXPECT_EQ(RealTimePacket::FromFrame(tcp.ReadPacket()).number, 2);
}

TEST_F(NetRealTime, ABadEventIsDroppedWithoutHoldingUpTheRest) {
    VEvent refused = VEvent::Of(eCHS_TEST, 666);
    // Marks an otherwise readable event as refused; its 666 must not be heard.
    refused.Write(VError::eFRET_CHAT_INPUT_FAST);
    // Numbers 1 to 4 are each bad in their own way: a body that does not unpack, one byte where an
    // int is read, a refusal, and a ping without its time. Number 5 can only be heard if the bad
    // ones still count as received.
    tcp.Write(Scrambled("14000000 01000000", "4775 0000, 01 03000000 451020"));
    tcp.Write(FromServer(VEvent::Of(eCHS_TEST, uint8_t{1}), 2).ToFrame());
    tcp.Write(FromServer(std::move(refused), 3).ToFrame());
    tcp.Write(FromServer(VEvent(ePing_NOT), 4).ToFrame());
    tcp.Write(Note(5, 5).ToFrame());
    Settle();
    EXPECT_THAT(probe.heard, ElementsAre(5));
    EXPECT_FALSE(probe.HasServerTime());
    EXPECT_EQ(errors.Take("Probe Decompress fail : eCHS_TEST"), 1);
    // The one-byte note and the empty ping; the refusal is not counted as unreadable.
    EXPECT_EQ(errors.Take("Dropped an unreadable"), 2);
}

TEST_F(NetRealTime, ABrokenStreamClosesTheConnectionAndTheNextStartsClean) {
    ByteList endlessGap;
    // Number 1 is sent in the loop below and 2 never comes, so these start at 3. The <= makes one
    // more than maxWaiting, which is what breaks the stream.
    for (size_t i = 0; i <= PacketOrder::maxWaiting; ++i)
        for (const uint8_t byte : Note(0, 3 + i).ToFrame()) endlessGap.push_back(byte);
    // The first three have impossible lengths: 102,401, one byte past the largest frame used
    // above; -1; and 7, less than the 8 bytes of length and number. The fourth has a sound length
    // but an event cut short, and the last leaves too many events waiting.
    const std::pair<ByteList, std::string_view> cases[] = {
        {Hex("01900100 FFFFFFFF"), "ProcessBuffer Ex"},
        {Hex("FFFFFFFF FFFFFFFF"), "ProcessBuffer Ex"},
        {Hex("07000000 FFFFFFFF"), "ProcessBuffer Ex"},
        {Scrambled("0B000000 FFFFFFFF", "4775 00"), "OnReceiveData Ex"},
        {endlessGap, "OnReceiveData Ex"},
    };
    for (const auto& [bytes, logged] : cases) {
        // Queued but not dispatched before the connection breaks, so it shows whether old events
        // leak into the next connection.
        tcp.Write(Note(666, 1).ToFrame());
        tcp.Write(bytes);
        ASSERT_TRUE(Eventually([&] { return !probe.isConnected(); }));
        EXPECT_EQ(errors.Take(logged), 1);
        Connect(probe);
        // Takes the heartbeat that a new connection sends at once.
        NextEvent();
    }
    // Number 1 was used on the earlier connections too, so hearing it shows that the count starts
    // over.
    tcp.Write(Note(1, 1).ToFrame());
    Settle();
    EXPECT_THAT(probe.heard, ElementsAre(1)) << "what a closed connection had queued is lost";

    tcp.Close();
    EXPECT_TRUE(Eventually([&] { return !probe.isConnected(); }));
}

TEST_F(NetRealTime, SendsTheRestOfWhatTheSocketDidNotTake) {
    // 720,000 bytes are queued before anything is read. A different seed for each event makes a
    // lost, repeated or mixed-up remainder visible.
    for (unsigned i = 0; i < 8; ++i) probe.SendEvt(VEvent::Of(eCHS_TEST, Noise(90'000, i)));
    for (unsigned i = 0; i < 8; ++i) EXPECT_TRUE(NextEvent().Read().Take<ByteList>() == Noise(90'000, i)) << i;
}

TEST_F(NetRealTime, EveryAttemptIsAnsweredOnce) {
    probe.Shutdown();
    // An empty packet means that the client has closed its end.
    EXPECT_TRUE(tcp.ReadPacket().empty());
    // With nobody listening, the next attempt has to fail.
    listener.Close();
    probe.Connect();
    ASSERT_TRUE(Eventually([&] { return probe.failures == 1; }));
    EXPECT_FALSE(probe.isConnected() || probe.isTryingConnect());
    EXPECT_EQ(errors.Take("OnConnectResult Exception"), 1);

    listener = PeerSocket::Listen();
    probe.SetServerIPPort("127.0.0.1", listener.Port());
    for (int i = 0; i < 20; ++i) {
        probe.Connect();
        probe.Shutdown();
    }
    // The fixture's connection, the refused attempt and these 20 make 22. Whether an attempt cut
    // short counts as a success or a failure is left open, but it must be reported once.
    EXPECT_TRUE(Eventually([&] { return probe.connects + probe.failures == 22; }));
    EXPECT_FALSE(probe.isConnected());
}

TEST_F(NetRealTime, TheHeartbeatGivesThePingTheServersTimeAndTheCompressionThreshold) {
    // The body includes the 4-byte length of the list, hence the subtraction. The zeros pack well,
    // so a packet smaller than its body must have been compressed; a plain one is larger by its
    // header.
    const auto compresses = [this](size_t bodyBytes) {
        probe.SendEvt(VEvent::Of(eCHS_TEST, ByteList(bodyBytes - 4)));
        return tcp.ReadPacket().size() < bodyBytes;
    };
    EXPECT_EQ(probe.GetServerTimeMs(), 0);
    // Still short of the 15 seconds, so no heartbeat gets between the notes that are read next.
    StepSeconds(14.9f);
    probe.Loop();
    EXPECT_FALSE(compresses(500));
    EXPECT_TRUE(compresses(501));
    StepSeconds(0.2f);
    probe.Loop();
    EXPECT_EQ(NextEvent().m_eEventID, eEIT_HEARTBIT_NOT);

    // The time since the heartbeat becomes the ping, and its fraction is dropped: 41.5 ms gives
    // 41.
    Time::SetUtcNow(Time::UtcNow() + std::chrono::microseconds(41'500));
    Send(ePing_NOT, int64_t{1'000'000'000});
    Settle();
    EXPECT_EQ(probe.Ping(), 41);
    // The server's 1,000,000,000 ticks are 100,000 ms, and half the ping, 20 in whole
    // milliseconds, is added for the way back.
    EXPECT_EQ(probe.GetServerTimeMs(), 100'020);
    // The ping has also lowered the compression threshold, from 500 bytes to 243.
    EXPECT_FALSE(compresses(243));
    EXPECT_TRUE(compresses(244));
    probe.Shutdown();
    EXPECT_FALSE(probe.HasServerTime());
}

TEST(ServerClock, MeetsEachSampleHalfWay) {
    ServerClock clock;
    const DateTime start(5000), later = start + std::chrono::seconds(1);
    // The first sample has nothing to be compared with, so it is taken as it is and no error is
    // returned.
    EXPECT_EQ(clock.Record(1000 * ticksPerMs, 0, start), std::nullopt);
    EXPECT_EQ(clock.TicksAt(later), 2000 * ticksPerMs);
    // The sample says 1978 plus half the ping, 10, so 1988, while the clock stands at 2000. It
    // moves by half of the 12 between them, which returns 6 and leaves 1994.
    EXPECT_EQ(clock.Record(1978 * ticksPerMs, 21, later), 6);
    EXPECT_EQ(clock.TicksAt(later), 1994 * ticksPerMs);
}

class NetChat : public RealTimeTest {
protected:
    NetChat() {
        VAccountInfo account;
        account.m_nAccountUID = 4711;
        account.m_sAccountLv = 1;
        AccountData::SetAccountInfo(account);
        Connect(VChatClient::Obj());
        // The login goes out first on connecting; its body is kept for the login test, and the
        // event after it is only taken off the stream.
        login = BytesOf(NextEvent().m_vBuff);
        NextEvent();
        // Puts the tests on channel 3 with one line of history.
        Send(eCHS_Login_ACK, int16_t{3}, History{Said("hello", 1)}, History{}, int64_t{0}, RecordList<VChatRoomInfo>());
        Settle();
    }
    // Clears the client while tcp still exists; the base class's own clearing comes after tcp is
    // gone.
    ~NetChat() override { VChatClient::Clear(); }

    using History = RecordList<VChatMsg>;

    static std::shared_ptr<VChatMsg> Said(std::string text, int64_t serial) {
        auto message = std::make_shared<VChatMsg>();
        message->m_strNick = "Ember";
        message->m_strMsg = std::move(text);
        message->m_nClanChatCnt = serial;
        return message;
    }

    // The newest line is at index 0, and at() throws if the room has none, which fails the test.
    static std::string Latest(int64_t room) { return AccountData::GetChatMsgList(room).at(0)->m_strMsg; }

    ByteList login;
};

TEST_F(NetChat, LogsInOnConnectAndFollowsTheChannel) {
    // The account's 4711 is 0x1267, written low byte first.
    EXPECT_EQ(login, Hex("67120000 0000"));
    EXPECT_EQ(AccountData::CurChatChannel(), 3);
    EXPECT_EQ(Latest(channelChatRoomUID), "hello");

    Send(eCHS_ChatChannelChange_ACK, int16_t{7}, History{Said("elsewhere", 9)});
    Settle();
    EXPECT_EQ(AccountData::CurChatChannel(), 7);
    EXPECT_EQ(Latest(channelChatRoomUID), STR::Get("UI_0364", 7));
    // The comparison above would also hold if the text had no place for the channel, so the number
    // is looked for separately.
    EXPECT_THAT(Latest(channelChatRoomUID), testing::HasSubstr("7"));

    Send(eCHS_ChatOperNotice_NOT, Said("{English}Back soon{/English}", 10));
    // A notice with no English part adds no line, so the one before it stays the latest.
    Send(eCHS_ChatOperNotice_NOT, Said("{Korean}점검{/Korean}", 11));
    Settle();
    EXPECT_EQ(Latest(channelChatRoomUID), "Back soon");
}

TEST_F(NetChat, JoinsAndLeavesTheClansChat) {
    Send(eCHS_ClanJoinAccept_NOT, "Ashes", History{Said("welcome", 5)});
    Settle();
    // The history that comes with joining does not count as read, although its line has serial 5.
    EXPECT_EQ(AccountData::GetLastRead(clanChatRoomUID), 0);
    EXPECT_THAT(Latest(clanChatRoomUID), testing::HasSubstr("Ashes"));

    Send(eCHS_ClanKick_NOT, true);
    Settle();
    EXPECT_EQ(AccountData::MyClanName(), "");
    // The player has no clan by now, so the news goes to the channel's chat.
    EXPECT_EQ(Latest(channelChatRoomUID), STR::Get("UI_0361"));
}

// A removal that the chat server refused brings no line of its own: the member's later leaving is his own.
TEST_F(NetChat, ForgetsARemovalThatTheChatRefused) {
    Send(eCHS_ClanJoinAccept_NOT, "Ashes", History{});
    Settle();
    int64_t serial = 0;
    for (const bool refused : {false, true}) {
        // Notes that Nova is being removed, so that the exit line below can be worded as a
        // removal. A refused request has to erase that note.
        AccountData::TellRemovalFromClan("Nova");
        VChatClient::Obj().ClanKick_REQ(78);
        EXPECT_EQ(NextEvent().m_eEventID, eCHS_ClanKick_REQ);
        VEvent refusal(eCHS_ClanKick_ACK);
        refusal.m_eRetValue = VError::eFRET_FAILED;
        if (refused) tcp.Write(FromServer(std::move(refusal)).ToFrame());
        // The same exit line is sent in both passes; only the refusal before it changes which text
        // is shown.
        Send(eCHS_ChatClan_NOT, Said(fmt::format("{},Nova", VChatMsg::CLAN_CHAT_EXIT), ++serial));
        Settle();
        EXPECT_EQ(Latest(clanChatRoomUID), STR::Get(refused ? "UI_0270" : "UI_0271", "Nova")) << refused;
    }
}

// The chat server's answers are not queued like the game server's: a script's stepped clock must run at real speed
// while one is awaited, or the script's wait for it passes before a busy server has answered.
TEST_F(NetChat, HoldsAStepClockToRealSpeedWhileARequestAwaitsItsReply) {
    EXPECT_FALSE(Application::IsBusy()) << "the login is answered";
    VChatClient::Obj().OnCHS_ClanBattle_Match_Apply_REQ();
    EXPECT_EQ(NextEvent().m_eEventID, eCHS_ClanBattle_Match_Apply_REQ);
    VChatClient::Obj().ClanJoin_REQ(8);
    EXPECT_EQ(NextEvent().m_eEventID, eCHS_ClanJoin_REQ);
    // Answers the first of two open requests, so the clock must still be held for the second.
    Send(eCHS_ClanBattle_Match_Apply_ACK);
    Settle();
    EXPECT_TRUE(Application::IsBusy()) << "the clan's join is still unanswered";
    VEvent refused(eCHS_ClanJoin_ACK);
    refused.m_eRetValue = VError::eFRET_FAILED;
    tcp.Write(FromServer(std::move(refused)).ToFrame());
    Settle();
    EXPECT_FALSE(Application::IsBusy()) << "a refusal answers too";

    VChatClient::Obj().OnCHS_ClanBattle_Match_Cancel_REQ();
    NextEvent();
    EXPECT_TRUE(Application::IsBusy());
    tcp.Close();
    EXPECT_TRUE(Eventually([] { return !Application::IsBusy(); })) << "a lost connection answers nothing";
}

TEST_F(NetChat, KeepsARoomFromJoiningToLeaving) {
    VChatRoomInfo room;
    room.m_nRoomUID = 12;
    room.m_listUser = {std::make_shared<VChatRoomUserInfo>()};
    Send(eCHS_Room_Join_NOT, int64_t{12}, room);
    Send(eCHS_ChatRoom_NOT, int64_t{12}, Said("in here", 1));
    Settle();
    EXPECT_EQ(Latest(12), "in here");

    VChatClient::Obj().ChatRoomLink_REQ(12, 1, 2, "a", {3}, {});
    // The body does not follow the order of the arguments: the text comes right after the room,
    // before the 1 and the 2. Each list starts with a 4-byte count, so the empty one is four zero
    // bytes.
    EXPECT_EQ(BytesOf(NextEvent().m_vBuff), Hex("0C00000000000000 010061 01 0200000000000000 0100000003 00000000"));

    VChatClient::Obj().RoomLeave_REQ(12);
    EXPECT_EQ(NextEvent().m_eEventID, eCHS_Room_Leave_REQ);
    VEvent refused(eCHS_Room_Leave_ACK);
    refused.m_eRetValue = VError::eFRET_FAILED;
    tcp.Write(FromServer(std::move(refused)).ToFrame());
    Settle();
    ASSERT_TRUE(AccountData::GetChatRoomInfo(12)) << "a refused leave keeps the room";
    // The refusal is told in the room itself, as a line of the error type.
    EXPECT_EQ(Latest(12), STR::Get("UI_0683"));
    EXPECT_EQ(AccountData::GetChatMsgList(12).at(0)->m_eType, VChatMsg::Type::eError);

    Send(eCHS_Room_Leave_ACK, int64_t{12});
    Settle();
    EXPECT_FALSE(AccountData::GetChatRoomInfo(12));
}

class NetPvp : public RealTimeTest {
protected:
    NetPvp() {
        Connect(pvp);
        // Takes the one event sent on connecting, so that the tests read only what they cause.
        NextEvent();
        // Gives this client host ID 5, which the tests use to tell its own entry from the others.
        Send(ePVP_Login_ACK, 5);
        Settle();
    }
    ~NetPvp() override { VP2PClient::Clear(); }

    VP2PClient& pvp = VP2PClient::Obj();
};

TEST_F(NetPvp, FollowsATagRoomAndForgetsItsHostIdWithTheConnection) {
    const auto member = [](int32_t hostID) {
        auto racer = std::make_shared<VTPVPUserInfo>();
        racer->m_nHostID = hostID;
        // The three entries share one car object, which is enough because only their number is
        // checked.
        racer->m_listCarInfo.assign(3, std::make_shared<VCarInfo>());
        return racer;
    };
    VPVPRoom room;
    room.m_listUser = {member(4), member(5)};
    // Set beforehand to show that the start of a match clears it.
    pvp.isFinishRace = true;
    Send(ePVP_Tag_CodeMatchStart_ACK, room);
    Send(ePVP_Tag_JoinRoom_NOT, member(6), int16_t{30});
    Send(ePVP_Tag_LeaveRoom_NOT, 4);
    Send(ePVP_Tag_ChangeRoomAdmin_NOT, 6);
    Send(ePVP_Tag_Sleep_NOT, 6, 5);  // counts only during a race
    Send(ePVP_Tag_FixMap_NOT, int16_t{10}, int16_t{2}, ETrackDifficulty::Night, int16_t{4}, 60);
    Settle();

    const PVPUserManager& users = AccountData::PVPUsers();
    EXPECT_FALSE(pvp.isFinishRace);
    // Users 4 and 5, plus 6, minus 4 leaves two.
    EXPECT_EQ(std::pair(users.userCount(), users.roomAdminID()), std::pair(2, 6));
    EXPECT_EQ(users.GetUserForUI(6)->GetCarCount(), 3);
    // The fuel of 4 belongs to the tag mode, so the normal mode's fuel must stay 0.
    EXPECT_EQ(
        std::tuple(AccountData::PVPTrackID(), AccountData::TPVPFuelInfo().m_sFuel, AccountData::NPVPFuelInfo().m_sFuel),
        std::tuple(2, 4, 0));
    EXPECT_EQ(VP2PClient::hostID(), 5);
    tcp.Close();
    EXPECT_TRUE(Eventually([] { return VP2PClient::hostID() == -1; }));
}

// A script's own stand-ins fill their rooms by its stepped clock, so that clock may run ahead while a room fills, but
// not while a request is answered: the room's seconds left count from the server's answer. Once the match is fixed
// its start is an instant of the server's wall clock.
TEST_F(NetPvp, HoldsAStepClockToRealSpeedWhileConnectedOrFromTheFixWhenTheServerKeepsThatClock) {
    EXPECT_TRUE(Application::IsBusy()) << "a server on a clock of its own";
    pvp.Shutdown();
    EXPECT_FALSE(Application::IsBusy());

    // Static, so it would carry over into later tests; the last line puts it back.
    VNClient::serverKeepsSteppedClock = true;
    Connect(pvp);
    NextEvent();
    // Being connected no longer holds the clock. From here on only an open request or a fixed
    // match does, and a room that is filling lets it run.
    EXPECT_FALSE(Application::IsBusy()) << "connected, with nothing asked";
    pvp.NormalMatchStart(7);
    EXPECT_EQ(NextEvent().m_eEventID, ePVP_Normal_MatchStart_REQ);
    EXPECT_TRUE(Application::IsBusy()) << "the room's seconds left are on their way";
    VPVPRoom room;
    room.m_sRemainTime = 120;
    Send(ePVP_Normal_MatchStart_ACK, room);
    Settle();
    EXPECT_FALSE(Application::IsBusy()) << "a room that fills by the stepped clock";
    Send(ePVP_Normal_FixMap_NOT, int16_t{10}, int16_t{2}, ETrackDifficulty::Day, VFuelInfo{});
    Settle();
    EXPECT_TRUE(Application::IsBusy()) << "a fixed match";
    EXPECT_EQ(NextEvent().m_eEventID, eEIT_HEARTBIT_NOT) << "the server's clock is measured afresh";
    tcp.Close();
    EXPECT_TRUE(Eventually([] { return !Application::IsBusy(); }));
    VNClient::serverKeepsSteppedClock = false;
}

TEST_F(NetPvp, StartsTwoSecondsAfterTheServersNotice) {
    constexpr int64_t now = 135'000'000'000'000'000;
    // Without a ping there is no server time to compare with, so the full two seconds are used.
    EXPECT_EQ(pvp.StartDelay(now), 2) << "before the first ping";
    Send(ePing_NOT, now);
    Settle();
    // The delay is 2 seconds plus the notice's time less the server's present time, here 2 + 1.5.
    // A float near this tick count moves in steps of about 859 seconds, so the difference has to
    // be taken before it is narrowed.
    EXPECT_EQ(pvp.StartDelay(now + 1500 * ticksPerMs), 3.5f);
    // 2 - 2.5 would be negative, so the delay stops at 0.
    EXPECT_EQ(pvp.StartDelay(now - 2500 * ticksPerMs), 0);
}

TEST_F(NetPvp, ReportsOnlyItsOwnRankOfARewardedMatch) {
    // A second listener plays the game server, because the report leaves through VNetClient and
    // not through the PvP connection.
    PeerSocket game = PeerSocket::Listen();
    VNetClient::Obj().SetServerIPPort("127.0.0.1", game.Port());
    // The map's key is the rank, so the first argument is the winner's host ID.
    const auto resultsOf = [](int32_t first, int32_t second) {
        PvpResultMap results;
        results[1].m_nHostID = first;
        results[2].m_nHostID = second;
        return results;
    };
    // Host 5 is first here, but this result brings no rewards and must not be reported. The next
    // one rewards others only, and the last has host 5 in second place.
    Send(ePVP_Normal_CodeMatchFinish_NOT, resultsOf(5, 6));
    Send(ePVP_Normal_Finish_NOT, 100, resultsOf(7, 6), VItemList());
    Send(ePVP_Tag_Finish_NOT, 120, resultsOf(6, 5), VItemList());
    Settle();
    EXPECT_TRUE(pvp.isFinishRace);
    EXPECT_EQ(AccountData::NPVPPoint(), 120);

    PeerSocket report = game.Accept();
    // The first report to arrive says rank 2; one for the unrewarded match would have said 1.
    EXPECT_EQ(BytesOf(GameRequest::Decode(report.ReadPacket()).event.m_vBuff), Hex("02"));
    report.Write(GameReply{VEvent(ePVPNormalFinish_ACK)}.Encode());
}

TEST_F(NetPvp, BothClientsHaveTheirWholeHandlerTable) {
    const auto handlersOf = [](const VNClient& owner) {
        // eStartUDP_NOT is left out of the count for both clients, so the totals cover the other
        // events only.
        return std::ranges::count_if(EnumValues<EEventID>(),
                                     [&](EEventID id) { return id != eStartUDP_NOT && owner.IsRegistered(id); });
    };
    // Adding or removing a handler changes these totals, so they have to be updated together with
    // the tables.
    EXPECT_EQ(handlersOf(pvp), 31);
    EXPECT_EQ(handlersOf(VChatClient::Obj()), 22);
}

}  // namespace
