// The operations of records that need the design tables, the texts or the account.

#include "engine/core/Log.h"
#include "wire/CarRecords.h"
#include "wire/ChatRecords.h"
#include "wire/RankData.h"

namespace Tolvenmark {

std::int32_t VLevelInfo::DeltaValue() const {
    Unbuilt("VLevelInfo::DeltaValue");
    return VItemInfo::DeltaValue();
}
std::int64_t VCarInfo::GetWeight() const {
    Unbuilt("VCarInfo::GetWeight");
    return 0;
}
std::int64_t VPartInfo::GetWeight() const {
    Unbuilt("VPartInfo::GetWeight");
    return 0;
}
std::int64_t VRacerChipInfo::GetWeight() const {
    Unbuilt("VRacerChipInfo::GetWeight");
    return 0;
}
void VChatMsg::SetClientValue(std::int64_t) { Unbuilt("VChatMsg::SetClientValue"); }
void CGPRankManager::Insert(const RecordList<VCGPRank>&) { Unbuilt("CGPRankManager::Insert"); }
void CBRankManager::Insert(bool, std::int32_t, const RecordList<VClanBattleHistory>&) {
    Unbuilt("CBRankManager::Insert");
}

}  // namespace Tolvenmark
