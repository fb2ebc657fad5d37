/*
 * Declares the records that carry a clan, its members, log, shop purchases, grand prix and
 * battles. Those derived from Record override Fields to pass their members to a WireFields, and
 * VClanInfo holds a VClanBattleBaseInfo inside it. Enumerated values are stored as plain bytes, so
 * code that reads them converts to the enumeration itself. VClanDonateInfo stands apart as a plain
 * struct with no Fields.
 */
#pragma once

#include "wire/DateTime.h"
#include "wire/RankRecords.h"

namespace Tolvenmark {

// None comes first, so the 0 that m_byGrade starts with reads as None. Master is 1 and User is 4,
// so a comparison by number puts the master lowest.
NAMED_ENUM(EClanGrade, std::uint8_t, None, Master, SubMaster, Staff, User, Max);
NAMED_ENUM(EClanBattleState, std::uint8_t, None, MatchApply, ClanBattle, Calculate, Wait);
NAMED_ENUM(EClanHistoryMainType, std::uint8_t, None, All, Growth, Donate, Active, RewardGift, RewardGet, Max);
// The numbers are positions in this list: ClanKick is 3, and a value inserted ahead of it would
// make it 4 and change the meaning of bytes already stored or sent.
NAMED_ENUM(EClanHistorySubType, std::uint8_t, None, ClanJoin, ClanWithdraw, ClanKick, ClanLvUp, ClanUserGradeChange,
           ClanDonate, ClanRewardGift, ClanAchieve, ClanRewardGet, Max);

// Travels inside VClanInfo as its last field.
struct VClanBattleBaseInfo : Record {
    std::uint8_t m_byClanBattleState = 0;  // EClanBattleState
    std::int32_t m_nClanBattleRemainMin = 0;
    // -1 until a track is filled in.
    std::int16_t m_sClanBattleTrackID = -1;
    std::uint8_t m_byClanBattleTrackDiff = 0;
    std::int16_t m_sClanBattleFuel = 0;

protected:
    void Fields(WireFields& wire) override;
};

struct VClanInfo : Record {
    std::int32_t m_nClanUID = -1;
    std::string m_strClanName;
    std::string m_strClanMasterNick;
    bool m_bFreeJoin = false;
    std::uint8_t m_byUserMaxCnt = 0;
    std::int32_t m_nClanGold = 0;
    // Levels start at 1 here, while VClanMatchInfo starts its clan level at 0.
    std::uint8_t m_byClanLv = 1;
    std::int32_t m_nClanExp = 0;  // within the level
    // Kept beside m_nClanExp because that one counts only within the level and cannot give the
    // total by itself.
    std::int32_t m_nTotClanExp = 0;
    std::uint8_t m_byYesterdayAttendCnt = 0;
    std::uint8_t m_byTodayAttendCnt = 0;
    std::string m_strClanNotice;
    std::string m_strClanIntroduce;
    std::uint8_t m_byUserCnt = 0;
    std::string m_strNationCode;
    std::int16_t m_sClanMark = -1;
    // Held by value, so it is present even when no battle is on; the state byte then has to tell.
    VClanBattleBaseInfo m_vClanBattleBaseInfo;

protected:
    void Fields(WireFields& wire) override;
};

/// A clan member.
struct VClanUserInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::uint8_t m_byGrade = 0;  // EClanGrade
    std::string m_strNick;
    std::int16_t m_sAccountLv = 1;
    std::int32_t m_nConnectTime = 0;  // minutes ago
    std::int32_t m_nWeekContribute = 0;
    std::int32_t m_nTotContribute = 0;
    bool m_bAttend = false;
    // Starts as true, unlike m_bAttend, so a record not yet filled in reads as already rewarded.
    bool m_bAttendReward = true;
    std::uint8_t m_byGoldDonateCnt = 0;
    std::uint8_t m_byNumberRewardStep1 = 0;
    std::uint8_t m_byNumberRewardStep2 = 0;
    std::uint8_t m_byNumberRewardStep3 = 0;
    std::string m_strProfile;
    std::string m_strNationCode;
    bool m_bClanBattleMember = false;

protected:
    void Fields(WireFields& wire) override;
};

/// A request to join.
struct VClanReqUserInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::string m_strNick;
    std::int16_t m_sLv = 1;
    std::string m_strProfile;
    std::string m_strNationCode;
    std::int32_t m_nReqTime = 0;  // minutes ago

protected:
    void Fields(WireFields& wire) override;
};

// The two attendance counts of VClanInfo on their own, with the same types and order.
struct VClanAttendInfo : Record {
    std::uint8_t m_byYesterdayAttendCnt = 0;
    std::uint8_t m_byTodayAttendCnt = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// One line of the clan's log.
struct VClanHistoryInfo : Record {
    std::int32_t m_nClanUID = -1;
    std::uint8_t m_byMainType = 0;  // EClanHistoryMainType
    std::uint8_t m_bySubType = 0;   // EClanHistorySubType
    std::string m_strCommandNick;
    std::string m_strTargetNick;
    std::uint8_t m_byType = 0;  // the item involved
    std::int16_t m_sID = 0;
    std::int32_t m_nValue = 0;
    // Evaluated anew for each record constructed, and in local time, until a real date replaces
    // it.
    DateTime m_dtRegDate = DateTime::Now();

protected:
    void Fields(WireFields& wire) override;
};

// Extends the item record with who bought it, which product and how many.
struct VClanShopBuyInfo : VItemInfo {
    std::int32_t m_nAccountUID = -1;
    std::int16_t m_sProductID = -1;
    std::int32_t m_nBuyCount = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// A clan grand prix.
struct VCGPInfo : Record {
    // 64 bits wide, unlike the clan and account uids here, so it must not be kept in an int32.
    std::int64_t m_nCGPUID = -1;
    std::int32_t m_nClanUID = -1;
    std::int16_t m_sCGPLv = 1;
    std::int16_t m_sTrackID = 1;
    std::uint8_t m_byTrackLv = 0;
    std::int32_t m_nPoint = 0;
    bool m_bFinish = false;
    std::int16_t m_sCGPRemainPlayCnt = 0;
    std::int32_t m_nCGPPoint = 0;
    std::uint8_t m_byCGPInitCnt = 0;
    std::int32_t m_nRemainTime = 0;  // seconds
    bool m_bSuccess = false;

protected:
    void Fields(WireFields& wire) override;
};

/// A clan that has applied for a battle.
struct VClanMatchInfo : Record {
    std::int32_t m_nClanUID = -1;
    std::string m_strClanNick;
    std::uint8_t m_byClanLv = 0;
    std::uint8_t m_byClanUserCount = 0;
    std::int16_t m_sMarkID = 0;
    // Starts as the local time of construction, not as an empty date.
    DateTime m_dtMatchReqTime = DateTime::Now();

protected:
    void Fields(WireFields& wire) override;
};

struct VClanBattleRaceFinish : Record {
    std::int64_t m_nCarUID = -1;
    float m_fRecordSec = 0;
    // Its length is not fixed here, so a reader must go by the size of the list.
    std::vector<float> m_listLapTime;

protected:
    void Fields(WireFields& wire) override;
};

/// An opponent whose ghost the client asks for.
struct VClanBattleGhostPlayReadTargetInfo : Record {
    std::int32_t m_nTargetAccountUID = -1;
    std::int32_t m_nTargetClanUID = -1;
    bool m_bMajorLeague = false;
    bool m_bGhostRed = false;

    // Not sent: it only orders the request's targets.
    float m_fRecordSec = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// An opponent's ghost.
struct VClanBattleGhostPlayReadInfo : Record {
    std::string m_strUserNick;
    std::string m_strClanNick;
    // Raw bytes, which this record carries without interpreting them.
    ByteList m_listGhost;
    std::string m_strGhostCountryCode;
    std::string m_strGhostProfileURL;
    bool m_bGhostRed = false;

protected:
    void Fields(WireFields& wire) override;
};

// These specialisations must follow the complete record types and come before any use that would
// instantiate ListKind for them, so they stand here in the header rather than in a source file.
template <>
struct ListKind<VClanMatchInfo> : SingleKindList<VClanMatchInfo> {};
template <>
struct ListKind<VClanBattleGhostPlayReadTargetInfo> : SingleKindList<VClanBattleGhostPlayReadTargetInfo> {};
template <>
struct ListKind<VClanBattleGhostPlayReadInfo> : SingleKindList<VClanBattleGhostPlayReadInfo> {};

/// What one donation costs and yields, and how many a day allows.
struct VClanDonateInfo {
    std::int32_t m_nClanDonateGold = 0;
    std::int32_t m_nClanDonateClanCoin = 0;
    std::int32_t m_nClanDonateExp = 0;
    std::int32_t m_nClanDonateContribute = 0;
    // A byte, the same width as VClanUserInfo's m_byGoldDonateCnt.
    std::uint8_t m_byClanDonateMaxCnt = 0;
};

}  // namespace Tolvenmark
