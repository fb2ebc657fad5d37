#include "engine/canvas/Text.h"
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
    EXPECT_EQ(HistoryAfterChangeTo("PageGallery"), Names{"FirstBridge"});
}

TEST_F(SceneChange, ASideGoalHoldsTheRaceUntilTheScreenIsTouched) {
    const Ref<SceneChangerSuggest> talk = EnterRaceWithGoal(3, 55);
    StepSeconds(10);
    SaveShot("side_goal");
    EXPECT_FALSE(SceneChanger::fadeoutStarted);
    const std::string words = talk->Owner()->Find("Box/Board/Talk")->GetComponent<Text>()->PlainText();
    EXPECT_NE(words.find("55"), words.npos) << words;
    EXPECT_EQ(talk->Owner()->GetComponentInChildren<UIList>()->GetEltList().size(), 1u);

    Tap({360, 900});
    EXPECT_TRUE(StepUntil([] { return !SceneChanger::single; }));
}

TEST_F(SceneChange, AnUnknownGoalHoldsNothingAndTheScreenLiftsOnceTheRaceIsReady) {
    SceneChanger::EnterTheRace("FirstBridge", {});
    const Ref<SceneChangerSuggest> talk = SceneChanger::single->raceSuggest->GetComponent<SceneChangerSuggest>();
    SceneChanger::single->Start(talk->Set(999));
    EXPECT_TRUE(talk->CheckClose());

    ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "FirstBridge"; }));
    StepSeconds(1);
    EXPECT_FALSE(SceneChanger::fadeoutStarted);
    SceneChanger::SetProgress(1);
    Step();
    Step();
    EXPECT_TRUE(SceneChanger::fadeoutStarted);
}

}  // namespace
