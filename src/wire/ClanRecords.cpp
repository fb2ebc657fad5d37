/*
 * Lists, for each clan record, the members that go to the wire. Each Fields method names them in
 * the order of their declaration in the header, so a new member needs a place in both. VClanInfo
 * hands over a whole nested record as one argument, and VClanShopBuyInfo lets its base pass its
 * fields before adding its own.
 */
#include "wire/ClanRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VClanBattleBaseInfo::Fields(WireFields& wire) {
    wire(m_byClanBattleState, m_nClanBattleRemainMin, m_sClanBattleTrackID, m_byClanBattleTrackDiff, m_sClanBattleFuel);
}

void VClanInfo::Fields(WireFields& wire) {
    // The nested battle record goes last, after the clan's own fields.
    wire(m_nClanUID, m_strClanName, m_strClanMasterNick, m_bFreeJoin, m_byUserMaxCnt, m_nClanGold, m_byClanLv,
         m_nClanExp, m_nTotClanExp, m_byYesterdayAttendCnt, m_byTodayAttendCnt, m_strClanNotice, m_strClanIntroduce,
         m_byUserCnt, m_strNationCode, m_sClanMark, m_vClanBattleBaseInfo);
}

void VClanUserInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_byGrade, m_strNick, m_sAccountLv, m_nConnectTime, m_nWeekContribute, m_nTotContribute,
         m_bAttend, m_bAttendReward, m_byGoldDonateCnt, m_byNumberRewardStep1, m_byNumberRewardStep2,
         m_byNumberRewardStep3, m_strProfile, m_strNationCode, m_bClanBattleMember);
}

void VClanReqUserInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_strNick, m_sLv, m_strProfile, m_strNationCode, m_nReqTime);
}

// The same pair, in the same order, also sits in the middle of VClanInfo.
void VClanAttendInfo::Fields(WireFields& wire) { wire(m_byYesterdayAttendCnt, m_byTodayAttendCnt); }

void VClanHistoryInfo::Fields(WireFields& wire) {
    wire(m_nClanUID, m_byMainType, m_bySubType, m_strCommandNick, m_strTargetNick, m_byType, m_sID, m_nValue,
         m_dtRegDate);
}

void VClanShopBuyInfo::Fields(WireFields& wire) {
    // Without this call the item that was bought would be missing, since the line below covers
    // only the purchase itself.
    VItemInfo::Fields(wire);
    wire(m_nAccountUID, m_sProductID, m_nBuyCount);
}

void VCGPInfo::Fields(WireFields& wire) {
    wire(m_nCGPUID, m_nClanUID, m_sCGPLv, m_sTrackID, m_byTrackLv, m_nPoint, m_bFinish, m_sCGPRemainPlayCnt,
         m_nCGPPoint, m_byCGPInitCnt, m_nRemainTime, m_bSuccess);
}

void VClanMatchInfo::Fields(WireFields& wire) {
    wire(m_nClanUID, m_strClanNick, m_byClanLv, m_byClanUserCount, m_sMarkID, m_dtMatchReqTime);
}

void VClanBattleRaceFinish::Fields(WireFields& wire) { wire(m_nCarUID, m_fRecordSec, m_listLapTime); }

void VClanBattleGhostPlayReadTargetInfo::Fields(WireFields& wire) {
    // m_fRecordSec is left out on purpose, so a target filled from the wire keeps its default of 0
    // there.
    wire(m_nTargetAccountUID, m_nTargetClanUID, m_bMajorLeague, m_bGhostRed);
}

void VClanBattleGhostPlayReadInfo::Fields(WireFields& wire) {
    wire(m_strUserNick, m_strClanNick, m_listGhost, m_strGhostCountryCode, m_strGhostProfileURL, m_bGhostRed);
}

}  // namespace Tolvenmark
