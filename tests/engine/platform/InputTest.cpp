/*
 * Sends raw touches, keys and text, steps frames, and checks what a game sees in each. Events
 * queue up between frames, and a finger goes through at most one beginning or end per frame, so
 * quick taps take several frames to play out. Driving keys appear as a touch too, under the id
 * keyboardFinger. The platform tests at the end cover the screen's layout and the stepped clock.
 */
#include "engine/platform/Input.h"

#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "support/WorldTest.h"

namespace {

class InputTest : public WorldTest {
protected:
    /// The finger's phase in each of the next frames, for as long as it is listed.
    static std::vector<TouchPhase> PhasesOf(int finger, int frames) {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < frames; ++i) {
            Step();
            if (const Touch* touch = Input::FindTouch(finger)) phases.push_back(touch->phase);
        }
        return phases;
    }

    // The keyboard's finger must be down, as the pointer is followed unchecked.
    static Vector2 KeyboardFinger() { return Input::FindTouch(Input::keyboardFinger)->position; }
};

using enum TouchPhase;

TEST_F(InputTest, SpreadsADoubleClickWithinOneFrameOverFour) {
    for (int click = 0; click < 2; ++click) {
        Input::SendTouchDown(0, {10, 20});
        Input::SendTouchUp(0, {10, 20});
    }
    EXPECT_EQ(PhasesOf(0, 6), (std::vector{Began, Ended, Began, Ended}));
}

TEST_F(InputTest, AFingerThatLandsWhileStillHeldLetsGoBeforeItPressesAnew) {
    Input::SendTouchDown(0, {10, 20});
    // This frame takes the first landing's Began, which is why the phases below start with
    // Canceled.
    Step();
    Input::SendTouchDown(0, {30, 40});  // its release was lost
    Input::SendTouchUp(0, {30, 40});
    EXPECT_EQ(PhasesOf(0, 5), (std::vector{Canceled, Began, Ended}));
}

TEST_F(InputTest, BeginsWhereTheFingerLandedAndSumsItsMoves) {
    Input::SendTouchDown(0, {10, 20});
    Input::SendTouchMove(0, {15, 20});
    Input::SendTouchMove(0, {30, 25});
    Step();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
    Step();
    // The first frame reports the landing place and holds the moves back; the next adds them up:
    // (5, 0) + (15, 5) = (20, 5).
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(20, 5));

    Input::SendCancel();
    EXPECT_EQ(PhasesOf(0, 3), std::vector{Canceled});
}

TEST_F(InputTest, DrivingKeysMoveAFingerThatIsNoPointer) {
    // Both keys go down before the first frame. The finger still has to land low and only then
    // slide up to 512, so that whatever lies at the landing place gets the press.
    Input::SendKey(Key::W, true);
    Input::SendKey(Key::Space, true);
    Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_NEAR(KeyboardFinger().y, 153.6f, 0.01f) << "it must land on the pedal, even when boosting";

    Input::SendKey(Key::Left, true);
    // Steering slides the finger over time: after 0.125 seconds it is about halfway from 360 to 0,
    // and it has arrived by 0.275 seconds.
    StepSeconds(0.125f);
    EXPECT_NEAR(KeyboardFinger().x, 180, 25);
    EXPECT_NEAR(KeyboardFinger().y, 512, 0.01f);
    StepSeconds(0.15f);
    EXPECT_EQ(KeyboardFinger().x, 0);

    Input::SendKey(Key::Left, false);
    StepSeconds(0.3f);
    EXPECT_EQ(KeyboardFinger().x, 360);

    Input::PressKeyboardFingerAfresh();
    EXPECT_EQ(PhasesOf(Input::keyboardFinger, 2), (std::vector{Ended, Began}));

    // W is still held, yet the keyboard's finger ends once and stays away for the other three
    // frames.
    Input::SendTouchDown(0, {1, 1});
    EXPECT_EQ(PhasesOf(Input::keyboardFinger, 4), std::vector{Ended}) << "the mouse takes over";
}

TEST_F(InputTest, KeysEditInsteadOfDrivingWhileTyping) {
    Input::SetTyping(true);
    Input::SendKey(Key::W, true);
    Input::SendText("w");
    Input::SendKey(Key::Backspace, true);
    // Back goes down and up between two frames and must still count as pressed in the next one,
    // though not as a keystroke. W leaves none either; its letter comes through SendText.
    Input::SendKey(Key::Back, true);
    Input::SendKey(Key::Back, false);
    Step();
    EXPECT_TRUE(Input::Touches().empty());
    ASSERT_EQ(Input::Keystrokes().size(), 2u);
    EXPECT_EQ(Input::Keystrokes()[0].text, "w");
    EXPECT_EQ(Input::Keystrokes()[1].key, Key::Backspace);
    EXPECT_TRUE(Input::BackPressed());
    Step();
    EXPECT_TRUE(Input::Keystrokes().empty());
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEveryFingerAndKey) {
    Input::SendTouchDown(0, {10, 20});
    Input::SendKey(Key::Up, true);
    Step();
    Application::SetFocused(false);
    Input::SendTouchMove(0, {30, 20});
    Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::KeyHeld(Key::Up));
    // The finger was dropped with the focus, so late moves and releases without a new landing must
    // not bring it back.
    Input::SendTouchMove(0, {40, 20});
    Input::SendTouchUp(0, {40, 20});
    Step(2);
    EXPECT_TRUE(Input::Touches().empty()) << "the mouse's button, let go elsewhere, comes back as no finger";
}

using PlatformTest = WorldTest;

TEST_F(PlatformTest, SafeAreaFollowsTheResolution) {
    // Half the resolution halves the insets of 120 and 100 to 60 and 50, leaving 1200 - 110 = 1090
    // above the lower one at y = 50.
    Screen::SetDisplay(1000, 2400, 120, 100);
    Screen::SetResolution(500, 1200);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 50, 500, 1090}));
}

TEST_F(PlatformTest, LetterboxesInWideAndNarrowWindows) {
    // The picture is scaled by 640 / 1280 to 360 by 640, and the spare width is shared: (1000 -
    // 360) / 2 = 320. In the last case the width would be 0.45, so it is held at one pixel.
    EXPECT_EQ(Letterbox({720, 1280}, {1000, 640}), (Rect{320, 0, 360, 640}));
    EXPECT_EQ(Letterbox({720, 1280}, {360, 1000}), (Rect{0, 180, 360, 640}));
    EXPECT_EQ(Letterbox({720, 1600}, {3, 1}), (Rect{1, 0, 1, 1})) << "a picture too thin to round up to a pixel";
}

TEST_F(PlatformTest, SteppedClockFollowsTheTargetRateAndStopsWhilePaused) {
    MainLoop loop(nullptr, MainLoop::Clock::Stepped);
    Application::SetTargetFrameRate(40);
    loop.RunFrame();
    // A target rate of 40 makes each frame 0.025 seconds. The paused frame adds nothing; the third
    // adds its share although the pause still holds, because running in the background is allowed.
    Application::SetPaused(true);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(Time::Real(), 0.025f);
    Application::SetRunInBackground(true);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(Time::Real(), 0.05f);
}

}  // namespace
