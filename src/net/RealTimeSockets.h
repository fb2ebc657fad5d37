#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "net/Endpoint.h"
#include "wire/Forward.h"

namespace Tolvenmark {

/// The TCP connection and the UDP channel of one real-time client, served by a thread of their own. Any thread may
/// call; every call returns at once and takes effect in order.
class RealTimeSockets {
public:
    /// Tells the connections of one client apart, since news of an old one can arrive after a new one was asked for.
    using Attempt = std::uint64_t;

    /// Called on the sockets' thread. `where` names the step that failed.
    class Listener {
    public:
        virtual void OnConnectResult(Attempt attempt, bool connected, std::string_view error) = 0;
        virtual void OnReceive(Attempt attempt, std::span<const std::uint8_t> bytes) = 0;
        /// Only for datagrams from the server's own address and port.
        virtual void OnUDPReceive(Attempt attempt, std::span<const std::uint8_t> datagram) = 0;
        /// The error is empty when the server simply hung up.
        virtual void OnConnectionLost(Attempt attempt, std::string_view where, std::string_view error) = 0;
        virtual void OnUDPLost(Attempt attempt, std::string_view where, std::string_view error) = 0;

    protected:
        ~Listener() = default;
    };

    explicit RealTimeSockets(Listener& listener);
    ~RealTimeSockets();
    /// Closes everything and waits for the thread; the listener hears nothing afterwards.
    void EndThread();

    void Connect(Attempt attempt, Endpoint server);
    void Send(ByteList frame);
    void OpenUDP(std::uint16_t serverPort);
    void SendDatagram(ByteList datagram);
    void CloseUDP();
    void Close();

private:
    class Connection;
    struct Worker;

    template <class Action>
    void WithConnection(Action action);

    std::unique_ptr<Worker> worker;
};

}  // namespace Tolvenmark
