#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Positions are screen pixels, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    Vector2 delta{};

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

NAMED_ENUM(Key, uint8_t, Up, Down, Left, Right, W, A, D, J, Q, Space, Shift, BackQuote, Back, Backspace, Delete, Enter,
           Home, End);

/// One keystroke for a text field: UTF-8 text to insert or, when that is empty, an editing key.
struct Keystroke {
    std::string text;
    Key key = Key::Enter;
};

/// The fingers, the back key and the typing of the current frame. The window, scripts and tests all feed it through
/// the `Send` operations; what they send shows from the next frame on, and a finger's press and release never show in
/// the same frame.
class Input {
public:
    /// The finger that the driving keys move. It is no pointer: the canvas ignores it.
    static constexpr int keyboardFinger = 100;

    /// Oldest finger first. A lifted finger is listed one last time.
    static std::span<const Touch> Touches();
    static const Touch* FindTouch(int fingerId);

    /// The primary pointer is finger 0: the left mouse button, or the first finger on a touch screen.
    static bool PointerPressed();
    static bool PointerHeld();
    static bool PointerReleased();
    static Vector2 PointerPosition();

    static bool BackPressed() { return KeyPressed(Key::Back); }
    /// Whether the key went down in this frame, and whether it is down.
    static bool KeyPressed(Key key);
    static bool KeyHeld(Key key);

    /// While typing is on, keys edit text and do not drive.
    static void SetTyping(bool typing);
    static bool IsTyping();
    static std::span<const Keystroke> Keystrokes();
    /// What the input method is still composing; it arrives as a keystroke once it is finished.
    static std::string_view Composition();

    /// Lifts the keyboard's finger and, if its key is still held, puts it down again: for a pedal that starts to
    /// listen.
    static void PressKeyboardFingerAfresh();

    static void SendTouchDown(int fingerId, Vector2 position);
    static void SendTouchMove(int fingerId, Vector2 position);
    static void SendTouchUp(int fingerId, Vector2 position);
    static void SendKey(Key key, bool down);
    static void SendText(std::string_view text);
    static void SendComposition(std::string_view text);
    /// Cancels every finger and releases every key, as when the window loses the focus.
    static void SendCancel();

    /// Turns what was sent into this frame's state. The frame loop calls it first.
    static void BeginFrame(float realSeconds);
};
