/*
 * Turns the settings table into the fields of a single object and answers price and fuel questions
 * from them. LoadData reads the file as one row and hands it to GetData, which passes that row on
 * to the fuel and inventory structs and to five private readers. Values are read by column name
 * straight into their fields, so a new setting needs a field in the header and a line in one of
 * the readers. Nothing is reset before a load, and until the first one the prices and caps are 0.
 */
#include "data/VDictStaticInfo.h"

#include <algorithm>

#include "data/StrReader.h"
#include "data/TableRow.h"

namespace Tolvenmark {

// The prefix lets several fuels share one table: with "GP" this reads GPMaxFuel, GPFuelPrice and
// GPFuelRecTime. The table must keep these three endings for each fuel, since a column that is not
// found leaves its field unchanged.
void VDictFuelInfo::GetData(const TableRow& row, const std::string& prefix) {
    row.GetData(prefix + "MaxFuel", m_sMaxFuel);
    row.GetData(prefix + "FuelPrice", m_nFuelPrice);
    row.GetData(prefix + "FuelRecTime", m_sFuelRecTime);
}

// Builds names in the same way as the fuel reader, so "Carport" reads CarportBaseSize,
// CarportExtendSize and so on. Sizes are held in 16 bits and prices in 32.
void VInvenSize::GetData(const TableRow& row, const std::string& prefix) {
    row.GetData(prefix + "BaseSize", m_sBaseSize);
    row.GetData(prefix + "ExtendSize", m_sExtendSize);
    row.GetData(prefix + "ExtendPrice", m_nExtendPrice);
    row.GetData(prefix + "ExtendIncPrice", m_nExtendIncPrice);
    row.GetData(prefix + "MaxSize", m_sMaxSize);
}

// The price of the next extension, which changes with the number already bought. With a base size
// of 20, steps of 5, a first price of 100 and an increase of 50, a size of 30 means (30 - 20) / 5
// = 2 bought, so the next costs 100 + 2 * 50 = 200. m_sMaxSize plays no part here: a size at the
// cap still gets a price.
VItemInfo VInvenSize::GetPriceInfo(int16_t curInvenSize) const {
    // The count is worked out from the size and not stored. Testing the step first avoids a
    // division by zero when the table gives none, and max keeps a size below the base from
    // lowering the price. The division drops a partial step: in the example above, a size of 33
    // still counts as 2.
    const int bought = m_sExtendSize > 0 ? std::max(0, (curInvenSize - m_sBaseSize) / m_sExtendSize) : 0;
    return VItemInfo(EItemType::Blue, -1, m_nExtendPrice + bought * m_nExtendIncPrice);
}

void VDictStaticInfo::LoadData(const TableSource& source) {
    // Sideways makes one row of the whole table, so each setting can be looked up by name like a
    // column. A second load writes into the same object, so pointers from GetFuelInfo stay valid
    // and show the new values.
    GetData(TableRow::Sideways(StrReader::ReadTabTxt(source, fileName)));
}

// The pointer leads into this object and must not be used after the object is gone. Callers have
// to check for null before they read a cap or a price.
const VDictFuelInfo* VDictStaticInfo::GetFuelInfo(EItemType type) const {
    switch (type) {
        case EItemType::Fuel: return &m_vRaceFuel;
        case EItemType::FuelGP: return &m_vGPFuel;
        case EItemType::FuelNPVP: return &m_vNPvPFuel;
        case EItemType::FuelTPVP: return &m_vTPvPFuel;
        // Gold and Blue, for example, end up here.
        default: return nullptr;
    }
}

// The steps write to separate fields and read none of them back, so their order does not matter.
void VDictStaticInfo::GetData(const TableRow& row) {
    m_vRaceFuel.GetData(row, "Race");
    m_vGPFuel.GetData(row, "GP");
    // The prefixes follow the table, not the field names: "PVP" fills m_vNPvPFuel and "PVPTag"
    // fills m_vTPvPFuel. Swapping them would silently give each the cap and price of the other.
    m_vNPvPFuel.GetData(row, "PVP");
    m_vTPvPFuel.GetData(row, "PVPTag");
    m_vInvenCarport.GetData(row, "Carport");
    // This gives PartMaxSize and PartExtendPrice, which are other columns than the MaxPartSlotCnt
    // and PartSlotExtendPrice of ReadAccountSettings.
    m_vInvenPart.GetData(row, "Part");
    m_vInvenRacerChip.GetData(row, "RacerChip");
    ReadAccountSettings(row);
    ReadRaceSettings(row);
    ReadCompetitionSettings(row);
    ReadSocialSettings(row);
    ReadProgressSettings(row);
}

void VDictStaticInfo::ReadAccountSettings(const TableRow& row) {
    row.GetData("DefaultCarID", m_sDefaultCarID);
    row.GetData("DefaultGold", m_nDefaultGold);
    row.GetData("DefaultBlue", m_nDefaultBlue);
    row.GetData("DefaultCarUpgPoint", m_nDefaultCarUpgPoint);
    row.GetData("DefaultFuel", m_sDefaultFuel);
    // Counts like this one are uint8_t, so a design value above 255 needs a wider field first.
    row.GetData("WGPPlayCnt", m_byWGPPlayCnt);
    row.GetData("CarSellUpgRate", m_fCarSellUpgRate);
    row.GetData("CarInitUpgRate", m_fCarInitUpgRate);
    row.GetData("CreatePartSlotCnt", m_byCreatePartSlotCnt);
    row.GetData("MaxPartSlotCnt", m_byMaxPartSlotCnt);
    row.GetData("PartSlotExtendPrice", m_nPartSlotExtendPrice);
    row.GetData("RacerChipSlotUndoPrice", m_nRacerChipSlotUndoPrice);
    row.GetData("MinNicknameLength", m_nMinNicknameLength);
    row.GetData("MaxNicknameLength", m_nMaxNicknameLength);
    row.GetData("CarPaintPrice", m_nCarPaintPrice);
    row.GetData("BlueToGoldRate", m_nBlueToGoldRate);
    row.GetData("OverLimitFailReturnRatio", m_fOverLimitFailReturnRatio);
    row.GetData("AffinityPresentMaxSize", m_sAffinityPresentMaxSize);
}

void VDictStaticInfo::ReadRaceSettings(const TableRow& row) {
    row.GetData("MaxRaceBonusCarCnt", m_sMaxRaceBonusCarCnt);
    row.GetData("RaceBonusFuelCarProb", m_fRaceBonusFuelCarProb);
    row.GetData("RaceBonusGoldCar", m_nRaceBonusGoldCar);
    // Numbered settings are separate fields and not an array. These run from 0 to 3 and the rank
    // rates below from 1 to 4, so one more step needs its own field and its own line here.
    row.GetData("RaceBonusBlueCarProb0", m_fRaceBonusBlueCarProb0);
    row.GetData("RaceBonusBlueCarProb1", m_fRaceBonusBlueCarProb1);
    row.GetData("RaceBonusBlueCarProb2", m_fRaceBonusBlueCarProb2);
    row.GetData("RaceBonusBlueCarProb3", m_fRaceBonusBlueCarProb3);
    row.GetData("RaceRankRate1", m_fRaceRankRate1);
    row.GetData("RaceRankRate2", m_fRaceRankRate2);
    row.GetData("RaceRankRate3", m_fRaceRankRate3);
    row.GetData("RaceRankRate4", m_fRaceRankRate4);
    row.GetData("ItemCarID", m_sItemCarID);
    row.GetData("AIRacerPenalty", m_fAIRacerPenalty);
    row.GetData("TrafficCount", m_nTrafficCount);
    row.GetData("TrafficRatioInNight", m_fTrafficRatioInNight);
    row.GetData("DecreaseFrictionInRainy", m_fDecreaseFrictionInRainy);
    row.GetData("NormalRaceAILevelMin1", m_fNormalRaceAILevelMin1);
    row.GetData("NormalRaceAILevelMax1", m_fNormalRaceAILevelMax1);
    row.GetData("NormalRaceAILevelMin2", m_fNormalRaceAILevelMin2);
    row.GetData("NormalRaceAILevelMax2", m_fNormalRaceAILevelMax2);
    row.GetData("WGPAILevelMin", m_fWGPAILevelMin);
    row.GetData("WGPAILevelMax", m_fWGPAILevelMax);
    row.GetData("TutorialAILevelMin", m_fTutorialAILevelMin);
    row.GetData("TutorialAILevelMax", m_fTutorialAILevelMax);
    row.GetData("PoliceCooltime", m_nPoliceCooltime);
    row.GetData("PoliceExStarTimeRate", m_fPoliceExStarTimeRate);
    row.GetData("PoliceExStarDistance", m_nPoliceExStarDistance);
    row.GetData("Police2StarBonus", m_fPolice2StarBonus);
    row.GetData("Police3StarBonus", m_fPolice3StarBonus);
}

// Some GP and CGP columns differ only in the first letter: GPLimitTime and CGPLimitTime both go to
// int16_t fields, so mixing them up would still compile.
void VDictStaticInfo::ReadCompetitionSettings(const TableRow& row) {
    row.GetData("GPJoinLevelRange1", m_sGPJoinLevelRange1);
    row.GetData("GPJoinLevelRange2", m_sGPJoinLevelRange2);
    row.GetData("GPPremiumProb", m_fGPPremiumProb);
    row.GetData("GPPremiumRewardRatio", m_fGPPremiumRewardRatio);
    row.GetData("GPPremiumFinishPointRatio", m_fGPPremiumFinishPointRatio);
    row.GetData("GPLimitTime", m_sGPLimitTime);
    row.GetData("GPJoinLimitTime", m_sGPJoinLimitTime);
    row.GetData("GPTimeBonusBaseSec", m_fGPTimeBonusBaseSec);
    row.GetData("GPTimeBonusBasePoint", m_fGPTimeBonusBasePoint);
    row.GetData("GPTimeBonusPowFactor", m_fGPTimeBonusPowFactor);
    row.GetData("CGPDailyPlayCnt", m_byCGPDailyPlayCnt);
    row.GetData("CGPWeeklyInitCnt", m_byCGPWeeklyInitCnt);
    row.GetData("CGPWeeklyInitClanGold", m_nCGPWeeklyInitClanGold);
    row.GetData("CGPLimitTime", m_sCGPLimitTime);
    row.GetData("CGPPlayBuyPrice", m_nCGPPlayBuyPrice);
    row.GetData("CGPChargePlayCountBuyOnce", m_byCGPChargePlayCountBuyOnce);
    row.GetData("CGPOpenClanLv", m_byCGPOpenClanLv);
    row.GetData("PvPCalcRewardParam", m_fPvPCalcRewardParam);
}

void VDictStaticInfo::ReadSocialSettings(const TableRow& row) {
    // The five donation settings go into the nested m_vClanDonateInfo, while the rest of this
    // method fills fields of the object itself.
    row.GetData("ClanDonateGold", m_vClanDonateInfo.m_nClanDonateGold);
    row.GetData("ClanDonateClanCoin", m_vClanDonateInfo.m_nClanDonateClanCoin);
    row.GetData("ClanDonateExp", m_vClanDonateInfo.m_nClanDonateExp);
    row.GetData("ClanDonateContribute", m_vClanDonateInfo.m_nClanDonateContribute);
    row.GetData("ClanDonateMaxCnt", m_vClanDonateInfo.m_byClanDonateMaxCnt);
    row.GetData("ClanMatchReqClanLevel", m_byClanMatchReqClanLevel);
    row.GetData("ClanMatchWaitHour", m_byClanMatchWaitHour);
    row.GetData("ClanMatchRaceHour", m_byClanMatchRaceHour);
    row.GetData("ClanMatchCalculateMin", m_byClanMatchCalculateMin);
    row.GetData("ClanMatchRelaxHour", m_byClanMatchRelaxHour);
    // Clan match fuel has no VDictFuelInfo, so GetFuelInfo does not cover it. Its cap and price
    // are these two plain settings.
    row.GetData("ClanMatchFuelMax", m_byClanMatchFuelMax);
    row.GetData("ClanMatchFuelBuyCoin", m_sClanMatchFuelBuyCoin);
    row.GetData("MinClanNameLength", m_nMinClanNameLength);
    row.GetData("MaxClanNameLength", m_nMaxClanNameLength);
    row.GetData("ClanCreateGold", m_nClanCreateGold);
    row.GetData("LimitClanIntroduce", m_nLimitClanIntroduce);
    row.GetData("LimitClanNotice", m_nLimitClanNotice);
    row.GetData("ClanSecondMasterCount", m_byClanSecondMasterCount);
    row.GetData("ClanStepCount", m_byClanStepCount);
    row.GetData("FriendMaxCnt", m_byFriendMaxCnt);
    row.GetData("FriendDayDelCnt", m_byFriendDayDelCnt);
    row.GetData("FriendReqMaxCnt", m_byFriendReqMaxCnt);
    row.GetData("FriendGiftReward", m_nFriendGiftReward);
    row.GetData("GiftCoolTime", m_sGiftCoolTime);
    row.GetData("FacebookLinkReward", m_nFacebookLinkReward);
    row.GetData("FacebookInstallReward", m_nFacebookInstallReward);
    row.GetData("FacebookLinkageAlarmLevel1", m_sFacebookLinkageAlarmLevel1);
    row.GetData("FacebookLinkageAlarmLevel2", m_sFacebookLinkageAlarmLevel2);
    row.GetData("RoomChatMaxRoomNumber", m_sRoomChatMaxRoomNumber);
    row.GetData("RoomChatMaxRoomCount", m_sRoomChatMaxRoomCount);
}

void VDictStaticInfo::ReadProgressSettings(const TableRow& row) {
    row.GetData("PartTimeHour", m_nPartTimeHour);
    row.GetData("PartTimeBaseGold", m_nPartTimeBaseGold);
    row.GetData("PartTimeUpgGold", m_nPartTimeUpgGold);
    row.GetData("PartTimeBonusStatGold", m_nPartTimeBonusStatGold);
    row.GetData("ReqLevel_PvP", m_sReqLevel_PvP);
    row.GetData("ReqLevel_GrandPrix", m_sReqLevel_GrandPrix);
    row.GetData("ReqLevel_PartTime", m_sReqLevel_PartTime);
    row.GetData("ReqLevel_WorldGrandPrix", m_sReqLevel_WorldGrandPrix);
    row.GetData("ReqLevel_SupportPolice", m_sReqLevel_SupportPolice);
    row.GetData("ReqLevel_Clan", m_sReqLevel_Clan);
    // The column is spelled PVPTag and the field PvPTag. The string has to match the table, so
    // renaming the field must not change it.
    row.GetData("ReqLevel_PVPTag", m_sReqLevel_PvPTag);
    row.GetData("ReqLevel_OpenAffinity", m_sReqLevel_OpenAffinity);
    row.GetData("PartUpgradeNotice", m_sPartUpgradeNotice);
    row.GetData("RacerChipUpgradeNotice", m_sRacerChipUpgradeNotice);
    row.GetData("CarEvolutionNotice", m_sCarEvolutionNotice);
    row.GetData("FreeCarPullTime", m_sFreeCarPullTime);
    row.GetData("FreeCarPullLimitLv", m_sFreeCarPullLimitLv);
    row.GetData("ChargeGrowthPackLv", m_sChargeGrowthPackLv);
    // Here too the names differ: the column has no underscore before Min or Max.
    row.GetData("ChargeGrowthPack2LvMin", m_nChargeGrowthPack2Lv_Min);
    row.GetData("ChargeGrowthPack2LvMax", m_nChargeGrowthPack2Lv_Max);
    row.GetData("SuggestProb", m_fSuggestProb);
    row.GetData("MoveReviewAlarmLevel", m_sMoveReviewAlarmLevel);
}

}  // namespace Tolvenmark
