#include "track/ReplayInfo.h"

#include "wire/VEventBuff.h"

namespace {
// A ghost comes from other players through the server, inside one packet: its block may declare any size, and one
// that would grow past what a packet holds is forged, not a race.
constexpr std::size_t mostGhostBytes = 16 << 20;
}  // namespace

std::optional<ReplayBaseInfo::Head> ReplayBaseInfo::LoadHeadData(bool resetReadIdx) {
    constexpr int HeadBytes = 7;
    if (!data || (data->IsCompress() && !data->Decompress(mostGhostBytes)) || data->GetSize() < HeadBytes)
        return std::nullopt;

    Head head;
    data->ResetReadIdx();
    data->Get(head.version).Get(head.compressedVersion).Get(head.carID);
    for (float* channel : {&head.color.r, &head.color.g, &head.color.b}) *channel = data->Take<uint8_t>() / 255.f;
    if (resetReadIdx) data->ResetReadIdx();
    return head;
}
