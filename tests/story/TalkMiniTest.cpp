/*
 * Checks the small balloon that points at a tagged object: where it stands, whether it follows,
 * and when it stays away or leaves. The fixture spawns a spot with a tag, then adds the player
 * page and takes the balloon from it. Each talk is a string of tag, comma and words, with options
 * in brackets before the words, and runs as a routine on the player. Moving or hiding the spot is
 * how a test changes what the balloon has to point at.
 */
#include "data/DictTalkBox.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "story/PageTalkPlayer.h"
#include "story/UITalkMini.h"
#include "ui/AccountPageTest.h"

namespace {

/// The talk player's balloon, pointing at a tagged spot whose place on the screen each case sets.
class TalkMini : public AccountPageTest {
protected:
    TalkMini() {
        spot = SpawnCanvas("Spot: { width: 40, height: 40, +Image: {}, +UITag: { tag: TagSpot } }")->Find("Spot");
        player = PageMgr::Add<PageTalkPlayer>();
        Step(2);
        mini = player->Owner()->Find("Mini")->GetComponent<UITalkMini>();
    }

    Ref<RectTransform> Part(std::string_view path) const { return mini->Owner()->Find(path)->GetRect(); }

    Ref<SceneObject> spot;
    Ref<PageTalkPlayer> player;
    Ref<UITalkMini> mini;
};

TEST_F(TalkMini, StandsAboveALowTargetAndBelowAHighOneWithinTheScreen) {
    // Read before any talk, while the arrow still has its resting place, because a high target
    // turns it over.
    const float arrowY = Part("Arrow")->AnchoredPosition().y, width = Part("Box")->Width();
    struct Case {
        Vector2 share;  // of the screen, where the spot is
        std::string words;
        Vector2 anchor, box, arrow;
        float turn;
    };
    // The bubble slides sideways with its target, by the target's share of its width; mid-height counts as low.
    for (const auto& [share, words, anchor, box, arrow, turn] :
         {Case{{0, 0.25f}, "Low at the edge", {0.075f, 0.25f}, {-0.075f * width, 170}, {0, arrowY}, 0},
          Case{{0.5f, 0.5f}, "Mid-height", {0.5f, 0.5f}, {-0.5f * width, 170}, {0, arrowY}, 0},
          Case{{0.75f, 0.8f}, "[dy:20]High", {0.75f, 0.8f}, {-0.75f * width, -200}, {0, -arrowY + 20}, 180}}) {
        // Turns a share of the 720 by 1280 screen into an offset from its centre: 0.75 gives 180
        // and 0.8 gives 384. At share 0 the anchor stops at 0.075 instead of the screen's edge,
        // and the box is shifted by the same 0.075 of its width.
        spot->GetRect()->SetAnchoredPosition({(share.x - 0.5f) * 720, (share.y - 0.5f) * 1280});
        const RoutineHandle talk = player->Start(mini->Talk(UITalkMini::Param("TagSpot," + words)));
        ASSERT_TRUE(StepUntil([&] { return !talk.IsRunning(); }, 3)) << words;
        EXPECT_EQ(mini->GetComponent<CanvasGroup>()->Alpha(), 1) << words;
        EXPECT_NEAR(Vector2::Distance(mini->GetRect()->AnchorMin(), anchor), 0, 1e-4f) << words;
        EXPECT_NEAR(Vector2::Distance(Part("Box")->AnchoredPosition(), box), 0, 0.01f) << words;
        EXPECT_NEAR(Vector2::Distance(Part("Arrow")->AnchoredPosition(), arrow), 0, 0.01f) << words;
        // DeltaAngle compares the turns themselves, so 180 and -180 count as equal.
        EXPECT_NEAR(Math::DeltaAngle(Part("Arrow")->Owner()->LocalEulerAngles().z, turn), 0, 0.01f) << words;
    }
}

TEST_F(TalkMini, FollowsATracedTargetAndLetsItBeReadAWhileBeforeTheNextOne) {
    const auto shown = [this] { return mini->Owner()->Find("Box/Text")->GetComponent<Text>()->GetText(); };
    const RoutineHandle first = player->Start(mini->Talk(UITalkMini::Param(std::string("TagSpot,[Trace]Follow me"))));
    ASSERT_TRUE(StepUntil([&] { return !first.IsRunning(); }, 3));
    // The spot moves after the routine has ended, so the following has to go on without it. -180
    // of 720 and -320 of 1280 both give 0.5 - 0.25 = 0.25.
    spot->GetRect()->SetAnchoredPosition({-180, -320});
    Step();
    EXPECT_NEAR(Vector2::Distance(mini->GetRect()->AnchorMin(), {0.25f, 0.25f}), 0, 1e-4f) << "it follows the spot";

    const RoutineHandle second = player->Start(mini->Talk(UITalkMini::Param(std::string("TagSpot,Next"))));
    // The second talk is already running but has not replaced the words yet.
    StepSeconds(0.4f);
    EXPECT_EQ(shown(), "Follow me") << "the last balloon is still being read";
    ASSERT_TRUE(StepUntil([&] { return !second.IsRunning(); }, 2));
    EXPECT_EQ(shown(), "Next");
    // The centre would give an anchor of 0.5; without [Trace] the balloon keeps 0.25, where the
    // spot was when it appeared.
    spot->GetRect()->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_NEAR(Vector2::Distance(mini->GetRect()->AnchorMin(), {0.25f, 0.25f}), 0, 1e-4f) << "an untraced one stays";
}

TEST_F(TalkMini, ShowsNothingForAHiddenTargetOrAWordWithoutItsTag) {
    spot->SetActive(false);
    player->Start(mini->Talk(UITalkMini::Param(std::string("TagSpot,Nobody sees this"))));
    Step();
    EXPECT_FALSE(mini->Owner()->ActiveSelf());

    // Without a comma there is no tag to split off, so the constructor logs an error and leaves
    // the talk empty.
    const UITalkMini::Param untagged(std::string("No tag here"));
    EXPECT_EQ(errors.Take("Invalid parameter! No tag here"), 1);
    EXPECT_TRUE(untagged.talk().empty());
}

TEST_F(TalkMini, ALiveRaceRemarkLetsTheRaceBeDrivenAndGoesAfterTwoSeconds) {
    // A duration of 0 behaves as if none were given: both lines have to pass the same timing.
    for (const std::string words : {"TagSpot,Go go go", "TagSpot,[Dur:0]Go go go"}) {
        Tolvenmark::VDictTalkInfo line;
        line.m_byAction = static_cast<uint8_t>(ETalkAction::MiniTalkLiveRace);
        line.m_fParam = 1;
        line.m_strParam.Set(words);
        const RoutineHandle talk = player->Start(mini->Talk(UITalkMini::Param(line)));
        StepSeconds(1);
        EXPECT_TRUE(mini->Owner()->ActiveSelf()) << words;
        // The page stops taking touches only while the remark is up; the raycaster must be on
        // again once it has gone.
        EXPECT_FALSE(player->raycaster.enabled()) << "touches go through to the race";
        // A fade in, two seconds shown, a fade out.
        EXPECT_TRUE(StepUntil([&] { return !talk.IsRunning(); }, 1.6f)) << words;
        EXPECT_FALSE(mini->Owner()->ActiveSelf()) << words;
        EXPECT_TRUE(player->raycaster.enabled()) << words;
    }
}

}  // namespace
