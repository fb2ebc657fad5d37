#pragma once

#include "data/Dict.h"
#include "wire/AffinityRecords.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// One step of the friendship with a character; 0 is the step it starts on.
struct VDictAffinityRewardEltInfo : VDict {
    int32_t GetKey() const override { return m_sAffinityStep; }
    void GetData(const TableRow& row) override;
    std::string GetUnlockMessage() const;

    static constexpr uint8_t unlockedByTutorial = 1;
    static constexpr uint8_t unlockedByStory = 2;

    int16_t m_sAffinityStep = 0;
    int64_t m_nAffinityGoalValue = 0;
    uint8_t m_byUnlockType = 0;
    int16_t m_sUnlockID = 0;  // the talk group that unlocks the step
    int16_t m_sStoryTalkID = 0;
    std::vector<VAffinityStepRequireInfo> m_listPrerequisitesInfo;
    std::vector<VItemInfo> m_listRewardItemInfo;
    uint8_t m_byAbilityType = 0;  // the ECarBaseStatType that the step raises, or 0
    float m_fAdditionalAbilityValue = 0;
    stringLoc m_strDefaultTalk;
};

/// All the steps of one character.
struct VDictAffinityRewardInfo : VDictGroup<VDictAffinityRewardEltInfo> {
    int32_t GetKey() const override { return m_sNpcID; }
    void GetData(const TableRow& row) override;
    std::vector<VDictAffinityRewardEltInfo>& GetGroup() override { return m_listEltInfo; }

    int16_t m_sNpcID = 0;
    std::vector<VDictAffinityRewardEltInfo> m_listEltInfo;
};

/// The presents, by their ids in the present table.
NAMED_ENUM(EAffinityPresent, uint8_t, None, Flower, Coffee, Tools, Towel, HandCuffs, Whiskey, MusicalTicket, Max);

struct VDictAffinityPresentInfo : VDictSlot {
    void GetData(const TableRow& row) override;

    int32_t m_nAffinityValue = 0;
    int16_t m_sBluecost = 0;
    stringLoc m_strDesc;
};

/// How much one character values one present.
struct VDictAffinityPresentValueInfo : VDict {
    int32_t GetKey() const override { return m_nID; }
    void GetData(const TableRow& row) override;

    int32_t m_nID = 0;
    int16_t m_sPresentID = 0;
    int16_t m_sWorthCondition = 0;  // the character
    float m_fWorthRate = 0;
};

/// A race within a story.
struct VDictAffinityMissionInfo : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;
    int16_t m_sTrackID = 0;
    uint8_t m_byWeather = 0;
    int16_t m_sLap = 0;
    uint8_t m_byRaceType = 0;
    int16_t m_sCondition = 0;
    int32_t m_nLimitTime = 0;
    float m_fAILevelMin = 0;
    float m_fAILevelMax = 0;
    float m_fPower = 0;
    float m_fHP = 0;
    int16_t m_sNpcID = 0;
    int16_t m_sCarID = 0;
    float m_fAbilityRatio = 0;
    bool m_bIsLastPosition = false;
    int16_t m_sTrafficCount = 0;
    uint8_t m_byOtherRacerCount = 0;
    std::vector<int16_t> m_listOtherCarIDs;
    std::vector<int16_t> m_listOtherCarColorIDs;  // -1: any colour
};

struct VDictAffinityBehaviorRewardInfo : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;
    uint8_t m_byAffinityBehaviorType = 0;
    int16_t m_sSubType = 0;
    std::vector<VItemInfo> m_listRewardItemInfo;
    stringLoc m_strAffinityBehavior;
    uint8_t m_byNpcID = 0;
};

/// The step that the player has reached with each character; -1 counts as all of them.
using AffinityLevels = tsl::ordered_map<int16_t, int16_t>;

/// Friendship with the story's characters: its steps and their bonuses, presents and story races.
class DictAffinity : public Dict {
public:
    struct AffinityStat {
        int16_t m_sCharacterId;
        int16_t m_sAffinityStep;
        float m_fAdditionalStatValue;
    };

    DictAffinity();
    void AfterLoadData() override;

    const VDictAffinityRewardInfo* GetAffinityRewardInfo(int16_t id) const;
    const VDictAffinityRewardEltInfo* GetAffinityRewardEltInfo(int16_t sID, int16_t sStep) const;
    const std::vector<AffinityStat>* GetAffinityStatList(ECarBaseStatType baseStatType) const;
    const VDictAffinityPresentInfo* GetPresentInfo(uint8_t id) const;
    const VDictAffinityMissionInfo* GetMissionInfo(int16_t id) const;

    /// For each character with a step that a tutorial, or a story, unlocks: a group of just the first such step.
    KeyedRows<int16_t, VDictAffinityRewardInfo> GetAffinityTutorialUnlockNPCDic() const;
    KeyedRows<int16_t, VDictAffinityRewardInfo> GetAffinityStoryUnlockNPCDic() const;
    /// How step 0 of a character is unlocked.
    bool GetUnlockDataByNpcID(int16_t idNpc, uint8_t& byUnlockType, int16_t& sUnlockGroupID) const;

    float GetBaseStatVal(ECarBaseStatType type, const AffinityLevels& dicAffinityLv) const;
    float getPresentRatio(int16_t idNpc, int16_t idPresent) const;
    float GetAffinityIncreaseValue(int16_t idNpc, int16_t idPresent) const;

    KeyedRows<int16_t, VDictAffinityRewardInfo> m_dicAffinityRewardInfo;
    KeyedRows<int16_t, VDictAffinityPresentInfo> m_dicAffinityPresentInfo;
    KeyedRows<int32_t, VDictAffinityPresentValueInfo> m_dicAffinityPresentValueInfo;
    KeyedRows<int16_t, VDictAffinityMissionInfo> m_dicAffinityMissionInfo;
    KeyedRows<int16_t, VDictAffinityBehaviorRewardInfo> m_dicAffinityBehaviorRewardInfo;

    tsl::ordered_map<uint8_t, std::vector<AffinityStat>> m_dicAffinityStat;
    tsl::ordered_map<int16_t, tsl::ordered_map<int16_t, float>> m_dicPresentValueRatioByNpc;

private:
    KeyedRows<int16_t, VDictAffinityRewardInfo> FirstStepsUnlockedBy(uint8_t unlockType) const;
};

}  // namespace Tolvenmark
