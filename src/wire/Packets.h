#pragma once

#include <optional>
#include <span>

#include "wire/MissionRecords.h"
#include "wire/VEvent.h"

// The packets of all three servers, for both ends. Encoding compresses the event's own body in place when that pays.
// Decoding throws WireError on a short packet, and leaves a body that is not a valid block marked as compressed:
// check `m_vBuff.IsCompress()` before reading it.
namespace Tolvenmark {

/// What a client asks of the game server: one packet on a connection of its own.
struct GameRequest {
    /// Far above a full garage or a page of ghosts, in a packet and in its body once unpacked.
    static constexpr std::size_t maxBytes = 16 << 20;

    static GameRequest Decode(std::span<const std::uint8_t> packet) { return DecodeWithin(packet, maxBytes); }
    /// A server may hold the body to less than the packet's limit.
    static GameRequest DecodeWithin(std::span<const std::uint8_t> packet, std::size_t mostBodyBytes);
    ByteList Encode();

    VEvent event;
    std::int32_t accountUID = -1;
    std::int16_t authCode = 0;
};

/// The game server's one answer.
struct GameReply {
    static GameReply Decode(std::span<const std::uint8_t> packet);
    ByteList Encode();

    VEvent event;
    MissionProgressMap progress;
};

/// A message of the chat or the PvP server. The same scrambled body travels in a TCP frame and in a datagram.
struct RealTimePacket {
    /// Only what a server sends carries a result code.
    enum class Sender { Client, Server };

    static constexpr std::int32_t unnumbered = -1;
    static constexpr std::size_t frameHeaderBytes = 8;
    static constexpr std::size_t datagramHeaderBytes = 6;
    static constexpr std::size_t maxBytes = 102400;

    static RealTimePacket Of(VEvent& event, Sender sender, std::int32_t number, int compressAboveBytes);
    static RealTimePacket FromFrame(std::span<const std::uint8_t> frame);
    static RealTimePacket FromDatagram(std::span<const std::uint8_t> datagram, std::int16_t& securityNumber);

    ByteList ToFrame() const;
    ByteList ToDatagram(std::int16_t securityNumber) const;
    VEvent Event(Sender sender) const;

    std::int32_t number = unnumbered;
    ByteList body;
};

/// Cuts a TCP stream into packets that begin with their own length, however the bytes arrive.
class PacketCutter {
public:
    static PacketCutter ForGameServer(std::size_t mostBytes = GameRequest::maxBytes);
    static PacketCutter ForRealTime() { return {RealTimePacket::frameHeaderBytes, RealTimePacket::maxBytes}; }

    void Append(std::span<const std::uint8_t> bytes);
    /// The next whole packet with its header, valid until the next Append. Throws WireError on an impossible length,
    /// after which the stream cannot be trusted.
    std::optional<std::span<const std::uint8_t>> Next();

private:
    PacketCutter(std::size_t minBytes, std::size_t maxBytes) : minBytes(minBytes), maxBytes(maxBytes) {}

    std::size_t minBytes, maxBytes;
    ByteList buffered;
    std::size_t cut = 0;
};

}  // namespace Tolvenmark
