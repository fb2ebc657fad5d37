/*
 * Checks the rules of clan life, from founding and joining through grades, notices and attendance
 * to donations and levels, by sending requests and reading the replies. Tests make their guests
 * with Join, have one found a clan and let others in through Gather or single requests. The guests
 * share one in-memory realm whose clock follows the fixture's day counter, so a test lets days
 * pass by raising that number. What a request changed is then looked up with List, a fresh login
 * or the clan's history.
 */
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/ClanRecords.h"

namespace {

// A lower number outranks a higher one. 0 is no grade: GradeOf returns it for someone outside the
// clan, and a change to 0 is refused.
constexpr auto Master = uint8_t{1}, SubMaster = uint8_t{2}, Staff = uint8_t{3}, User = uint8_t{4};

class StandInClans : public testing::Test {
protected:
    StandInClans() {
        // Reads day at the moment of the call, so ++day in a test moves the time for the next
        // request. The added 3600 seconds keep the clock off the exact start of a day.
        realm.now = [this] { return day * StandIn::secondsPerDay + 3600; };
    }

    /// A player who may have a clan: of the level that opens them, with a nick and the gold for one.
    Guest Join(const std::string& id) {
        Guest guest({[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id});
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        player.info.m_sAccountLv = Data::Static().m_sReqLevel_Clan;
        player.info.m_strNick = id;
        player.info.m_nGold = 3 * Data::Static().m_nClanCreateGold;
        realm.Save(player);
        guest.LogIn();
        return guest;
    }

    static int32_t Found(Guest& master, const std::string& name) {
        VEvent created = master.Ask(eClanCreate_REQ, name);
        EXPECT_TRUE(created.IsOK()) << name;
        return created.IsOK() ? created.Read().Take<VClanInfo>().m_nClanUID : -1;
    }

    // Holds the three parts of the clan list reply. For a player without a clan the info has a UID
    // of -1, while the recommended clans can still be filled.
    struct Clan {
        VClanInfo info;
        RecordList<VClanUserInfo> members;
        RecordList<VClanInfo> recommended;

        uint8_t GradeOf(const Guest& guest) const {
            for (const auto& member : members)
                if (member->m_nAccountUID == guest.info.m_nAccountUID) return member->m_byGrade;
            return 0;
        }
    };

    static Clan List(Guest& guest) {
        VEvent reply = guest.Ask(eClanList_REQ);
        VEventBuff& body = reply.Read();
        // Braces evaluate their elements from left to right, which keeps these two reads in the
        // order of the reply. The recommended clans come third and so are read afterwards.
        Clan clan{body.Take<VClanInfo>(), body.Take<RecordList<VClanUserInfo>>(), {}};
        clan.recommended = body.Take<RecordList<VClanInfo>>();
        return clan;
    }

    /// Each joins the clan, which is open to all, as a plain member.
    static void Gather(int32_t clan, std::initializer_list<Guest*> members) {
        // ASSERT_EQ returns from Gather alone: a failed join is recorded and ends the gathering,
        // but the calling test carries on.
        for (Guest* member : members) ASSERT_EQ(member->Try(eClanJoinReq_REQ, clan), eFRET_OK);
        for (Guest* member : members) ASSERT_EQ(List(*member).info.m_nClanUID, clan);
    }

    // The lines come oldest first, so a test can compare the whole course of events and find the
    // latest at the end.
    static std::vector<uint8_t> HistoryKinds(Guest& guest) {
        std::vector<uint8_t> kinds;
        for (const auto& line : guest.Ask(eClanHistoryList_REQ).Read().Take<RecordList<VClanHistoryInfo>>())
            kinds.push_back(line->m_bySubType);
        return kinds;
    }

    int64_t day = 20'000;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(StandInClans, FoundsAClanForItsGoldOnceANameIsFreeAndValid) {
    Guest ada = Join("ada"), bob = Join("bob");
    // The names fail for different reasons: empty, white space inside, too short, too long. A
    // Hangul syllable counts as two units here, so nine make 18, while the eight of the founding
    // below make 16 and pass.
    for (const auto& [name, refusal] : {std::pair<std::string, VError>{"", eFRET_CLAN_NAME_EMPTY},
                                        {"two words", eFRET_NICK_STR_FILTER},
                                        {"tab\tbed", eFRET_NICK_STR_FILTER},
                                        {"ab", eFRET_NICK_LEN},
                                        {"가나다라마바사아자", eFRET_NICK_LEN}})  // 18 units of 16
        EXPECT_EQ(ada.Try(eClanCreate_REQ, name), refusal) << name;

    VEvent created = ada.Ask(eClanCreate_REQ, std::string("가나다라마바사아"));
    ASSERT_TRUE(created.IsOK());
    VEventBuff& body = created.Read();
    const auto info = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto paid = body.Take<VItemList>();
    EXPECT_EQ(info.m_strClanMasterNick, "ada");
    EXPECT_EQ(info.m_byUserCnt, 1);
    EXPECT_EQ(info.m_byUserMaxCnt, Data::Clan().GetDictClanLvInfo(1)->m_byUserMaxCnt);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->m_byGrade, Master);
    ASSERT_EQ(paid.m_listMoneyInfo.size(), 1u);
    EXPECT_EQ(paid.m_listMoneyInfo[0]->m_nPrevValue - paid.m_listMoneyInfo[0]->m_nValue,
              Data::Static().m_nClanCreateGold);
    EXPECT_EQ(ada.LogIn().m_strClanName, "가나다라마바사아") << "the login carries it";
    EXPECT_EQ(ada.Try(eClanCreate_REQ, std::string("Another")), eFRET_CLAN_JOIN_ALREADY);

    EXPECT_EQ(bob.Try(eClanCreate_REQ, std::string("가나다라마바사아")), eFRET_CLAN_CREATE_SAME_EXISTS);
    Guest poor = Join("poor"), young = Join("young");
    // Poor is one gold short and young one level short, which tries both limits at their edge.
    StandIn::Player player = realm.Get(poor.info.m_nAccountUID);
    player.info.m_nGold = Data::Static().m_nClanCreateGold - 1;
    realm.Save(player);
    EXPECT_EQ(poor.Try(eClanCreate_REQ, std::string("Poorly")), eFRET_MONEY_NOT_ENOUGH);
    player = realm.Get(young.info.m_nAccountUID);
    player.info.m_sAccountLv = static_cast<int16_t>(Data::Static().m_sReqLevel_Clan - 1);
    realm.Save(player);
    EXPECT_EQ(young.Try(eClanCreate_REQ, std::string("Younger")), eFRET_FAILED);
    EXPECT_EQ(poor.LogIn().m_nGold, Data::Static().m_nClanCreateGold - 1) << "a refusal charges nothing";
}

TEST_F(StandInClans, JoinsAtOnceOrByAnApplicationThatAnOfficerAnswers) {
    Guest ada = Join("ada"), bob = Join("bob"), cid = Join("cid"), dan = Join("dan");
    const int32_t clan = Found(ada, "Comets");
    EXPECT_EQ(List(bob).recommended.at(0)->m_strClanName, "Comets");
    // The search ignores case and matches inside the name, since MET finds Comets. A percent sign
    // is taken literally, not as a wildcard, and finds nothing.
    const auto found = bob.Ask(eClanSearch_REQ, std::string("MET")).Read().Take<RecordList<VClanInfo>>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(bob.Ask(eClanSearch_REQ, std::string("%")).Read().Take<RecordList<VClanInfo>>().empty());

    VEvent joined = bob.Ask(eClanJoinReq_REQ, clan);
    VEventBuff& body = joined.Read();
    EXPECT_EQ(body.Take<int32_t>(), clan);
    // True means that bob is in at once, and the member list after it already counts him beside
    // ada. For a closed clan the same request succeeds with false and an empty list, and waits as
    // an application.
    EXPECT_TRUE(body.Take<bool>());
    EXPECT_EQ(body.Take<RecordList<VClanUserInfo>>().size(), 2u);
    EXPECT_EQ(bob.LogIn().m_strClanName, "Comets");

    // The request names no wanted state: it flips the current one and the reply tells the new one.
    // A new clan starts open, so this closes it.
    VEvent flipped = ada.Ask(eClanJoinStateChange_REQ);
    EXPECT_FALSE(flipped.Read().Take<bool>());
    EXPECT_EQ(bob.Try(eClanJoinStateChange_REQ), eFRET_CLAN_CHANGE_AUTH_NOT) << "a plain member";
    for (Guest* applicant : {&cid, &dan}) {
        VEvent asked = applicant->Ask(eClanJoinReq_REQ, clan);
        VEventBuff& answer = asked.Read();
        answer.Take<int32_t>();
        EXPECT_FALSE(answer.Take<bool>());
        EXPECT_TRUE(answer.Take<RecordList<VClanUserInfo>>().empty());
    }
    EXPECT_EQ(cid.Try(eClanJoinReq_REQ, clan), eFRET_CLAN_JOIN_REQ_ALREADY);
    EXPECT_EQ(List(cid).info.m_nClanUID, -1);
    EXPECT_EQ(bob.Try(eClanJoinReqUserList_REQ), eFRET_CLAN_CHANGE_AUTH_NOT);
    EXPECT_EQ(bob.Try(eClanJoinAccept_REQ, cid.info.m_nAccountUID), eFRET_CLAN_CHANGE_AUTH_NOT);
    const auto requests = ada.Ask(eClanJoinReqUserList_REQ).Read().Take<RecordList<VClanReqUserInfo>>();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]->m_strNick, "cid");

    VEvent accepted = ada.Ask(eClanJoinAccept_REQ, cid.info.m_nAccountUID);
    VEventBuff& now = accepted.Read();
    EXPECT_EQ(now.Take<int32_t>(), cid.info.m_nAccountUID);
    EXPECT_EQ(now.Take<RecordList<VClanUserInfo>>().size(), 3u);
    EXPECT_EQ(cid.LogIn().m_strClanName, "Comets");
    EXPECT_EQ(ada.Try(eClanJoinAccept_REQ, cid.info.m_nAccountUID), eFRET_FAILED) << "answered once";
    EXPECT_EQ(ada.Try(eClanJoinReject_REQ, dan.info.m_nAccountUID), eFRET_OK);
    EXPECT_TRUE(ada.Ask(eClanJoinReqUserList_REQ).Read().Take<RecordList<VClanReqUserInfo>>().empty());
    EXPECT_EQ(List(dan).info.m_nClanUID, -1);
    // Two lines of kind 1, for bob's direct join and cid's accepted one. Founding, flipping the
    // join state and turning dan down write none.
    EXPECT_EQ(HistoryKinds(ada), (std::vector<uint8_t>{1, 1}));
}

// Each grade by the table of rights: the master hands over or names sub-masters, an officer acts only on those below.
TEST_F(StandInClans, ChangesGradesAndKicksByTheTableOfRights) {
    Guest ada = Join("ada"), bob = Join("bob"), cid = Join("cid"), dan = Join("dan"), eve = Join("eve");
    const int32_t clan = Found(ada, "Comets");
    Gather(clan, {&bob, &cid, &dan, &eve});
    const auto uid = [](const Guest& guest) { return guest.info.m_nAccountUID; };

    EXPECT_EQ(bob.Try(eClanGradeChange_REQ, uid(cid), Staff), eFRET_CLAN_CHANGE_AUTH_NOT) << "a plain member";
    // The grades build up from here: as sub-master bob can make cid staff, but naming another
    // sub-master stays with the master.
    ASSERT_EQ(ada.Try(eClanGradeChange_REQ, uid(bob), SubMaster), eFRET_OK);
    EXPECT_EQ(bob.Try(eClanGradeChange_REQ, uid(cid), SubMaster), eFRET_CLAN_CHANGE_AUTH_NOT) << "the master's";
    ASSERT_EQ(bob.Try(eClanGradeChange_REQ, uid(cid), Staff), eFRET_OK);
    EXPECT_EQ(bob.Try(eClanGradeChange_REQ, uid(ada), User), eFRET_CLAN_CHANGE_AUTH_NOT) << "the master outranks";
    EXPECT_EQ(cid.Try(eClanGradeChange_REQ, uid(dan), Staff), eFRET_CLAN_CHANGE_AUTH_NOT) << "staff names nobody";
    EXPECT_EQ(cid.Try(eClanKick_REQ, uid(bob)), eFRET_CLAN_CHANGE_AUTH_NOT) << "a sub-master outranks staff";
    ASSERT_EQ(ada.Try(eClanGradeChange_REQ, uid(dan), SubMaster), eFRET_OK);
    EXPECT_EQ(bob.Try(eClanKick_REQ, uid(dan)), eFRET_CLAN_CHANGE_AUTH_NOT) << "an equal";
    // Bob and dan already fill the places for sub-masters, so a third is refused even to the
    // master.
    EXPECT_EQ(ada.Try(eClanGradeChange_REQ, uid(eve), SubMaster), eFRET_CLAN_USER_GRADE_NUMBER_OVER);
    EXPECT_EQ(ada.Try(eClanGradeChange_REQ, uid(eve), uint8_t{0}), eFRET_FAILED);
    EXPECT_EQ(ada.Try(eClanKick_REQ, uid(ada)), eFRET_FAILED) << "not himself";

    ASSERT_EQ(cid.Try(eClanKick_REQ, uid(eve)), eFRET_OK);
    EXPECT_EQ(eve.LogIn().m_strClanName, "");
    EXPECT_EQ(List(eve).info.m_nClanUID, -1);
    EXPECT_EQ(ada.Try(eClanWithdrawal_REQ), eFRET_CLAN_MASTER_NOT_WITHDRAW);

    // Handing over changes two grades in one request: bob becomes master and ada drops to plain
    // member, not to sub-master. It is also what lets her leave, since a master's withdrawal is
    // refused.
    VEvent handed = ada.Ask(eClanGradeChange_REQ, uid(bob), Master);
    VEventBuff& body = handed.Read();
    EXPECT_EQ(body.Take<int32_t>(), uid(bob));
    EXPECT_EQ(body.Take<uint8_t>(), Master);
    const Clan after = List(ada);
    EXPECT_EQ(after.GradeOf(ada), User);
    EXPECT_EQ(after.GradeOf(bob), Master);
    EXPECT_EQ(after.info.m_strClanMasterNick, "bob");
    EXPECT_EQ(ada.Try(eClanWithdrawal_REQ), eFRET_OK);
    EXPECT_EQ(ada.LogIn().m_strClanName, "");
    // In order: four joins (1), three grade changes (5), eve's kick (3), the hand-over (5) and
    // ada's withdrawal (2). The hand-over writes one line though two grades change, and refused
    // requests write none.
    EXPECT_EQ(HistoryKinds(bob), (std::vector<uint8_t>{1, 1, 1, 1, 5, 5, 5, 3, 5, 2}));

    EXPECT_EQ(dan.Try(eClanDisperse_REQ), eFRET_CLAN_CHANGE_AUTH_NOT) << "a sub-master";
    ASSERT_EQ(bob.Try(eClanDisperse_REQ), eFRET_OK);
    for (Guest* member : {&bob, &cid, &dan}) EXPECT_EQ(member->LogIn().m_strClanName, "");
    EXPECT_TRUE(List(cid).recommended.empty());
}

TEST_F(StandInClans, KeepsNoticeIntroductionAndEmblemToOfficersAndTheirLimits) {
    Guest ada = Join("ada"), bob = Join("bob");
    Gather(Found(ada, "Comets"), {&bob});
    const std::string notice(Data::Static().m_nLimitClanNotice, 'n');
    EXPECT_EQ(bob.Try(eClanNoticeChange_REQ, std::string("mine")), eFRET_CLAN_CHANGE_AUTH_NOT);
    EXPECT_EQ(ada.Try(eClanNoticeChange_REQ, notice + "n"), eFRET_FAILED);
    EXPECT_EQ(ada.Ask(eClanNoticeChange_REQ, notice).Read().Take<std::string>(), notice);
    // The field counts each UTF-16 unit once, whatever the script: a Korean notice may be as long as an English one.
    std::string korean;
    // In UTF-8 this syllable takes three bytes, so the string has three times the limit in bytes
    // and must still pass. A check on std::string::size would refuse it.
    for (int unit = 0; unit < Data::Static().m_nLimitClanNotice; ++unit) korean += "매";
    EXPECT_EQ(ada.Try(eClanNoticeChange_REQ, korean), eFRET_OK);
    EXPECT_EQ(ada.Try(eClanNoticeChange_REQ, korean + "매"), eFRET_FAILED);
    // Puts the first notice back, because the comparison at the end of the test expects it.
    ASSERT_EQ(ada.Try(eClanNoticeChange_REQ, notice), eFRET_OK);
    EXPECT_EQ(ada.Ask(eClanIntroduceChange_REQ, std::string("<b>Fast</b>")).Read().Take<std::string>(), "<b>Fast</b>");
    for (const int16_t mark : {int16_t{5000}, int16_t{4064}, int16_t{-1}})
        EXPECT_EQ(ada.Try(eClanMarkChange_REQ, mark), eFRET_FAILED) << mark;
    EXPECT_EQ(ada.Ask(eClanMarkChange_REQ, int16_t{2012}).Read().Take<int16_t>(), 2012);
    const VClanInfo info = List(bob).info;
    EXPECT_EQ(std::tie(info.m_strClanNotice, info.m_strClanIntroduce, info.m_sClanMark),
              std::make_tuple(notice, std::string("<b>Fast</b>"), int16_t{2012}));
}

TEST_F(StandInClans, CountsAttendanceByDayAndRewardsYesterdaysCount) {
    Guest ada = Join("ada"), bob = Join("bob");
    Gather(Found(ada, "Comets"), {&bob});
    EXPECT_EQ(ada.Try(eClanAttendRewardGet_REQ), eFRET_FAILED) << "nobody attended yesterday";
    for (Guest* member : {&ada, &bob}) ASSERT_EQ(member->Try(eClanAttend_REQ), eFRET_OK);
    EXPECT_EQ(ada.Try(eClanAttend_REQ), eFRET_FAILED) << "once a day";
    EXPECT_EQ(List(ada).info.m_byTodayAttendCnt, 2);

    ++day;
    const auto counts = ada.Ask(eClanAttend_REQ).Read().Take<VClanAttendInfo>();
    EXPECT_EQ(counts.m_byYesterdayAttendCnt, 2);
    EXPECT_EQ(counts.m_byTodayAttendCnt, 1);
    const VDictClanAttendInfo& earned = Data::Clan().m_dicClanAttend.at(1);  // the last threshold not above 2
    // Bob has not attended on this day. The reward goes by yesterday's count and is paid to him
    // once.
    const auto paid = bob.Ask(eClanAttendRewardGet_REQ).Read().Take<VItemList>();
    ASSERT_FALSE(paid.m_listMoneyInfo.empty());
    EXPECT_EQ(paid.m_listMoneyInfo[0]->m_nValue - paid.m_listMoneyInfo[0]->m_nPrevValue,
              earned.m_listItemInfo.at(0).m_nValue);
    EXPECT_EQ(bob.Try(eClanAttendRewardGet_REQ), eFRET_CLAN_ATTEND_REWARD_ALREADY);

    // The day goes from 20001 to 20003, so yesterday is 20002, which nobody attended. Ada's
    // attendance on 20001 is too old to count.
    day += 2;  // nobody attended the day before
    const VClanInfo info = List(ada).info;
    EXPECT_EQ(info.m_byYesterdayAttendCnt, 0);
    EXPECT_EQ(info.m_byTodayAttendCnt, 0);
    EXPECT_EQ(ada.Try(eClanAttendRewardGet_REQ), eFRET_FAILED);
}

TEST_F(StandInClans, DonatesUpToTheDaysCountAndLevelsTheClanByItsTable) {
    Guest ada = Join("ada");
    Found(ada, "Comets");
    const VClanDonateInfo& each = Data::Static().m_vClanDonateInfo;
    StandIn::Player player = realm.Get(ada.info.m_nAccountUID);
    player.info.m_nGold = 1'000'000;
    realm.Save(player);

    VEvent donated = ada.Ask(eClanDonate_REQ, uint8_t{1});
    VEventBuff& body = donated.Read();
    EXPECT_EQ(body.Take<uint8_t>(), 1);
    const auto changes = body.Take<VItemList>();
    std::map<EItemType, int32_t> gained;
    // Collected by type, so the order of the money entries does not matter. Taking the difference
    // makes what is paid negative and what is earned positive.
    for (const auto& money : changes.m_listMoneyInfo) gained[money->m_eType()] = money->m_nValue - money->m_nPrevValue;
    EXPECT_EQ(gained, (std::map<EItemType, int32_t>{{EItemType::Gold, -each.m_nClanDonateGold},
                                                    {EItemType::ClanCoin, each.m_nClanDonateClanCoin},
                                                    {EItemType::ClanContribute, each.m_nClanDonateContribute}}));
    ASSERT_EQ(changes.m_listLevelInfo.size(), 1u) << "the clan's experience, which the board shows at once";
    const VLevelInfo& clanLevel = *changes.m_listLevelInfo.front();
    EXPECT_EQ(clanLevel.m_eType(), EItemType::ClanExp);
    EXPECT_EQ(std::tuple(clanLevel.m_sPreLv, clanLevel.m_sCurLv, clanLevel.m_nPrevValue, clanLevel.m_nValue),
              std::tuple(int16_t{1}, int16_t{1}, 0, each.m_nClanDonateExp));
    // The limit covers the whole day: with one donation already made, asking for the full maximum
    // exceeds it by one.
    EXPECT_EQ(ada.Try(eClanDonate_REQ, each.m_byClanDonateMaxCnt), eFRET_CLAN_DONATE_MAX);
    EXPECT_EQ(ada.Try(eClanDonate_REQ, uint8_t{0}), eFRET_FAILED);

    // Donations day after day, until the first level's experience is earned.
    const int32_t need = Data::Clan().GetDictClanLvInfo(1)->m_nClanExp;
    int32_t experience = each.m_nClanDonateExp;
    while (experience < need) {
        ++day;
        // Rounds the donations still needed up and caps them at the daily maximum. With 25
        // experience missing and 10 a donation, (25 + 9) / 10 gives 3, where rounding down would
        // give 2 and leave 5 missing.
        const auto count = static_cast<uint8_t>(std::min<int32_t>(
            each.m_byClanDonateMaxCnt, (need - experience + each.m_nClanDonateExp - 1) / each.m_nClanDonateExp));
        VEvent answer = ada.Ask(eClanDonate_REQ, count);
        answer.Read().Take<uint8_t>();
        const VItemList changes = answer.Read().Take<VItemList>();
        const VLevelInfo& reached = *changes.m_listLevelInfo.at(0);
        experience += count * each.m_nClanDonateExp;
        // Reaching the need raises the level and carries the surplus over: with a need of 100 and
        // 120 earned, the reply shows level 2 with 20.
        EXPECT_EQ(reached.m_sCurLv, experience < need ? 1 : 2);
        EXPECT_EQ(reached.m_nValue, experience < need ? experience : experience - need);
    }
    const Clan clan = List(ada);
    EXPECT_EQ(clan.info.m_byClanLv, 2);
    EXPECT_EQ(clan.info.m_nClanExp, experience - need);
    EXPECT_EQ(clan.info.m_nTotClanExp, experience);
    EXPECT_EQ(clan.info.m_byUserMaxCnt, Data::Clan().GetDictClanLvInfo(2)->m_byUserMaxCnt);
    // Dividing the experience by that of one donation gives the number of donations, as nothing
    // else in this test earns any.
    EXPECT_EQ(clan.members.at(0)->m_nTotContribute, experience / each.m_nClanDonateExp * each.m_nClanDonateContribute);
    const std::vector<uint8_t> kinds = HistoryKinds(ada);
    EXPECT_EQ(kinds.back(), static_cast<uint8_t>(EClanHistorySubType::ClanLvUp));
    // The level-up is written after the donation that caused it, so it stands last and the lines
    // before it are donations. The cast makes the size signed, like the result of
    // std::ranges::count.
    EXPECT_EQ(std::ranges::count(kinds, static_cast<uint8_t>(EClanHistorySubType::ClanDonate)),
              static_cast<long>(kinds.size()) - 1);
}

}  // namespace
