#pragma once

#include <sys/socket.h>

#include <array>
#include <asio.hpp>
#include <optional>
#include <span>
#include <system_error>

#include "standin/Loopback.h"
#include "wire/Packets.h"

using namespace Tolvenmark;

/// A client that holds its connection and writes what it likes, as a careless or a hostile one does.
class RawClient {
public:
    /// A `receiveBytes` above 0 keeps the socket's buffer that small. Every address of 127.0.0.0/8 is this machine, so
    /// a `source` there stands for another one.
    explicit RawClient(uint16_t port, int receiveBytes = 0, const char* source = nullptr) : socket(Io()) {
        socket.open(asio::ip::tcp::v4());
        if (receiveBytes > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBytes));
        if (source) socket.bind({asio::ip::make_address(source), 0});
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

    /// A real-time event, numbered as the client numbers them.
    void Say(VEvent event) {
        Write(RealTimePacket::Of(event, RealTimePacket::Sender::Client, ++said, /*compressAboveBytes*/ 500).ToFrame());
    }

    /// The next event of the chat or PvP stand-in; nothing once it has shut the connection.
    std::optional<VEvent> Hear() {
        const auto frame = ReceiveFrame();
        if (!frame) return std::nullopt;
        return RealTimePacket::FromFrame(*frame).Event(RealTimePacket::Sender::Server);
    }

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

    asio::ip::tcp::socket socket;
    int32_t said = 0;
    PacketCutter cutter = PacketCutter::ForGameServer(), frames = PacketCutter::ForRealTime();
};
