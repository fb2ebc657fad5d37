/*
 * Exercises the UI widgets inside a running page: each fixture test spawns a widget from a text
 * description, plays touches and time forward, and reads back sizes, drawn text, callbacks or the
 * object tree. Time moves only through the step calls, so what a widget does over several frames
 * shows up only after enough of them. The balloon placing test needs no page, as it checks pure
 * layout arithmetic.
 */
#include "engine/canvas/Controls.h"
#include "lists/UIEltBase.h"
#include "lists/balloons/AlarmBalloon.h"
#include "lists/balloons/Tooltip.h"
#include "support/Allocations.h"
#include "ui/PageTest.h"
#include "ui/UITag.h"
#include "ui/widgets/EvenLabels.h"
#include "ui/widgets/ScrollRectEx.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITouchScroll.h"

class Widgets : public PageTest {
protected:
    // Wraps the description in an object with a centred pivot under the manager's owner, lets one
    // step pass so that the widget is set up, and answers the first T found in that tree. The
    // description must therefore produce a T somewhere within it.
    template <class T>
    Ref<T> Place(const std::string& description) {
        const auto widget = Spawn("Widget: {pivot: 0.5, " + description + "}", manager->Owner());
        Step();
        return widget->GetComponentInChildren<T>();
    }

    // Half of 720 by 1280, the point where the tests press the widgets that Place spawns without a
    // position.
    static constexpr Vector2 Centre{360, 640};
};

TEST_F(Widgets, ASmallButtonSwellsAndGetsALargerTouchArea) {
    const auto button = Place<UIButton>("use: kit/Pressable, width: 40, height: 40");
    Press(Centre);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->Owner()->LocalScale().x, 1.2f);
    // The touch area is a child with its own size, so it measures 90 units although the button
    // itself is 40.
    EXPECT_EQ(button->Owner()->Find("BigButton")->GetRect()->Size(), Vector2(90, 90));

    // The press is still held here, so the return to full scale has to come from the deactivation
    // and not from a release.
    button->Owner()->SetActive(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(button->Owner()->ActiveSelf());
    EXPECT_EQ(button->Owner()->LocalScale(), Vector3::One);
}

TEST_F(Widgets, ARowOfButtonsDrawsItsLabelsAtTheSizeThatTheLongestFits) {
    const auto row = Place<EvenLabels>(
                         "width: 640, height: 88, use: kit/ButtonBar, "
                         "A: { use: kit/SlantButton, text: Go }, B: { use: kit/SlantButton, text: Rewards }, "
                         "C: { use: kit/SlantButton, text: Belohnungsübersicht }")
                         ->Owner();
    StepSeconds(0.2f);
    // Looks the label up by path, such as "C/Text", on each call.
    const auto label = [&](const char* button) {
        return row->Find(std::string(button) + "/Text")->GetComponent<Text>();
    };
    const float longest = label("C")->DrawnSize();
    // Guards the checks below: if the long word fitted at its full size, equal sizes in the row
    // would prove nothing.
    EXPECT_LT(longest, label("A")->FontSize() - 4) << "the long word fits at the full size";
    for (const char* button : {"A", "B"}) EXPECT_FLOAT_EQ(label(button)->DrawnSize(), longest) << button;

    // A shorter word in its place lets the whole row grow back.
    label("C")->SetText("Ziel");
    StepSeconds(0.2f);
    EXPECT_GT(label("A")->DrawnSize(), longest);
    EXPECT_FLOAT_EQ(label("C")->DrawnSize(), label("A")->DrawnSize());
}

TEST_F(Widgets, AHeldButtonRepeatsFasterAndFaster) {
    int repeats = 0;
    Place<UIPressButton>("use: kit/Pressable, +UIButton: ~, +UIPressButton: {}")->func.Add([&] { ++repeats; });
    Press(Centre);
    // Five is the total over both seconds, so a repeat that went on after the release would raise
    // it.
    StepSeconds(1);
    Release();
    StepSeconds(1);
    EXPECT_EQ(repeats, 5);
}

TEST_F(Widgets, ALongPressReplacesTheClick) {
    const auto button = Place<Button>("use: kit/PrimaryButton");
    std::string heard;
    button->onClick.Add([&] { heard += "click "; });
    UIDelayAction::Attach(button->Owner(), [&] { heard += "stale "; }, 0.1f);
    // The detached action waits only 0.1 seconds, less than the first press lasts, so it would be
    // heard at once if it survived.
    UIDelayAction::Dettach(button->Owner());
    UIDelayAction::Attach(button->Owner(), [&] { heard += "hold "; }, 0.4f);
    // With the hold set at 0.4 seconds, 0.3 gives a click and 0.5 gives the hold without a click.
    // The last press of 0.1 shows that a hold suppresses only its own click.
    for (const float seconds : {0.3f, 0.5f, 0.1f}) {
        Press(Centre);
        StepSeconds(seconds);
        Release();
        Step(2);
    }
    EXPECT_EQ(heard, "click hold click ");
}

TEST_F(Widgets, APlaceholderGivesItsPlaceAndTagToASharedSlot) {
    for (const auto& [kind, component] : {std::pair<std::string, std::string>{"Waiting", "Waiting"},
                                          {"CarSlot", "UIEltCarInfo"},
                                          {"PartSlot", "UIEltPartInfo"},
                                          {"PartEquipSlot", "UIEltPartEquipSlot"}}) {
        SCOPED_TRACE(kind);
        const auto holder =
            Spawn("Holder: {width: 300, First: {}, Spot: {left: 10, top: 20, width: 90, height: 70, +SwapElt: {kind: " +
                      kind + "}, +UITag: {tag: TagSpot}}, Last: {}}",
                  manager->Owner());
        Step();
        // Still three children, so the slot replaced the placeholder instead of joining it, and
        // index 1 below keeps it between First and Last.
        ASSERT_EQ(holder->Children().size(), 3u);
        const auto slot = holder->Find("Spot");
        EXPECT_EQ(slot->SiblingIndex(), 1);
        EXPECT_EQ(slot->GetRect()->Size(), Vector2(90, 70));
        EXPECT_TRUE(std::ranges::any_of(slot->GetComponentsInChildren<Component>(),
                                        [&](Ref<Component> part) { return part->TypeName() == component; }));
        ASSERT_TRUE(UITag::GetByTag("TagSpot"));
        EXPECT_EQ(UITag::GetByTag("TagSpot")->Owner(), slot);
        // Destroyed at once, so that the next round's lookup of TagSpot cannot find this round's
        // slot.
        DestroyImmediate(holder);
    }
}

TEST_F(Widgets, AShineSweepsBelowTheSelectionFrameAndGoesAway) {
    const auto slot = Place<UIEltBase>("use: PartEquipSlot")->Owner();
    UIEltBase::SlotSpecluar(slot, 4);
    Step(2);
    const auto shine = slot->Find("Slot/Specular");
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->GetRect()->Size(), Vector2(100, 100));
    EXPECT_EQ(shine->SiblingIndex() + 1, slot->Find("Slot/Selected")->SiblingIndex());
    StepSeconds(0.6f);
    // The reference is the one taken earlier, not a new lookup, so it turns false because the
    // object itself is gone.
    EXPECT_FALSE(shine);
}

TEST_F(Widgets, AFrameFollowsItsTextWithinTheLimits) {
    const auto fit = Place<TextFit>(
        "width: 10, height: 10, T: {width: 300, +Text: {}, +TextFit: {minSize: [120, -1], parentFrame: .., "
        "parentFrameDelta: [20, -1]}}");
    // One letter is narrower than the minimum of 120, so the frame becomes 120 + 20 = 140 wide;
    // the -1 entries leave its height at 10. No step follows, so SetText has to refit the frame at
    // once.
    fit->SetText("a");
    EXPECT_EQ(fit->parentFrame->Size(), Vector2(140, 10));
    // Eighty letters outgrow the text's own width of 300, which caps the frame at 300 + 20 = 320.
    fit->SetText(std::string(80, 'a'));
    EXPECT_EQ(fit->parentFrame->Width(), 320);
}

TEST_F(Widgets, ACounterDigitLooksAsAPlainTextAndItsChangesOfDigitOrColourMakeNothing) {
    const std::string box = "width: 60, height: 80, T: {width: 60, height: 80, +";
    const auto digit = Place<TextCached>(box + "TextCached: {size: 56}}");
    const auto plain = Place<Text>(box + "Text: {size: 56}}");
    // Answers how many allocations the digit's changes made.
    const auto count = [&](Color color) {
        int64_t made = 0;
        for (const std::string_view shown : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-"}) {
            // The span measured ends right after the digit's mesh is fetched, so work done for the
            // plain text and by the checks is not counted.
            const int64_t before = AllocationCount();
            digit->SetColor(color);
            digit->SetText(shown);
            const CanvasMesh& mesh = digit->GetMesh(1);
            made += AllocationCount() - before;
            plain->SetColor(color);
            plain->SetText(shown);
            const CanvasMesh& expected = plain->GetMesh(1);
            EXPECT_EQ(mesh.indices, expected.indices) << shown;
            EXPECT_EQ(mesh.vertices.size(), expected.vertices.size()) << shown;
            // The smaller size bounds the loop, because a failed size check above does not stop
            // the test.
            for (size_t i = 0; i < std::min(mesh.vertices.size(), expected.vertices.size()); ++i) {
                EXPECT_EQ(mesh.vertices[i].position, expected.vertices[i].position) << shown;
                EXPECT_EQ(mesh.vertices[i].uv, expected.vertices[i].uv) << shown;
                EXPECT_EQ(mesh.vertices[i].color, expected.vertices[i].color) << shown;
            }
        }
        return made;
    };
    // The first pass may allocate, so its answer is dropped; the passes after it must find
    // everything already made, even in a colour not shown before.
    count(Color::White);
    EXPECT_EQ(count(Color::White), 0) << "each digit again";
    EXPECT_EQ(count(Color::Red), 0) << "in another colour";
}

TEST_F(Widgets, ADragBecomesStepsAndAFlingThatDiesAway) {
    float dragged = 0, flung = 0;
    Place<UITouchScroll>("+Image: {}, +UITouchScroll: {}")->onDragged.Add([&](float step, bool down) {
        (down ? dragged : flung) += step;
    });
    Drag({100, 600}, {228, 700});
    Release();
    StepSeconds(5);
    EXPECT_NEAR(dragged, 30, 0.01f);
    // Reads the fling's total and clears it, so that the next second is measured from zero.
    EXPECT_GT(std::exchange(flung, 0), 10);
    StepSeconds(1);
    EXPECT_EQ(flung, 0);
}

TEST_F(Widgets, OnlyAFarPullAsksForMoreRows) {
    const auto area = Place<ScrollRectEx>(R"yaml(+Image: {}, Content: {top: 0, height: 2000}, Asked: {active: false},
        +ScrollRectEx: {content: Content, onUnderScroll: "Asked/SceneObject.SetActive(true)"})yaml");
    // Nothing hides Asked again between the rounds, so the short pull has to come before the one
    // that activates it.
    for (const auto& [pull, asks] : {std::pair{60.f, false}, {500, true}}) {
        Drag({360, 1000}, {360, 1000 - pull});
        Release();
        EXPECT_EQ(area->Owner()->Find("Asked")->ActiveSelf(), asks) << pull;
        StepSeconds(1);
    }
}

TEST(BalloonPlacing, PicksTheSideWithRoomAndKeepsOffTheEdges) {
    using enum MagnetRect::Side;
    const auto layout = [](Vector2 anchor, Vector2 target) {
        return MagnetRect::Layout{{720, 1280}, anchor, target, {300, 100}, {20, 20}};
    };
    EXPECT_EQ(MagnetRect::ChooseSide(layout({0.5f, 0.5f}, {80, 80})), Above);
    // At 0.95 of 1280 only 64 units remain above the anchor, too few for a box 100 high.
    EXPECT_EQ(MagnetRect::ChooseSide(layout({0.5f, 0.95f}, {80, 80})), Below);
    EXPECT_EQ(MagnetRect::ChooseSide(layout({0.1f, 0.5f}, {60, 200})), Right);
    // A target 1100 high leaves 90 units above and below, less than the box's 100, and its 1800
    // units cover the whole width, so no side is left.
    EXPECT_EQ(MagnetRect::ChooseSide(layout({0.1f, 0.5f}, {1800, 1100})), None);

    // The anchor lies at 0.125 * 720 = 90, but a box 300 wide that keeps 20 from the edge needs
    // its centre at 170, hence the shift of 80. The board starts half the target's height, 40,
    // below the anchor.
    const auto place = MagnetRect::PlaceOn(Below, layout({0.125f, 0.95f}, {80, 80}));
    EXPECT_EQ(place.BoardPos, Vector2(0, -40));
    EXPECT_EQ(place.ContentPos, Vector2(80, -60));
}

TEST_F(Widgets, BalloonsCloseByTimeBySecondShowingByTouchAndByLostFocus) {
    const auto target = Place<Button>("use: kit/PrimaryButton")->Owner();
    AlarmBalloon::Show(target, {"Hello", 2.5f});
    // The alarm outlasts its 2.5 seconds: it still holds at 2.9 and is gone by 3.3.
    StepSeconds(2.9f);
    EXPECT_FALSE(AlarmBalloon::ready());
    StepSeconds(0.4f);
    EXPECT_TRUE(AlarmBalloon::ready());

    const TooltipInfo info{.m_strTitle = "Title"};
    // One way to close per round: a second showing, a touch elsewhere, a target that moves, and
    // another page opening.
    const std::function<void()> closers[] = {[&] { Tooltip::Show(target, info); }, [] { Tap({20, 20}); },
                                             [&] { target->GetRect()->SetAnchoredPosition({0, 50}); }, [] { Open(); }};
    for (const auto& close : closers) {
        // Showing an open tooltip closes it, so each round depends on the one before having ended
        // with it closed.
        Tooltip::Show(target, info);
        StepSeconds(0.5f);
        EXPECT_TRUE(Tooltip::IsShow());
        close();
        StepSeconds(0.3f);
        EXPECT_FALSE(Tooltip::IsShow());
    }
}
