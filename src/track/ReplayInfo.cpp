#include "track/ReplayInfo.h"

#include "wire/VEventBuff.h"

std::optional<ReplayBaseInfo::Head> ReplayBaseInfo::LoadHeadData(bool resetReadIdx) {
    constexpr int HeadBytes = 7;
    if (!data || (data->IsCompress() && !data->Decompress()) || data->GetSize() < HeadBytes) return std::nullopt;

    Head head;
    data->ResetReadIdx();
    data->Get(head.version).Get(head.compressedVersion).Get(head.carID);
    for (float* channel : {&head.color.r, &head.color.g, &head.color.b}) *channel = data->Take<uint8_t>() / 255.f;
    if (resetReadIdx) data->ResetReadIdx();
    return head;
}
