#pragma once

#include "standin/Refusal.h"
#include "wire/VEvent.h"

namespace StandIn {

/// A client's lasting connection to the chat or the PvP stand-in.
class Peer {
public:
    virtual ~Peer() = default;

    /// Only queues the event: even a broken connection is never reported from inside this call.
    virtual void Send(Tolvenmark::VEvent event) = 0;
    /// Opens the second path, over which datagrams travel.
    virtual void OfferUdp() = 0;
    /// Whether one of its heartbeats has been answered, which gave it the server's time.
    virtual bool KnowsServerTime() const = 0;

    template <class... Field>
    void Send(Tolvenmark::EEventID id, const Field&... fields) {
        Send(Tolvenmark::VEvent::Of(id, fields...));
    }
};

/// The rules of a real-time server, apart from its sockets and heartbeats.
class RealTimeService {
public:
    virtual ~RealTimeService() = default;

    /// May throw a `Refusal`, whose code the peer gets.
    virtual void OnEvent(Peer& peer, Tolvenmark::VEvent& event) = 0;
    /// The peer is destroyed afterwards.
    virtual void OnLeave(Peer& peer) = 0;
    /// Several times a second.
    virtual void Tick() {}
};

}  // namespace StandIn
