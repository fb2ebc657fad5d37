/*
 * Plays the game's requests against an in-memory realm and checks what the rules pay, charge,
 * refuse and remember. A Guest made by Join is logged in and hands its requests straight to
 * AnswerGameRequest, so no socket or thread takes part. Time is the fixture's own number, which
 * the realm reads through a function and a test moves by adding seconds. Expected amounts mostly
 * come from the same data tables that the rules use, and a repeated LogIn is how a test reads back
 * what the account now holds.
 */
#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"
#include "data/Languages.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "service/NoticeText.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/RankRecords.h"

namespace {

using StandIn::secondsPerDay;

// Each test gets a fresh realm and clock. Guests made by Join keep a pointer to the fixture, so
// they must not outlive it.
class StandInRules : public testing::Test {
protected:
    StandInRules() {
        // The function reads the member at each call, so a change to now counts from the very next
        // request.
        realm.now = [this] { return now; };
    }

    Guest Join(const std::string& id) {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    int64_t now = 20'000 * secondsPerDay;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(StandInRules, RefusesWhatItCannotTrustOrServeAndChangesNothing) {
    Guest ada = Join("ada");
    // The copy keeps the code of the first login. The login on the next line gives ada a new one,
    // which makes the copy's code wrong.
    Guest stale = ada;
    const VAccountInfo before = ada.LogIn();

    EXPECT_EQ(stale.StartRace().m_eRetValue, eFRET_WRONG_AUTH_CODE);
    EXPECT_EQ(ada.Try(eAccountLogin_REQ, std::string("-"), ELoginType::Guest), eFRET_FAILED);
    EXPECT_EQ(ada.Try(eClanCreate_REQ), eFRET_FAILED);
    EXPECT_EQ(ada.Try(eRaceStart_REQ, Guest::firstTrack), eFRET_FAILED);
    EXPECT_EQ(ada.StartRace(/*track*/ 5).m_eRetValue, eFRET_PREVIOUS_LV_CLEAR_NOT);
    EXPECT_EQ(ada.StartRace(Guest::firstTrack, /*night*/ 2).m_eRetValue, eFRET_PREVIOUS_LV_CLEAR_NOT);
    // Every start above was refused, so there is no race to finish.
    EXPECT_EQ(ada.FinishRace(60).m_eRetValue, eFRET_FAILED);
    // A negative amount fails outright, while 30,000 is a proper amount that costs more than a new
    // account has.
    EXPECT_EQ(ada.Try(eFuelCharge_REQ, int16_t{-5}), eFRET_FAILED);
    EXPECT_EQ(ada.Try(eFuelCharge_REQ, int16_t{30000}), eFRET_MONEY_NOT_ENOUGH);
    EXPECT_EQ(ada.Try(eCouponEnter_REQ, std::string("FREE")), eFRET_COUPON_NOT_EXIST);

    // The clock has not moved, so no fuel can have come back to hide a charge made by a refused
    // request.
    const VAccountInfo after = ada.LogIn();
    EXPECT_EQ(std::tie(after.m_nGold, after.m_nBlue, after.m_vFuelInfo.m_sFuel),
              std::tie(before.m_nGold, before.m_nBlue, before.m_vFuelInfo.m_sFuel));
}

TEST_F(StandInRules, WritesItsNoticesInEveryLanguage) {
    Guest ada = Join("ada");
    ada.LogIn();
    const auto board = ada.Ask(eNoticeGet_REQ).Read().Take<std::string>();
    std::set<std::string> titles;
    for (const NatCode language :
         {NatCode::English, NatCode::Korean, NatCode::Japanese, NatCode::Chinese, NatCode::Germany}) {
        // The language is a global that NoticeText goes by when it reads the board. The same board
        // serves all five rounds, and the default is put back after them for the tests that
        // follow.
        Languages::curNatCode = language;
        const NoticeText notices(board, "PlayStore");
        ASSERT_EQ(notices.notices.size(), 3) << Languages::GetNativeName(language);
        titles.insert(notices.notices.front().title);
    }
    Languages::curNatCode = Languages::DEFAULT_NAT_CODE;
    EXPECT_EQ(titles.size(), 5);  // none falls back on the English
}

TEST_F(StandInRules, GivesEachNicknameOnce) {
    Guest ada = Join("ada"), bob = Join("bob");
    const std::string country = "KR";
    ASSERT_EQ(ada.Try(eNickCreate_REQ, std::string("O'Comet"), country), eFRET_OK);
    // The first differs from the name taken only in its capitals, so names are compared without
    // regard to case. The others are empty, too short at two letters, and broken by a line feed.
    for (const auto& [nick, refusal] : {std::pair<std::string, VError>{"o'comet", eFRET_NICK_CREATE_SAME_EXIST},
                                        {"", eFRET_NICK_CREATE_EMPTY},
                                        {"ab", eFRET_NICK_LEN},
                                        {"two\nlines", eFRET_NICK_STR_FILTER}})
        EXPECT_EQ(bob.Try(eNickCreate_REQ, nick, country), refusal) << nick;
    // A repeat, whose first answer was lost, is answered again; another name is not given.
    EXPECT_EQ(ada.Try(eNickCreate_REQ, std::string("O'Comet"), country), eFRET_OK);
    EXPECT_EQ(ada.Try(eNickCreate_REQ, std::string("Meteor"), country), eFRET_FAILED);
    EXPECT_EQ(ada.LogIn().m_strNick, "O'Comet");
}

TEST_F(StandInRules, PaysARaceOnceAndNoMoreThanItOffered) {
    Guest ada = Join("ada");
    const VDictTrackInfo& track = *Data::Track().GetTrackInfo(Guest::firstTrack);
    // The result claims a million gold, far past what the track offers, and the payment below must
    // stop at the track's reward plus the gold on its ground.
    const auto changes = ada.Race(60, /*rank*/ 1, /*gold*/ 1'000'000).Read().Take<VItemList>();

    ASSERT_EQ(changes.m_listMoneyInfo.size(), 1u);
    EXPECT_EQ(changes.m_listMoneyInfo[0]->m_nPrevValue, ada.info.m_nGold);
    EXPECT_EQ(changes.m_listMoneyInfo[0]->DeltaValue(), track.m_nGoldReward + track.m_nGroundGold);
    // The race was used up by its first result, so a second needs a new start.
    EXPECT_EQ(ada.FinishRace(60).m_eRetValue, eFRET_FAILED);
    // Finishing by day has opened the night race, which a new account is refused.
    EXPECT_TRUE(ada.StartRace(Guest::firstTrack, /*night*/ 2).IsOK());

    const int firstLevel = Data::Account().GetAccountInfo(1)->m_nExp;
    // Counts the race already run, then races on until the first level is full; what is left over
    // carries into level 2. If a race gave 30 and the level took 100, the sum would go 30, 60, 90,
    // 120: four races, with 20 left.
    int earned = track.m_nExp;
    for (; earned < firstLevel; earned += track.m_nExp) ada.Race(60);
    EXPECT_EQ(ada.LogIn().m_sAccountLv, 2);
    EXPECT_EQ(ada.info.m_nAccountExp, earned - firstLevel);
}

TEST_F(StandInRules, TakesTheFuelOnceARaceThoughItsStartIsSentAgain) {
    Guest ada = Join("ada");
    const int full = ada.info.m_vFuelInfo.m_sFuel;
    struct Started {
        int16_t fuel;
        int32_t groundGold;
    };
    const auto start = [&ada](uint8_t difficulty) {
        VEvent reply = ada.StartRace(Guest::firstTrack, difficulty);
        // Fields come out in the order in which they were written, so those not wanted must still
        // be taken, each with its exact type, to reach the ground gold.
        VEventBuff& fields = reply.Read();
        const auto fuel = fields.Take<VFuelInfo>().m_sFuel;
        fields.Take<uint8_t>();  // the bonus cars' kind
        fields.Take<int16_t>();  // and count
        fields.Take<int16_t>();  // the track
        fields.Take<uint8_t>();  // its difficulty
        return Started{fuel, fields.Take<int32_t>()};
    };
    const Started first = start(Guest::byDay);
    // The next start is free because this login follows the first at once, with no result between
    // them and the same track and difficulty after it. The cases further down each change one of
    // these and pay a fuel.
    ada.LogIn();  // as the game does when an answer goes missing
    const Started again = start(Guest::byDay);
    EXPECT_EQ(first.fuel, full - 1);
    EXPECT_EQ(again.fuel, full - 1) << "the same race, whose first answer was lost";
    EXPECT_EQ(again.groundGold, first.groundGold);
    // No login comes before this one, so it counts as a new race. A free repeat does not make the
    // next start free as well.
    EXPECT_EQ(start(Guest::byDay).fuel, full - 2) << "left and started again";
    // This must stay shorter than one refill period, or fuel coming back would upset the count.
    now += 60;
    ada.LogIn();
    EXPECT_EQ(start(Guest::byDay).fuel, full - 3) << "read again long after the start, which it had seen";
    ada = Join("ada");
    EXPECT_EQ(start(Guest::byDay).fuel, full - 4) << "launched anew at once, having seen the start";
    ASSERT_TRUE(ada.FinishRace(60).IsOK());
    ada.LogIn();
    EXPECT_EQ(start(Guest::byDay).fuel, full - 5) << "a race after the finished one";
    ada.LogIn();
    // The night race is open only because the day race was finished above.
    EXPECT_EQ(start(/*night*/ 2).fuel, full - 6) << "another race";
}

TEST_F(StandInRules, RefillsFuelByTheClockUpToItsCap) {
    Guest ada = Join("ada");
    const VDictFuelInfo& rules = Data::Static().m_vRaceFuel;
    // The table's time is in minutes and the clock in seconds: a time of 10 would make a period of
    // 600.
    const int period = rules.m_sFuelRecTime * 60;
    // Were this time counted, three fuel would come back after the first start, and the odd 7
    // seconds would show in the remaining time checked below.
    now += 3 * period + 7;  // time spent full earns nothing
    // Starting over without a login costs a fuel each time, so as many starts as there is fuel
    // empty the tank. The clock stands still meanwhile.
    for (int fuel = ada.info.m_vFuelInfo.m_sFuel; fuel > 0; --fuel) ada.StartRace();
    EXPECT_EQ(ada.StartRace().m_eRetValue, eFRET_FUEL_NOT_ENOUGH);

    // Two whole periods give two fuel, and the 10 seconds beyond them already count towards the
    // third.
    now += 2 * period + 10;
    EXPECT_EQ(ada.LogIn().m_vFuelInfo.m_sFuel, 2);
    EXPECT_EQ(ada.info.m_vFuelInfo.m_nFuelRecRemainTime, period - 10);
    now += secondsPerDay;
    EXPECT_EQ(ada.LogIn().m_vFuelInfo.m_sFuel, rules.m_sMaxFuel);
}

TEST_F(StandInRules, PaysEveryDayOfBothAttendanceCyclesOnce) {
    Guest ada = Join("ada");
    const int days = static_cast<int>(Data::Reward().m_dicAttend.size());
    // Runs through the reward table twice. With 7 days in it, day 6 would be attendance day 7 of
    // the first cycle, and day 7 would be attendance day 1 of the second.
    for (int day = 0; day < 2 * days; ++day, now += secondsPerDay) {
        ASSERT_TRUE(ada.LogIn().m_bAttendReward);
        ASSERT_EQ(ada.info.m_byAttendDay, day % days + 1);
        ASSERT_EQ(ada.info.m_bFirstAttend, day < days);
        const auto paid = ada.Ask(eAttendRewardReceipt_REQ).Read().Take<VItemList>().GetAllItemInfo();
        ASSERT_EQ(paid.size(), 1u);
        // Sent again, since its answer went missing: the same reward is shown, and the day is not counted twice.
        const auto again = ada.Ask(eAttendRewardReceipt_REQ).Read().Take<VItemList>().GetAllItemInfo();
        ASSERT_EQ(again.size(), 1u);
        ASSERT_EQ(std::tuple(again[0]->m_byType, again[0]->m_sID, again[0]->DeltaValue()),
                  std::tuple(paid[0]->m_byType, paid[0]->m_sID, paid[0]->DeltaValue()));
    }
}

TEST_F(StandInRules, AnswersAnAttendanceSentAgainWithTheRewardPaidOnce) {
    Guest ada = Join("ada");
    const int32_t goldBefore = ada.info.m_nGold;
    const int32_t reward = Data::Reward().m_dicAttend.at(1).m_vFirstRewardItemInfo.m_nValue;  // gold on the first day
    ASSERT_TRUE(ada.Ask(eAttendRewardReceipt_REQ).IsOK());
    ASSERT_TRUE(ada.Race(60).IsOK());  // what the account holds moves on meanwhile
    const int32_t goldNow = ada.LogIn().m_nGold;

    const auto again = ada.Ask(eAttendRewardReceipt_REQ).Read().Take<VItemList>();
    ASSERT_EQ(again.m_listMoneyInfo.size(), 1u);
    // The repeat shows the balance of now, with the race's gold in it, but the change of the
    // reward alone. The login after it proves that nothing was added.
    EXPECT_EQ(again.m_listMoneyInfo[0]->m_nValue, goldNow);
    EXPECT_EQ(again.m_listMoneyInfo[0]->DeltaValue(), reward);
    EXPECT_EQ(ada.LogIn().m_nGold, goldNow);
    EXPECT_GT(goldNow, goldBefore + reward) << "the race paid too";
    now += secondsPerDay;
    // Day 2 and not 3: the repeated claim did not move the count on.
    EXPECT_EQ(ada.LogIn().m_byAttendDay, 2);
}

TEST_F(StandInRules, PaysAnEventStepOnceItIsReached) {
    Guest ada = Join("ada");
    const auto step = ada.Ask(eEventList_REQ).Read().Take<RecordList<VEventInfo>>().at(0);
    const auto claim = [&] {
        return ada.Try(eEventReward_REQ, step->m_sGroupID, step->m_byMissionType, step->m_byStep);
    };
    EXPECT_EQ(claim(), eFRET_EVENT_COMPLETE_NOT);
    // The loop only races, so the first step listed must be one whose goal finished races count
    // towards.
    for (int race = 0; race < step->m_nGoalValue; ++race) ada.Race(60);
    EXPECT_TRUE(ada.Ask(eAlarmInfoUpdate_REQ).Read().Take<VAlarmInfo>().m_bEvent);
    EXPECT_EQ(claim(), eFRET_OK);
    EXPECT_EQ(claim(), eFRET_REWARD_ALREADY);
}

// Events whose days lie ahead are told a day before they start, so that a page left open sees the next one begin; a
// step shows its progress and pays only once its event has begun.
TEST_F(StandInRules, TellsAnEventADayBeforeItStartsAndPaysItOnlyOnceItRuns) {
    constexpr uint8_t races = 1;
    // Three events of one step each: group 1 runs on the first day alone and wants 100 races,
    // group 2 starts a day later and group 3 two days later, both wanting 2. The tables are shared
    // by the whole process, so the last line of the test loads the usual ones again.
    LoadShippedTables(
        {{"xls.Event",
          "GroupID\tMissionType\tStep\tStartDay\tProgressPeriod\tIsOrder\tIsTool\tLimitLv\tCondition1\t"
          "Condition2\tTabName\tName\tDesc\tItemType1\tItemID1\tItemCount1\n"
          "1\t1\t1\t0\t1\tTrue\tFalse\t1\t100\t0\tEVENT_ROOKIE_RACES\tEVENT_ROOKIE_RACES\tGOAL_RACES\t52\t-1\t10\n"
          "2\t1\t1\t1\t2\tTrue\tFalse\t1\t2\t0\tEVENT_ROOKIE_RACES\tEVENT_ROOKIE_RACES\tGOAL_RACES\t52\t-1\t10\n"
          "3\t1\t1\t2\t2\tTrue\tFalse\t1\t2\t0\tEVENT_ROOKIE_RACES\tEVENT_ROOKIE_RACES\tGOAL_RACES\t52\t-1\t10\n"}});
    Guest ada = Join("ada");
    const auto listed = [&] {
        std::map<int16_t, std::pair<float, int32_t>> groups;
        for (const auto& step : ada.Ask(eEventList_REQ).Read().Take<RecordList<VEventInfo>>())
            groups[step->m_sGroupID] = {step->m_fRemainStart, step->m_nCurValue};
        return groups;
    };
    const auto claim = [&](int16_t group) { return ada.Try(eEventReward_REQ, group, races, uint8_t{1}); };
    for (int race = 0; race < 2; ++race) ada.Race(60);

    const std::map<int16_t, std::pair<float, int32_t>> firstDay{{1, {0.f, 2}}, {2, {float(secondsPerDay), 0}}};
    EXPECT_EQ(listed(), firstDay) << "tomorrow's event is told without progress; the day after's is not yet";
    EXPECT_EQ(claim(2), eFRET_EVENT_COMPLETE_NOT);
    // Two races are far from group 1's goal of 100, and group 2 has not begun, so no reward waits.
    EXPECT_FALSE(ada.Ask(eAlarmInfoUpdate_REQ).Read().Take<VAlarmInfo>().m_bEvent);

    now += secondsPerDay;
    // Group 2 now shows both races, though they were run the day before it started.
    const std::map<int16_t, std::pair<float, int32_t>> secondDay{{2, {0.f, 2}}, {3, {float(secondsPerDay), 0}}};
    EXPECT_EQ(listed(), secondDay) << "the first day's event has ended";
    EXPECT_TRUE(ada.Ask(eAlarmInfoUpdate_REQ).Read().Take<VAlarmInfo>().m_bEvent);
    EXPECT_EQ(claim(2), eFRET_OK);
    LoadShippedTables();
}

TEST_F(StandInRules, RanksBestTimesAndKeepsOnlyTheGhostOfTheRecord) {
    std::vector<Guest> field;
    for (int slower = 0; slower < 30; ++slower) field.emplace_back(Join(std::to_string(slower))).Race(60.f + slower);
    // Taken only after the loop, since a growing vector moves its guests and would leave the
    // reference dangling.
    Guest& last = field.back();
    // Slower than the 89 seconds of the thirtieth guest, so the record and the rank below must not
    // change.
    last.Race(200);

    const auto page = last.Ask(eRaceRank_REQ, Guest::firstTrack, Guest::byDay, false, /*around me*/ int32_t{-1})
                          .Read()
                          .Take<RecordList<VRaceRank>>();
    EXPECT_EQ(page.back()->m_nRank, 30);
    EXPECT_EQ(page.back()->m_fRecordeSec, 89);

    const ByteList recording{1, 2, 3};
    const auto watch = [&] {
        return field[0].Ask(eGhostPlayRead_REQ, last.info.m_nAccountUID, Guest::firstTrack, Guest::byDay, false);
    };
    last.Ask(eGhostPlaySave_REQ, Guest::firstTrack, Guest::byDay, false, recording);
    VEvent ghost = watch();
    // The reply holds a number and then the recording; the second Read goes on where the first
    // Take stopped.
    EXPECT_GT(ghost.Read().Take<int64_t>(), 0);
    EXPECT_EQ(ghost.Read().Take<ByteList>(), recording);
    // The recording belonged to the 89 seconds. A new record drops it, and no ghost is left until
    // one is saved for the faster race.
    last.Race(50);
    EXPECT_FALSE(watch().IsOK());
}

TEST_F(StandInRules, KeepsTheTutorialHistoryAsItWasLastSent) {
    Guest ada = Join("ada");
    ada.Ask(eTutorial_REQ, uint64_t{0b111}, uint64_t{1}, int16_t{65});
    // Sends fewer bits than before. Merging them with the old ones would keep 0b111, so the
    // history must be replaced.
    ada.Ask(eTutorial_REQ, uint64_t{0b001}, uint64_t{0}, int16_t{1});
    EXPECT_EQ(ada.LogIn().m_unTutoHistory0, 0b001u);
    EXPECT_EQ(ada.info.m_unTutoHistory64, 0u);
}

TEST_F(StandInRules, ForgetsAWithdrawnAccountWithItsNicknameAndRecords) {
    Guest ada = Join("ada");
    ada.Ask(eNickCreate_REQ, std::string("Comet"), std::string("US"));
    ada.Race(60);
    ASSERT_EQ(ada.Try(eAccountWithdraw_REQ), eFRET_OK);
    EXPECT_EQ(ada.Try(eNoticeGet_REQ), eFRET_WRONG_AUTH_CODE);

    // The same id now gets a new account, which may take the nickname only if the old one has let
    // it go. It has not raced, so any rank listed below would be the old account's.
    ada.LogIn();
    EXPECT_EQ(ada.Try(eNickCreate_REQ, std::string("Comet"), std::string("US")), eFRET_OK);
    VEvent ranking = ada.Ask(eRaceRank_REQ, Guest::firstTrack, Guest::byDay, false, int32_t{1});
    EXPECT_TRUE(ranking.Read().Take<RecordList<VRaceRank>>().empty());
}

}  // namespace

// A profile's database outlives the build that wrote it: an account kept before the later families' state was added
// to the record still loads, with what it had.
TEST_F(StandInRules, AnAccountKeptBeforeTheLaterFamiliesStillLoads) {
    StandIn::Player kept = StandIn::Player::New(7, now);
    kept.info.m_nGold = 1234;
    kept.info.m_strNick = "Comet";
    VEventBuff whole;
    whole.Put(kept);
    VEventBuff later;
    // Writes the later fields alone to learn how many bytes they take at the end of the record.
    // They must be the record's last fields, and a field added after them belongs here too, or the
    // cut falls in the wrong place.
    later.Put(kept.modes)
        .Put(kept.missions)
        .Put(kept.inviters)
        .Put(kept.shop)
        .Put(kept.raceStartInDoubt)
        .Put(kept.raceStartedAt)
        .Put(kept.attendancePaid);
    ByteList bytes(whole.Bytes().begin(), whole.Bytes().end());
    // A record of 300 bytes with 40 of later fields would keep its first 260, which is all that an
    // older one held.
    bytes.resize(bytes.size() - later.Bytes().size());

    // The bytes run out before the later fields, which must then keep their defaults instead of
    // making the load fail.
    const auto loaded = VEventBuff(bytes).Take<StandIn::Player>();
    EXPECT_EQ(loaded.info.m_nGold, 1234);
    EXPECT_EQ(loaded.info.m_strNick, "Comet");
    EXPECT_EQ(loaded.UID(), 7);
    EXPECT_TRUE(loaded.inviters.empty());
}
