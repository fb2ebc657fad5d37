/*
 * Puts race overlays into a running race and checks what a player would see: active objects,
 * texts, colours and fade. The tests share the fixture's race, HUD and car. They change race state
 * or send touches, let frames pass, and then read the scene, because the panels react during a
 * step and not at the call.
 */
#include "data/Data.h"
#include "data/DictSupportPolice.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Input.h"
#include "fx/CriminalCarHP.h"
#include "lists/UIGuideArrow.h"
#include "race/DisplayTest.h"
#include "race/RacerList.h"
#include "race/UIRacerRank.h"

using Overlays = DisplayTest;

TEST_F(Overlays, MagnetPanelTakesATapNearItOnlyOnceItHasShown) {
    const Ref<SceneObject> panel = hud->Find("MagnetOff");
    const auto tap = [&](float above) {
        const Vector2 point(360, 700 + above);
        Input::SendTouchDown(0, point);
        Step();
        Input::SendTouchUp(0, point);
        Step();
    };
    race.magnetForDrop = race.magnetForLaden = 5;
    StepSeconds(1);  // the page has opened
    panel->SetActive(true);
    Step(3);
    // This tap hits the panel itself but comes three frames after it was shown, which is too
    // early. The check after the next tap covers both.
    tap(0);
    StepSeconds(1);
    // 90 above the panel is out of reach and 70 is within it, so the edge of the tap area lies
    // between them.
    tap(90);
    EXPECT_EQ(race.magnetForDrop, 5);
    tap(70);
    EXPECT_EQ(race.magnetForDrop + race.magnetForLaden, 0);
    StepSeconds(2.4f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(Overlays, CriminalGaugeShowsAcrossTheLineAndBlinksWhenEmpty) {
    Race::SetSupportPoliceInfo(*Data::SupportPolice().GetPoliceInfo(1));
    race.isGo = true;
    // 5 m short of the line, where the distance along the track starts again from 0, so the gap to
    // the criminal has to be measured across the wrap.
    Put(*car, track.total_distance - 5);
    const Ref<CarDriving> criminal = Park(5);
    CriminalCarHP& gauge = *Panel<CriminalCarHP>("CriminalCarHP");
    gauge.camera = race.cam;
    gauge.Register(criminal);
    StepSeconds(0.5f);
    EXPECT_EQ(gauge.GetComponent<CanvasGroup>()->Alpha(), 1);

    const Ref<SceneObject> mark = gauge.Owner()->Find("Gauge/RollOver");
    const float fullHP = std::exchange(Race::escapeCarRaceInfo.curHP, 0);
    gauge.RefreshHP();
    // The mark blinks, so one look could fall into its dark phase.
    EXPECT_TRUE(StepUntil([&] { return mark->ActiveSelf(); }, 2));
    Race::escapeCarRaceInfo.curHP = fullHP;
    gauge.RefreshHP();
    Put(*criminal, 150);
    StepSeconds(1.5f);
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_NEAR(gauge.Owner()->Find("Gauge/Bar/Filled")->GetRect()->AnchorMax().x, 1, 0.003f);
    EXPECT_EQ(gauge.GetComponent<CanvasGroup>()->Alpha(), 0);
}

TEST_F(Overlays, RankRowCountsAnAbsenceDownAndADisconnectIsFinal) {
    const Ref<RacerList> board = Panel<RacerList>("Top/RacerList");
    board->Owner()->SetActive(true);
    const Ref<SceneObject> object = board->Owner()->Find("Row0");
    UIRacerRank row(board, object);
    row.car = Park(520);

    row.Sleep();
    StepSeconds(2.5f);
    EXPECT_EQ(TextAt("Top/RacerList/Row0/Right/Sleep/Count"), "6");
    row.Disconnected();
    // A wake-up that arrives after the disconnect must not bring the profile back.
    row.WakeUp();
    EXPECT_FALSE(object->Find("Right/Sleep")->ActiveSelf());
    EXPECT_FALSE(object->Find("Right/Profile")->ActiveSelf());
    EXPECT_TRUE(object->Find("Right/Disconnect")->ActiveSelf());
    EXPECT_FALSE(row.car->Owner()->ActiveSelf());
}

TEST_F(Overlays, GuideArrowSpansItsEndsWithAWaveOfChevrons) {
    const Ref<SceneObject> knob = Spawn("Knob: { x: -40, width: 100, height: 100 }", hud);
    const Ref<SceneObject> mark = Spawn("Mark: { x: 150, width: 100, height: 100 }", hud);
    UIGuideArrow::SetGuideArrow(knob, mark, MakeTemplate("Arrow: { use: GuideArrow }"));
    StepSeconds(0.3f);
    const auto chevrons = mark->GetComponentsInChildren<Image>();
    ASSERT_EQ(chevrons.size(), 5u);
    // The knob is on the left, so the chevrons are numbered from the mark towards it.
    EXPECT_LT(chevrons[4]->Owner()->Position().x, chevrons[0]->Owner()->Position().x);
    EXPECT_LT(chevrons[0]->GetColor().a, 1);
    EXPECT_NEAR(chevrons[1]->GetColor().a, chevrons[0]->GetColor().a - 0.15f, 0.001f);

    knob->GetRect()->SetAnchoredPosition({70, 0});
    Step();
    // The ends are now 80 apart instead of 190, which leaves room for two chevrons instead of
    // five.
    EXPECT_EQ(mark->GetComponentsInChildren<Image>().size(), 2u);
    UIGuideArrow::RemoveGuideArrow();
    Step();
    EXPECT_EQ(mark->ChildCount(), 0);
}
