/*
 * Plays the modes of the world map against the game service, from entry to reward: the grand prix,
 * the police chase, the part time job and the world grand prix. Guests of a test share one realm,
 * and the tests move its clock to end a mode or a cooldown. Levels, cars and fuel are written
 * straight into the stored player where earning them would take too long. Many expected values are
 * computed from the Data tables, so they follow the tables. A guest's info is its own copy, which
 * a login refreshes.
 */
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/DictGrandPrix.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/SeedOrders.h"
#include "standin/game/GameService.h"
#include "support/TempFolder.h"
#include "wire/ModeRecords.h"
#include "wire/RankRecords.h"

namespace {

using StandIn::secondsPerDay;
constexpr int64_t hour = 3600;

class WorldMapRules : public testing::Test {
protected:
    WorldMapRules() {
        realm.now = [this] { return now; };
    }

    // Changes a copy of the stored player, so nothing counts until Save, and the login then brings
    // the guest's own info up to date. A new player already has one car: four extra cars make a
    // team of five.
    Guest Join(const std::string& id, int16_t level, int extraCars = 0) {
        Guest guest([this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id);
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        player.info.m_sAccountLv = level;
        // Grant reports its changes here, and nobody reads them.
        VItemList unseen;
        for (int i = 0; i < extraCars; ++i) player.Grant(VItemInfo(EItemType::Car, 4, 1), unseen);
        realm.Save(player);
        guest.LogIn();
        return guest;
    }

    // Eight hours into a day, so 16 hours, or 57,600 seconds, are left until the next one begins.
    int64_t now = 20'000 * secondsPerDay + 8 * hour;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

// Returns the change of the first gold entry, or 0 if the list has none, so a missing reward shows
// up as a wrong amount.
int32_t GoldIn(const VItemList& changes) {
    for (const auto& money : changes.m_listMoneyInfo)
        if (money->m_eType() == EItemType::Gold) return money->DeltaValue();
    return 0;
}

TEST_F(WorldMapRules, AGrandPrixCollectsPointsUntilItsTimeAndPaysOnceIfItReachedItsGoal) {
    // Ada owns two cars, as many as each finish in the loop reports.
    Guest ada = Join("ada", Data::Static().m_sReqLevel_GrandPrix, /*extraCars*/ 1);
    EXPECT_EQ(Join("low", 1).Try(eGPJoin_REQ), eFRET_FAILED);
    const int16_t fuel = ada.info.m_vGPFuel.m_sFuel;
    VEvent joined = ada.Ask(eGPJoin_REQ);
    ASSERT_TRUE(joined.IsOK());
    const auto gp = joined.Read().Take<VGPInfo>();
    EXPECT_EQ(gp.m_eState(), EGrandPrixState::Open);
    EXPECT_EQ(ada.LogIn().m_vGPFuel.m_sFuel, fuel - 1);
    EXPECT_EQ(ada.Try(eGPJoin_REQ), eFRET_GP_ALREADY_JOIN);

    const float premium = gp.m_bPremium ? Data::Static().m_fGPPremiumFinishPointRatio : 1.f;
    // A premium grand prix has a higher goal, rounded up so that a whole number of points can
    // reach it: 1001 points at a ratio of 1.5 give 1501.5, and so 1502.
    const auto goal = static_cast<int32_t>(std::ceil(Data::GrandPrix().GetGPInfo(gp.m_sLV)->m_nFinishPoint * premium));
    int32_t points = 0;
    while (points < goal) {
        ASSERT_TRUE(ada.Ask(eGPStart_REQ, gp.m_nGPUID, ada.info.m_nAccountUID).IsOK());
        VEvent finish = ada.Ask(eGPFinish_REQ, gp.m_sTrackID, Dictionary<uint8_t, float>{{1, 100.f}, {4, 110.f}});
        ASSERT_TRUE(finish.IsOK());
        // Read() hands out the same buffer each time and the position in it moves on, so this
        // drops the first number to reach the score.
        finish.Read().Take<int32_t>();
        // Each car's points are cut to a whole number before they are added: 300.7 and 150.6 give
        // 450, where cutting the sum would give 451.
        const auto score = finish.Read().Take<int32_t>();
        EXPECT_GE(score, 250 + 120);
        // In whole points a car, as the result page shows each, so that its total is their sum.
        EXPECT_EQ(score, static_cast<int32_t>(Data::single->GetGPPoint(1, 100.f, gp.m_sTrackID)) +
                             static_cast<int32_t>(Data::single->GetGPPoint(4, 110.f, gp.m_sTrackID)));
        points += score;
        // Refills the fuel so that the loop can go on for as many races as the goal takes. The
        // player is fetched after the finish, so the points just won are part of what is saved.
        StandIn::Player player = realm.Get(ada.info.m_nAccountUID);
        player.info.m_vGPFuel.m_sFuel = 5;
        realm.Save(player);
    }
    // The last start was used up by its own finish, so a finish without a new start is refused.
    EXPECT_EQ(ada.Try(eGPFinish_REQ, gp.m_sTrackID, Dictionary<uint8_t, float>{{1, 100.f}}), eFRET_FAILED);
    VEvent check = ada.Ask(eGPLastGPCheck_REQ);
    EXPECT_EQ(check.Read().Take<VGPInfo>().m_nCurPoint, points);
    // The list of the friends' grand prix stands between the player's own and the standings, and
    // has to be taken to get past it.
    check.Read().Take<RecordList<VGPInfo>>();
    const auto standings = check.Read().Take<Dictionary<int64_t, RecordList<VGPRank>>>();
    ASSERT_EQ(standings.at(gp.m_nGPUID).size(), 1u);
    EXPECT_EQ(standings.at(gp.m_nGPUID)[0]->m_nGetPoint, points);

    // The limit is in minutes. The clock has stood still since the join, so this is the exact end:
    // racing is over, but the result is still being counted and no reward can be had yet.
    now += Data::Static().m_sGPLimitTime * 60;
    EXPECT_EQ(ada.Try(eGPStart_REQ, gp.m_nGPUID, ada.info.m_nAccountUID), eFRET_GP_ALREADY_FINISH);
    EXPECT_EQ(ada.Try(eGPRewardGet_REQ, gp.m_nGPUID), eFRET_GP_CANT_START);
    VEvent counting = ada.Ask(eGPRewardList_REQ);
    EXPECT_EQ(counting.Read().Take<RecordList<VGPInfo>>().at(0)->m_eState(), EGrandPrixState::Calculate);
    EXPECT_TRUE(counting.Read().Take<RecordList<VGPReward>>().empty());

    // The counting takes an hour. After it the alarm's first number is the count of rewards
    // waiting, which goes back to 0 once this one is paid.
    now += hour;
    EXPECT_EQ(ada.Ask(eWorldMapAlarmInfo_REQ).Read().Take<int16_t>(), 1);
    VEvent paid = ada.Ask(eGPRewardGet_REQ, gp.m_nGPUID);
    ASSERT_TRUE(paid.IsOK());
    EXPECT_EQ(paid.Read().Take<int64_t>(), gp.m_nGPUID);
    const auto reward = paid.Read().Take<VItemList>();
    const VDictGPInfo& level = *Data::GrandPrix().GetGPInfo(gp.m_sLV);
    EXPECT_GE(GoldIn(reward), level.m_nRewardGold);
    ASSERT_FALSE(reward.m_listLevelInfo.empty());
    EXPECT_EQ(reward.m_listLevelInfo[0]->m_eType(), EItemType::Exp);
    EXPECT_EQ(ada.Try(eGPRewardGet_REQ, gp.m_nGPUID), eFRET_GP_CANT_START);
    EXPECT_EQ(ada.Ask(eWorldMapAlarmInfo_REQ).Read().Take<int16_t>(), 0);
    // A new grand prix can be joined as soon as the old one has been paid.
    EXPECT_TRUE(ada.Ask(eGPJoin_REQ).IsOK());
}

TEST_F(WorldMapRules, AFriendRacesInAPlayersGrandPrixAndIsPaidByHisPlaceInIt) {
    const TempFolder folder;
    // The realm finds the orders through its profile folder, so this must be set before TendSeeds
    // runs.
    realm.profile = folder.Path();
    const SeedOrders orders{folder.Path()};
    Guest ada = Join("ada", Data::Static().m_sReqLevel_GrandPrix);
    const size_t order = orders.Give(SeedOrders::Account(ELoginType::Guest, "ada"), "grand-prix-friend Bea 2000");
    // Giving an order only leaves it in the folder. It is carried out here, so the answer can be
    // checked only afterwards.
    StandIn::TendSeeds(realm);
    SeedOrders::Check(order, orders.Answer(order));

    VEvent check = ada.Ask(eGPLastGPCheck_REQ);
    EXPECT_EQ(check.Read().Take<VGPInfo>().m_nGPUID, -1);  // ada runs none of her own
    const auto ofFriends = check.Read().Take<RecordList<VGPInfo>>();
    ASSERT_EQ(ofFriends.size(), 1u);
    const VGPInfo bea = *ofFriends[0];
    EXPECT_EQ(bea.m_strNick, "Bea");
    EXPECT_EQ(bea.m_nCurPoint, 2000);

    Guest carl = Join("carl", Data::Static().m_sReqLevel_GrandPrix);
    EXPECT_EQ(carl.Try(eGPStart_REQ, bea.m_nGPUID, bea.m_nFriendUID), eFRET_FAILED);  // not his friend
    // Ada may race in Bea's grand prix, but the owner she names must be Bea. Her own uid does not
    // go with this grand prix.
    EXPECT_EQ(ada.Try(eGPStart_REQ, bea.m_nGPUID, ada.info.m_nAccountUID), eFRET_FAILED);
    ASSERT_TRUE(ada.Ask(eGPStart_REQ, bea.m_nGPUID, bea.m_nFriendUID).IsOK());
    VEvent finish = ada.Ask(eGPFinish_REQ, bea.m_sTrackID, Dictionary<uint8_t, float>{{2, 100.f}});
    finish.Read().Take<int32_t>();
    const auto score = finish.Read().Take<int32_t>();
    ASSERT_GT(score, 0);

    VEvent detail = ada.Ask(eGPDetailInfo_REQ, bea.m_nGPUID);
    detail.Read().Take<int64_t>();
    const auto standings = detail.Read().Take<RecordList<VGPRank>>();
    ASSERT_EQ(standings.size(), 2u);
    // The standings go by points, so the comparison relies on a single race of Ada's bringing less
    // than Bea's 2000. The last flag marks the one who joined as a friend.
    EXPECT_EQ(std::tie(standings[0]->m_strNick, standings[0]->m_nGetPoint, standings[0]->m_byRank,
                       standings[0]->m_bFriendJoin),
              std::tuple("Bea", 2000, 1, false));
    EXPECT_EQ(std::tie(standings[1]->m_nAccountUID, standings[1]->m_nGetPoint, standings[1]->m_byRank,
                       standings[1]->m_bFriendJoin),
              std::tuple(ada.info.m_nAccountUID, score, 2, true));
    // Racing for Bea does not give Ada a grand prix of her own, so the uid is still -1.
    EXPECT_EQ(ada.Ask(eGPLastGPCheck_REQ).Read().Take<VGPInfo>().m_nGPUID, -1);
    EXPECT_EQ(carl.Try(eGPDetailInfo_REQ, bea.m_nGPUID), eFRET_FAILED);

    // Passes the time limit and the hour of counting in one step, so the state is already End.
    now += Data::Static().m_sGPLimitTime * 60 + hour;
    VEvent over = ada.Ask(eGPRewardList_REQ);
    ASSERT_EQ(over.Read().Take<RecordList<VGPInfo>>().at(0)->m_eState(), EGrandPrixState::End);
    const auto rewards = over.Read().Take<RecordList<VGPReward>>();
    ASSERT_EQ(rewards.size(), 1u);
    // Ada's reward is listed with her own place, 2, and as not yet paid.
    EXPECT_EQ(std::tie(rewards[0]->m_nGPUID, rewards[0]->m_byRank, rewards[0]->m_bPayComplete),
              std::tuple(bea.m_nGPUID, 2, false));
    EXPECT_EQ(ada.Ask(eWorldMapAlarmInfo_REQ).Read().Take<int16_t>(), 1);
    EXPECT_TRUE(ada.Ask(eGPRewardGet_REQ, bea.m_nGPUID).IsOK());
    EXPECT_EQ(ada.Try(eGPRewardGet_REQ, bea.m_nGPUID), eFRET_GP_CANT_START);
    EXPECT_EQ(ada.Ask(eWorldMapAlarmInfo_REQ).Read().Take<int16_t>(), 0);
}

TEST_F(WorldMapRules, AGrandPrixShortOfItsGoalFailsAndPaysNothing) {
    Guest ada = Join("ada", Data::Static().m_sReqLevel_GrandPrix);
    const auto gp = ada.Ask(eGPJoin_REQ).Read().Take<VGPInfo>();
    // One second past the limit is enough here: short of its goal, the grand prix fails at once,
    // with no hour of counting.
    now += Data::Static().m_sGPLimitTime * 60 + 1;
    VEvent finished = ada.Ask(eGPRewardList_REQ);
    EXPECT_EQ(finished.Read().Take<RecordList<VGPInfo>>().at(0)->m_eState(), EGrandPrixState::Fail);
    EXPECT_TRUE(finished.Read().Take<RecordList<VGPReward>>().empty());
    EXPECT_EQ(ada.Try(eGPRewardGet_REQ, gp.m_nGPUID), eFRET_GP_CANT_START);
    EXPECT_EQ(ada.Try(eGPDetailInfo_REQ, gp.m_nGPUID + 1), eFRET_FAILED);
}

TEST_F(WorldMapRules, ChaseStagesOpenInTurnCoolDownAndSweepOnlyWithThreeStars) {
    Guest ada = Join("ada", Data::Static().m_sReqLevel_SupportPolice);
    // Starts a chase and finishes it, counting it as won if it has any star. A refused start is
    // returned as it is, so the checks below can tell a closed stage from a cooldown.
    const auto chase = [&](int16_t stage, uint8_t stars) {
        const VError started = ada.Try(eSupportPoliceStart_REQ, stage, ada.CarUID());
        if (started != eFRET_OK) return started;
        return ada.Try(eSupportPoliceFinish_REQ, stage, stars, stars > 0);
    };
    EXPECT_EQ(chase(2, 3), eFRET_FAILED);
    // Two stars are enough to open stage 2, but not to sweep stage 1.
    EXPECT_EQ(chase(1, 2), eFRET_OK);
    EXPECT_EQ(ada.LogIn().m_nPoliceRemainTime, Data::Static().m_nPoliceCooltime);
    EXPECT_EQ(chase(2, 1), eFRET_POLICE_TIME_NOT);
    // The cooldown is running as well, yet the answer is the general failure, so the missing star
    // counts first. With three stars the same request below is refused for the time.
    EXPECT_EQ(ada.Try(eSupportPoliceSweep_REQ, int16_t{1}), eFRET_FAILED);

    now += Data::Static().m_nPoliceCooltime;
    EXPECT_EQ(chase(2, 0), eFRET_OK);  // a chase that was lost cools down too, and earns no star
    now += Data::Static().m_nPoliceCooltime;
    // Stage 2 was played but lost, so stage 3 stays closed.
    EXPECT_EQ(chase(3, 1), eFRET_FAILED);
    EXPECT_EQ(chase(1, 3), eFRET_OK);
    now += Data::Static().m_nPoliceCooltime;
    EXPECT_EQ(chase(1, 1), eFRET_OK);  // fewer stars keep the best
    // Only stage 1 has a record, as the lost chase on stage 2 left none. The login here also
    // refreshes the info read on the next line.
    ASSERT_EQ(ada.LogIn().m_listPoliceInfo.size(), 1u);
    EXPECT_EQ(ada.info.m_listPoliceInfo[0]->m_byStar, 3);
    EXPECT_EQ(ada.Try(eSupportPoliceSweep_REQ, int16_t{1}), eFRET_POLICE_TIME_NOT);

    now += Data::Static().m_nPoliceCooltime;
    const VDictSupportPoliceInfo& first = *Data::SupportPolice().GetPoliceInfo(1);
    const int32_t blue = ada.LogIn().m_nBlue;
    // Without enough blue the sweep would fail for a reason this test is not about.
    ASSERT_GE(blue, first.m_nSweepPrice);
    VEvent swept = ada.Ask(eSupportPoliceSweep_REQ, int16_t{1});
    ASSERT_TRUE(swept.IsOK());
    swept.Read().Take<int16_t>();
    const auto changes = swept.Read().Take<VItemList>();
    // The three star bonus is applied and rounded to the nearest whole: 250 at 1.25 is 312.5, and
    // so 313. This relies on the first reward of the stage being gold, since GoldIn counts nothing
    // else.
    EXPECT_EQ(GoldIn(changes), std::lround(first.m_listRewardInfo[0].m_nValue * Data::Static().m_fPolice3StarBonus));
    EXPECT_EQ(ada.LogIn().m_nBlue, blue - first.m_nSweepPrice);
    // A sweep starts the cooldown again in full, just as a chase does.
    EXPECT_EQ(swept.Read().Take<int32_t>(), Data::Static().m_nPoliceCooltime);
}

TEST_F(WorldMapRules, APartTimeJobSendsASpareCarAwayAndPaysByItsStatsWhenItIsBack) {
    Guest one = Join("one", Data::Static().m_sReqLevel_PartTime);
    // A job is on offer before any car has been sent. With a single car it cannot be taken, as the
    // player would have none left.
    EXPECT_NE(one.info.m_vCarPartTimeInfo.m_sPartTimeID, -1);
    EXPECT_TRUE(Data::CarPartTime().GetCarPartTimeInfo(one.info.m_vCarPartTimeInfo.m_sPartTimeID));
    EXPECT_EQ(one.Try(eCarPartTime_REQ, one.CarUID()), eFRET_FAILED);

    Guest ada = Join("ada", Data::Static().m_sReqLevel_PartTime, /*extraCars*/ 1);
    // Copied, because the logins below replace the guest's info while the pay is still to be
    // worked out from this car.
    const VCarInfo car = *ada.info.m_listCarInfo.at(1);
    ASSERT_TRUE(ada.Ask(eCarPartTime_REQ, car.m_nUID).IsOK());
    EXPECT_EQ(ada.Try(eCarPartTime_REQ, ada.CarUID()), eFRET_PART_TIME_CAR_EXIST);
    EXPECT_EQ(ada.Try(eCarPartTimeRewardReceipt_REQ), eFRET_FAILED);
    // Cancelling works only while the job runs, and it frees the car, so the same one can be sent
    // again.
    ASSERT_TRUE(ada.Ask(eCarPartTimeCancel_REQ).IsOK());
    EXPECT_EQ(ada.LogIn().m_vCarPartTimeInfo.m_nCarUID, -1);

    ASSERT_TRUE(ada.Ask(eCarPartTime_REQ, car.m_nUID).IsOK());
    const int64_t length = Data::Static().m_nPartTimeHour * hour;
    // One second before the end shows 1 second left. At the full length the job counts as done, so
    // it can no longer be cancelled, only collected.
    now += length - 1;
    EXPECT_EQ(ada.LogIn().m_vCarPartTimeInfo.m_nCompleteRemainSec, 1);
    now += 1;
    EXPECT_EQ(ada.Try(eCarPartTimeCancel_REQ), eFRET_FAILED);
    // Noted before collecting, because the reply already brings the next job, which must be a
    // different one.
    const int16_t job = ada.info.m_vCarPartTimeInfo.m_sPartTimeID;
    VEvent paid = ada.Ask(eCarPartTimeRewardReceipt_REQ);
    ASSERT_TRUE(paid.IsOK());
    const auto after = paid.Read().Take<VCarPartTimeInfo>();
    EXPECT_EQ(after.m_nCarUID, -1);
    EXPECT_NE(after.m_sPartTimeID, job);

    // It pays what the page showed for the car.
    const int32_t shown =
        PartTimePay::Of(car, *Data::CarPartTime().GetCarPartTimeInfo(job), Data::Car().GetCarInfo(car.m_sID)).total;
    EXPECT_EQ(GoldIn(paid.Read().Take<VItemList>()), shown);
}

TEST_F(WorldMapRules, TheWorldGrandPrixCountsPlaysLeftAndRanksEachPlayersBest) {
    Guest ada = Join("ada", Data::Static().m_sReqLevel_WorldGrandPrix, 4);
    Guest bob = Join("bob", Data::Static().m_sReqLevel_WorldGrandPrix, 4);
    const auto world = ada.Ask(eDailyInitInfo_REQ).Read().Take<VDailyInitInfo>().m_vWGPInfo;
    ASSERT_TRUE(world.m_bWGPOpen);
    EXPECT_EQ(world.m_byWGPPlayCnt, Data::Static().m_byWGPPlayCnt);
    EXPECT_EQ(world.m_nRemainTime, secondsPerDay - 8 * hour);
    // The grand prix of the day is won either by points or by time, and this test has to hold for
    // both.
    const bool byPoints = Data::GrandPrix().GetWGPInfo(world.m_sWGPID)->m_bPoint;
    EXPECT_EQ(Join("low", 1).Try(eWGPStart_REQ), eFRET_FAILED);

    // Enters all the guest's cars and gives each an equal leg: a total of 300 over five cars makes
    // 60 each. A refused start is returned as it is.
    const auto play = [](Guest& guest, float total) {
        VEvent started = guest.Ask(eWGPStart_REQ);
        if (!started.IsOK()) return started.m_eRetValue;
        std::vector<int64_t> cars;
        for (const auto& car : guest.info.m_listCarInfo) cars.push_back(car->m_nUID);
        const std::vector<float> legs(cars.size(), total / static_cast<float>(cars.size()));
        return guest.Try(eWGPFinish_REQ, total, cars, legs);
    };
    // The best of the three is 400 by points and 200 by time. Bob's 250 is worse than either, so
    // Ada leads whichever way the day is ranked.
    for (const float total : {300.f, 200.f, 400.f}) EXPECT_EQ(play(ada, total), eFRET_OK);
    EXPECT_EQ(play(bob, 250.f), eFRET_OK);
    // Three plays and this start make four. The play is spent by the start, even though the finish
    // below is refused for having a car but no leg.
    EXPECT_EQ(ada.Ask(eWGPStart_REQ).Read().Take<uint8_t>(), Data::Static().m_byWGPPlayCnt - 4);
    EXPECT_EQ(ada.Try(eWGPFinish_REQ, 1.f, std::vector<int64_t>{ada.CarUID()}, std::vector<float>{}), eFRET_FAILED);
    // The fifth start is the last one allowed and the next is refused, so this part relies on a
    // daily limit of five.
    EXPECT_EQ(play(ada, 300.f), eFRET_OK);
    EXPECT_EQ(play(ada, 300.f), eFRET_WGP_ENTER_CNT_NOT_ENOUGH);

    // The flag asks for today's ranking rather than the day before's, and it comes back in the
    // reply together with the -1.
    VEvent page = bob.Ask(eWGPRank_REQ, true, int32_t{-1});
    const auto entries = page.Read().Take<RecordList<VWGPRank>>();
    const auto own = page.Read().Take<std::shared_ptr<VWGPRank>>();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->m_nAccountUID, ada.info.m_nAccountUID);
    EXPECT_FLOAT_EQ(entries[0]->m_fPoint, byPoints ? 400.f : 200.f);
    EXPECT_EQ(entries[0]->m_listCarIDColor.size(), 5u);
    EXPECT_EQ(own->m_nRank, 2);
    // Second of two players, so 100 percent.
    EXPECT_EQ(own->m_nPercentRank, 100);
    EXPECT_EQ(page.Read().Take<bool>(), true);
    EXPECT_EQ(page.Read().Take<int32_t>(), -1);
    EXPECT_EQ(page.Read().Take<int32_t>(), 2);

    now += secondsPerDay;
    const auto tomorrow = ada.Ask(eDailyInitInfo_REQ).Read().Take<VDailyInitInfo>().m_vWGPInfo;
    EXPECT_EQ(tomorrow.m_byWGPPlayCnt, Data::Static().m_byWGPPlayCnt);
    EXPECT_EQ(tomorrow.m_sLastWGPID, world.m_sWGPID);
    // With false this is the day that has just ended, where Ada came first. With true it is the
    // new day, where a rank of 0 means that she has not raced yet.
    EXPECT_EQ(ada.Ask(eWGPMyRank_REQ, false).Read().Take<std::shared_ptr<VWGPRank>>()->m_nRank, 1);
    EXPECT_EQ(ada.Ask(eWGPMyRank_REQ, true).Read().Take<std::shared_ptr<VWGPRank>>()->m_nRank, 0);
}

TEST_F(WorldMapRules, RefusesFinishesThatNoCarCouldDriveOrCarsThatWereNotEntered) {
    // Six cars, one more than a team may have, so that too large a team can be entered with cars
    // Ada really owns.
    Guest ada = Join("ada", Data::Static().m_sReqLevel_WorldGrandPrix, /*extraCars*/ 5);
    Guest bob = Join("bob", Data::Static().m_sReqLevel_WorldGrandPrix);
    std::vector<int64_t> team;
    for (const auto& car : ada.info.m_listCarInfo) team.push_back(car->m_nUID);
    const std::vector<int64_t> five(team.begin(), team.begin() + 5);

    const auto race = [&](float seconds) {
        // A failed start gets an answer of its own, so it cannot pass for the refusal expected of
        // the finish.
        if (!ada.StartRace().IsOK()) return eFRET_FUEL_NOT_ENOUGH;
        return ada.FinishRace(seconds).m_eRetValue;
    };
    EXPECT_EQ(race(0.001f), eFRET_FAILED);
    EXPECT_EQ(race(1), eFRET_FAILED);
    EXPECT_EQ(race(90), eFRET_OK);
    ASSERT_TRUE(ada.StartRace().IsOK());
    // One lap more than the track has, at 30 seconds each. The parentheses matter, as braces would
    // be read as a list of two values.
    const std::vector<float> pastTheLastLap(Data::Track().GetTrackInfo(Guest::firstTrack)->m_byLap + 1, 30.f);
    EXPECT_EQ(ada.Try(eRaceFinish_REQ, ada.CarUID(), Guest::firstTrack, Guest::byDay, 90.f, int32_t{0}, int32_t{0},
                      ERaceBonusType::None, int16_t{0}, uint8_t{1}, pastTheLastLap, int32_t{0}, int16_t{0}),
              eFRET_FAILED)
        << "more laps than the race";

    const auto gp = ada.Ask(eGPJoin_REQ).Read().Take<VGPInfo>();
    const auto grandPrix = [&](const Dictionary<uint8_t, float>& timesByPlace) {
        EXPECT_TRUE(ada.Ask(eGPStart_REQ, gp.m_nGPUID, ada.info.m_nAccountUID).IsOK());
        return ada.Try(eGPFinish_REQ, gp.m_sTrackID, timesByPlace);
    };
    Dictionary<uint8_t, float> twenty, six;
    // The times, 151 to 170 seconds, are believable, so it is the number of cars that is refused.
    // Six are too many as well.
    for (uint8_t place = 1; place <= 20; ++place) twenty[place] = 150.f + place;
    for (uint8_t place = 1; place <= 6; ++place) six[place] = 150.f + place;
    // The other claims are a car far too fast, a believable car next to one that is too fast, and
    // a place beyond the twentieth.
    for (const auto& claim :
         {Dictionary<uint8_t, float>{{1, 0.001f}}, {{1, 150.f}, {2, 1.f}}, {{21, 150.f}}, twenty, six}) {
        EXPECT_EQ(grandPrix(claim), eFRET_FAILED) << claim.size() << " cars";
        // A refused finish has still cost its start, so the fuel is filled up for the next claim.
        StandIn::Player player = realm.Get(ada.info.m_nAccountUID);
        player.info.m_vGPFuel.m_sFuel = 5;
        realm.Save(player);
    }
    // The places need not follow one another: two cars in first and third are accepted.
    EXPECT_EQ(grandPrix({{1, 150.f}, {3, 160.f}}), eFRET_OK);

    // Day by day the world grand prix is a relay for the time, and then a race for points.
    const auto world = [&](float total, const std::vector<int64_t>& cars) {
        // Each try begins with a start of its own, which counts against the plays of the day. The
        // five tries in a round fit a limit of five, and the new day gives them back.
        EXPECT_TRUE(ada.Ask(eWGPStart_REQ).IsOK());
        return ada.Try(eWGPFinish_REQ, total, cars, std::vector<float>(cars.size(), total / cars.size()));
    };
    for (const bool byPoints : {false, true}) {
        const int16_t row = ada.Ask(eDailyInitInfo_REQ).Read().Take<VDailyInitInfo>().m_vWGPInfo.m_sWGPID;
        // Makes sure the day has the expected kind of grand prix, since the bad totals below
        // depend on it.
        ASSERT_EQ(Data::GrandPrix().GetWGPInfo(row)->m_bPoint, byPoints);
        // Points are refused for being too many and a time for being too short. 3e38 is close to
        // the largest float but still finite.
        EXPECT_EQ(world(byPoints ? 3e38f : 0.001f, five), eFRET_FAILED);
        EXPECT_EQ(world(200, team), eFRET_FAILED) << "six cars";
        EXPECT_EQ(world(200, std::vector<int64_t>(5, team[0])), eFRET_FAILED) << "one car five times";
        EXPECT_EQ(world(200, {team[0], bob.CarUID()}), eFRET_FAILED) << "another's car";
        EXPECT_EQ(world(200, five), eFRET_OK);
        now += secondsPerDay;
    }
}

}  // namespace
