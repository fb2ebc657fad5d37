/*
 * Runs one connection between two threads. The sockets' callbacks cut bytes into packets, drop
 * duplicates, restore the order and queue the events; Dispatch takes them out one at a time and
 * runs their handlers. Sending goes from SendEvt through Session::Send to UDP, TCP or both.
 * Session holds the shared state behind its lock, and its attempt number tells callbacks of an
 * earlier connection from those of the present one. Loop has to be called regularly for the
 * heartbeats, and Finalize before a subclass's hooks are gone.
 */
#include "net/VNClient.h"

#include <deque>
#include <mutex>
#include <set>

#include "data/STR.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "net/RealTimeSockets.h"
#include "net/ServerClock.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "wire/PacketOrder.h"
#include "wire/Packets.h"

namespace Tolvenmark {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Sender = RealTimePacket::Sender;

constexpr auto defaultAddress = "127.0.0.1";  // until the server list names one
// Corrections of the server's clock up to this size, either way, are applied without a log line.
constexpr double quietAdjustMs = 5;

// The slower the link, the smaller the events that are worth compressing.
constexpr int firstCompressAboveBytes = 500;
constexpr int compressBytesTimesPingMs = 10000;
constexpr int fastPingMs = 10;
constexpr int slowPingMs = 200;

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

// Turns the server's ticks into this device's local time; only log lines use it.
std::string LocalTimeText(std::int64_t serverTicks) {
    const auto [year, month, day, hour, minute, second] =
        DateTime::FromServerTicks(serverTicks).ToLocalTime().ToCalendar();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace

/// Everything that both threads touch, behind one lock. No one holds it across a socket call.
class VNClient::Session final : RealTimeSockets::Listener {
public:
    using Attempt = RealTimeSockets::Attempt;
    // Connect moves Closed to Connecting, OnConnectResult settles on Connected or Closed, and
    // SocketClose returns to Closed from anywhere.
    enum class State { Closed, Connecting, Connected };

    explicit Session(VNClient& client) : client(client), name(client.className) {}

    /// Recursive, because the client's hooks run under it and may send.
    [[nodiscard]] auto Lock() { return std::lock_guard(mutex); }

    void Connect();
    void SocketClose();
    void StartUDP(std::int16_t port, std::int16_t securityNumber);
    void Send(VEvent& event);
    void BeginSend(VEvent& event, std::int32_t number);
    void UDPBeginSend(VEvent& event, std::int32_t number);
    void SendHeartbeat();
    void HoldRealTime();
    std::optional<VEvent> TakeEvent();
    void EndThread() { sockets.EndThread(); }

    State state = State::Closed;
    std::string m_strIP;
    Endpoint m_ipEndPoint;
    std::deque<VEvent> m_queReceiveEvt;
    ServerClock clock;
    // When the last heartbeat went out or, without a connection, when Loop last found one due.
    DateTime m_tTick = DateTime::UtcNow();
    int m_nPing = 0;

private:
    void OnConnectResult(Attempt from, bool connected, std::string_view error) override;
    void OnReceive(Attempt from, Bytes bytes) override;
    void OnUDPReceive(Attempt from, Bytes datagram) override;
    void OnConnectionLost(Attempt from, std::string_view where, std::string_view error) override;
    void OnUDPLost(Attempt from, std::string_view where, std::string_view error) override;

    void UDPSocketClose();
    void OnReceiveData(const RealTimePacket& packet);
    void OnUDPReceiveData(Bytes datagram);
    void OnLastPacketChecker(std::int32_t number, std::optional<VEvent> event);
    void OnPing(VEvent& ping);
    void RecordServerTime(std::int64_t nServerTime);
    void AwaitReplyTo(EEventID request);
    void Arrived(EEventID reply);
    bool IsUDPUp() const { return m_sUDPDestPort > 0; }

    VNClient& client;
    // Refers to the client's className, which is declared before its session and so is built
    // earlier and destroyed later.
    const std::string& name;
    std::recursive_mutex mutex;
    // Goes up with each new connect and each SocketClose, so a callback that carries an older
    // number is recognised as stale.
    Attempt attempt = 0;
    std::optional<BusyScope> busy;
    /// The replies that the requests sent so far still wait for. Unlike the game server's, these requests are not
    /// queued, so a stepped clock would otherwise run ahead and let the wait for an answer pass in a blink. A match's
    /// requests are waited for too: the seconds left that a room's reply tells count from when the server answered,
    /// and a clock that ran ahead meanwhile would keep the room open longer here than there. Only the wait for the
    /// room's notices may pass by the stepped clock.
    std::multiset<EEventID> awaitedReplies;
    // Present exactly while awaitedReplies has entries.
    std::optional<BusyScope> awaitingReply;

    PacketCutter cutter = PacketCutter::ForRealTime();
    // Shared by TCP and UDP, which is how the second copy of a numbered event is recognised
    // whichever channel it takes.
    PacketOrder order;
    // The next number for a reliable event. It is used up only while UDP is up; over TCP alone
    // events go unnumbered.
    std::int32_t m_nPacketNum = 1;
    // Positive while the UDP channel is up, -1 otherwise.
    std::int16_t m_sUDPDestPort = -1;
    std::int16_t m_sUDPSecurityNum = -1;
    // A reconnect keeps the value from the last measured ping until the next ping arrives.
    int m_nCompressBaseByte = firstCompressAboveBytes;
    DateTime m_dPingRealtime = DateTime::UtcNow();

    RealTimeSockets sockets{*this};  // last, so that its thread ends before anything above goes
};

// The caller holds the lock. Reconnecting over an open connection raises the attempt twice, for
// example from 3 to 4 in SocketClose and to 5 here, so nothing from the old connection matches.
void VNClient::Session::Connect() {
    if (state == State::Connecting) return;
    if (state == State::Connected) {
        Log::Info("{} Overlap TCP SocketClose", name);
        SocketClose();
    }
    // Comes before the sockets are started, so that the copies a subclass makes here are ready
    // when OnConnect runs on the other thread.
    client.OnConnectStart();
    state = State::Connecting;
    busy.emplace();
    sockets.Connect(++attempt, m_ipEndPoint);
}

void VNClient::Session::OnConnectResult(Attempt from, bool connected, std::string_view error) {
    const auto lock = Lock();
    // A result for an abandoned attempt is reported to the client as a failure, but state and busy
    // stay as they are, since they may belong to a newer attempt.
    if (from != attempt) {
        Log::Warning("OnConnectResult Error");
        return client.OnConnect(false);
    }
    state = connected ? State::Connected : State::Closed;
    // A match keeps to the server's clock, so a stepped clock must not run ahead for as long as it lasts; a server on
    // that stepped clock itself needs it only once the match is fixed.
    if (!connected || client.m_eNetType != ENetType::ePVP || serverKeepsSteppedClock) busy.reset();
    if (!connected) {
        Log::Error("{} OnConnectResult Exception : {}", name, error);
        return client.OnConnect(false);
    }
    // Half a frame, a gap in the numbers or a clock sample from the last connection must not carry
    // over. This is done before the hook, which may already send.
    m_nPacketNum = 1;
    order = PacketOrder();
    cutter = PacketCutter::ForRealTime();
    clock.Forget();
    client.OnConnect(true);
    SendHeartbeat();  // a match can start sooner than the first regular one would bring the server's time
}

void VNClient::Session::SocketClose() {
    Log::Info("{} SocketClose", name);
    // Raised first, so that callbacks still under way are ignored and the loop in OnReceive stops.
    ++attempt;
    busy.reset();
    clock.Forget();
    // The state is Closed before the hook runs, so OnDisconnect sees isConnected() as false.
    // Closing a closed session skips the hook and only repeats the cleanup below.
    if (const State before = std::exchange(state, State::Closed); before != State::Closed) {
        Log::Info("{} SocketClose {}", name, BoolText(before == State::Connected));
        sockets.Close();
        client.OnDisconnect();
    }
    UDPSocketClose();
    m_queReceiveEvt.clear();
    awaitedReplies.clear();
    awaitingReply.reset();
}

void VNClient::Session::UDPSocketClose() {
    Log::Info("{} UDP SocketClose", name);
    // Swapping in -1 makes a second call harmless.
    if (std::exchange(m_sUDPDestPort, -1) > 0) sockets.CloseUDP();
}

void VNClient::Session::OnConnectionLost(Attempt from, std::string_view where, std::string_view error) {
    const auto lock = Lock();
    if (from != attempt) return;
    if (!error.empty()) Log::Error("{} {} : {}", name, where, error);
    SocketClose();
}

// Losing UDP leaves TCP open. Reliable events then go over TCP alone, unnumbered, until another
// eStartUDP_NOT opens the channel again.
void VNClient::Session::OnUDPLost(Attempt from, std::string_view where, std::string_view error) {
    const auto lock = Lock();
    if (from != attempt) return;
    Log::Error("{} {} : {}", name, where, error);
    UDPSocketClose();
}

void VNClient::Session::StartUDP(std::int16_t port, std::int16_t securityNumber) {
    if (state != State::Connected) return;
    // A second notice while the channel is up keeps the first port and security number.
    if (IsUDPUp()) return Log::Warning("OnStartUDP_NOT Error : {} | {}", m_sUDPDestPort, m_sUDPSecurityNum);
    if (port <= 0) return Log::Error("StartUDP Ex : {} is no port", port);
    m_sUDPDestPort = port;
    m_sUDPSecurityNum = securityNumber;
    sockets.OpenUDP(port);
}

void VNClient::Session::Send(VEvent& event) {
    // Without a connection the request is dropped, and a wait for its reply would have nothing to
    // end it.
    if (state == State::Connected) AwaitReplyTo(event.m_eEventID);
    // Both copies carry one number: if the counter is at 7, the datagram and the frame are both 7
    // and the next reliable event gets 8. An unreliable event goes by UDP only, and nowhere while
    // that is down.
    const std::int32_t number = event.m_bReliable && IsUDPUp() ? m_nPacketNum++ : RealTimePacket::unnumbered;
    UDPBeginSend(event, number);
    if (event.m_bReliable) BeginSend(event, number);
}

void VNClient::Session::BeginSend(VEvent& event, std::int32_t number) {
    if (state != State::Connected) return Log::Warning("{} BeginSend fail : {}", name, EnumName(event.m_eEventID));
    sockets.Send(RealTimePacket::Of(event, Sender::Client, number, m_nCompressBaseByte).ToFrame());
}

void VNClient::Session::UDPBeginSend(VEvent& event, std::int32_t number) {
    if (!IsUDPUp()) return;
    sockets.SendDatagram(
        RealTimePacket::Of(event, Sender::Client, number, m_nCompressBaseByte).ToDatagram(m_sUDPSecurityNum));
}

void VNClient::Session::HoldRealTime() {
    if (state != State::Connected || busy) return;
    busy.emplace();
    // Pings and samples taken while the clock ran ahead are no measure of the server's.
    clock.Forget();
    SendHeartbeat();
}

void VNClient::Session::SendHeartbeat() {
    VEvent heartbeat(EEventID::eEIT_HEARTBIT_NOT);
    Send(heartbeat);
    // Stamping both restarts Loop's gap as well, so a heartbeat sent out of turn pushes back the
    // next regular one.
    m_tTick = m_dPingRealtime = DateTime::UtcNow();
}

void VNClient::Session::OnReceive(Attempt from, Bytes bytes) {
    const auto lock = Lock();
    if (from != attempt) return;
    cutter.Append(bytes);
    try {
        // One read may hold several frames or only part of one; the cutter keeps the rest for the
        // next call.
        while (const auto frame = cutter.Next()) {
            OnReceiveData(RealTimePacket::FromFrame(*frame));
            // Handling a packet can close the connection, and the frames left in the cutter then
            // belong to a dead attempt.
            if (from != attempt) return;
        }
    } catch (const WireError& error) {
        OnConnectionLost(from, "ProcessBuffer Ex", error.what());
    }
}

void VNClient::Session::OnReceiveData(const RealTimePacket& packet) try {
    // Checked before decoding, so that the later copy costs no decompression.
    if (order.IsDuplicate(packet.number)) return;
    if (!order.HasRoomFor(packet.number)) throw std::runtime_error("Too many events are waiting for a missing one");
    std::optional<VEvent> event = packet.Event(Sender::Server);
    if (event->m_vBuff.IsCompress()) {
        Log::Error("{} Decompress fail : {}", name, EnumName(event->m_eEventID));
        // The event is lost, but its number is still passed on below, so that later events do not
        // wait for it.
        event.reset();
    }
    OnLastPacketChecker(packet.number, std::move(event));
} catch (const std::runtime_error& error) {
    OnConnectionLost(attempt, "OnReceiveData Ex", error.what());
}

// A bad datagram is only logged, whereas a bad TCP frame ends the connection.
void VNClient::Session::OnUDPReceive(Attempt from, Bytes datagram) {
    const auto lock = Lock();
    if (from != attempt) return;
    try {
        OnUDPReceiveData(datagram);
    } catch (const WireError& error) {
        Log::Error("OnUDPReceiveData Ex : {}", error.what());
    }
}

/// A numbered datagram that is dropped keeps its number open for the copy that comes over TCP.
void VNClient::Session::OnUDPReceiveData(Bytes datagram) {
    std::int16_t securityNumber = 0;
    const RealTimePacket packet = RealTimePacket::FromDatagram(datagram, securityNumber);
    // Compared before the order is consulted, so that a datagram with the wrong number cannot use
    // up a place in it.
    if (securityNumber != m_sUDPSecurityNum)
        return Log::Warning("OnUDPReceiveData UDPSecurity Error : {} | {}", m_sUDPSecurityNum, securityNumber);
    if (order.IsDuplicate(packet.number)) return;
    VEvent event = packet.Event(Sender::Server);
    if (event.m_vBuff.IsCompress()) return Log::Error("{} UDP Decompress fail : {}", name, EnumName(event.m_eEventID));
    OnLastPacketChecker(packet.number, std::move(event));
}

/// Only a request whose reply this client handles is waited for; a refusal comes under the reply's id.
void VNClient::Session::AwaitReplyTo(EEventID request) {
    const std::string name = EnumName(request);
    if (!name.ends_with("_REQ")) return;
    // The last four characters are swapped: Foo_REQ waits for Foo_ACK. Names without that ending,
    // such as the heartbeat's, never get here.
    const std::optional<EEventID> reply =
        EnumFromName<EEventID>(name.substr(0, name.size() - 4) + "_ACK", /*ignoreCase*/ false);
    if (!reply || !client.IsRegistered(*reply)) return;
    awaitedReplies.insert(*reply);
    if (!awaitingReply) awaitingReply.emplace();
}

void VNClient::Session::Arrived(EEventID reply) {
    // Erases one entry through its iterator; erasing by key would drop all equal ones. After two
    // equal requests, the first reply leaves one still awaited.
    if (const auto awaited = awaitedReplies.find(reply); awaited != awaitedReplies.end()) awaitedReplies.erase(awaited);
    if (awaitedReplies.empty()) awaitingReply.reset();
}

void VNClient::Session::OnLastPacketChecker(std::int32_t number, std::optional<VEvent> event) {
    // Accept may return nothing while an earlier number is missing, or several events at once when
    // the gap closes.
    for (VEvent& due : order.Accept(number, std::move(event))) {
        // The wait ends when the reply is queued, before Dispatch has handled it.
        Arrived(due.m_eEventID);
        // The ping is timed here, on arrival: waiting for the next frame would add to it.
        if (due.m_eEventID == EEventID::ePing_NOT)
            RunHandler([this](VEvent& ping) { OnPing(ping); }, due);
        else
            m_queReceiveEvt.push_back(std::move(due));
    }
}

std::optional<VEvent> VNClient::Session::TakeEvent() {
    const auto lock = Lock();
    if (m_queReceiveEvt.empty()) return std::nullopt;
    VEvent event = std::move(m_queReceiveEvt.front());
    m_queReceiveEvt.pop_front();
    return event;
}

void VNClient::Session::OnPing(VEvent& ping) {
    // Read before anything changes, so a ping that is too short leaves the old ping and clock in
    // place.
    const auto serverTime = ping.Read().Take<std::int64_t>();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(DateTime::UtcNow() - m_dPingRealtime);
    // The device's clock may be set back between heartbeat and ping, which would make the wait
    // negative.
    m_nPing = static_cast<int>(std::clamp<std::int64_t>(waited.count(), 0, std::numeric_limits<int>::max()));
    // A ping of 100 ms gives 10000 / 100 = 100 bytes. The clamp keeps the result between 50 and
    // 1000 and rules out a division by zero.
    m_nCompressBaseByte = compressBytesTimesPingMs / std::clamp(m_nPing, fastPingMs, slowPingMs);
    RecordServerTime(serverTime);
}

void VNClient::Session::RecordServerTime(std::int64_t nServerTime) {
    const DateTime now = DateTime::UtcNow();
    // Uses m_nPing, so OnPing has to store the new ping first. No value comes back for the first
    // sample, which has nothing to be compared with.
    const std::optional<double> adjustMs = clock.Record(nServerTime, m_nPing, now);
    const std::int64_t estimate = clock.TicksAt(now).value_or(0);
    if (!adjustMs)
        Log::Info("{}[ServerTime First : {}]", name, LocalTimeText(estimate));
    else if (std::abs(*adjustMs) > quietAdjustMs)
        Log::Info("{}[ServerTime adjust : {}ms | {} | + {}]", name, *adjustMs, LocalTimeText(estimate), estimate);
}

VNClient::VNClient(std::string className, ENetType type, double heartbeatSeconds, std::uint16_t defaultPort)
    : className(std::move(className)),
      m_eNetType(type),
      HEART_BIT_GAP(heartbeatSeconds),
      session(std::make_unique<Session>(*this)) {
    SetServerIPPort(defaultAddress, defaultPort);
}

// Defined here because the unique_ptr can only delete Session where the class is complete.
VNClient::~VNClient() = default;

void VNClient::Finalize() {
    Shutdown();
    // Outside the lock, which Shutdown has released: a callback still running on that thread needs
    // the lock to finish.
    session->EndThread();
}

// An override has to call this one too, or eStartUDP_NOT finds no handler and the client stays on
// TCP.
void VNClient::InitializeJEvtMapper() { Register(EEventID::eStartUDP_NOT, &VNClient::OnStartUDP_NOT); }

void VNClient::SetServerIPPort(const std::string& strIP, std::uint16_t usPort) {
    // Resolved before locking, since a slow lookup would stall the sockets' thread. If it throws,
    // the old address stays; an open connection is not affected either way.
    Endpoint server = Endpoint::Resolve(strIP, usPort, Endpoint::Prefer::FirstAnswer, className + " ");
    const auto lock = session->Lock();
    session->m_strIP = strIP;
    session->m_ipEndPoint = std::move(server);
}

std::string VNClient::AddressText() const {
    const auto lock = session->Lock();
    return session->m_strIP;
}

void VNClient::LogFailedConnect(std::string_view tag) const {
    Log::Warning("{} Failed to connect server.\n{}", tag, AddressText());
}

void VNClient::Connect() {
    const auto lock = session->Lock();
    session->Connect();
}

void VNClient::ConnectForLogin() {
    // Held across both steps, so that the state cannot change between the check and the connect.
    const auto lock = session->Lock();
    if (isConnected()) return;
    Log::Info("AccountLogin_REQ, m_bConnect == false");
    Connect();
}

void VNClient::HoldRealTime() {
    const auto lock = session->Lock();
    session->HoldRealTime();
}

void VNClient::Shutdown() {
    Log::Info("{} Shutdown", className);
    const auto lock = session->Lock();
    session->SocketClose();
}

void VNClient::OnDisconnect() { Log::Info("{} OnDisconnect", className); }

bool VNClient::isConnected() const {
    const auto lock = session->Lock();
    return session->state == Session::State::Connected;
}

bool VNClient::isTryingConnect() const {
    const auto lock = session->Lock();
    return session->state == Session::State::Connecting;
}

void VNClient::SendEvt(VEvent event) {
    const auto lock = session->Lock();
    session->Send(event);
}

// Unlike SendEvt, this neither advances the session's packet counter nor registers a wait for the
// reply.
void VNClient::TCPSendEvt(VEvent& event, std::int32_t number) {
    const auto lock = session->Lock();
    session->BeginSend(event, number);
}

void VNClient::UDPSendEvt(VEvent& event, std::int32_t number) {
    const auto lock = session->Lock();
    session->UDPBeginSend(event, number);
}

bool VNClient::IsDontWait(EEventID id) { return id == EEventID::eEIT_HEARTBIT_NOT; }

void VNClient::Loop() {
    const auto lock = session->Lock();
    const DateTime now = DateTime::UtcNow();
    // The distance either way, or setting the device's clock back would silence the heartbeat.
    if (std::chrono::abs(now - session->m_tTick) < std::chrono::duration<double>(HEART_BIT_GAP)) return;
    // Moved on without a connection too, so the check starts a new gap each time.
    session->m_tTick = now;
    if (isConnected()) session->SendHeartbeat();
}

bool VNClient::Dispatch() {
    // Only the taking is locked. The handler runs without the lock, so a slow one does not hold up
    // receiving.
    std::optional<VEvent> event = session->TakeEvent();
    if (!event) return false;

    // Any event closes the waiting page, a notice or a refusal included.
    PageMgr::Remove<PageWaiting>();
    if (!event->IsOK()) {
        SystemMsg::Add(STR::Get(EnumName(event->m_eRetValue)));
        Log::Warning("{} Dispatch Error: {} {}", className, EnumName(event->m_eRetValue), EnumName(event->m_eEventID));
        OnRefused(*event);
    } else if (const EvtFun* handler = GetEvtHandler(event->m_eEventID)) {
        RunHandler(*handler, *event);
    } else {
        Log::Warning("{} DispatchEvent Error : {}", className, EnumName(event->m_eEventID));
    }
    // Looks at the queue again, because the handler may have closed the connection or more events
    // may have arrived meanwhile.
    const auto lock = session->Lock();
    return !session->m_queReceiveEvt.empty();
}

void VNClient::OnStartUDP_NOT(VEvent& notice) {
    // The port comes first in the body, then the security number; both are read before the session
    // is touched.
    const auto port = notice.Read().Take<std::int16_t>();
    const auto securityNumber = notice.Read().Take<std::int16_t>();
    const auto lock = session->Lock();
    session->StartUDP(port, securityNumber);
}

int VNClient::Ping() const {
    const auto lock = session->Lock();
    return session->m_nPing;
}

bool VNClient::HasServerTime() const {
    const auto lock = session->Lock();
    return session->clock.TicksAt(DateTime::UtcNow()).has_value();
}

std::int64_t VNClient::GetServerTimeMs() const {
    const auto lock = session->Lock();
    // Whole milliseconds; the rest is cut off. Ask HasServerTime to tell a missing time from a
    // real one.
    if (const auto ticks = session->clock.TicksAt(DateTime::UtcNow())) return *ticks / ServerClock::ticksPerMs;
    Log::Warning("{}GetServerTimeMs Error : -1 | {}", className, BoolText(isConnected()));
    return 0;
}

}  // namespace Tolvenmark
