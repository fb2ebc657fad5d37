#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "net/Endpoint.h"
#include "wire/Packets.h"

namespace Tolvenmark {

/// Carries one request to the game server and its reply back, on a connection of its own. It blocks, so it belongs to
/// one network thread; only Stop and Abort may come from another.
class GameTransport {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{3000};
        std::chrono::milliseconds transfer{30000};  // for each send and each read
        /// For the whole of the send and the reply: a server that trickles its answer is as lost as a silent one.
        std::chrono::milliseconds request{30000};
    };

    static constexpr int connectAttempts = 7;

    GameTransport() : GameTransport(Timeouts()) {}
    explicit GameTransport(Timeouts timeouts);
    ~GameTransport();

    /// Nothing, with the reason logged, unless a whole and readable reply came.
    std::optional<GameReply> Exchange(const Endpoint& server, GameRequest request);
    /// Whether the last exchange was connected, so that the server may have had its request whatever came back.
    bool Reached() const { return reached; }

    /// No further connection is attempted; an exchange under way may finish.
    void Stop() { stopped = true; }
    /// Also fails the exchange under way.
    void Abort();

private:
    class Socket;

    bool Connect(const Endpoint& server);
    bool TryConnect(const Endpoint& server);
    bool Send(GameRequest& request);
    std::optional<GameReply> Receive();
    /// What is left of the request's own time for the next socket call; throws once nothing is.
    std::chrono::milliseconds NextTimeout() const;

    Timeouts timeouts;
    std::atomic<bool> stopped = false;
    std::chrono::steady_clock::time_point deadline;
    bool reached = false;
    std::unique_ptr<Socket> m_socClient;
};

}  // namespace Tolvenmark
