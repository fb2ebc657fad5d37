/*
 * Lists, for each account record, the members that are handed to WireFields. The values are passed
 * without names, so their position is all that tells them apart, and both ends must agree on it.
 */
#include "wire/AccountRecords.h"

#include "wire/AffinityRecords.h"
#include "wire/ShopRecords.h"
#include "wire/WireFields.h"

namespace Tolvenmark {

void VFuelInfo::Fields(WireFields& wire) { wire(m_sFuel, m_nFuelRecRemainTime); }

void VAccountInfo::Fields(WireFields& wire) {
    // Follows the order of declaration in the struct. A member added there is not carried until it
    // is listed here as well; m_nStoryHistory is left out on purpose, as a local value.
    wire(m_nAccountUID, m_strNick, m_sAccountLv, m_nAccountExp, m_sAuthCode, m_vFuelInfo, m_nGold, m_nBlue,
         m_listCarInfo, m_nCarUpgPoint, m_sCarport, m_sPartCnt, m_sRacerChipCnt, m_listPartInfo, m_listRacerChipInfo,
         m_vGPFuel, m_dictRaceTrackInfo, m_dictCarEvolFailCntInfo, m_unTutoHistory0, m_unTutoHistory64, m_nClanCoin,
         m_vCarPartTimeInfo, m_vNPVPFuel, m_vTPVPFuel, m_strClanName, m_listAffinityCharacterInfo,
         m_listAffinityPresentInfo, m_listPoliceInfo, m_nPoliceRemainTime, m_byLoginType, m_strFacebookUID,
         m_listPackAdInfo, nEventDoubleMaxUID, m_strFacebookProfileURL, m_sCarCoupon, m_sPartCoupon, m_sRacerChipCoupon,
         m_strCountryCode, m_nPVPPoint, m_sGoldCarCnt, m_nFreeCarPullRemainTime, m_bAttendReward, m_byAttendDay,
         m_bFirstAttend, m_bChargeGrowthPack, m_bChargeGrowthPack2, m_listPackFixInfo, m_nCGPRemainTime,
         m_nClanBattleRemainTime);
}

void VDailyInitInfo::Fields(WireFields& wire) {
    wire(m_nInitRemainTime, m_sEventTrackID, m_byEventTrackLv, m_vWGPInfo, m_bAttendReward, m_byAttendDay,
         m_bFirstAttend);
}

void VAlarmInfo::Fields(WireFields& wire) {
    // All nine are bools, so two swapped names would still compile and would raise the wrong dots.
    wire(m_bPost, m_bMission, m_bAchieve, m_bAffinity, m_bEvent, m_bClan, m_bPartTime, m_bClanAchieve, m_bFriend);
}

void VFriendInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_strNick, m_sLv, m_nLastConnectTime, m_nGiftRemainTime, m_bGiftReceipt, m_strProfile,
         m_strNationCode);
}

void VLogUniversalInfo::Fields(WireFields& wire) {
    // m_byMarketType is not passed and keeps whatever the program sets locally.
    wire(m_nAccountUID, m_strMail, m_strNick, m_byLoginType, m_sLevel, m_strModel, m_sDBIdx);
}

void VNoticeMsg::Fields(WireFields& wire) { wire(m_strNotice, m_byHour, m_byMinute); }

}  // namespace Tolvenmark
