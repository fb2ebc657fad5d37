#pragma once

// Weekly missions, achievements and the progress notices that come with replies.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "wire/Forward.h"
#include "wire/MissionRecords.h"

namespace Tolvenmark {
struct VDictAchieveClanInfo;
struct VDictAchieveInfo;
struct VDictMissionInfo;
}  // namespace Tolvenmark

class SceneObject;

namespace AccountData {

using Tolvenmark::Dictionary;
using Tolvenmark::EMission;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VAchieveInfo;
using Tolvenmark::VDictAchieveClanInfo;
using Tolvenmark::VDictAchieveInfo;
using Tolvenmark::VDictMissionInfo;
using Tolvenmark::VMissionCountInfo;
using Tolvenmark::VMissionInfo;
using Tolvenmark::VMissionProgressInfo;

using ProgressMissionQueue = std::vector<std::pair<EMission, Ptr<VMissionProgressInfo>>>;

void Insert(const RecordList<VMissionInfo>& weeklyMissions, const VMissionCountInfo& counts);
void SetAchievements(const RecordList<VAchieveInfo>& list, uint8_t level, int32_t exp, uint8_t rewardLevel);
void SetReceiptCnt(bool isDailyReward, uint8_t count);
/// Queues the progress notices that came with a reply; the keys are EMission values.
void SetProgressMissionInfo(const Dictionary<uint8_t, RecordList<VMissionProgressInfo>>& progress);
ProgressMissionQueue& ProgressMissionList();
RecordList<VMissionInfo>& GetWeeklyMission();
const VMissionCountInfo& GetMissionCount();
RecordList<VAchieveInfo>& GetAchievements();
uint8_t LevelAchieve();
int32_t ExpAchieve();
uint8_t RewardLevelAchieve();
EMission RewardMissionType();
int16_t RewardMissionID();
void SetRewardMissionData(EMission kind, int16_t id);
void InitRewardMissionData();
/// The mission row that asked for a reward and redraws when it arrives.
Ref<SceneObject> RefreshMissionObj();
void SetRefreshMissionObj(Ref<SceneObject> row);
/// Whether the reward of the last step has been taken.
bool isEndAchieve(const VAchieveInfo* info, bool isClan);
bool isEndAchieve(const VDictAchieveInfo& row);
bool isEndAchieve(const VDictAchieveClanInfo& row);
/// Whether the achievement belongs to a growth package that has not been bought.
bool isExceptAchieve(uint8_t missionType);
bool CheckAlarmAchieveElt(const VAchieveInfo* info, const VDictMissionInfo* dict, bool isClan);
bool CheckAlarmAchieveReceiveReward();
/// The mission's category, which names its icon and is the key of MoveToMission.
std::string GetMissionIconName(const VDictMissionInfo& row);
void MoveToMission(std::string_view key);
std::string GetDetailMisson(const VDictMissionInfo* row);
std::string getTrackName(int16_t trackID);

}  // namespace AccountData
