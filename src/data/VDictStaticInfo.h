#pragma once

#include "data/Table.h"
#include "data/VDict.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// The cap, price and recovery of one kind of fuel.
struct VDictFuelInfo {
    void GetData(const TableRow& row, const std::string& prefix);
    VItemInfo GetPriceInfo(int32_t amount) const { return VItemInfo(EItemType::Blue, -1, amount * m_nFuelPrice); }

    int16_t m_sMaxFuel = 0;
    int32_t m_nFuelPrice = 0;    // premium money for each unit
    int16_t m_sFuelRecTime = 0;  // minutes for each unit
};

/// The size of one inventory and the price of extending it.
struct VInvenSize {
    void GetData(const TableRow& row, const std::string& prefix);
    VItemInfo GetPriceInfo(int16_t curInvenSize) const;

    int16_t m_sBaseSize = 0;
    int16_t m_sExtendSize = 0;
    int32_t m_nExtendPrice = 0;
    int32_t m_nExtendIncPrice = 0;  // added for each extension already bought
    int16_t m_sMaxSize = 0;
};

/// The game's global settings. One that the table lacks stays 0.
struct VDictStaticInfo : VDict {
    static constexpr const char* fileName = "xls.StaticInfo";

    int32_t GetKey() const override { return -1; }
    void GetData(const TableRow& row) override;
    void LoadData(const TableSource& source);

    /// Null for a type that is no fuel, or one that does not recover.
    const VDictFuelInfo* GetFuelInfo(EItemType type) const;
    VItemInfo GetCarPaintPriceInfo() const { return VItemInfo(EItemType::Gold, -1, m_nCarPaintPrice); }

    VDictFuelInfo m_vRaceFuel, m_vGPFuel, m_vNPvPFuel, m_vTPvPFuel;
    VInvenSize m_vInvenCarport, m_vInvenPart, m_vInvenRacerChip;
    VClanDonateInfo m_vClanDonateInfo;

    // A new account, slots and prices
    int16_t m_sDefaultCarID = 0;
    int32_t m_nDefaultGold = 0;
    int32_t m_nDefaultBlue = 0;
    int32_t m_nDefaultCarUpgPoint = 0;
    int16_t m_sDefaultFuel = 0;
    uint8_t m_byWGPPlayCnt = 0;
    float m_fCarSellUpgRate = 0;  // share of the spent upgrade points that a sale returns
    float m_fCarInitUpgRate = 0;  // share of them that a reset costs
    uint8_t m_byCreatePartSlotCnt = 0;
    uint8_t m_byMaxPartSlotCnt = 0;
    int32_t m_nPartSlotExtendPrice = 0;
    int32_t m_nRacerChipSlotUndoPrice = 0;
    int32_t m_nMinNicknameLength = 0;
    int32_t m_nMaxNicknameLength = 0;
    int32_t m_nCarPaintPrice = 0;
    int32_t m_nBlueToGoldRate = 0;
    float m_fOverLimitFailReturnRatio = 0;
    int16_t m_sAffinityPresentMaxSize = 0;

    // Races, AI and police
    int16_t m_sMaxRaceBonusCarCnt = 0;
    float m_fRaceBonusFuelCarProb = 0;
    int32_t m_nRaceBonusGoldCar = 0;
    float m_fRaceBonusBlueCarProb0 = 0;
    float m_fRaceBonusBlueCarProb1 = 0;
    float m_fRaceBonusBlueCarProb2 = 0;
    float m_fRaceBonusBlueCarProb3 = 0;
    float m_fRaceRankRate1 = 0;
    float m_fRaceRankRate2 = 0;
    float m_fRaceRankRate3 = 0;
    float m_fRaceRankRate4 = 0;
    int16_t m_sItemCarID = 0;
    float m_fAIRacerPenalty = 0;
    int32_t m_nTrafficCount = 0;
    float m_fTrafficRatioInNight = 0;
    float m_fDecreaseFrictionInRainy = 0;
    float m_fNormalRaceAILevelMin1 = 0;  // by player level
    float m_fNormalRaceAILevelMax1 = 0;
    float m_fNormalRaceAILevelMin2 = 0;  // by track
    float m_fNormalRaceAILevelMax2 = 0;
    float m_fWGPAILevelMin = 0;
    float m_fWGPAILevelMax = 0;
    float m_fTutorialAILevelMin = 0;
    float m_fTutorialAILevelMax = 0;
    int32_t m_nPoliceCooltime = 0;
    float m_fPoliceExStarTimeRate = 0;
    int32_t m_nPoliceExStarDistance = 0;
    float m_fPolice2StarBonus = 0;
    float m_fPolice3StarBonus = 0;

    // Grand prix and PvP
    int16_t m_sGPJoinLevelRange1 = 0;
    int16_t m_sGPJoinLevelRange2 = 0;
    float m_fGPPremiumProb = 0;
    float m_fGPPremiumRewardRatio = 0;
    float m_fGPPremiumFinishPointRatio = 0;
    int16_t m_sGPLimitTime = 0;  // minutes
    int16_t m_sGPJoinLimitTime = 0;
    float m_fGPTimeBonusBaseSec = 0;  // for each lap
    float m_fGPTimeBonusBasePoint = 0;
    float m_fGPTimeBonusPowFactor = 0;
    uint8_t m_byCGPDailyPlayCnt = 0;
    uint8_t m_byCGPWeeklyInitCnt = 0;
    int32_t m_nCGPWeeklyInitClanGold = 0;
    int16_t m_sCGPLimitTime = 0;
    int32_t m_nCGPPlayBuyPrice = 0;
    uint8_t m_byCGPChargePlayCountBuyOnce = 0;
    uint8_t m_byCGPOpenClanLv = 0;
    float m_fPvPCalcRewardParam = 0;

    // Clans and friends
    uint8_t m_byClanMatchReqClanLevel = 0;
    uint8_t m_byClanMatchWaitHour = 0;
    uint8_t m_byClanMatchRaceHour = 0;
    uint8_t m_byClanMatchCalculateMin = 0;
    uint8_t m_byClanMatchRelaxHour = 0;
    uint8_t m_byClanMatchFuelMax = 0;
    int16_t m_sClanMatchFuelBuyCoin = 0;
    int32_t m_nMinClanNameLength = 0;
    int32_t m_nMaxClanNameLength = 0;
    int32_t m_nClanCreateGold = 0;
    int32_t m_nLimitClanIntroduce = 0;
    int32_t m_nLimitClanNotice = 0;
    uint8_t m_byClanSecondMasterCount = 0;
    uint8_t m_byClanStepCount = 0;
    uint8_t m_byFriendMaxCnt = 0;
    uint8_t m_byFriendDayDelCnt = 0;
    uint8_t m_byFriendReqMaxCnt = 0;
    int32_t m_nFriendGiftReward = 0;
    int16_t m_sGiftCoolTime = 0;
    int32_t m_nFacebookLinkReward = 0;
    int32_t m_nFacebookInstallReward = 0;
    int16_t m_sFacebookLinkageAlarmLevel1 = 0;
    int16_t m_sFacebookLinkageAlarmLevel2 = 0;
    int16_t m_sRoomChatMaxRoomNumber = 0;  // members of one room
    int16_t m_sRoomChatMaxRoomCount = 0;   // rooms of one player

    // Part-time jobs, unlock levels, notices and the shop
    int32_t m_nPartTimeHour = 0;
    int32_t m_nPartTimeBaseGold = 0;
    int32_t m_nPartTimeUpgGold = 0;
    int32_t m_nPartTimeBonusStatGold = 0;
    int16_t m_sReqLevel_PvP = 0;
    int16_t m_sReqLevel_GrandPrix = 0;
    int16_t m_sReqLevel_PartTime = 0;
    int16_t m_sReqLevel_WorldGrandPrix = 0;
    int16_t m_sReqLevel_SupportPolice = 0;
    int16_t m_sReqLevel_Clan = 0;
    int16_t m_sReqLevel_PvPTag = 0;
    int16_t m_sReqLevel_OpenAffinity = 0;
    int16_t m_sPartUpgradeNotice = 0;
    int16_t m_sRacerChipUpgradeNotice = 0;
    int16_t m_sCarEvolutionNotice = 0;
    int16_t m_sFreeCarPullTime = 0;  // hours
    int16_t m_sFreeCarPullLimitLv = 0;
    int16_t m_sChargeGrowthPackLv = 0;
    int32_t m_nChargeGrowthPack2Lv_Min = 0;
    int32_t m_nChargeGrowthPack2Lv_Max = 0;
    float m_fSuggestProb = 0;
    int16_t m_sMoveReviewAlarmLevel = 0;

private:
    void ReadAccountSettings(const TableRow& row);
    void ReadRaceSettings(const TableRow& row);
    void ReadCompetitionSettings(const TableRow& row);
    void ReadSocialSettings(const TableRow& row);
    void ReadProgressSettings(const TableRow& row);
};

}  // namespace Tolvenmark
