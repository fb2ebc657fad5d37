#pragma once

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "wire/Packets.h"
#include "wire/WireSamples.h"

namespace Tolvenmark {

/// Polls for up to ten real seconds, for what another thread is about to do.
template <class Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A plain header, then a body scrambled with the test key: written apart from the code under test.
inline ByteList Scrambled(std::string_view headerHex, std::string_view bodyHex) {
    ByteList packet = Hex(headerHex);
    size_t position = 0;
    for (const uint8_t byte : Hex(bodyHex)) packet.push_back(byte ^ testPayloadKey[position++ % testPayloadKey.size()]);
    return packet;
}

/// A loopback socket of the server's side, which the test drives call by call. A wait that runs out throws.
class PeerSocket {
public:
    static PeerSocket Listen() {
        PeerSocket listener(socket(AF_INET, SOCK_STREAM, 0));
        if (!listener.Bind(0) || listen(listener.handle, SOMAXCONN) != 0) throw std::runtime_error("Cannot listen");
        return listener;
    }

    /// On a port that fits the protocol's signed 16 bits.
    static PeerSocket Datagrams() {
        PeerSocket udp(socket(AF_INET, SOCK_DGRAM, 0));
        for (int port = 20000 + getpid() % 10000; port < 32768; ++port)
            if (udp.Bind(port)) return udp;
        throw std::runtime_error("No free UDP port");
    }

    PeerSocket() = default;
    PeerSocket(PeerSocket&& other) noexcept : handle(std::exchange(other.handle, -1)) {}
    PeerSocket& operator=(PeerSocket&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~PeerSocket() { Close(); }

    void Close() {
        if (handle >= 0) close(std::exchange(handle, -1));
    }

    uint16_t Port() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    /// Whether a caller or bytes wait, without waiting for them.
    bool IsCalled() const {
        pollfd waiting{handle, POLLIN};
        return poll(&waiting, 1, 0) == 1;
    }

    PeerSocket Accept() {
        AwaitInput();
        PeerSocket connection(accept(handle, nullptr, nullptr));
        const int on = 1;
        setsockopt(connection.handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return connection;
    }

    /// One packet that begins with its length; empty when the client hangs up.
    ByteList ReadPacket() {
        ByteList packet(sizeof(int32_t));
        if (!Fill(packet)) return {};
        packet.resize(VEventBuff(packet).Take<int32_t>());
        return Fill(std::span(packet).subspan(sizeof(int32_t))) ? packet : ByteList();
    }

    void Write(std::span<const uint8_t> bytes) { send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void Trickle(std::span<const uint8_t> bytes) {
        for (const uint8_t& byte : bytes) {
            Write({&byte, 1});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ByteList ReadDatagram() {
        AwaitInput();
        ByteList datagram(65536);
        socklen_t size = sizeof lastSender;
        datagram.resize(
            recvfrom(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&lastSender), &size));
        return datagram;
    }

    void WriteDatagram(const ByteList& datagram, const sockaddr_in& to) {
        sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    sockaddr_in lastSender{};

private:
    static constexpr int patienceMs = 10'000;

    explicit PeerSocket(int handle) : handle(handle) {}

    bool Bind(uint16_t port) {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        return bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    void AwaitInput() {
        pollfd waiting{handle, POLLIN};
        if (poll(&waiting, 1, patienceMs) != 1) throw std::runtime_error("The client stayed silent");
    }

    bool Fill(std::span<uint8_t> bytes) {
        while (!bytes.empty()) {
            AwaitInput();
            const ssize_t count = recv(handle, bytes.data(), bytes.size(), 0);
            if (count <= 0) return false;
            bytes = bytes.subspan(count);
        }
        return true;
    }

    int handle = -1;
};

}  // namespace Tolvenmark
