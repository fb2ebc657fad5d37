#include "standin/Sockets.h"

#include <sys/resource.h>

#include <asio.hpp>
#include <deque>
#include <random>

#include "engine/core/Log.h"
#include "standin/Loopback.h"
#include "standin/Traffic.h"
#include "standin/game/GameService.h"
#include "standin/realtime/RealTimeService.h"
#include "wire/DateTime.h"
#include "wire/PacketOrder.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using asio::ip::udp;
using Bytes = std::span<const uint8_t>;
using Sender = RealTimePacket::Sender;
using Clock = std::chrono::steady_clock;
using Shared = Sockets::Shared;

constexpr size_t readBytes = 8192;
constexpr size_t maxUnsentPackets = 4096;
constexpr int compressAboveBytes = 500;
constexpr auto tickInterval = 50ms;
// The offer of a UDP port is a signed 16-bit field, and the system's own choice of port would lie above that.
constexpr uint16_t lowestUdpPort = 20000;
constexpr uint16_t highestInt16 = 32767;
constexpr int udpPortAttempts = 100;
/// Descriptors kept for the database, the web stand-in and the files that the stand-ins read and write.
constexpr size_t descriptorsKept = 128;
/// Over the limit, so many more connections are let in to be told so; past those, they are shut at once.
constexpr size_t refusedRoom = 64;
constexpr auto acceptPause = 100ms;
constexpr auto refusalToldEvery = 10s;

/// As high as the hard limit lets it go; the connections that that allows.
size_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<size_t>::max() : static_cast<size_t>(limit.rlim_cur);
}

size_t MostConnections(size_t descriptors) {
    return descriptors > 2 * descriptorsKept ? descriptors - descriptorsKept - refusedRoom : descriptors / 4;
}

uint16_t Unpredictable(uint16_t lowest, uint16_t highest) {
    std::random_device entropy;
    return std::uniform_int_distribution<uint16_t>(lowest, highest)(entropy);
}

/// A TCP connection that carries whole packets. It lives for as long as it reads, writes or waits, and no longer than
/// its limits: a packet must be whole in time, and another must come before the connection has been idle too long.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// `oneAtATime` takes a packet only once the answers to those before it have gone, so that a client that asks and
    /// never reads holds no more of them than the sockets between them do.
    Connection(tcp::socket socket, PacketCutter cutter, Shared& shared, Clock::duration idle, bool oneAtATime)
        : shared(shared),
          socket(std::move(socket)),
          cutter(std::move(cutter)),
          idle(idle),
          oneAtATime(oneAtATime),
          deadline(this->socket.get_executor()),
          pause(this->socket.get_executor()),
          serial(++shared.connectionsMade) {
        ++shared.open;
        std::error_code gone;
        address = this->socket.remote_endpoint(gone).address().to_string();
    }
    virtual ~Connection() {
        Await(0);
        --shared.open;
    }

    void Start() {
        lastActive = Clock::now();
        Watch();
        Read();
    }

protected:
    /// A `WireError` ends the connection.
    virtual void OnPacket(Bytes packet) = 0;
    virtual void OnClosed() {}

    void Write(ByteList packet) {
        if (unsent.size() >= maxUnsentPackets) return End();
        unsent.push_back(std::move(packet));
        if (unsent.size() == 1) WriteOldest();
    }

    /// Once what is written has gone.
    void EndAfterWriting() {
        endAfterWriting = true;
        if (unsent.empty()) End();
    }

    /// Takes no packet for that long, then runs `then` and goes on.
    void Hold(Clock::duration delay, std::function<void()> then) {
        paused = true;
        pause.expires_after(delay);
        pause.async_wait([self = shared_from_this(), then = std::move(then)](std::error_code error) {
            if (error || self->ended) return;
            self->paused = false;
            then();
            self->GoOn();
        });
    }

    /// Its end is told later, from a handler of its own, since it may come while a service is sending to many.
    void End() {
        if (std::exchange(ended, true)) return;
        Await(0);
        std::error_code closedAlready;
        socket.close(closedAlready);
        deadline.cancel();
        pause.cancel();
        asio::post(socket.get_executor(), [self = shared_from_this()] { self->OnClosed(); });
    }

    /// Refused every code while its guesses, or its address's, are locked out.
    bool IsGuessing(Clock::time_point now) const { return guesses.IsLocked(now) || shared.addresses.IsLocked(address); }

    /// Counts a wrong code on the connection and its address; how long its answer waits.
    Clock::duration Guessed(Clock::time_point now) {
        guesses.Fail(shared.limits.guesses, now);
        shared.addresses.Fail(address);
        return std::max(guesses.Delay(shared.limits.guesses), shared.addresses.Delay(address));
    }

    Shared& shared;
    Guesses guesses;

private:
    void Read() {
        reading = true;
        socket.async_read_some(asio::buffer(received),
                               [self = shared_from_this()](std::error_code error, size_t count) {
                                   self->reading = false;
                                   if (error || self->ended) return self->End();
                                   self->cutter.Append({self->received.data(), count});
                                   if (self->waiting == 0) self->partialSince = Clock::now();
                                   self->Await(self->waiting + count);
                                   self->ShutNewestOverBudget();
                                   self->GoOn();
                               });
    }

    /// Answers the whole packets that have come, and reads on unless one of them holds it back.
    void GoOn() {
        try {
            while (TakesMore())
                if (const auto packet = cutter.Next()) {
                    Await(waiting - packet->size());
                    partialSince = Clock::now();
                    OnPacket(*packet);
                    lastActive = Clock::now();  // the answer may have taken long: the process may have been held
                } else {
                    break;
                }
        } catch (const WireError& error) {
            Log::Warning("Stand-in: dropping a client: {}", error.what());
            return End();
        }
        if (TakesMore() && !reading) Read();
        Watch();
    }

    bool TakesMore() const { return !paused && !ended && !(oneAtATime && !unsent.empty()); }

    /// Keeps the count of all connections' unfinished bytes true, and this one among those that hold some.
    void Await(size_t bytes) {
        shared.unfinishedBytes = shared.unfinishedBytes - waiting + bytes;
        if (waiting == 0 && bytes > 0) shared.unfinished.emplace(serial, [this] { End(); });
        if (waiting > 0 && bytes == 0) shared.unfinished.erase(serial);
        waiting = bytes;
    }

    /// The newest is the likeliest to be the one that has been piling packets up, and the oldest has waited longest.
    void ShutNewestOverBudget() {
        while (shared.unfinishedBytes > shared.limits.mostUnfinishedBytes && !shared.unfinished.empty()) {
            Log::Warning("Stand-in: unfinished packets hold {} bytes, past {}; shutting the newest connection",
                         shared.unfinishedBytes, shared.limits.mostUnfinishedBytes);
            const auto shut = std::prev(shared.unfinished.end())->second;  // which the shutting takes out
            shut();
        }
    }

    /// An answer held back does not count against the client.
    Clock::time_point Deadline() const {
        if (paused) return pause.expiry() + idle;
        return waiting > 0 ? partialSince + shared.limits.unfinished : lastActive + idle;
    }

    /// The timer is set again when the deadline comes earlier; when it moved later, the timer finds that out.
    void Watch() {
        if (ended || (watching && deadline.expiry() <= Deadline())) return;
        watching = true;
        deadline.expires_at(Deadline());
        deadline.async_wait([self = shared_from_this()](std::error_code error) {
            if (error) return;  // set again, or ended
            self->watching = false;
            if (self->paused || Clock::now() < self->Deadline()) return self->Watch();
            self->End();
        });
    }

    void WriteOldest() {
        asio::async_write(socket, asio::buffer(unsent.front()),
                          [self = shared_from_this()](std::error_code error, size_t) {
                              if (error) return self->End();
                              self->lastActive = Clock::now();
                              self->unsent.pop_front();
                              if (!self->unsent.empty()) return self->WriteOldest();
                              if (self->endAfterWriting) return self->End();
                              if (self->oneAtATime) self->GoOn();
                          });
    }

    tcp::socket socket;
    PacketCutter cutter;
    const Clock::duration idle;
    const bool oneAtATime;
    asio::steady_timer deadline, pause;
    std::array<uint8_t, readBytes> received;
    std::deque<ByteList> unsent;
    const uint64_t serial;                       ///< in the order in which connections came
    std::string address;                         ///< of the client
    size_t waiting = 0;                          ///< bytes of a packet that is not yet whole
    Clock::time_point lastActive, partialSince;  ///< the last packet taken or answer sent; the first byte of a packet
    bool reading = false, paused = false, watching = false, ended = false, endAfterWriting = false;
};

/// Also slows and then stops one that keeps sending wrong login codes, on top of what the account allows.
class GameConnection : public Connection {
public:
    GameConnection(tcp::socket socket, Shared& shared, Realm& realm, const Sockets::Heard& heard,
                   const Sockets::Drops& drops, bool refusing)
        : Connection(std::move(socket), PacketCutter::ForGameServer(shared.limits.mostRequestBytes), shared,
                     shared.limits.gameIdle,
                     /*oneAtATime*/ true),
          realm(realm),
          heard(heard),
          drops(drops),
          refusing(refusing) {}

private:
    void OnPacket(Bytes packet) override {
        GameRequest request = GameRequest::DecodeWithin(packet, shared.limits.mostRequestBytes);
        const std::string name = EnumName(request.event.m_eEventID);
        heard(name);
        if (refusing) {
            Write(Refusal(request, eFRET_FAILED));
            return EndAfterWriting();
        }
        const auto now = Clock::now();
        if (IsGuessing(now)) return Write(Refusal(request, eFRET_WRONG_AUTH_CODE));
        const int32_t accountUID = request.accountUID;
        Traffic::Keep(/*fromClient*/ true, request.event, accountUID, request.authCode);
        GameReply reply = AnswerGameRequest(realm, std::move(request));
        // Done and kept, but the client never learns it: as when a connection breaks on the answer's way back.
        if (drops && drops(name)) return End();
        Traffic::Keep(/*fromClient*/ false, reply.event);
        if (reply.event.m_eRetValue != eFRET_WRONG_AUTH_CODE) return Write(reply.Encode());
        const auto delay = std::max(Guessed(now), realm.guesses.Delay(accountUID));
        if (delay == Clock::duration()) return Write(reply.Encode());
        Hold(delay, [this, answer = reply.Encode()]() mutable { Write(std::move(answer)); });
    }

    static ByteList Refusal(const GameRequest& request, VError code) {
        GameReply reply{VEvent(ReplyTo(request.event.m_eEventID))};
        reply.event.m_eRetValue = code;
        return reply.Encode();
    }

    Realm& realm;
    const Sockets::Heard& heard;
    const Sockets::Drops& drops;
    const bool refusing;
};

/// Seed orders come in a file, not over a socket, so they are looked for on a timer.
class SeedWatch : public std::enable_shared_from_this<SeedWatch> {
public:
    SeedWatch(asio::io_context& io, Realm& realm) : timer(io), realm(realm) {}

    void Tick() {
        TendSeeds(realm);
        timer.expires_after(tickInterval);
        timer.async_wait([self = shared_from_this()](std::error_code error) {
            if (!error) self->Tick();
        });
    }

private:
    asio::steady_timer timer;
    Realm& realm;
};

class RealTimeConnection;

/// What the connections of one real-time server share: its rules, its UDP socket and its tick.
class RealTimeHub : public std::enable_shared_from_this<RealTimeHub> {
public:
    RealTimeHub(asio::io_context& io, RealTimeService& service, Sockets::Heard heard)
        : service(service), heard(std::move(heard)), datagrams(io, udp::v4()), timer(io) {
        std::error_code taken = asio::error::address_in_use;
        for (int attempt = 0; taken && attempt < udpPortAttempts; ++attempt)
            datagrams.bind({asio::ip::make_address(loopback), Unpredictable(lowestUdpPort, highestInt16)}, taken);
        if (taken) throw std::system_error(taken, "The stand-ins found no free UDP port");
        datagrams.non_blocking(true);
    }

    void Receive() {
        datagrams.async_receive_from(asio::buffer(received), source,
                                     [self = shared_from_this()](std::error_code error, size_t count) {
                                         if (!error) self->Route({self->received.data(), count});
                                         self->Receive();
                                     });
    }

    void Tick() {
        ResultOf(EEventID::eDefault, [this] { service.Tick(); });
        timer.expires_after(tickInterval);
        timer.async_wait([self = shared_from_this()](std::error_code) { self->Tick(); });
    }

    RealTimeService& service;
    const Sockets::Heard heard;
    udp::socket datagrams;
    std::map<int16_t, RealTimeConnection*> bySecurityNumber;

private:
    void Route(Bytes datagram);

    asio::steady_timer timer;
    std::array<uint8_t, RealTimePacket::maxBytes> received;
    udp::endpoint source;
};

class RealTimeConnection : public Connection, public Peer {
public:
    RealTimeConnection(tcp::socket socket, Shared& shared, std::shared_ptr<RealTimeHub> hub, bool refusing)
        : Connection(std::move(socket), PacketCutter::ForRealTime(), shared, shared.limits.realTimeIdle,
                     /*oneAtATime*/ false),
          hub(std::move(hub)),
          refusing(refusing) {}

    /// A reliable event takes both paths under one number; any other is a datagram, when that path is known.
    void Send(VEvent event) override {
        Traffic::Keep(/*fromClient*/ false, event, trafficNumber);
        const int32_t number = event.m_bReliable ? ++lastSentNumber : RealTimePacket::unnumbered;
        const RealTimePacket packet = RealTimePacket::Of(event, Sender::Server, number, compressAboveBytes);
        std::error_code lost;
        if (udpAddress) hub->datagrams.send_to(asio::buffer(packet.ToDatagram(securityNumber)), *udpAddress, 0, lost);
        if (event.m_bReliable || !udpAddress) Write(packet.ToFrame());
    }

    void OfferUdp() override {
        if (securityNumber != 0) return;
        do securityNumber = static_cast<int16_t>(Unpredictable(1, highestInt16));
        while (!hub->bySecurityNumber.emplace(securityNumber, this).second);
        Peer::Send(EEventID::eStartUDP_NOT, static_cast<int16_t>(hub->datagrams.local_endpoint().port()),
                   securityNumber);
    }

    bool KnowsServerTime() const override { return answeredHeartbeat; }

    /// The first datagram with the connection's security number tells its address, and only that one counts after.
    void OnDatagram(const RealTimePacket& packet, const udp::endpoint& source) {
        if (udpAddress.value_or(source) != source || !order.HasRoomFor(packet.number)) return;
        VEvent event = packet.Event(Sender::Client);
        if (event.m_vBuff.IsCompress()) return;
        udpAddress = source;
        event.m_bReliable = packet.number != RealTimePacket::unnumbered;
        Accept(packet.number, std::move(event));
    }

private:
    void OnPacket(Bytes frame) override {
        const RealTimePacket packet = RealTimePacket::FromFrame(frame);
        if (refusing) return Refuse(packet.Event(Sender::Client));
        if (!order.HasRoomFor(packet.number)) return End();
        Accept(packet.number, packet.Event(Sender::Client));
    }

    /// Over the stream alone, since no datagram has come yet.
    void Refuse(const VEvent& event) {
        VEvent refusal(RefusalOf(event.m_eEventID));
        refusal.Write(eFRET_FAILED);
        Write(RealTimePacket::Of(refusal, Sender::Server, ++lastSentNumber, compressAboveBytes).ToFrame());
        EndAfterWriting();
    }

    /// A request's own reply, where it has one; else, as for an event, its own id: a few requests have no reply, and
    /// the id after theirs is another request's.
    static EEventID RefusalOf(EEventID id) {
        const std::string name = EnumName(id);
        if (!name.ends_with("_REQ")) return id;
        const std::string reply = name.substr(0, name.size() - 4) + "_ACK";
        return EnumName(ReplyTo(id)) == reply ? ReplyTo(id) : id;
    }

    void OnClosed() override {
        if (refusing) return;
        hub->bySecurityNumber.erase(securityNumber);
        ResultOf(EEventID::eEIT_USER_DELETE_NOT, [this] { hub->service.OnLeave(*this); });
    }

    void Accept(int32_t number, VEvent event) {
        if (order.IsDuplicate(number)) return;
        for (VEvent& due : order.Accept(number, std::move(event))) Handle(due);
    }

    void Handle(VEvent& event) {
        hub->heard(EnumName(event.m_eEventID));
        Traffic::Keep(/*fromClient*/ true, event, trafficNumber);
        if (event.m_eEventID == EEventID::eEIT_HEARTBIT_NOT) {
            answeredHeartbeat = true;
            return Peer::Send(EEventID::ePing_NOT, DateTime::UtcNow().ToServerTicks());
        }
        const auto now = Clock::now();
        const VError result = IsGuessing(now) ? eFRET_WRONG_AUTH_CODE : ResultOf(event.m_eEventID, [&] {
            Require(!event.m_vBuff.IsCompress());
            hub->service.OnEvent(*this, event);
        });
        if (result == eFRET_OK) return;
        VEvent refusal(RefusalOf(event.m_eEventID));
        refusal.Write(result);
        if (result != eFRET_WRONG_AUTH_CODE) return Send(std::move(refusal));
        const auto delay = Guessed(now);
        if (delay == Clock::duration()) return Send(std::move(refusal));
        Hold(delay, [this, held = std::make_shared<VEvent>(std::move(refusal))] { Send(std::move(*held)); });
    }

    const std::shared_ptr<RealTimeHub> hub;
    const bool refusing;
    PacketOrder order;
    int32_t lastSentNumber = 0;
    int16_t securityNumber = 0;
    std::optional<udp::endpoint> udpAddress;
    bool answeredHeartbeat = false;
    const int32_t trafficNumber = Traffic::NextConnection();
};

void RealTimeHub::Route(Bytes datagram) {
    try {
        int16_t securityNumber = 0;
        const RealTimePacket packet = RealTimePacket::FromDatagram(datagram, securityNumber);
        if (const auto owner = bySecurityNumber.find(securityNumber); owner != bySecurityNumber.end())
            owner->second->OnDatagram(packet, source);
    } catch (const WireError& error) {
        Log::Warning("Stand-in: dropping a datagram: {}", error.what());
    }
}

/// Makes the connection of an accepted socket, `refusing` when too many are open already.
using Connect = std::function<std::shared_ptr<Connection>(tcp::socket, bool refusing)>;

/// Past the limit a connection is let in to be refused, as long as there is room for that, and shut at once after.
/// An accept that fails, for want of descriptors, is tried again a little later, not at once and for ever.
void AcceptForEver(std::shared_ptr<tcp::acceptor> acceptor, Shared& shared, size_t most, Connect connect) {
    acceptor->async_accept([acceptor, &shared, most, connect](std::error_code error, tcp::socket socket) {
        if (error) {
            if (error == asio::error::operation_aborted) return;
            const auto timer = std::make_shared<asio::steady_timer>(acceptor->get_executor(), acceptPause);
            return timer->async_wait([timer, acceptor, &shared, most, connect](std::error_code) {
                AcceptForEver(acceptor, shared, most, connect);
            });
        }
        const bool refusing = shared.open >= most;
        if (refusing && Clock::now() - shared.lastRefusalTold > refusalToldEvery) {
            shared.lastRefusalTold = Clock::now();
            Log::Warning("Stand-in: {} connections are open, as many as it takes; refusing more", shared.open);
        }
        if (shared.open < most + refusedRoom) {
            socket.set_option(tcp::no_delay(true), error);
            if (!error) connect(std::move(socket), refusing)->Start();
        }
        AcceptForEver(acceptor, shared, most, connect);
    });
}

uint16_t Listen(asio::io_context& io, Shared& shared, Connect connect) {
    const auto acceptor = std::make_shared<tcp::acceptor>(io, tcp::endpoint(asio::ip::make_address(loopback), 0));
    AcceptForEver(acceptor, shared, shared.limits.mostConnections, std::move(connect));
    return acceptor->local_endpoint().port();
}

}  // namespace

Sockets::Sockets(SocketLimits limits) : shared{.limits = limits}, io(std::make_unique<asio::io_context>()) {
    shared.addresses.limits = limits.guesses;
    const size_t descriptors = RaiseDescriptorLimit();
    if (shared.limits.mostConnections == 0) shared.limits.mostConnections = MostConnections(descriptors);
}

Sockets::~Sockets() {
    io->stop();
    if (thread.joinable()) thread.join();
}

uint16_t Sockets::ServeGame(Realm& realm, Heard heard, Drops drops) {
    gameHeard = std::move(heard);
    gameDrops = std::move(drops);
    std::make_shared<SeedWatch>(*io, realm)->Tick();
    return Listen(*io, shared, [this, &realm](tcp::socket socket, bool refusing) {
        return std::make_shared<GameConnection>(std::move(socket), shared, realm, gameHeard, gameDrops, refusing);
    });
}

uint16_t Sockets::ServeRealTime(RealTimeService& service, Heard heard) {
    const auto hub = std::make_shared<RealTimeHub>(*io, service, std::move(heard));
    hub->Receive();
    hub->Tick();
    return Listen(*io, shared, [this, hub](tcp::socket socket, bool refusing) {
        return std::make_shared<RealTimeConnection>(std::move(socket), shared, hub, refusing);
    });
}

void Sockets::Start() {
    thread = std::thread([this] { io->run(); });
}

}  // namespace StandIn
