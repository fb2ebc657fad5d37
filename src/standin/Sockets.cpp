#include "standin/Sockets.h"

#include <asio.hpp>
#include <deque>
#include <random>

#include "engine/core/Log.h"
#include "net/PacketOrder.h"
#include "standin/Loopback.h"
#include "standin/game/GameService.h"
#include "standin/realtime/RealTimeService.h"
#include "wire/DateTime.h"

namespace StandIn {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using asio::ip::udp;
using Bytes = std::span<const uint8_t>;
using Sender = RealTimePacket::Sender;

constexpr size_t readBytes = 8192;
constexpr size_t maxUnsentPackets = 4096;
constexpr int compressAboveBytes = 500;
constexpr auto tickInterval = 50ms;
// The offer of a UDP port is a signed 16-bit field, and the system's own choice of port would lie above that.
constexpr uint16_t lowestUdpPort = 20000;
constexpr uint16_t highestInt16 = 32767;
constexpr int udpPortAttempts = 100;

uint16_t Unpredictable(uint16_t lowest, uint16_t highest) {
    std::random_device entropy;
    return std::uniform_int_distribution<uint16_t>(lowest, highest)(entropy);
}

/// A TCP connection that carries whole packets. It lives for as long as it reads or writes.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, PacketCutter cutter) : socket(std::move(socket)), cutter(std::move(cutter)) {}
    virtual ~Connection() = default;

    void Read() {
        socket.async_read_some(asio::buffer(received),
                               [self = shared_from_this()](std::error_code error, size_t count) {
                                   if (!error && self->Cut(count)) return self->Read();
                                   self->Close();
                                   self->OnClosed();
                               });
    }

protected:
    /// A `WireError` ends the connection.
    virtual void OnPacket(Bytes packet) = 0;
    virtual void OnClosed() {}

    void Write(ByteList packet) {
        if (unsent.size() >= maxUnsentPackets) return Close();
        unsent.push_back(std::move(packet));
        if (unsent.size() == 1) WriteOldest();
    }

    void Close() {
        std::error_code closedAlready;
        socket.close(closedAlready);
    }

private:
    bool Cut(size_t count) {
        try {
            cutter.Append({received.data(), count});
            while (const auto packet = cutter.Next()) OnPacket(*packet);
            return true;
        } catch (const WireError& error) {
            Log::Warning("Stand-in: dropping a client: {}", error.what());
            return false;
        }
    }

    void WriteOldest() {
        asio::async_write(socket, asio::buffer(unsent.front()),
                          [self = shared_from_this()](std::error_code error, size_t) {
                              if (error) return self->Close();
                              self->unsent.pop_front();
                              if (!self->unsent.empty()) self->WriteOldest();
                          });
    }

    tcp::socket socket;
    PacketCutter cutter;
    std::array<uint8_t, readBytes> received;
    std::deque<ByteList> unsent;
};

class GameConnection : public Connection {
public:
    GameConnection(tcp::socket socket, Realm& realm, const Sockets::Heard& heard)
        : Connection(std::move(socket), PacketCutter::ForGameServer()), realm(realm), heard(heard) {}

private:
    void OnPacket(Bytes packet) override {
        GameRequest request = GameRequest::Decode(packet);
        heard(EnumName(request.event.m_eEventID));
        Write(AnswerGameRequest(realm, std::move(request)).Encode());
    }

    Realm& realm;
    const Sockets::Heard& heard;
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
    RealTimeConnection(tcp::socket socket, std::shared_ptr<RealTimeHub> hub)
        : Connection(std::move(socket), PacketCutter::ForRealTime()), hub(std::move(hub)) {}

    /// A reliable event takes both paths under one number; any other is a datagram, when that path is known.
    void Send(VEvent event) override {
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
        if (!order.HasRoomFor(packet.number)) return Close();
        Accept(packet.number, packet.Event(Sender::Client));
    }

    void OnClosed() override {
        hub->bySecurityNumber.erase(securityNumber);
        ResultOf(EEventID::eEIT_USER_DELETE_NOT, [this] { hub->service.OnLeave(*this); });
    }

    void Accept(int32_t number, VEvent event) {
        if (order.IsDuplicate(number)) return;
        for (VEvent& due : order.Accept(number, std::move(event))) Handle(due);
    }

    void Handle(VEvent& event) {
        hub->heard(EnumName(event.m_eEventID));
        if (event.m_eEventID == EEventID::eEIT_HEARTBIT_NOT) {
            answeredHeartbeat = true;
            return Peer::Send(EEventID::ePing_NOT, DateTime::UtcNow().ToServerTicks());
        }
        const VError result = ResultOf(event.m_eEventID, [&] {
            Require(!event.m_vBuff.IsCompress());
            hub->service.OnEvent(*this, event);
        });
        if (result == eFRET_OK) return;
        VEvent refusal(EnumName(event.m_eEventID).ends_with("_REQ") ? ReplyTo(event.m_eEventID) : event.m_eEventID);
        refusal.Write(result);
        Send(std::move(refusal));
    }

    const std::shared_ptr<RealTimeHub> hub;
    PacketOrder order;
    int32_t lastSentNumber = 0;
    int16_t securityNumber = 0;
    std::optional<udp::endpoint> udpAddress;
    bool answeredHeartbeat = false;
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

using Connect = std::function<std::shared_ptr<Connection>(tcp::socket)>;

void AcceptForEver(std::shared_ptr<tcp::acceptor> acceptor, Connect connect) {
    acceptor->async_accept([acceptor, connect](std::error_code error, tcp::socket socket) {
        if (!error) socket.set_option(tcp::no_delay(true), error);
        if (!error) connect(std::move(socket))->Read();
        AcceptForEver(acceptor, connect);
    });
}

uint16_t Listen(asio::io_context& io, Connect connect) {
    const auto acceptor = std::make_shared<tcp::acceptor>(io, tcp::endpoint(asio::ip::make_address(loopback), 0));
    AcceptForEver(acceptor, std::move(connect));
    return acceptor->local_endpoint().port();
}

}  // namespace

Sockets::Sockets() : io(std::make_unique<asio::io_context>()) {}

Sockets::~Sockets() {
    io->stop();
    if (thread.joinable()) thread.join();
}

uint16_t Sockets::ServeGame(Realm& realm, Heard heard) {
    gameHeard = std::move(heard);
    std::make_shared<SeedWatch>(*io, realm)->Tick();
    return Listen(*io, [this, &realm](tcp::socket socket) {
        return std::make_shared<GameConnection>(std::move(socket), realm, gameHeard);
    });
}

uint16_t Sockets::ServeRealTime(RealTimeService& service, Heard heard) {
    const auto hub = std::make_shared<RealTimeHub>(*io, service, std::move(heard));
    hub->Receive();
    hub->Tick();
    return Listen(*io,
                  [hub](tcp::socket socket) { return std::make_shared<RealTimeConnection>(std::move(socket), hub); });
}

void Sockets::Start() {
    thread = std::thread([this] { io->run(); });
}

}  // namespace StandIn
