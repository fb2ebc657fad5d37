/*
 * Queues or raises mission notices and checks the banners that MissionAlarmChecker puts up for
 * them: their order, their wording and whether they fit. The notices wait in AccountData's
 * progress list and in the static trackOpenMsg; the checker in the scene turns them into banners
 * one at a time while the test steps the clock. Two of the tests hand a notice straight to Alarm
 * instead.
 */
#include "account/AccountDataMissions.h"
#include "data/Languages.h"
#include "engine/scene/Scenes.h"
#include "service/MissionAlarmChecker.h"
#include "support/Kept.h"
#include "ui/AccountPageTest.h"

using namespace Tolvenmark;

namespace {

using testing::HasSubstr;

constexpr int16_t RoadVeteran = 1;

class MissionBanners : public AccountPageTest {
protected:
    MissionBanners() { Spawn("Checker: { +MissionAlarmChecker: { alarmTemplate: 'template:MissionAlarm' } }"); }

    static void QueueAchievement(int step, int value, bool complete) {
        using Info = VMissionProgressInfo;
        AccountData::ProgressMissionList().emplace_back(
            EMission::Achieve, Make<Info>(&Info::m_sMssionID, RoadVeteran, &Info::m_byAchieveStep, step,
                                          &Info::m_nValue, value, &Info::m_bComplete, complete));
    }

    /// Lets one banner come and go, and returns its words.
    static std::string WatchBanner() {
        StepSeconds(1);
        const auto banner = SceneObject::FindInScenes("MissionAlarm");
        // No banner after a second gives an empty string, which is how a test sees that nothing
        // more is waiting.
        if (!banner) return {};
        const std::string words = Read(banner->GetComponent<MissionAlarm>());
        StepSeconds(3.2f);
        // By now 4.2 seconds have passed, and the handle must have turned false with its object
        // gone; a banner still up could be found again by the next call.
        EXPECT_FALSE(banner) << words;
        return words;
    }
};

TEST_F(MissionBanners, ComeOneAtATimeLevelUpsFirstAndShowTheStepReached) {
    QueueAchievement(/*step*/ 2, 7, /*complete*/ false);
    QueueAchievement(/*step*/ 2, 20, /*complete*/ true);
    // Set last but shown first. Of the two notices the first reads 7 / 20, its value against the
    // goal of step 2, and the complete one reads Done! in place of the counts.
    MissionAlarmChecker::trackOpenMsg = "Harbour is open";
    EXPECT_THAT(WatchBanner(), HasSubstr("Harbour is open"));
    EXPECT_THAT(WatchBanner(), HasSubstr("Achievement: Road Veteran (7 / 20)"));
    EXPECT_THAT(WatchBanner(), HasSubstr("Achievement: Road Veteran Done!"));
    EXPECT_EQ(WatchBanner(), "");
}

TEST_F(MissionBanners, SayAProgressNoticeOnOneLineThatFitsTheBoard) {
    using Info = VMissionProgressInfo;
    constexpr int16_t SpannerWork = 4, FlyingTheFlag = 4, PrizeMoney = 6;
    const auto checker = SceneObject::FindInScenes("Checker")->GetComponent<MissionAlarmChecker>();
    for (auto [mission, id, step, value] : {std::tuple{EMission::WeeklyMission, SpannerWork, 1, 1},
                                            {EMission::ClanAchieve, FlyingTheFlag, 3, 59},
                                            {EMission::Achieve, PrizeMoney, 4, 1999999}}) {
        checker->Alarm(mission, *Make<Info>(&Info::m_sMssionID, id, &Info::m_byAchieveStep, step, &Info::m_nValue,
                                            value, &Info::m_bComplete, false));
        StepSeconds(1);
        const auto banner = SceneObject::FindInScenes("MissionAlarm");
        ASSERT_TRUE(banner);
        const auto text = banner->Find("Band/Board/Text")->GetComponent<Text>();
        EXPECT_EQ(text->LineCount(), 1) << text->PlainText();
        EXPECT_FALSE(text->Overflows()) << text->PlainText();
        // Removed at once, so that the next pass cannot find this banner in place of its own.
        DestroyImmediate(banner);
    }
}

// A German reader groups thousands with a point, also in the banner's count of the last step of Prize Money.
TEST_F(MissionBanners, GroupAProgressNoticesCountsForTheLanguage) {
    using Info = VMissionProgressInfo;
    constexpr int16_t PrizeMoney = 6;
    // The language is a global, so it is put in keeping before the next line changes it.
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    SceneObject::FindInScenes("Checker")->GetComponent<MissionAlarmChecker>()->Alarm(
        EMission::Achieve, *Make<Info>(&Info::m_sMssionID, PrizeMoney, &Info::m_byAchieveStep, 4, &Info::m_nValue,
                                       1999999, &Info::m_bComplete, false));
    EXPECT_THAT(WatchBanner(), HasSubstr("(1.999.999 / 2.000.000)"));
}

}  // namespace
