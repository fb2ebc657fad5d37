#pragma once

// The grand prix, police support, the part-time job and the PvP settings.

#include <cstdint>
#include <string>

#include "data/TableEnums.h"
#include "wire/Forward.h"

enum class ECarPartTimeState : int32_t { eReady, ePartTime, eComplete };

namespace AccountData {

using Tolvenmark::Dictionary;
using Tolvenmark::ETrackDifficulty;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VCarPartTimeInfo;
using Tolvenmark::VGPInfo;
using Tolvenmark::VGPRank;
using Tolvenmark::VGPReward;
using Tolvenmark::VPoliceInfo;

// Grand prix
int16_t GPRewardCount();
void SetGPRewardCount(int16_t count);
int64_t MyGPUID();
void Insert(const VGPInfo& myInfo, const RecordList<VGPInfo>& friends,
            const Dictionary<int64_t, RecordList<VGPRank>>& ranks);
void SetMyGPInfo(const VGPInfo& info, const RecordList<VGPRank>* ranks);
void Insert(const RecordList<VGPInfo>& finished, const RecordList<VGPReward>& rewards);
void Insert(int64_t gpUID, const RecordList<VGPRank>& ranks);
/// Merges the rows of one account and, if there were any such, ranks the list anew.
RecordList<VGPRank> GetDuplicateGPRank(const RecordList<VGPRank>& ranks);
Ptr<VGPInfo> GetGPInfo(int64_t uid);
Ptr<RecordList<VGPRank>> GetGPRank(int64_t uid);
Ptr<VGPReward> GetGPReward(int64_t uid);
RecordList<VGPInfo> GetSortedGPList(bool finished);
void ReceiveGPReward(int64_t uid);

// Police support, the part-time job and PvP
Ptr<VPoliceInfo> GetPoliceInfo(int16_t id);
void SetPoliceInfo(int16_t id, uint8_t star);
void SetPoliceCooltime(int32_t remainTime);
bool CheckOpen_SupportPolice(int16_t id);
bool CheckSweep_SupportPolice(int16_t id);
int64_t PartTimeCarUID();
int16_t PartTimeID();
void SetPartTimeInfo(const VCarPartTimeInfo& info);
ECarPartTimeState PartTimeState();
int16_t PVPTrackID();
ETrackDifficulty PVPTrackDiff();
void SetPVPTrackDiff(int16_t trackID, ETrackDifficulty diff);
/// False for tag PvP.
bool NormalPVP();
void SetPVPType(bool normal);

}  // namespace AccountData

namespace GPExtension {

bool IsActive(const Tolvenmark::VGPInfo& info);
/// The owner's nickname, which the server leaves out for the player's own grand prix.
const std::string& GetNick(const Tolvenmark::VGPInfo& info);

}  // namespace GPExtension
