/*
 * Holds the weekly missions, achievements and queued progress notices in the shared account state,
 * and decides which rewards can be claimed. The setters for missions and achievements replace that
 * state, raise the change events and then recompute the alarm dots from it. Step tables, one for
 * the player and one for the clan, tell when an achievement is finished. GetMissionIconName sorts
 * mission types into categories, whose keys MoveToMission turns into lobby pages.
 */
#include "account/AccountDataMissions.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "account/AccountState.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "ui/LobbyHooks.h"

using namespace Tolvenmark;

namespace {

AccountData::State::Missions& Missions() { return TheAccount().missions; }

const auto& MaxSteps(bool isClan) {
    return isClan ? Data::Mission().m_dicMaxStepOnClanAchieve : Data::Mission().m_dicMaxStepOnAchieve;
}

// Weekly missions are looked up at step 1, while achievements pass their current reward step. A
// mission with no row, or whose reward was taken, can't be claimed.
bool CanClaimMission(const std::shared_ptr<VMissionInfo>& mission) {
    const VDictMissionInfo* row = Data::Mission().GetMissionInfo(EMission::WeeklyMission, mission->m_sMissionID, 1);
    return row && !mission->m_bReward && mission->m_nCurValue >= DictMission::GetTargetValueOnMission(*row);
}

// A reward for 5 completed missions can be claimed with 6 completed and a receipt count of 3; once
// the receipt count is 5 it can't.
bool CanClaimCountReward(const VDictMissionCountReward& row) {
    const VMissionCountInfo& counts = Missions().infoMissionCount;
    return counts.m_byTotWeeklyCompleteCnt >= row.m_byCompleteCount &&
           counts.m_byWeeklyReceiptCnt < row.m_byCompleteCount;
}

bool CanClaimAchievement(const std::shared_ptr<VAchieveInfo>& info) {
    const auto* row = Data::Mission().GetMissionInfo(EMission::Achieve, info->m_sAchieveID, info->m_byRewardStep);
    return AccountData::CheckAlarmAchieveElt(info.get(), row, /*isClan*/ false);
}

/// Missions and achievements have a dot each, and one that they share.
void SetMissionAlarm(EAlarmType type, bool isOn) {
    // The type's own dot goes first, because the shared dot is worked out from the stored values.
    // Turning Mission off while Achieve is on leaves the shared dot lit.
    AccountData::SetAlarm(type, isOn);
    AccountData::SetAlarm(EAlarmType::MissionAndAchieve,
                          AccountData::GetAlarm(EAlarmType::Mission) || AccountData::GetAlarm(EAlarmType::Achieve));
}

void refreshMissionAlarm() {
    SetMissionAlarm(EAlarmType::Mission,
                    std::ranges::any_of(Missions().listWeeklyMission, CanClaimMission) ||
                        std::ranges::any_of(Data::Mission().m_listMissionCountReward, CanClaimCountReward));
}

void refreshAchieveAlarm() {
    SetMissionAlarm(EAlarmType::Achieve, std::ranges::any_of(Missions().listAchievements, CanClaimAchievement) ||
                                             AccountData::CheckAlarmAchieveReceiveReward());
}

/// A notice that has not been shown yet gives way to a newer one about the same mission.
void QueueProgress(EMission kind, const std::shared_ptr<VMissionProgressInfo>& entry) {
    auto& queue = Missions().listProgressMissionInfo;
    // Matches kind and ID together. A queued value of 3 gives way to a new 5, which joins at the
    // end; a queued 7 stays and the 5 is queued as well.
    const auto outdated = std::ranges::find_if(queue, [&](const auto& queued) {
        return queued.first == kind && queued.second->m_sMssionID == entry->m_sMssionID &&
               queued.second->m_nValue <= entry->m_nValue;
    });
    if (outdated != queue.end()) queue.erase(outdated);
    queue.emplace_back(kind, entry);
}

// The first condition is a track ID, a car grade or a plain number, depending on the mission type.
// GetDetailMisson passes this text to the description ahead of the second condition.
std::string FirstConditionText(const VDictMissionInfo& row) {
    switch (static_cast<EMissionType>(row.m_byMissionType)) {
        case EMissionType::RaceTrackClearCnt:
        case EMissionType::RaceTrackRank1ClearCnt:
            return AccountData::getTrackName(static_cast<int16_t>(row.m_nCondition1));
        case EMissionType::CarGradeGet:
        case EMissionType::CarEvolutionGradeGet:
            return Data::GetCarGradeName(static_cast<ECarGrade>(row.m_nCondition1));
        default: return STR::Grouped(row.m_nCondition1);
    }
}

}  // namespace

// List and counts are both stored before the first event, so listeners see a matching pair; the
// dot comes last because it is computed from the two.
void AccountData::Insert(const RecordList<VMissionInfo>& weeklyMissions, const VMissionCountInfo& counts) {
    Missions().listWeeklyMission = weeklyMissions;
    Missions().infoMissionCount = counts;
    BroadCaster::OnChangeMission.Raise();
    BroadCaster::OnChangeMissionReceiptCount.Raise();
    BroadCaster::OnChangeMissionRemainTime.Raise();
    refreshMissionAlarm();
}

// The dot lights for a claimable achievement or for a level above rewardLevel, so the values are
// stored before the refresh.
void AccountData::SetAchievements(const RecordList<VAchieveInfo>& list, uint8_t level, int32_t exp,
                                  uint8_t rewardLevel) {
    Missions().listAchievements = list;
    Missions().achieveLevel = level;
    Missions().achieveExp = exp;
    Missions().achieveRewardLv = rewardLevel;
    BroadCaster::OnChangeAchieve.Raise();
    refreshAchieveAlarm();
}

// A daily count is ignored. The weekly count decides which count rewards are still open, so the
// dot is recomputed.
void AccountData::SetReceiptCnt(bool isDailyReward, uint8_t count) {
    if (isDailyReward) return;
    Missions().infoMissionCount.m_byWeeklyReceiptCnt = count;
    BroadCaster::OnChangeMissionReceiptCount.Raise();
    refreshMissionAlarm();
}

void AccountData::SetProgressMissionInfo(const Dictionary<uint8_t, RecordList<VMissionProgressInfo>>& progress) {
    // Gathered over the whole batch, so several completed missions send one AlarmInfoUpdate_REQ,
    // after everything is queued.
    bool anyComplete = false;
    for (const auto& [kind, entries] : progress) {
        for (const auto& entry : entries) {
            anyComplete |= entry->m_bComplete;
            QueueProgress(static_cast<EMission>(kind), entry);
        }
    }
    if (anyComplete) SendRequest(networkHooks.AlarmInfoUpdate_REQ);
}

AccountData::ProgressMissionQueue& AccountData::ProgressMissionList() { return Missions().listProgressMissionInfo; }
// Gives out the stored list itself: changes made through the reference raise no event and leave
// the dot as it is.
RecordList<VMissionInfo>& AccountData::GetWeeklyMission() { return Missions().listWeeklyMission; }
const VMissionCountInfo& AccountData::GetMissionCount() { return Missions().infoMissionCount; }
RecordList<VAchieveInfo>& AccountData::GetAchievements() { return Missions().listAchievements; }
uint8_t AccountData::LevelAchieve() { return Missions().achieveLevel; }
int32_t AccountData::ExpAchieve() { return Missions().achieveExp; }
uint8_t AccountData::RewardLevelAchieve() { return Missions().achieveRewardLv; }
EMission AccountData::RewardMissionType() { return Missions().rewardMissionType; }
int16_t AccountData::RewardMissionID() { return Missions().rewardMissionID; }

void AccountData::SetRewardMissionData(EMission kind, int16_t id) {
    Missions().rewardMissionType = kind;
    Missions().rewardMissionID = id;
}

void AccountData::InitRewardMissionData() { SetRewardMissionData(EMission::None, -1); }
Ref<SceneObject> AccountData::RefreshMissionObj() { return Missions().objRefreshMission; }
void AccountData::SetRefreshMissionObj(Ref<SceneObject> row) { Missions().objRefreshMission = row; }

// The reward step has to pass the last step: with 5 steps, 5 still has a reward to take and 6 is
// finished. A null info or an ID missing from the table counts as not finished.
bool AccountData::isEndAchieve(const VAchieveInfo* info, bool isClan) {
    if (!info) return false;
    const auto lastStep = MaxSteps(isClan).find(info->m_sAchieveID);
    return lastStep != MaxSteps(isClan).end() && lastStep->second < info->m_byRewardStep;
}

bool AccountData::isEndAchieve(const VDictAchieveInfo& row) {
    return isEndAchieve(FindBy(GetAchievements(), &VAchieveInfo::m_sAchieveID, row.m_sMissionID).get(), false);
}

bool AccountData::isEndAchieve(const VDictAchieveClanInfo& row) {
    return isEndAchieve(FindBy(AchievementsMyClan(), &VAchieveInfo::m_sAchieveID, row.m_sMissionID).get(), true);
}

bool AccountData::isExceptAchieve(uint8_t missionType) {
    switch (static_cast<EMissionType>(missionType)) {
        case EMissionType::GrowthPack: return !Account().m_bChargeGrowthPack;
        case EMissionType::GrowthPack2: return !Account().m_bChargeGrowthPack2;
        default: return false;
    }
}

// The null tests come first because the later ones dereference both pointers. The table is checked
// separately, since isEndAchieve answers false for an ID it doesn't hold.
bool AccountData::CheckAlarmAchieveElt(const VAchieveInfo* info, const VDictMissionInfo* dict, bool isClan) {
    return info && dict && MaxSteps(isClan).contains(info->m_sAchieveID) && !isExceptAchieve(dict->m_byMissionType) &&
           info->m_nCurValue >= DictMission::GetTargetValueOnMission(*dict) && !isEndAchieve(info, isClan);
}

bool AccountData::CheckAlarmAchieveReceiveReward() { return LevelAchieve() > RewardLevelAchieve(); }

std::string AccountData::GetMissionIconName(const VDictMissionInfo& row) {
    using enum EMissionType;
    struct Category {
        EMissionType first, last;
        const char* key;
    };
    // Each row is an inclusive range of EMissionType values, so the grouping rests on the order of
    // that enum: a type inserted between the ends of a range joins its category. The first
    // matching row wins, and a type outside the ranges gives an empty key.
    constexpr Category categories[] = {
        {RaceClearCnt, RaceNightRainDiffRank1ClearCnt, "Race"},
        {PVPPlayCnt, PVPRank1ClearCnt, "PvP"},
        {GPPlayCnt, GPRank1ClearCnt, "GrandPrix"},
        {WGPPlayCnt, WGPPlayCnt, "WorldGrandPrix"},
        {PoliceSupportClearCnt, PoliceSupportClearCnt, "Police"},
        {RaceGoldGet, RaceBlueGet, "Race"},
        {CarPullCnt, PullTypeUseCnt, "Shop"},
        {CarEvolutionCnt, RacerChipUpgCnt, "CarGroupByGrade"},
        {RaceTurnOverCnt, RaceTurnOverCnt, "Race"},
        {ClanGoldDonate, ClanAttendCnt, "Clan"},
        {BlueCharge, BlueCharge, "Shop"},
    };
    const auto type = static_cast<EMissionType>(row.m_byMissionType);
    for (const Category& category : categories)
        if (type >= category.first && type <= category.last) return category.key;
    return {};
}

void AccountData::MoveToMission(std::string_view key) {
    struct Destination {
        std::string_view key;
        LobbyTab tab;
        const char* page;
    };
    // The keys must match those of GetMissionIconName. They are distinct, so the loop opens one
    // page at most, and an unknown key does nothing.
    constexpr Destination destinations[] = {
        {"Race", LobbyTab::Race, ""},
        {"CarGroupByGrade", LobbyTab::Car, ""},
        {"PvP", LobbyTab::WorldMap, "PagePVPOffice"},
        {"GrandPrix", LobbyTab::WorldMap, "PageGrandPrix"},
        {"WorldGrandPrix", LobbyTab::WorldMap, "PageWorldGrandPrix"},
        {"Police", LobbyTab::WorldMap, "PageSupportPolice"},
        {"Clan", LobbyTab::Clan, ""},
        {"Shop", LobbyTab::Shop, ""},
    };
    for (const Destination& destination : destinations)
        if (destination.key == key) Lobby::OpenPage(destination.tab, destination.page);
}

std::string AccountData::GetDetailMisson(const VDictMissionInfo* row) {
    return row ? STR::Get(row->m_strDesc.m_strID, FirstConditionText(*row), STR::Grouped(row->m_nCondition2)) : "";
}

// Marks a reversed track in front and adds a space after the name: a reversed track named Coast
// gives "[R] Coast ".
std::string AccountData::getTrackName(int16_t trackID) {
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(trackID);
    return track ? fmt::format("{}{} ", track->m_bReverse ? "[R] " : "", track->m_strName.Text()) : "";
}
