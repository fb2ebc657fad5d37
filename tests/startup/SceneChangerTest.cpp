/*
 * Runs scene changes frame by frame and checks which scenes the history keeps, what holds the
 * loading screen up, and how long it stays before it lifts. The cases start a change through
 * SceneChanger, step the world and follow two statics: fadeoutStarted turns true when the
 * uncovering begins, and single is empty once the change is over. Where a case enters the race
 * directly, it reports the race as ready itself with SetProgress(1).
 */
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "lists/UIList.h"
#include "playtest/PracticeRace.h"
#include "race/Race.h"
#include "startup/SceneChanger.h"
#include "story/SceneChangerSuggest.h"
#include "ui/PageTest.h"

namespace {

using namespace Tolvenmark;
using Names = std::vector<std::string>;

class SceneChange : public PageTest {
protected:
    static Names HistoryAfterChangeTo(const std::string& scene) {
        SceneChanger::StartStandard(scene);
        EXPECT_TRUE(StepUntil([] { return !SceneChanger::single; }));
        EXPECT_EQ(Scenes::ActiveName(), scene);
        return PageMgr::listScene;
    }

    /// Gives the loading screen's talk.
    static Ref<SceneChangerSuggest> EnterRaceWithGoal(int16_t suggestID, int goal) {
        StartPracticeRace(ERaceType::Normal, 2, ETrackDifficulty::Day);
        // Written after the start call but before the caller steps a frame, which is early enough
        // for the talk to show the goal.
        Race::raceStartInfo->suggestID = suggestID;
        Race::raceStartInfo->suggestGoalVal = goal;
        return SceneChanger::single->raceSuggest->GetComponent<SceneChangerSuggest>();
    }
};

TEST_F(SceneChange, HistoryIsAStackOfTheScenesLeft) {
    Scenes::LoadNow("FirstBridge");
    PageMgr::listScene.clear();
    EXPECT_EQ(HistoryAfterChangeTo("PageGallery"), Names{"FirstBridge"});
    EXPECT_EQ(HistoryAfterChangeTo("Gallery"), (Names{"FirstBridge", "PageGallery"}));
    // Going back to a scene on the stack cuts the stack there: from Gallery, {FirstBridge,
    // PageGallery} shrinks to {FirstBridge} instead of growing to three.
    EXPECT_EQ(HistoryAfterChangeTo("PageGallery"), Names{"FirstBridge"});
}

TEST_F(SceneChange, ASideGoalHoldsTheRaceUntilTheScreenIsTouched) {
    const Ref<SceneChangerSuggest> talk = EnterRaceWithGoal(3, 55);
    // Far longer than the 3.1 seconds that a ready race without a goal stays covered, so only the
    // goal can still be holding it.
    StepSeconds(10);
    SaveShot("side_goal");
    EXPECT_FALSE(SceneChanger::fadeoutStarted);
    const std::string words = talk->Owner()->Find("Box/Board/Talk")->GetComponent<Text>()->PlainText();
    EXPECT_NE(words.find("55"), words.npos) << words;
    EXPECT_EQ(talk->Owner()->GetComponentInChildren<UIList>()->GetEltList().size(), 1u);

    Tap({360, 900});
    EXPECT_TRUE(StepUntil([] { return !SceneChanger::single; }));
}

// Seconds from the race scene's making to the start of the uncovering, for a race that is ready that long after it.
float SecondsCoveredWhenReadyAfter(float readySeconds) {
    Scenes::LoadNow("PageGallery");
    SceneChanger::EnterTheRace("FirstBridge", {});
    EXPECT_TRUE(WorldTest::StepUntil([] { return Scenes::ActiveName() == "FirstBridge"; }));
    const float madeAt = Time::Real();
    WorldTest::StepSeconds(readySeconds);
    SceneChanger::SetProgress(1);
    EXPECT_TRUE(WorldTest::StepUntil([] { return SceneChanger::fadeoutStarted; }));
    const float covered = Time::Real() - madeAt;
    EXPECT_TRUE(WorldTest::StepUntil([] { return !SceneChanger::single; }));
    return covered;
}

TEST_F(SceneChange, TheRaceEntryStaysCoveredThreeSecondsFromTheSceneThenATenthMore) {
    constexpr float frame = WorldTest::FrameSeconds;
    // Ready after 0 or 0.5 seconds is within the three-second minimum, so the cover lifts at 3 +
    // 0.1. Ready after 5 is past it, so only the tenth is added: 5.1.
    for (auto [ready, lifts] : {std::array{0.5f, 3.1f}, {0.f, 3.1f}, {5.f, 5.1f}})
        EXPECT_NEAR(SecondsCoveredWhenReadyAfter(ready), lifts, 3 * frame) << "ready after " << ready;
}

TEST_F(SceneChange, AnUnknownGoalHoldsNothing) {
    SceneChanger::EnterTheRace("FirstBridge", {});
    const Ref<SceneChangerSuggest> talk = SceneChanger::single->raceSuggest->GetComponent<SceneChangerSuggest>();
    SceneChanger::single->Start(talk->Set(999));
    EXPECT_TRUE(talk->CheckClose());

    ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "FirstBridge"; }));
    SceneChanger::SetProgress(1);
    // The limit lies just above the usual 3.1 seconds, so a goal that held the screen would time
    // out here.
    EXPECT_TRUE(StepUntil([] { return SceneChanger::fadeoutStarted; }, /*limitSeconds*/ 3.5f));
}

}  // namespace
