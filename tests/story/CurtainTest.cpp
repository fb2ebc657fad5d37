/*
 * Checks the spotlight that UICurtain puts around a tagged control: its geometry, its timing,
 * which taps get through, and how it gives the screen back. The fixture spawns tagged controls and
 * a PageTalkPlayer, and runs the curtain's routines on that page. ZoomIn looks up the target by
 * tag and blocks other input, GetWaitFunc waits for a tap or a time, and ZoomOut closes the
 * curtain and undoes the block. These routines need frames to advance, so the cases step until
 * IsOpen before they measure or tap. Expected positions are pixels of a 720 by 1280 screen with y
 * growing upwards.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/core/Time.h"
#include "lists/UIEnabler.h"
#include "story/PageTalkPlayer.h"
#include "story/UICurtain.h"
#include "ui/AccountPageTest.h"
#include "ui/UITag.h"

namespace {

using Tolvenmark::ETalkAction;
using Tolvenmark::VCurtainParam;

/// A target of 200 by 100, its centre 100 right of and 200 above the screen's, with a neighbour that must stay dead.
class Curtain : public AccountPageTest {
protected:
    Curtain() {
        targets = SpawnCanvas(
            "Target: { x: 100, y: 200, width: 200, height: 100, +Image: {}, +Button: {}, +UITag: { tag: TagTarget } }, "
            "Other: { y: -300, width: 200, height: 100, +Image: {}, +Button: {} }, "
            "Wide: { y: -600, width: 720, height: 100, +Image: {}, +UITag: { tag: TagWide } }");
        player = PageMgr::Add<PageTalkPlayer>();
        Step(2);
        curtain = player->Owner()->Find("Curtain")->GetComponent<UICurtain>();
    }

    Ref<Button> ButtonOf(std::string_view name) const { return targets->Find(name)->GetComponent<Button>(); }
    // Only starts the zoom, so the caller has to step until the curtain is open. The wait type
    // already matters here: Touch leaves the target alive, while WaitASec blocks it as well.
    RoutineHandle Spotlight(CurtainWaitType wait = CurtainWaitType::Touch) {
        return player->Start(
            curtain->ZoomIn(UICurtain::Param(VCurtainParam{ETalkAction::CurtainGroup, wait, "TagTarget"})));
    }
    // Converts both corners through the canvas, so the scales and positions of all parents are
    // included in the result.
    static Rect OnScreen(Ref<RectTransform> rect) {
        const Rect local = rect->LocalRect();
        return Rect::FromCorners(Canvas::LocalToScreen(rect->Owner(), local.Min()),
                                 Canvas::LocalToScreen(rect->Owner(), local.Max()));
    }

    Ref<SceneObject> targets;
    Ref<PageTalkPlayer> player;
    Ref<UICurtain> curtain;
};

TEST_F(Curtain, FitsItsHoleSnuglyAroundTheControlAsItIsDrawn) {
    // A control in a parent drawn half as large again, next to neighbours that touch it, at the foot of the screen.
    Spawn(
        "Row: { use: kit/Screen, Bar: { bottom: 0, height: 80, width: 480, pivot: [0.5, 0], scale: 1.5, "
        "Left: { left: 0, width: 160, +Image: { color: $slate }, +Button: {} }, "
        "Tab: { x: 0, width: 160, +Image: { color: $accent }, +Button: {}, +UITag: { tag: TagTab } }, "
        "Right: { right: 0, width: 160, +Image: { color: $slate }, +Button: {} } } }");
    Step();
    // The tab's place follows from the bar: 480 by 80 at scale 1.5 is 720 by 120, filling the
    // width at the foot. The middle third of that runs from x 240 to 480.
    for (const auto [tag, drawn] : {std::pair{"TagTarget", OnScreen(targets->Find("Target")->GetRect())},
                                    {"TagTab", Rect::FromCorners({240, 0}, {480, 120})}}) {
        player->Start(
            curtain->ZoomIn(UICurtain::Param(VCurtainParam{ETalkAction::CurtainGroup, CurtainWaitType::Touch, tag})));
        ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2)) << tag;
        Step();
        const Rect hole = OnScreen(curtain->Owner()->Find("Hole")->GetRect());
        const float pad = UICurtain::HolePad;
        EXPECT_NEAR(hole.x, drawn.x - pad, 0.5f) << tag;
        EXPECT_NEAR(hole.y, drawn.y - pad, 0.5f) << tag;
        EXPECT_NEAR(hole.Max().x, drawn.Max().x + pad, 0.5f) << tag;
        EXPECT_NEAR(hole.Max().y, drawn.Max().y + pad, 0.5f) << tag;
        player->Start(curtain->ZoomOut());
        // The curtain must be fully closed before the next tag, or the second zoom would start
        // from an open spotlight.
        ASSERT_TRUE(StepUntil([this] { return !curtain->Owner()->ActiveSelf(); }, 2)) << tag;
    }
}

TEST_F(Curtain, DarkensAllButTheHoleWithAPinwheel) {
    Spotlight();
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    Step();
    const float pad = UICurtain::HolePad;
    // The screen's centre is (360, 640), so the target's centre is (460, 840). Half its size is
    // 100 by 50, which gives 360 to 560 across and 790 to 890 up, before the pad.
    const Rect hole =
        Rect::FromCorners({360 + 100 - 100 - pad, 640 + 200 - 50 - pad}, {360 + 100 + 100 + pad, 640 + 200 + 50 + pad});
    const auto rect = [this](std::string_view name) { return OnScreen(curtain->Owner()->Find(name)->GetRect()); };
    const auto expectRect = [](const Rect& shown, const Rect& wanted, std::string_view name) {
        EXPECT_NEAR(shown.x, wanted.x, 0.5f) << name;
        EXPECT_NEAR(shown.y, wanted.y, 0.5f) << name;
        EXPECT_NEAR(shown.Max().x, wanted.Max().x, 0.5f) << name;
        EXPECT_NEAR(shown.Max().y, wanted.Max().y, 0.5f) << name;
    };
    // Each dark panel runs from one side of the hole to two screen edges and takes exactly one
    // corner of the screen. Together they cover everything around the hole, and no spot is covered
    // twice.
    expectRect(rect("Top"), Rect::FromCorners({0, hole.Max().y}, {hole.Max().x, 1280}), "Top");
    expectRect(rect("Right"), Rect::FromCorners({hole.Max().x, hole.y}, {720, 1280}), "Right");
    expectRect(rect("Bottom"), Rect::FromCorners({hole.x, 0}, {720, hole.y}), "Bottom");
    expectRect(rect("Left"), Rect::FromCorners({0, 0}, {hole.x, hole.Max().y}), "Left");
    expectRect(rect("Hole"), hole, "Hole");
}

TEST_F(Curtain, KeepsTheFrameOfAHolePastTheEdgeOnTheScreen) {
    player->Start(curtain->ZoomIn(
        UICurtain::Param(VCurtainParam{ETalkAction::CurtainGroup, CurtainWaitType::WaitASec, "TagWide"})));
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    Step();
    // As wide as the screen and 100 high, centred 40 above its foot: the pad around it lies past three edges.
    const float pad = UICurtain::HolePad;
    const Rect hole = OnScreen(curtain->Owner()->Find("Hole")->GetRect());
    EXPECT_NEAR(hole.x, -pad, 0.5f);
    EXPECT_NEAR(hole.y, 40 - 50 - pad, 0.5f);
    // The hole itself may leave the screen, here down to -10 - pad. Only its frame is cut to the
    // visible area, so that its lines can still be seen.
    const Rect frame = OnScreen(curtain->Owner()->Find("Hole/Frame")->GetRect());
    EXPECT_NEAR(frame.x, 0, 0.5f);
    EXPECT_NEAR(frame.y, 0, 0.5f);
    EXPECT_NEAR(frame.Max().x, 720, 0.5f);
    EXPECT_NEAR(frame.Max().y, 40 + 50 + pad, 0.5f) << "the side within the screen stays on the hole";
}

TEST_F(Curtain, ZoomsOnRealTime) {
    // On scaled time the zoom would take more than three times as many frames, and the count below
    // would miss TIME_ZOOM.
    Time::SetScale(0.3f);  // the tutorial's slow motion
    Spotlight();
    Step(2);  // the zoom starts at the end of the frame it is asked in
    const float firstAlpha = curtain->GetComponent<CanvasGroup>()->Alpha();
    EXPECT_GT(firstAlpha, 0);
    EXPECT_LT(firstAlpha, 0.15f) << "the first frame is nearly clear";
    // Starts at one because the two steps above already included the first frame of the zoom. The
    // cap of 60 ends the loop if the curtain never opens.
    int frames = 1;
    while (!curtain->IsOpen() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * FrameSeconds, UICurtain::TIME_ZOOM, 2 * FrameSeconds);
    Time::SetScale(1);
}

TEST_F(Curtain, PointsFromTheCentreSide) {
    const auto finger = Spawn(
        "Finger: { +UICurtainFinger: { finger: Hand, fingerShadow: Hand }, Hand: { +RawImage: {}, +Shadow: {} } }");
    struct Case {
        Vector2 view;
        float angle;
        Vector2 shadow;
    };
    // The angle depends on the quarter of the screen the target lies in, and the exact centre gets
    // the angle that the other three rows leave over. The shadow offset makes up for the turn:
    // rotated by its angle, each one comes to about (0, -5.66), so the shadow falls straight down
    // whichever way the finger points.
    for (const auto& [view, angle, shadow] : {Case{{0.5f, 0.5f}, 135, {-4, 4}}, Case{{0.7f, 0.9f}, -45, {4, -4}},
                                              Case{{0.2f, 0.6f}, 45, {-4, -4}}, Case{{0.9f, 0.1f}, -135, {4, 4}}}) {
        finger->GetComponent<UICurtainFinger>()->Set(view);
        // Compares by the difference on the circle, since a turn of -45 may be read back as 315.
        EXPECT_NEAR(Math::DeltaAngle(finger->LocalEulerAngles().z, angle), 0, 0.01f) << view.x << "," << view.y;
        EXPECT_EQ(finger->Find("Hand")->GetComponent<Shadow>()->Distance(), shadow) << view.x << "," << view.y;
    }
}

TEST_F(Curtain, BlocksAllButTheTargetAndHighPagesAndPutsBackWhatItChanged) {
    const Ref<Page> low = PageTest::Open(), high = PageTest::Open("priority: High");
    Step(2);
    // Remembers the page's real state, because the roll back must restore what was there and not
    // simply switch everything on.
    const bool lowTook = low->GetComponent<Raycaster>()->Enabled();
    const auto targetCanvas = targets->GetComponent<Raycaster>();
    targetCanvas->SetEnabled(false);  // off before the block: on during it, and off again after
    ButtonOf("Target")->SetEnabled(false);

    UICurtain::CurtainBlocker blocker;
    // The exception works on two levels: the canvas that holds the target is switched on, and
    // within it the buttons other than the target are switched off one by one.
    blocker.BackupAndBlock(player->GetComponent<Raycaster>(), {targets->Find("Target")});
    EXPECT_FALSE(low->GetComponent<Raycaster>()->Enabled());
    EXPECT_TRUE(high->GetComponent<Raycaster>()->Enabled()) << "a page of high priority keeps working";
    EXPECT_TRUE(targetCanvas->Enabled());
    EXPECT_TRUE(ButtonOf("Target")->Enabled()) << "the excepted button is switched on";
    EXPECT_FALSE(ButtonOf("Other")->Enabled());

    blocker.RollBack();
    EXPECT_EQ(low->GetComponent<Raycaster>()->Enabled(), lowTook);
    EXPECT_FALSE(targetCanvas->Enabled());
    EXPECT_FALSE(ButtonOf("Target")->Enabled());
    EXPECT_TRUE(ButtonOf("Other")->Enabled());
}

TEST_F(Curtain, TakesItsListenersOffTheTargetWhenTheWaitEnds) {
    // Compared as a difference, so listeners the button already has do not matter.
    const size_t before = ButtonOf("Target")->onClick.ListenerCount();
    Spotlight();
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    // Opening the curtain does not listen for the tap yet. The wait routine adds the listener once
    // it runs, hence the step before counting.
    const RoutineHandle wait = player->Start(curtain->GetWaitFunc(CurtainWaitType::Touch));
    Step();
    EXPECT_EQ(ButtonOf("Target")->onClick.ListenerCount(), before + 1);
    EXPECT_FALSE(ButtonOf("Other")->Enabled()) << "only the target takes a tap";
    Tap(CentreOf(targets->Find("Target")));
    Step(2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(ButtonOf("Target")->onClick.ListenerCount(), before);
}

TEST_F(Curtain, WaitsForAnyPlainButtonOfAGroupAndLeavesAnEnablersButtonAlone) {
    const auto group = SpawnCanvas(
        "Group: { y: -450, width: 500, height: 100, +UITag: { tag: TagGroup }, "
        "Plain: { x: -150, width: 150, height: 100, +Image: {}, +Button: {} }, "
        "Greyed: { x: 150, width: 150, height: 100, +Image: {}, +Button: {}, +UIEnabler: {} } }");
    const auto button = [&](std::string_view name) { return group->Find("Group")->Find(name)->GetComponent<Button>(); };
    // Both buttons start disabled, so the test can tell them apart: the block switches on the
    // plain one but leaves the one with a UIEnabler as it was.
    button("Plain")->SetEnabled(false);
    button("Greyed")->SetEnabled(false);
    const size_t greyedBound = button("Greyed")->onClick.ListenerCount();

    player->Start(curtain->ZoomIn(
        UICurtain::Param(VCurtainParam{ETalkAction::CurtainGroup, CurtainWaitType::TouchChild, "TagGroup"})));
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    const RoutineHandle wait = player->Start(curtain->GetWaitFunc(CurtainWaitType::TouchChild));
    Step();
    EXPECT_TRUE(button("Plain")->Enabled()) << "a disabled child of the group is switched on";
    EXPECT_FALSE(button("Greyed")->Enabled());
    EXPECT_EQ(button("Greyed")->onClick.ListenerCount(), greyedBound) << "nor is it listened to";

    // A tap on the greyed button must not end the wait, or the guide would move on without a
    // usable button having been pressed.
    Tap(CentreOf(group->Find("Group/Greyed")));
    Step(2);
    EXPECT_TRUE(wait.IsRunning());
    Tap(CentreOf(group->Find("Group/Plain")));
    Step(2);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(Curtain, KeepsTheOpenSpotlightWhenTheNextTargetIsHidden) {
    Spotlight();
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    targets->Find("Other")->AddComponent<UITag>()->SetTag("TagOther");
    targets->Find("Other")->SetActive(false);
    // Asking for a hidden target ends the routine within two frames and changes nothing, so the
    // earlier spotlight and its target stay in force.
    const RoutineHandle next = player->Start(curtain->ZoomIn(
        UICurtain::Param(VCurtainParam{ETalkAction::CurtainGroup, CurtainWaitType::Touch, "TagOther"})));
    Step(2);
    EXPECT_FALSE(next.IsRunning());
    EXPECT_TRUE(curtain->IsOpen());
    EXPECT_EQ(curtain->target(), targets->Find("Target"));
}

TEST_F(Curtain, WaitsOnePointFourSecondsForATimedOrAnUnknownWait) {
    // The two steps bracket the limit: still running at 1.35 seconds, over at 1.45. The cast 7
    // shows that a value without a case of its own gets the same timed wait and does not hang.
    for (const auto type : {CurtainWaitType::None, CurtainWaitType::WaitASec, static_cast<CurtainWaitType>(7)}) {
        const RoutineHandle wait = player->Start(curtain->GetWaitFunc(type));
        StepSeconds(1.35f);
        EXPECT_TRUE(wait.IsRunning()) << static_cast<int>(type);
        StepSeconds(0.1f);
        EXPECT_FALSE(wait.IsRunning()) << static_cast<int>(type);
    }
}

TEST_F(Curtain, ClosesAtOnceWhenTheGuideLeftItInactive) {
    const Ref<Raycaster> other = targets->GetComponent<Raycaster>();
    Spotlight(CurtainWaitType::WaitASec);
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    EXPECT_FALSE(other->Enabled()) << "a timed wait leaves every other canvas dead";
    curtain->Owner()->SetActive(false);  // as the guide mark's wait leaves it

    // With the curtain object inactive there is nothing to animate, so ZoomOut has to clean up
    // within a single frame: it lifts the block and forgets the target.
    const RoutineHandle zoomOut = player->Start(curtain->ZoomOut());
    Step();
    EXPECT_FALSE(zoomOut.IsRunning()) << "no zoom waits for a page that will not drive it";
    EXPECT_TRUE(other->Enabled()) << "the block is rolled back";
    EXPECT_FALSE(curtain->target());

    Spotlight();
    EXPECT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2)) << "and the next spotlight opens";
}

TEST_F(Curtain, OpensAnewOverTheGuidesInactiveCurtainWithoutKeepingItsBlock) {
    const Ref<Raycaster> other = targets->GetComponent<Raycaster>();
    Spotlight(CurtainWaitType::WaitASec);
    ASSERT_TRUE(StepUntil([this] { return curtain->IsOpen(); }, 2));
    curtain->Owner()->SetActive(false);  // as the guide mark's wait leaves it

    // The first block is still in place here. If ZoomIn recorded the canvas states without undoing
    // it first, it would save them as disabled, and the later ZoomOut would restore them as dead.
    const RoutineHandle again = Spotlight();
    ASSERT_TRUE(StepUntil([&] { return !again.IsRunning(); }, 2));
    ASSERT_TRUE(curtain->IsOpen());
    const RoutineHandle zoomOut = player->Start(curtain->ZoomOut());
    ASSERT_TRUE(StepUntil([&] { return !zoomOut.IsRunning(); }, 2));
    EXPECT_TRUE(other->Enabled()) << "the block of the first spotlight is not taken for the page's own state";
}

}  // namespace
