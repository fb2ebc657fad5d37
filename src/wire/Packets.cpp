/*
 * Builds and parses the packets of the game and real-time connections, and cuts a byte stream into
 * packets. To send, the event's own buffer is compressed if large, nested in an outer body behind
 * the ids, and the whole body is encrypted; the header in front stays plain. Decoding undoes these
 * steps in reverse, so each decoder must take the fields in the order its encoder put them.
 */
#include "wire/Packets.h"

#include <fmt/core.h>

#include "wire/VUtil.h"

namespace Tolvenmark {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t lengthBytes = sizeof(std::int32_t);
constexpr std::size_t maxGamePacketBytes = GameRequest::maxBytes;
constexpr int gameCompressAboveBytes = 100;
constexpr bool pooled = true;

/// Plain header fields in front of a body.
template <class... Field>
ByteList WithHeader(Bytes body, Field... fields) {
    // The fields are copied back to back with no padding, so the type of each argument fixes its
    // width in the packet. Callers cast where the width matters.
    ByteList packet((sizeof(Field) + ...) + body.size());
    std::uint8_t* out = packet.data();
    ((std::memcpy(out, &fields, sizeof fields), out += sizeof fields), ...);
    std::ranges::copy(body, out);
    return packet;
}

/// Reads the header fields and returns the body behind them.
template <class... Field>
Bytes AfterHeader(Bytes packet, Field&... fields) {
    // The size is checked against all the fields together, so a packet that is too short throws
    // before any of them is written.
    if (packet.size() < (sizeof(Field) + ...))
        throw WireError(WireError::Reason::OutOfRange, "The packet ends inside its header");
    ((std::memcpy(&fields, packet.data(), sizeof fields), packet = packet.subspan(sizeof fields)), ...);
    // This is a view into the caller's bytes and is valid only as long as they are.
    return packet;
}

VEventBuff Unscrambled(Bytes body) {
    VEventBuff plain(body, /*bIsCompress*/ false, /*bDecryptData*/ true, pooled);
    plain.DecryptData();
    return plain;
}

template <class Enum>
std::int16_t Narrowed(Enum value) {
    // Event ids and results travel as 16 bits, whatever the width of the enum, and TakeWidened
    // reads them back the same way.
    return static_cast<std::int16_t>(value);
}

template <class Enum>
Enum TakeWidened(VEventBuff& from) {
    return static_cast<Enum>(from.Take<std::int16_t>());
}

void PutEventBody(VEventBuff& outer, VEvent& event, int compressAboveBytes) {
    // This compresses the event's own buffer in place, so encoding alters the event. For game
    // packets a body of 100 bytes stays as it is and one of 101 is compressed.
    if (event.m_vBuff.GetSize() > compressAboveBytes) event.m_vBuff.Compress();
    outer.Put(event.m_vBuff);
}

/// A body may not grow past the limit of the packet that brought it: its declared size is refused before anything is
/// allocated for it.
void GetEventBody(VEventBuff& outer, VEvent& event, std::size_t mostBytes) {
    outer.Get(event.m_vBuff);
    event.m_vBuff.Decompress(mostBytes);
}

ByteList SealGamePacket(VEventBuff& body) {
    body.EncryptData();
    // The size is taken after encryption, so it is that of the bytes really sent. The length
    // counts itself: a body of 20 bytes gives 24.
    return WithHeader(body.Bytes(), static_cast<std::int32_t>(lengthBytes + body.GetSize()));
}

VEventBuff OpenGamePacket(Bytes packet) {
    std::int32_t length = 0;
    // The length is read only to step past it; cutting by it is PacketCutter's work.
    return Unscrambled(AfterHeader(packet, length));
}

}  // namespace

ByteList GameRequest::Encode() {
    VEventBuff body(pooled);
    body.Put(Narrowed(event.m_eEventID)).Put(accountUID).Put(authCode);
    PutEventBody(body, event, gameCompressAboveBytes);
    return SealGamePacket(body);
}

GameRequest GameRequest::DecodeWithin(Bytes packet, std::size_t mostBodyBytes) {
    VEventBuff body = OpenGamePacket(packet);
    GameRequest request{VEvent(TakeWidened<EEventID>(body))};
    body.Get(request.accountUID).Get(request.authCode);
    GetEventBody(body, request.event, mostBodyBytes);
    return request;
}

ByteList GameReply::Encode() {
    VEventBuff body(pooled);
    body.Put(Narrowed(event.m_eEventID)).Put(Narrowed(event.m_eRetValue));
    PutEventBody(body, event, gameCompressAboveBytes);
    // The progress follows the nested event body instead of being part of it, so it is neither
    // compressed with it nor counted towards its threshold.
    return SealGamePacket(body.Put(progress));
}

GameReply GameReply::Decode(Bytes packet) {
    VEventBuff body = OpenGamePacket(packet);
    GameReply reply{VEvent(TakeWidened<EEventID>(body))};
    reply.event.m_eRetValue = TakeWidened<VError>(body);
    GetEventBody(body, reply.event, maxGamePacketBytes);
    body.Get(reply.progress);
    return reply;
}

RealTimePacket RealTimePacket::Of(VEvent& event, Sender sender, std::int32_t number, int compressAboveBytes) {
    VEventBuff body(pooled);
    body.Put(Narrowed(event.m_eEventID));
    // Only the server's packets carry a result. Event must be given the same sender, or it would
    // misplace every field after the id.
    if (sender == Sender::Server) body.Put(Narrowed(event.m_eRetValue));
    PutEventBody(body, event, compressAboveBytes);
    body.EncryptData();
    // The number stays outside the encrypted body, so one packet can be sent both as a frame and
    // as a datagram without encoding it again.
    return {number, ByteList(body.Bytes().begin(), body.Bytes().end())};
}

VEvent RealTimePacket::Event(Sender sender) const {
    VEventBuff plain = Unscrambled(body);
    VEvent event(TakeWidened<EEventID>(plain));
    if (sender == Sender::Server) event.m_eRetValue = TakeWidened<VError>(plain);
    GetEventBody(plain, event, maxBytes);
    return event;
}

ByteList RealTimePacket::ToFrame() const {
    // The length counts the whole frame, header included, as PacketCutter expects.
    return WithHeader(body, static_cast<std::int32_t>(frameHeaderBytes + body.size()), number);
}

ByteList RealTimePacket::ToDatagram(std::int16_t securityNumber) const {
    // A datagram arrives whole, so it carries no length, just 4 bytes of number and 2 of security
    // number before the body.
    return WithHeader(body, number, securityNumber);
}

RealTimePacket RealTimePacket::FromFrame(Bytes frame) {
    std::int32_t length = 0, number = 0;
    const Bytes body = AfterHeader(frame, length, number);
    // The body is copied because the frame may be a view into a buffer that changes later.
    return {number, ByteList(body.begin(), body.end())};
}

RealTimePacket RealTimePacket::FromDatagram(Bytes datagram, std::int16_t& securityNumber) {
    std::int32_t number = 0;
    const Bytes body = AfterHeader(datagram, number, securityNumber);
    return {number, ByteList(body.begin(), body.end())};
}

PacketCutter PacketCutter::ForGameServer(std::size_t mostBytes) { return {lengthBytes, mostBytes}; }

void PacketCutter::Append(Bytes bytes) {
    // Packets already handed out are dropped here and not in Next, so the views that Next returns
    // stay valid until the next Append.
    buffered.erase(buffered.begin(), buffered.begin() + std::exchange(cut, 0));
    buffered.insert(buffered.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> PacketCutter::Next() {
    const Bytes waiting = Bytes(buffered).subspan(cut);
    if (waiting.size() < minBytes) return std::nullopt;
    std::int32_t length = 0;
    AfterHeader(waiting, length);
    // The cmp functions compare by value: a plain comparison with an unsigned size would turn -1
    // into a huge number. The lower limit also refuses a length of 0, which would never move cut
    // forward.
    if (std::cmp_less(length, minBytes) || std::cmp_greater(length, maxBytes))
        throw WireError(WireError::Reason::OutOfRange, fmt::format("A packet cannot be {} bytes long", length));
    // cut stays put, so the same header is read again later. With a length of 30 and 18 bytes
    // waiting, the packet comes out once 12 more are appended.
    if (std::cmp_less(waiting.size(), length)) return std::nullopt;
    cut += length;
    return waiting.first(length);
}

}  // namespace Tolvenmark
