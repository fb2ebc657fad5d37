/*
 * Feeds the input to the packet readers as game server replies, as requests and as real-time
 * traffic from either sender. Streams arrive in pieces, so packets cut across two appends are
 * covered. A WireError is an accepted answer; a wrong delivery order aborts.
 */
#include "wire/Packets.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "wire/PacketOrder.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;
using Bytes = std::span<const uint8_t>;
using Sender = RealTimePacket::Sender;

namespace {

template <class Read>
void UntilRefused(Read read) {
    try {
        read();
    } catch (const WireError&) {
    }
}

/// Hands the stream over in pieces of that size, and each whole packet to the reader.
template <class Read>
void ReadStream(PacketCutter cutter, Bytes stream, size_t piece, Read read) {
    // An error from the cutter ends the stream, while one from the reader costs only its own
    // packet.
    UntilRefused([&] {
        for (size_t at = 0; at < stream.size(); at += piece) {
            cutter.Append(stream.subspan(at, std::min(piece, stream.size() - at)));
            while (const auto packet = cutter.Next()) UntilRefused([&] { read(*packet); });
        }
    });
}

void ReadRealTimeStream(Bytes stream, size_t piece, Sender sender) {
    PacketOrder order;
    int32_t lastDelivered = 0;
    ReadStream(PacketCutter::ForRealTime(), stream, piece, [&](Bytes frame) {
        const RealTimePacket packet = RealTimePacket::FromFrame(frame);
        VEvent event = packet.Event(sender);
        // The order hands back bare events, so each carries its packet's number for the check
        // below.
        event.m_nUID = packet.number;
        // Numbers from 1 up must come out without gap or repeat: after 1 and 2, a 4 aborts. Lower
        // ones are not checked.
        for (const VEvent& due : order.Accept(packet.number, std::move(event)))
            if (due.m_nUID >= 1 && due.m_nUID != ++lastDelivered) std::abort();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A key of zeros leaves the fields in plain sight of the fuzzer.
    VUtil::SetKeys(std::string(VUtil::payloadKeyBytes, '\0'), std::string(VUtil::cipherKeyBytes, '\0'));
    Log::PrintFrom(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // From 1 to 256, so the loop over the stream always moves on.
    const size_t piece = data[0] + 1;
    const Bytes input(data + 1, size - 1);

    ReadStream(PacketCutter::ForGameServer(), input, piece, GameReply::Decode);
    ReadStream(PacketCutter::ForGameServer(), input, piece, GameRequest::Decode);
    for (const Sender sender : {Sender::Client, Sender::Server}) {
        ReadRealTimeStream(input, piece, sender);
        int16_t securityNumber = 0;
        UntilRefused([&] { RealTimePacket::FromDatagram(input, securityNumber).Event(sender); });
    }
    return 0;
}
