/*
 * Feeds one fuzzer input to one reader out of a table: the first byte picks the reader and the
 * rest are the record's wire bytes. The reader takes a T from those bytes and puts it into a
 * second buffer, and a WireError up to that point ends the run quietly. It then takes T again from
 * the second buffer with nothing to catch an error, so a failed second read, or bytes left over,
 * ends the process and is reported as a crash. Nothing here is kept from one input to the next.
 */
#include <cstdlib>

#include "wire/AccountRecords.h"
#include "wire/AffinityRecords.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"
#include "wire/PvpRecords.h"
#include "wire/ShopRecords.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

namespace {

/// Any bytes give a value or the serializer's error, and whatever was read can be written and read again.
template <class T>
void ReadAs(std::span<const uint8_t> bytes) {
    // Declared outside the try because the second read needs it after that block has ended.
    VEventBuff written;
    try {
        // Both the read and the write are covered by the catch. Input bytes that T leaves unread
        // are ignored, since the check at the end looks at the written buffer alone.
        written.Put(VEventBuff(bytes, /*fromPool*/ true).Take<T>());
    } catch (const WireError&) {
        // A refusal is a good result. Only WireError counts as one: another exception, such as
        // std::bad_alloc from a huge element count, leaves this function and fails the run.
        return;
    }
    // The value is dropped. What matters is that this read does not throw, and how far it moves
    // through the buffer.
    written.Take<T>();
    // If Put wrote 12 bytes and Take used 8, 4 remain and the run aborts. Lengths are compared
    // here, not field values.
    if (written.Remaining() != 0) std::abort();
}

// Between them these hold every record that a server sends. A seed picks its reader by its first byte, so new
// readers go at the end.
constexpr void (*readers[])(std::span<const uint8_t>) = {ReadAs<VAccountInfo>,
                                                         ReadAs<VItemList>,
                                                         ReadAs<VDailyInitInfo>,
                                                         ReadAs<VAlarmInfo>,
                                                         ReadAs<VPostInfo>,
                                                         ReadAs<VPVPRoom>,
                                                         ReadAs<PvpResultMap>,
                                                         ReadAs<VChatRoomInfo>,
                                                         ReadAs<VChatUserNoticeMsg>,
                                                         ReadAs<MissionProgressMap>,
                                                         ReadAs<VMissionInfo>,
                                                         ReadAs<VMissionCountInfo>,
                                                         ReadAs<VAchieveInfo>,
                                                         ReadAs<VEventInfo>,
                                                         ReadAs<VEventDoubleInfo>,
                                                         ReadAs<VGPInfo>,
                                                         ReadAs<VGPReward>,
                                                         ReadAs<VRaceRank>,
                                                         ReadAs<VWGPRank>,
                                                         ReadAs<VCGPInfo>,
                                                         ReadAs<VCGPRank>,
                                                         ReadAs<VClanInfo>,
                                                         ReadAs<VClanUserInfo>,
                                                         ReadAs<VClanReqUserInfo>,
                                                         ReadAs<VClanAttendInfo>,
                                                         ReadAs<VClanHistoryInfo>,
                                                         ReadAs<VClanShopBuyInfo>,
                                                         ReadAs<RecordList<VClanMatchInfo>>,
                                                         ReadAs<RecordList<VClanBattleHistory>>,
                                                         ReadAs<RecordList<VClanBattleGhostPlayReadInfo>>,
                                                         ReadAs<Dictionary<int64_t, RecordList<VGPRank>>>,
                                                         ReadAs<Dictionary<std::string, std::shared_ptr<VFriendInfo>>>,
                                                         ReadAs<Dictionary<int16_t, Dictionary<int32_t, int32_t>>>,
                                                         ReadAs<RecordList<VGPRank>>,
                                                         ReadAs<VClanMatchInfo>,
                                                         ReadAs<Dictionary<int32_t, std::string>>,
                                                         ReadAs<RecordList<VPostMainInfo>>,
                                                         ReadAs<VNPVPResult>,
                                                         ReadAs<VNPVPUserInfo>,
                                                         ReadAs<VTPVPUserInfo>,
                                                         ReadAs<VClanBattleRaceFinish>,
                                                         ReadAs<VItemUIDInfo>,
                                                         ReadAs<VNoticeMsg>,
                                                         ReadAs<VChatUserNoticeInfo>};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no first byte, so it is skipped. With 44 readers, a first byte of 46
    // gives 46 % 44 = 2, the third entry. A single byte is enough: its reader then gets an empty
    // span.
    if (size > 0) readers[data[0] % std::size(readers)]({data + 1, size - 1});
    // libFuzzer takes 0 to mean that the input may join the corpus, so refused inputs are kept as
    // well as readable ones.
    return 0;
}
