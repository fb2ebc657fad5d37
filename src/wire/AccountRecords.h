/*
 * Declares the records for an account, its daily renewal, alarms, friends, login summary and
 * notices. Those derived from Record override Fields, which names the members that travel; members
 * marked as not sent are left out of it. Larger records hold smaller ones by value or in lists, so
 * one account record brings its cars, parts and fuel with it. The initial values are what a reader
 * sees until a record has been filled.
 */
#pragma once

#include "wire/CarRecords.h"
#include "wire/ModeRecords.h"

namespace Tolvenmark {

// Counting on from -1 makes None 0, Guest 1 and GameCenter 4, with Max at 5 as the end mark. The
// records keep the login type in an unsigned byte, where AutoSelect would turn into 255.
NAMED_ENUM(ELoginType, std::int8_t, AutoSelect = -1, None, Guest, Google, Facebook, GameCenter, Max);

// One stock of fuel with its own countdown. The account holds four of these, which run
// independently.
struct VFuelInfo : Record {
    std::int16_t m_sFuel = 0;
    std::int32_t m_nFuelRecRemainTime = 0;  // seconds until the next point

protected:
    void Fields(WireFields& wire) override;
};

/// The whole account, as the login reply carries it. Remaining times are in seconds.
struct VAccountInfo : Record {
    // Starts at -1 rather than 0, so a record that was never filled does not look like account 0.
    std::int32_t m_nAccountUID = -1;
    std::string m_strNick;
    std::int16_t m_sAccountLv = 0;
    std::int32_t m_nAccountExp = 0;
    VShort m_sAuthCode = 0;
    VFuelInfo m_vFuelInfo;
    std::int32_t m_nGold = 0;
    std::int32_t m_nBlue = 0;
    RecordList<VCarInfo> m_listCarInfo;
    std::int32_t m_nCarUpgPoint = 0;
    std::int16_t m_sCarport = 0;  // the three inventory sizes
    std::int16_t m_sPartCnt = 0;
    std::int16_t m_sRacerChipCnt = 0;
    RecordList<VPartInfo> m_listPartInfo;
    RecordList<VRacerChipInfo> m_listRacerChipInfo;
    VFuelInfo m_vGPFuel;
    Dictionary<std::int16_t, std::uint8_t> m_dictRaceTrackInfo;       // by track id
    Dictionary<std::uint8_t, std::uint8_t> m_dictCarEvolFailCntInfo;  // by car grade
    std::uint64_t m_unTutoHistory0 = 0;
    std::uint64_t m_unTutoHistory64 = 0;
    std::int32_t m_nClanCoin = 0;
    VCarPartTimeInfo m_vCarPartTimeInfo;
    VFuelInfo m_vNPVPFuel;
    VFuelInfo m_vTPVPFuel;
    std::string m_strClanName;
    RecordList<VAffinityCharacterInfo> m_listAffinityCharacterInfo;
    RecordList<VAffinityPresentInfo> m_listAffinityPresentInfo;
    RecordList<VPoliceInfo> m_listPoliceInfo;
    std::int32_t m_nPoliceRemainTime = 0;
    std::uint8_t m_byLoginType = 0;  // ELoginType
    std::string m_strFacebookUID;
    RecordList<VPackAdInfo> m_listPackAdInfo;
    // Sent like its neighbours, although its name lacks their prefix.
    std::int32_t nEventDoubleMaxUID = 0;
    std::string m_strFacebookProfileURL;
    std::int16_t m_sCarCoupon = 0;
    std::int16_t m_sPartCoupon = 0;
    std::int16_t m_sRacerChipCoupon = 0;
    std::string m_strCountryCode;
    std::int32_t m_nPVPPoint = 0;
    std::int16_t m_sGoldCarCnt = 0;
    std::int32_t m_nFreeCarPullRemainTime = 0;
    // This and the next two members come again in VDailyInitInfo with the same types and initial
    // values, so a change to one set should be carried over to the other.
    bool m_bAttendReward = false;  // today's reward is waiting
    std::uint8_t m_byAttendDay = 1;
    bool m_bFirstAttend = false;
    bool m_bChargeGrowthPack = false;
    bool m_bChargeGrowthPack2 = false;
    RecordList<VPackFixInfo> m_listPackFixInfo;
    std::int32_t m_nCGPRemainTime = 0;
    std::int32_t m_nClanBattleRemainTime = 0;

    // Not sent.
    std::int64_t m_nStoryHistory = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// What the daily reset renews.
struct VDailyInitInfo : Record {
    // Counts down to the next reset, so it is a duration and not a clock time.
    std::int32_t m_nInitRemainTime = 0;  // seconds
    std::int16_t m_sEventTrackID = 0;
    std::uint8_t m_byEventTrackLv = 0;
    VWGPInfo m_vWGPInfo;
    bool m_bAttendReward = false;
    std::uint8_t m_byAttendDay = 1;
    bool m_bFirstAttend = false;

protected:
    void Fields(WireFields& wire) override;
};

/// The red dots that the server raises.
struct VAlarmInfo : Record {
    // With every flag false at the start, an unfilled record shows no dots.
    bool m_bPost = false;
    bool m_bMission = false;
    bool m_bAchieve = false;
    bool m_bAffinity = false;
    bool m_bEvent = false;
    bool m_bClan = false;
    bool m_bPartTime = false;
    bool m_bClanAchieve = false;
    bool m_bFriend = false;

protected:
    void Fields(WireFields& wire) override;
};

/// A friend, or a candidate for one.
struct VFriendInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::string m_strNick;
    std::int16_t m_sLv = 1;
    // Counted back from now, so larger means longer away: 90 is an hour and a half ago.
    std::int32_t m_nLastConnectTime = 0;  // minutes ago
    std::int32_t m_nGiftRemainTime = 0;   // 0 or less: a gift can be sent
    bool m_bGiftReceipt = false;
    std::string m_strProfile;
    std::string m_strNationCode;

protected:
    void Fields(WireFields& wire) override;
};

/// The servers' summary of one login.
struct VLogUniversalInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::string m_strMail;
    std::string m_strNick;
    std::uint8_t m_byLoginType = 0;
    std::int16_t m_sLevel = 1;
    std::string m_strModel;
    // Index 0 could be a real one, so -1 stands for not set.
    std::int16_t m_sDBIdx = -1;

    // Not sent.
    std::uint8_t m_byMarketType = 0;

protected:
    void Fields(WireFields& wire) override;
};

// A text with an hour and a minute; the record holds neither a date nor a time zone.
struct VNoticeMsg : Record {
    std::string m_strNotice;
    std::uint8_t m_byHour = 0;
    std::uint8_t m_byMinute = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// One block of the notice page's text.
struct VNoticeInfo {
    // Unlike the structs above, this one is no Record and has no Fields, so it does not pass
    // through WireFields. The date is plain text too, and has to be parsed before it can be
    // compared as a date.
    std::string category;
    std::string date;
    std::string title;
    std::string contentsLinkText;
    std::string contentsLink;
    std::string contents;
};

}  // namespace Tolvenmark
