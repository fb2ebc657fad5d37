#pragma once

#include "data/Dict.h"
#include "data/TableEnums.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"

namespace Tolvenmark {

/// A weekly mission, and the base of the achievements.
struct VDictMissionInfo : VDict {
    int32_t GetKey() const override { return m_sMissionID; }
    void GetData(const TableRow& row) override;
    /// Screens list lighter goals first: those to claim, then those nearest their target, then the finished ones.
    /// `info` is the player's VMissionInfo (VAchieveInfo for an achievement), or null.
    int64_t GetWeight(const VStructure* info) const { return info ? getWeight(*info) : getDefaultWeight(); }
    virtual int64_t getWeight(const VStructure& info) const;
    virtual int64_t getDefaultWeight() const;
    int64_t getWeight(int32_t curValue, int32_t targetValue, bool isComplete, bool isReward) const;

    int16_t m_sMissionID = 0;
    uint8_t m_byMissionType = 0;
    int16_t m_sLimitLv = 0;
    int32_t m_nCondition1 = 0;  // the target, or what is counted when there is a second condition
    int32_t m_nCondition2 = 0;
    std::vector<VItemInfo> m_listRewardItemInfo;
    stringLoc m_strName;
    stringLoc m_strDesc;
};

/// One step of an achievement.
struct VDictAchieveInfo : VDictMissionInfo {
    void GetData(const TableRow& row) override;
    int64_t getWeight(const VStructure& info) const override;
    int64_t getDefaultWeight() const override;
    int64_t getWeight(int32_t nCurValue, int32_t nTargetValue, bool isEndAchieve, uint8_t byRewardStep) const;

    uint8_t m_byStep = 0;
    std::string m_strExternAchievementID;  // on the platform's game services, or empty

    /// Whether the player has taken this step's last reward; the account sets it.
    static inline bool (*isEnded)(const VDictAchieveInfo& row) = nullptr;
};

struct VDictAchieveClanInfo : VDictAchieveInfo {
    void GetData(const TableRow& row) override;

    VItemInfo m_ClanRewardItemInfo;
};

struct VDictAchieveLvInfo : VDict {
    int32_t GetKey() const override { return m_byAchieveLv; }
    void GetData(const TableRow& row) override;

    uint8_t m_byAchieveLv = 0;
    int32_t m_nAchieveExp = 0;
    std::vector<VItemInfo> m_listRewardItemInfo;
};

/// The reward for completing a number of weekly missions.
struct VDictMissionCountReward : VDict {
    int32_t GetKey() const override { return m_byCompleteCount; }
    void GetData(const TableRow& row) override;
    bool m_bIsDailyReward() const { return false; }

    uint8_t m_byCompleteCount = 0;
    VItemInfo m_vRewardItemInfo;
};

/// One step of an event mission.
struct VDictEventInfo : VDict {
    int32_t GetKey() const override { return m_sGroupID; }
    void GetData(const TableRow& row) override;

    int16_t m_sGroupID = 0;
    uint8_t m_byMissionType = 0;
    uint8_t m_byStep = 0;
    uint8_t m_byStartDay = 0;
    uint8_t m_byProgressPeriod = 0;
    bool m_bIsOrder = false;  // the steps must be done in order
    bool m_bIsTool = false;
    int16_t m_sLimitLv = 0;
    int32_t m_nCondition1 = 0;
    int32_t m_nCondition2 = 0;
    std::vector<VItemInfo> m_listRewardItemInfo;
    stringLoc m_strTabName;
    stringLoc m_strName;
    std::string m_strDescID;
};

/// A side goal proposed for one race.
struct VDictSuggestInfo : VDict {
    int32_t GetKey() const override { return m_sSuggestID; }
    void GetData(const TableRow& row) override;
    enum class ECheckType { LESS, UNDER, EQUAL, MORE };

    ESuggestType m_eSuggetType() const { return static_cast<ESuggestType>(m_bySuggestType); }
    ECheckType m_eCheckType() const;
    /// Goals about a place have no counter to show.
    bool isShowUI() const { return m_eCheckType() == ECheckType::LESS || m_eCheckType() == ECheckType::MORE; }

    int16_t m_sSuggestID = 0;
    uint8_t m_bySuggestType = 0;
    int16_t m_sLimitLv = 0;
    int32_t m_nMinValue = 0;
    int32_t m_nMaxValue = 0;
    stringLoc m_strTalk;
    stringLoc m_strDesc;
    std::vector<VItemInfo> m_listRewardItemInfo;
};

/// The player's goals: weekly missions, personal and clan achievements, event missions and race suggestions.
class DictMission : public Dict {
public:
    DictMission();
    void AfterLoadData() override;

    /// An achievement step beyond the last counts as the last, which is where a finished achievement stands.
    const VDictMissionInfo* GetMissionInfo(EMission typeMission, int16_t missionID, uint8_t stepAchieve = 0) const;
    const VDictAchieveInfo* GetAchieveInfo(int16_t sID, uint8_t step) const;
    RowList<VDictAchieveInfo> GetAllAchieveByMissionType(EMissionType type) const;
    const VDictEventInfo* GetEventInfo(const VEventInfo* info) const;
    const VDictSuggestInfo* GetSuggestInfo(int16_t sSuggestID) const;

    /// Includes the level's own experience.
    int32_t GetAchieveTotalExp(uint8_t achieveLv) const;
    uint8_t GetMaxAchieveLevel() const;
    static int32_t GetTargetValueOnMission(const VDictMissionInfo& info);
    /// The last step of an event group's missions of one type; 1 for an unknown group.
    uint8_t GetMaxStepByID(int16_t sGroupID, uint8_t byMissionType) const;

    KeyedRows<int16_t, VDictMissionInfo> m_dicMissionDaily;  // no table fills it
    KeyedRows<int16_t, VDictMissionInfo> m_dicMissionWeekly;
    std::vector<VDictAchieveInfo> m_listAchieve;
    std::vector<VDictAchieveClanInfo> m_listAchieveClan;
    std::vector<VDictMissionCountReward> m_listMissionCountReward;
    KeyedRows<uint8_t, VDictAchieveLvInfo> m_dicAchieveLv;
    std::vector<VDictEventInfo> m_listEvent;
    KeyedRows<int16_t, VDictSuggestInfo> m_dicSuggest;

    tsl::ordered_map<int16_t, RowList<VDictAchieveInfo>> m_dicAchieve;
    tsl::ordered_map<int16_t, RowList<VDictAchieveClanInfo>> m_dicAchieveClan;
    tsl::ordered_map<int16_t, uint8_t> m_dicMaxStepOnAchieve;
    tsl::ordered_map<int16_t, uint8_t> m_dicMaxStepOnClanAchieve;
    tsl::ordered_map<int16_t, RowList<VDictEventInfo>> m_dicEvent;
};

}  // namespace Tolvenmark
