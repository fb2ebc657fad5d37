/*
 * Sends touches, keys and text through Input and checks which component reacts and in what order.
 * The fixture holds a click counter and the content of a scroll area; each handler added by
 * CountClicks feeds the same counter, so a test that spawns several buttons resets it. Most
 * gestures start in the middle of the 720 by 1280 screen. Raw Input calls need a Step afterwards
 * before their effect can be read.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "support/CanvasTest.h"

namespace {

constexpr Vector2 Middle{360, 640};

// Content is kept as a member so that Scrolled can be asked long after the area was spawned.
class CanvasPointer : public CanvasTest {
protected:
    // The handler captures this, so it may run only while the fixture lives.
    void CountClicks(Ref<SceneObject> button) {
        button->GetComponent<Button>()->onClick.Add([this] { ++clicks; });
    }

    // Both halves are queued without a frame between them, so several keys and texts can be
    // handled in order by one Step.
    static void Type(Key key) {
        Input::SendKey(key, true);
        Input::SendKey(key, false);
    }

    /// A view 400 high in the middle of the screen, over a button 1000 high.
    Ref<ScrollArea> SpawnScrollArea(const std::string& scale = "1") {
        // With 1000 units of content in a view of 400, the scroll range is 600. The content is the
        // button itself, so the same touch could be a click or a drag.
        const auto canvas =
            SpawnCanvas("View: { height: 400, scale: " + scale + R"(, +Mask: {}, +ScrollArea: { content: Content },
            Content: { top: 0, height: 1000, +Button: {}, +Image: {} } })");
        content = canvas->Find("View/Content");
        CountClicks(content);
        Step();
        return canvas->GetComponentInChildren<ScrollArea>();
    }

    // Grows as the content moves up: 0 shows its top, 600 its end.
    float Scrolled() const { return content->GetRect()->AnchoredPosition().y; }

    int clicks = 0;
    Ref<SceneObject> content;
};

}  // namespace

TEST_F(CanvasPointer, ATapReachesTheButtonUnlessSomethingStandsInTheWay) {
    // Left open, so a case can add components or children before closing it.
    const std::string button = "Button: { +Button: {}, +Image: {}, width: 200, height: 100, ";
    // A child without a handler passes the tap up to its button, while a cover takes it even when
    // fully transparent. The slanted button's rectangle does contain the middle, but near its
    // upper left, where the slant cuts the shape away. In the last case the mask leaves only 25 to
    // 75 right of the middle, though the button reaches further.
    const std::pair<std::string, int> cases[] = {
        {button + "}", 1},
        {button + "Child: { +Image: {} } }", 1},
        {button + "scale: [-1, 1, 0] }", 1},
        {button + "}, Cover: { +Image: { color: $clear } }", 0},
        {button + "}, Cover: { +Image: { raycastTarget: false } }", 1},
        {button + "}, Cover: { +Image: {}, +CanvasGroup: { blocksRaycasts: false } }", 1},
        {button + "+Canvas: { overrideSorting: true, sortingOrder: 1 } }, Cover: { +Image: {} }", 1},
        {"Button: { +Image: {}, +Button: { interactable: false } }", 0},
        {"Button: { +Image: {}, +Button: { enabled: false } }", 0},
        {button + "+CanvasGroup: { interactable: false } }", 0},
        {button + "+Canvas: {}, +Raycaster: { enabled: false } }", 0},
        {"Button: { x: 90, y: -40, width: 200, height: 100, +Button: {}, +Image: { slant: 32 } }", 0},
        {"Window: { x: 50, width: 50, +Mask: {}, " + button + "} }", 0},
    };
    for (const auto& [children, expected] : cases) {
        const auto canvas = SpawnCanvas(children);
        clicks = 0;
        CountClicks(canvas->GetComponentInChildren<Button>()->Owner());
        Tap(Middle);
        EXPECT_EQ(clicks, expected) << children;
        DestroyImmediate(canvas);
    }
}

// A finger held as the screen changed under it, whose release never came, does not keep the next tap from the button.
TEST_F(CanvasPointer, ATapAfterALostReleaseReachesTheButton) {
    const auto canvas = SpawnCanvas("Button: { +Button: {}, +Image: {}, width: 200, height: 100 }");
    CountClicks(canvas->Find("Button"));
    Press(Middle + Vector2(0, 300));
    // Down and up arrive within one frame, while the earlier press still counts as held.
    Input::SendTouchDown(0, Middle);
    Input::SendTouchUp(0, Middle);
    for (int frame = 0; frame < 3; ++frame) Step();  // the press waits a frame for the lost release
    EXPECT_EQ(clicks, 1);

    // A held press on the button whose release was lost is let go without a click, wherever the next one lands.
    Press(Middle);
    Input::SendTouchDown(0, Middle + Vector2(0, 300));
    Input::SendTouchUp(0, Middle + Vector2(0, 300));
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(clicks, 1);
}

// The camera canvas has order 9 and the overlay keeps its default, yet the overlay wins where the
// strips cross at (50, 1250). The probes at 98 and 102 lie either side of the camera strip's edge
// at 100.
TEST_F(CanvasPointer, OverlaysAreTouchedBeforeCameraCanvasesOfAnyOrder) {
    const auto eye = Spawn("Eye: { position: [3, 4, 5], rotation: [10, 20, 30], +Camera: {} }");
    const auto below = SpawnCanvas("Strip: { left: 0, width: 100, +Image: {} }");
    below->GetComponent<Canvas>()->SetSortingOrder(9);
    below->GetComponent<Canvas>()->SetCamera(eye->GetComponent<Camera>());
    const auto above = SpawnCanvas("Strip: { top: 0, height: 100, +Image: {} }");
    EXPECT_EQ(EventSystem::Raycast({50, 1250}), above->Find("Strip"));
    EXPECT_EQ(EventSystem::Raycast({98, 640}), below->Find("Strip"));
    EXPECT_FALSE(EventSystem::Raycast({102, 640}));
}

// Each gesture is compared as a sentence of event names, and std::exchange empties it for the
// next.
TEST_F(CanvasPointer, EventsComeInOrderAndOnlyAReleaseOnTheObjectClicks) {
    const auto trigger = SpawnCanvas("Pad: { width: 200, height: 200, +Image: {}, +EventTrigger: {} }")
                             ->GetComponentInChildren<EventTrigger>();
    std::string heard;
    for (const auto& [event, word] : {std::pair{&trigger->onEnter, "enter"},
                                      {&trigger->onExit, "exit"},
                                      {&trigger->onDown, "down"},
                                      {&trigger->onUp, "up"},
                                      {&trigger->onClick, "click"},
                                      {&trigger->onBeginDrag, "begin"},
                                      {&trigger->onDrag, "drag"},
                                      {&trigger->onEndDrag, "end"}})
        event->Add([&heard, word](const PointerEvent&) { heard += std::string(word) + " "; });

    // Moving 9 pixels is too little to start a drag, so the release still clicks.
    Drag(Middle, Middle + Vector2(9, 0));
    Release();
    EXPECT_EQ(std::exchange(heard, ""), "enter down up click exit ");
    // The finger leaves the pad, so exit precedes the drag. The release brings up before end, and
    // no click.
    Drag(Middle, {10, 10}, 1);
    Release();
    EXPECT_EQ(std::exchange(heard, ""), "enter down exit begin drag up end ");
    Press(Middle);
    // A cancel ends the press with up and exit but without a click.
    Input::SendCancel();
    Step();
    EXPECT_EQ(std::exchange(heard, ""), "enter down up exit ");
    Press(Middle);
    // Switching off the event system lets go of the held press in the same way; the release and
    // the tap after it add nothing.
    events->SetActive(false);
    Release();
    Tap(Middle);
    EXPECT_EQ(heard, "enter down up exit ");
}

// The click destroys the button whose event is just being raised, so dispatch must not touch it
// afterwards. The second tap checks that no stale target is kept.
TEST_F(CanvasPointer, AHandlerMayDestroyItsCanvas) {
    const auto canvas = SpawnCanvas("Button: { +Button: {}, +Image: {} }");
    canvas->GetComponentInChildren<Button>()->onClick.Add([canvas] { DestroyImmediate(canvas); });
    Tap(Middle);
    EXPECT_FALSE(canvas);
    Tap(Middle);
}

TEST_F(CanvasPointer, DraggingScrollsInsteadOfClickingAndAFlingEndsAtTheEdge) {
    const auto area = SpawnScrollArea();
    Vector2 reported;
    area->onValueChanged.Add([&](Vector2 position) { reported = position; });
    // 200 pixels in moves of 20 scroll by 180, since one move is spent on starting the drag. The
    // reported position is 1 at the top and 0 at the end: (600 - 180) / 600 = 0.7.
    Drag(Middle, Middle + Vector2(0, 200));
    EXPECT_NEAR(Scrolled(), 180, 0.1f);  // the first move only starts the drag
    EXPECT_NEAR(reported.y, 0.7f, 0.001f);
    Release();
    EXPECT_EQ(clicks, 0);

    // The fling carries on to the end of the range and stops dead there, after which a tap counts
    // as a click again.
    StepSeconds(3);
    EXPECT_NEAR(Scrolled(), 600, 0.01f);
    EXPECT_EQ(area->Velocity(), Vector2::Zero);
    Tap(Middle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasPointer, APullPastTheEndFollowsTheMovementType) {
    const auto area = SpawnScrollArea();
    const struct {
        MovementType type;
        float pulled, settled;
    } cases[] = {
        {MovementType::Elastic, -79.4f, 0}, {MovementType::Clamped, 0, 0}, {MovementType::Unrestricted, -180, -180}};
    // One area serves all cases, so each must end at 0 for the next to start from the top;
    // Unrestricted stays at -180 and therefore comes last.
    for (const auto [type, pulled, settled] : cases) {
        area->SetMovementType(type);
        Drag(Middle, Middle - Vector2(0, 200));
        // Holding still for a second lets the drag's speed die away, so that what follows the
        // release is only the pull back and not a fling.
        StepSeconds(1);
        EXPECT_NEAR(Scrolled(), pulled, 0.1f);
        Release();
        StepSeconds(1);
        EXPECT_NEAR(Scrolled(), settled, 0.1f);
    }
}

// Mirrored, the content's own up points down on the screen, so pulling the finger down scrolls
// forward by 180.
TEST_F(CanvasPointer, AFlippedScrollAreaFollowsTheFinger) {
    SpawnScrollArea("[1, -1, 1]");
    Drag(Middle, Middle - Vector2(0, 200));
    EXPECT_NEAR(Scrolled(), 180, 0.1f);
}

// The caret in the description names the parent, which holds the group. A must report off before B
// reports on, and the second tap on B changes nothing because the last toggle cannot be switched
// off.
TEST_F(CanvasPointer, AGroupKeepsExactlyOneToggleOn) {
    const auto canvas = SpawnCanvas(R"(+ToggleGroup: {}, A: { +Toggle: { group: ^, whenOn: On, isOn: true }, On: {} },
        B: { +Image: {}, +Toggle: { group: ^, whenOn: On }, On: {} })");
    std::vector<bool> heard;
    for (const auto toggle : canvas->GetComponentsInChildren<Toggle>())
        toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    Tap(CentreOf(canvas->Find("B")));
    Tap(CentreOf(canvas->Find("B")));
    EXPECT_EQ(heard, (std::vector{false, true}));
    EXPECT_FALSE(canvas->Find("A/On")->ActiveSelf());
    EXPECT_TRUE(canvas->Find("B/On")->ActiveSelf());
}

// The slider spans x 160 to 560, so a press at 260 gives 100 / 400 * 8 = 2. Once pressed it
// follows the finger outside its rectangle, and the value stops at 8 with the handle centred on
// the end.
TEST_F(CanvasPointer, ASliderJumpsToThePressAndStopsAtItsEnds) {
    const auto canvas = SpawnCanvas(
        "Volume: { width: 400, +Image: {}, +Slider: { maxValue: 8, handle: Handle }, Handle: { width: 9 } }");
    const auto slider = canvas->GetComponentInChildren<Slider>();
    Press({260, 640});
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    MoveTo({700, 100});
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    EXPECT_EQ(CentreOf(canvas->Find("Volume/Handle")), Vector2(560, 640));
}

TEST_F(CanvasPointer, AFieldEditsByCharactersWithinItsLimit) {
    const auto field =
        SpawnCanvas(R"(Name: { height: 72, +Image: {}, Hint: { +Text: {} }, Text: { left: 40, +Text: {} },
        +InputField: { textComponent: Text, placeholder: Hint, characterLimit: 5 } })")
            ->GetComponentInChildren<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& text) { ended.push_back(text); });
    int refused = 0;
    field->onLimitReached.Add([&] { ++refused; });
    // Sent before the field has focus, so it must not appear later.
    Input::SendText("unheard");
    Step();
    Tap(Middle);
    EXPECT_TRUE(Input::IsTyping());

    // The tab is dropped, leaving four characters. Left and Backspace remove the one before b, and
    // of the four characters typed next only two fit the limit of 5. Characters count, not bytes:
    // the Korean ones take three bytes each in UTF-8.
    Input::SendText("a한글\tb");
    for (const Key key : {Key::Left, Key::Backspace}) Type(key);
    Input::SendText("<xyz");
    Step();
    EXPECT_EQ(field->GetText(), "a한<xb");
    EXPECT_EQ(refused, 1) << "the limit turned away \"yz\" and nothing before it";
    EXPECT_FALSE(field->Placeholder()->Enabled());

    // A press left of the text puts the caret at the start, so Delete removes the a; Enter ends
    // the edit.
    Tap({30, 640});
    for (const Key key : {Key::Delete, Key::Enter}) Type(key);
    Step();
    EXPECT_FALSE(Input::IsTyping());

    Tap(Middle);
    // An unfinished composition shows in the text at once and is kept when a tap elsewhere ends
    // the edit.
    Input::SendComposition("가");
    Step();
    EXPECT_EQ(field->Owner()->Find("Text")->GetComponent<Text>()->GetText(), "한<xb가");
    Tap({10, 10});
    EXPECT_EQ(ended, (std::vector<std::string>{"한<xb", "한<xb가"}));
}

// A break between two lines keeps them apart as a blank, whichever kind the keyboard sends.
TEST_F(CanvasPointer, AFieldTakesALineBreakAsABlank) {
    const auto field =
        SpawnCanvas("Name: { height: 72, +Image: {}, +InputField: { textComponent: Text }, Text: { +Text: {} } }")
            ->GetComponentInChildren<InputField>();
    // A carriage return followed by a line feed is one break and gives one blank, not two. Other
    // control characters leave nothing.
    for (const auto& [typed, kept] : {std::pair{"line one\nline two", "line one line two"},
                                      {"line one\r\nline two", "line one line two"},
                                      {"line one\rline two", "line one line two"},
                                      {"\n\x1b", " "}}) {
        field->SetText("");
        Tap(Middle);
        Input::SendText(typed);
        Type(Key::Enter);
        Step();
        EXPECT_EQ(field->GetText(), kept);
    }
}

// The field spans x 260 to 460. Twelve blocks are far wider than that, so the line must slide left
// and be cut at both sides.
TEST_F(CanvasPointer, ALongLineSlidesToKeepTheCaretInsideItsField) {
    SpawnCanvas(R"(+Image: { color: black }, Name: { width: 200, height: 72, +Image: { color: black },
        +InputField: { textComponent: Text }, Text: { +Text: { size: 40 } } })");
    Tap(Middle);
    // The blanks at the end keep the blocks away from the caret, so white at 459 can only be the
    // caret.
    Input::SendText("■■■■■■■■■■■■  ");
    const Bitmap typed = Shot();
    for (int x = 0; x < 720; ++x)
        if (x < 258 || x >= 460) ASSERT_TRUE(IsColor(typed.Pixel(x, 640), Color::Black)) << x;
    EXPECT_TRUE(IsColor(typed.Pixel(459, 640), Color::White));

    // After 0.6 seconds the blinking caret is in its dark phase, which confirms what the white
    // pixel was.
    StepSeconds(0.6f);
    EXPECT_TRUE(IsColor(Shot().Pixel(459, 640), Color::Black));
}
