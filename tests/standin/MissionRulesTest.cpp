/*
 * Plays weekly missions, achievements, their rewards and the inviter's reward as guests would, and
 * checks what the replies say. Requests are answered in this process from one realm, and the
 * progress that comes with each reply is kept, so a test can ask both where a goal stands and what
 * the last request moved. Time moves when a test adds to `now`, which the realm reads as its
 * clock. The tests of grades and experience work on a MissionBook of their own.
 */
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/MissionBook.h"
#include "standin/game/GameService.h"
#include "wire/MissionRecords.h"

namespace {

using StandIn::secondsPerDay;

constexpr int16_t racesMission = 1;      // 15 races
constexpr int16_t winsMission = 2;       // 8 wins
constexpr int16_t trackMission = 3;      // 3 races on track 2
constexpr int16_t racesAchievement = 1;  // steps at 3, 20, 100...

class MissionRules : public testing::Test {
protected:
    MissionRules() {
        realm.now = [this] { return now; };
    }

    // The transport holds this fixture's address, so a guest must not outlive it. Each request of
    // whichever guest adds one trailer, even one that moves nothing, and News then speaks of that
    // request.
    Guest Join(const std::string& id) {
        return {[this](GameRequest request) {
                    GameReply reply = AnswerGameRequest(realm, std::move(request));
                    trailers.push_back(reply.progress);
                    return reply;
                },
                id};
    }

    // This sends a request of its own, so News called afterwards speaks of the list and not of the
    // race before it. The id must be in the list, for the search's result is used without a check.
    std::shared_ptr<VMissionInfo> Weekly(Guest& guest, int16_t id) {
        auto list = guest.Ask(eMissionList_REQ).Read().Take<RecordList<VMissionInfo>>();
        return *std::ranges::find(list, id, &VMissionInfo::m_sMissionID);
    }

    std::shared_ptr<VAchieveInfo> Achievement(Guest& guest, int16_t id) {
        auto list = guest.Ask(eAchieveList_REQ).Read().Take<RecordList<VAchieveInfo>>();
        return *std::ranges::find(list, id, &VAchieveInfo::m_sAchieveID);
    }

    /// The last reply's news of one goal.
    std::shared_ptr<VMissionProgressInfo> News(EMission kind, int16_t id) const {
        // At least one request must have been answered before. A null result means that the last
        // reply has no news of this kind, or none of this goal.
        const auto entries = trailers.back().find(static_cast<uint8_t>(kind));
        if (entries == trailers.back().end()) return nullptr;
        const auto entry = std::ranges::find(entries->second, id, &VMissionProgressInfo::m_sMssionID);
        return entry == entries->second.end() ? nullptr : *entry;
    }

    // Day 0 of Unix time was a Thursday, and 20'003 leaves 4 when divided by 7, which gives Monday
    // at 00:00 UTC.
    int64_t now = 20'003 * secondsPerDay;  // a Monday
    StandIn::Realm realm{":memory:", Content::Folder()};
    std::vector<MissionProgressMap> trailers;
};

TEST_F(MissionRules, CountsRacesWinsAndTracksAndTellsEachReplyWhatItMoved) {
    Guest ada = Join("ada");
    ada.Race(60, /*rank*/ 2);
    ASSERT_TRUE(News(EMission::WeeklyMission, racesMission));
    EXPECT_EQ(News(EMission::WeeklyMission, racesMission)->m_nValue, 1);
    EXPECT_FALSE(News(EMission::WeeklyMission, racesMission)->m_bComplete);
    EXPECT_EQ(News(EMission::WeeklyMission, trackMission)->m_nValue, 1);  // the first track is track 2
    EXPECT_FALSE(News(EMission::WeeklyMission, winsMission)) << "a second place is no win";
    ada.Ask(eMissionList_REQ);
    EXPECT_TRUE(trailers.back().empty()) << "a request that moves nothing says nothing";

    ada.Race(60);
    ada.Race(60);
    const auto step = News(EMission::Achieve, racesAchievement);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->m_bComplete);
    EXPECT_EQ(step->m_byAchieveStep, 1);
    EXPECT_TRUE(News(EMission::WeeklyMission, trackMission)->m_bComplete);

    ada.Race(60);
    EXPECT_FALSE(News(EMission::WeeklyMission, trackMission)) << "a complete mission counts no further";
    // News of a finished step names that step, as the 1 above; later news names the step under
    // way. The fourth race therefore speaks of step 2, which is not complete, since 4 is short of
    // 20.
    EXPECT_EQ(News(EMission::Achieve, racesAchievement)->m_byAchieveStep, 2);
    EXPECT_FALSE(News(EMission::Achieve, racesAchievement)->m_bComplete);
    // Four races were run and the first ended second, so the wins stand at 3 while the races stand
    // at 4.
    EXPECT_EQ(Weekly(ada, winsMission)->m_nCurValue, 3);
    EXPECT_EQ(Achievement(ada, racesAchievement)->m_nCurValue, 4);
}

TEST_F(MissionRules, PaysEachRewardOnceAndOnlyWhenComplete) {
    Guest ada = Join("ada");
    EXPECT_EQ(ada.Try(eMissionWeeklyRewardReceipt_REQ, trackMission), eFRET_MISSION_NOT_COMPLETE);
    EXPECT_EQ(ada.Try(eAchieveRewardReceipt_REQ, racesAchievement), eFRET_MISSION_NOT_COMPLETE);
    EXPECT_EQ(ada.Try(eMissionCntRewardReceipt_REQ, false), eFRET_MISSION_NOT_COMPLETE);
    EXPECT_EQ(ada.Try(eMissionWeeklyRewardReceipt_REQ, int16_t{99}), eFRET_FAILED);
    for (int race = 0; race < 3; ++race) ada.Race(60);

    const auto paid = ada.Ask(eMissionWeeklyRewardReceipt_REQ, trackMission).Read().Take<VItemList>();
    EXPECT_EQ(paid.m_listMoneyInfo.size(), 2u) << "upgrade coins and achievement experience";
    EXPECT_EQ(ada.Try(eMissionWeeklyRewardReceipt_REQ, trackMission), eFRET_MISSION_ALREADY_REWARD);
    EXPECT_TRUE(Weekly(ada, trackMission)->m_bReward);

    EXPECT_EQ(ada.Try(eAchieveRewardReceipt_REQ, racesAchievement), eFRET_OK);
    // Paying step 1 moves the reward on to the step at 20. With 3 races the next request is thus
    // refused as not complete, where a weekly mission, which has a single reward, is refused as
    // already paid.
    EXPECT_EQ(Achievement(ada, racesAchievement)->m_byRewardStep, 2);
    EXPECT_EQ(ada.Try(eAchieveRewardReceipt_REQ, racesAchievement), eFRET_MISSION_NOT_COMPLETE);

    // The first level's reward waits from the start, the second only once it is reached.
    EXPECT_EQ(ada.Try(eAchieveLvRewardReceipt_REQ), eFRET_OK);
    EXPECT_EQ(ada.Try(eAchieveLvRewardReceipt_REQ), eFRET_MISSION_ALREADY_REWARD);
}

TEST_F(MissionRules, PaysTheNextCountRewardWithinTheWeeksCount) {
    Guest ada = Join("ada");
    for (int race = 0; race < 3; ++race) ada.Race(60, /*rank*/ 2);  // the track mission
    EXPECT_EQ(ada.Try(eMissionCntRewardReceipt_REQ, false), eFRET_MISSION_NOT_COMPLETE) << "the first needs two";
    // Three races and twelve more make the 15 of the races mission, the second one finished. All
    // end in second place, since 15 wins would also have finished the wins mission and made the
    // count three.
    for (int race = 0; race < 12; ++race) ada.Race(60, /*rank*/ 2);  // the races mission
    auto reply = ada.Ask(eMissionCntRewardReceipt_REQ, false);
    ASSERT_TRUE(reply.IsOK());
    // The fields are read in the order in which they were written, so the items must be taken to
    // get to the flag and the byte after them. The flag matches the false of the request.
    reply.Read().Take<VItemList>();
    EXPECT_FALSE(reply.Read().Take<bool>());
    EXPECT_EQ(reply.Read().Take<uint8_t>(), 2);
    EXPECT_EQ(ada.Try(eMissionCntRewardReceipt_REQ, false), eFRET_MISSION_NOT_COMPLETE);
    EXPECT_EQ(ada.Try(eMissionCntRewardReceipt_REQ, true), eFRET_MISSION_NOT_COMPLETE) << "no daily counts";
}

TEST_F(MissionRules, StartsEveryWeekAfreshAndSaysWhenBothRenew) {
    Guest ada = Join("ada");
    ada.Race(60);
    now += 5 * secondsPerDay + 3600;  // Saturday, one in the morning
    auto reply = ada.Ask(eMissionList_REQ);
    auto missions = reply.Read().Take<RecordList<VMissionInfo>>();
    reply.Read().Take<VMissionCountInfo>();
    // It is 01:00, so 23 hours are left of the day, and 47 hours until Monday's midnight, when the
    // week renews.
    EXPECT_EQ(reply.Read().Take<int32_t>(), secondsPerDay - 3600);
    EXPECT_EQ(reply.Read().Take<int32_t>(), 2 * secondsPerDay - 3600);
    EXPECT_EQ((*std::ranges::find(missions, racesMission, &VMissionInfo::m_sMissionID))->m_nCurValue, 1);

    now += 2 * secondsPerDay;
    EXPECT_EQ(Weekly(ada, racesMission)->m_nCurValue, 0);
    EXPECT_EQ(Achievement(ada, racesAchievement)->m_nCurValue, 1) << "achievements last";
}

TEST_F(MissionRules, CountsTheGaragesUpgradesAndPaint) {
    constexpr int16_t upgradesMission = 4;    // 10 car upgrades
    constexpr int16_t paintAchievement = 17;  // steps at 2, 10, 30
    Guest ada = Join("ada");
    // The player is a copy, so the money counts once it is saved. The new login brings the guest's
    // own record up to date before a car is taken from it.
    StandIn::Player player = realm.Get(ada.info.m_nAccountUID);
    player.info.m_nCarUpgPoint = player.info.m_nGold = 1'000'000;
    realm.Save(player);
    ada.LogIn();
    const VCarInfo& car = *ada.info.m_listCarInfo.at(0);
    ASSERT_EQ(ada.Try(eCarUpgrade_REQ, car.m_nUID, car.m_byNextIdx1), eFRET_OK);
    ASSERT_TRUE(News(EMission::WeeklyMission, upgradesMission));
    EXPECT_EQ(News(EMission::WeeklyMission, upgradesMission)->m_nValue, 1);
    const int16_t other = car.m_sCarColorID == 2 ? 3 : 2;
    ASSERT_EQ(ada.Try(eCarPaint_REQ, car.m_nUID, other), eFRET_OK);
    ASSERT_TRUE(News(EMission::Achieve, paintAchievement));
    EXPECT_EQ(News(EMission::Achieve, paintAchievement)->m_nValue, 1);
    EXPECT_FALSE(News(EMission::WeeklyMission, upgradesMission)) << "a paint job is no upgrade";
}

// Each step of the grade achievement names a grade of its own (B, S, SS, SSS) and asks for one car of it.
TEST_F(MissionRules, WeighsEachStepOfAGradeAgainstTheBestGradeGained) {
    // Static because the lambda below captures nothing, yet the search in it binds a reference to
    // the id.
    static constexpr int16_t gradeAchievement = 19;
    constexpr int32_t gradeS = 6, gradeA = 5;
    const auto value = [](const StandIn::MissionBook& book) {
        const auto list = book.AchieveList(1);
        return (*std::ranges::find(list, gradeAchievement, &VAchieveInfo::m_sAchieveID))->m_nCurValue;
    };
    StandIn::MissionBook book;
    book.Count(EMissionType::CarGradeGet, 1, /*below the first step's*/ 3, /*accountLevel*/ 1);
    EXPECT_TRUE(book.TakeProgress().empty()) << "a grade below every step is no news";
    book.Count(EMissionType::CarGradeGet, 1, gradeS, /*accountLevel*/ 1);
    // Taking the progress also empties it, so a later empty result speaks of what was counted
    // since.
    const auto news = book.TakeProgress()[static_cast<uint8_t>(EMission::Achieve)];
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(news.front()->m_bComplete);
    EXPECT_EQ(news.front()->m_byAchieveStep, 2) << "an S car reaches the B step and the S step at once";
    EXPECT_EQ(news.front()->m_nValue, 1);
    EXPECT_EQ(value(book), 1);

    // One car reached two steps, so two payments go through. The third meets the SS step and is
    // refused by an exception, since no request stands between the test and the book.
    book.PayAchievement(gradeAchievement);
    book.PayAchievement(gradeAchievement);
    EXPECT_EQ(value(book), 0) << "the SS step is not reached";
    EXPECT_THROW(book.PayAchievement(gradeAchievement), StandIn::Refusal);
    book.Count(EMissionType::CarGradeGet, 1, gradeA, /*accountLevel*/ 1);
    EXPECT_TRUE(book.TakeProgress().empty()) << "a lower grade moves nothing";
}

TEST_F(MissionRules, LevelsAchievementsUpByTheirExperience) {
    StandIn::MissionBook book;
    const int32_t first = Data::Mission().m_dicAchieveLv.at(1).m_nAchieveExp;
    const int32_t second = Data::Mission().m_dicAchieveLv.at(2).m_nAchieveExp;
    // Had the levels needed 100 and 200, 99 would stay in level 1; adding 202 gives 301, which
    // pays for both levels and leaves 1 in level 3. A negative amount changes nothing.
    EXPECT_EQ(book.AddExperience(first - 1), first - 1);
    EXPECT_EQ(book.level, 1);
    EXPECT_EQ(book.AddExperience(second + 2), second + 1 - second);
    EXPECT_EQ(book.level, 3);
    EXPECT_EQ(book.AddExperience(-50), 1);
}

TEST_F(MissionRules, PaysAnInviterOnceAndOnlyOneTheLoginListed) {
    Guest ada = Join("ada");
    Guest bob = Join("bob");
    EXPECT_EQ(bob.Try(eFacebookInviteReward_REQ, ada.info.m_nAccountUID), eFRET_FACEBOOK_INVITE_REWARD_CNT_NOT);
    ASSERT_EQ(bob.Try(eLoginInsertFacebook_REQ, std::string("fb-bob"), std::string("token")), eFRET_OK);
    ASSERT_EQ(ada.Try(eFacebookInvite_REQ, std::vector<std::string>{"fb-bob", "fb-nobody"}), eFRET_OK);

    // A new login, with the network, lists the inviter.
    auto login = bob.Ask(eAccountLogin_REQ, std::string("fb-bob"), ELoginType::Facebook);
    bob.info = login.Read().Take<VAccountInfo>();
    login.Read().Take<VDailyInitInfo>();
    login.Read().Take<bool>();
    const auto inviters = login.Read().Take<Dictionary<int32_t, std::string>>();
    ASSERT_EQ(inviters.size(), 1u);
    EXPECT_EQ(inviters.begin()->first, ada.info.m_nAccountUID);
    // Bob asks, but the reward goes to ada, so it is her balance that is compared. Two requests
    // add one reward.
    const int32_t blueBefore = ada.LogIn().m_nBlue;
    EXPECT_EQ(bob.Try(eFacebookInviteReward_REQ, ada.info.m_nAccountUID), eFRET_OK);
    EXPECT_EQ(bob.Try(eFacebookInviteReward_REQ, ada.info.m_nAccountUID), eFRET_FACEBOOK_INVITE_REWARD_CNT_NOT);
    EXPECT_EQ(ada.LogIn().m_nBlue, blueBefore + Data::Static().m_nFacebookInstallReward);
}

}  // namespace
