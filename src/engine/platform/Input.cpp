/*
 * Collects touches, keys and text as they arrive and turns them once a frame into the state that
 * readers see. The Send functions queue their events, except that composed text shows at once.
 * BeginFrame ages the old state, carries out a cancel, applies the queued events in order and last
 * moves the finger that the keyboard plays. An event whose finger or key has just changed waits
 * for the next frame, so a quick tap spans two frames and is not missed by code that looks once in
 * each.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <bitset>
#include <utility>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/World.h"

namespace {

constexpr int beforeAllReaders = -1000;
constexpr int primaryFinger = 0;
constexpr float pedalHeightShare = 0.12f;
constexpr float boostHeightShare = 0.4f;
constexpr float secondsToEdge = 0.25f;

using Keys = std::bitset<32>;

struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};

struct KeyEvent {
    Key key;
    bool down;
};

struct InputState {
    std::vector<TouchEvent> sentTouches;
    std::vector<KeyEvent> sentKeys;
    std::vector<Keystroke> sentKeystrokes;
    bool cancelSent = false;

    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    std::string composition;
    Keys held;
    Keys pressed;
    Vector2 pointer{};
    bool typing = false;

    float steering = 0;  ///< of the keyboard's finger: -1 is the left edge, 1 the right
    bool pressAfresh = false;
} input;

// The numbers of Key must stay below 32, the width of Keys, because the bitset's index operator
// checks nothing.
size_t Bit(Key key) { return static_cast<size_t>(key); }

bool EditsText(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Backspace:
        case Key::Delete:
        case Key::Enter:
        case Key::Home:
        case Key::End: return true;
        default: return false;
    }
}

Touch* Find(int fingerId) {
    const auto found = std::ranges::find(input.touches, fingerId, &Touch::fingerId);
    return found == input.touches.end() ? nullptr : &*found;
}

void AgeTouches() {
    // A lifted touch stays listed for the rest of its frame, so that readers can see the release,
    // and goes at the start of the next.
    std::erase_if(input.touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : input.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
}

void MoveTo(Touch& touch, Vector2 position) {
    if (position == touch.position) return;
    // Several moves may arrive in one frame and add up: 3 and then 4 to the right make a delta of
    // 7.
    touch.delta += position - touch.position;
    touch.position = position;
    touch.phase = TouchPhase::Moved;
}

/// False when the event has to wait for the next frame, because its finger was pressed or lifted in this one.
bool Apply(const TouchEvent& event) {
    Touch* touch = Find(event.fingerId);
    // A tap that goes down and up between two frames is thus Began in the first and Ended in the
    // second.
    if (touch && (touch->phase == TouchPhase::Began || touch->IsLifted())) return false;
    // A finger that lands while still held was lifted where its release never came through, as over a race that ended
    // beneath it: it lets go without a click, so that the new press reaches the page that is there now.
    if (touch && event.phase == TouchPhase::Began) {
        touch->phase = TouchPhase::Canceled;
        return false;
    }
    if (touch) {
        MoveTo(*touch, event.position);
        // Set after MoveTo, which would otherwise replace it with Moved.
        if (event.phase == TouchPhase::Ended) touch->phase = TouchPhase::Ended;
    } else if (event.phase == TouchPhase::Began) {
        input.touches.push_back({.fingerId = event.fingerId, .position = event.position});
    }
    // A move without a press gets here too, so the pointer follows a finger that is not down.
    if (event.fingerId == primaryFinger) input.pointer = event.position;
    return true;
}

bool Apply(const KeyEvent& event) {
    const size_t bit = Bit(event.key);
    // Keeps the key held for the whole frame of its press, even when the release is already
    // queued.
    if (input.pressed[bit]) return false;
    // A repeated down of a key that is still held is no new press.
    if (event.down && !input.held[bit]) input.pressed.set(bit);
    input.held[bit] = event.down;
    return true;
}

template <class Event>
void ApplyInOrder(std::vector<Event>& events) {
    // The first event that has to wait also holds back those behind it, even of other fingers;
    // letting them pass would change the order in which things happened.
    auto waiting = events.begin();
    while (waiting != events.end() && Apply(*waiting)) ++waiting;
    events.erase(events.begin(), waiting);
}

void CancelEverything() {
    for (Touch& touch : input.touches) touch.phase = TouchPhase::Canceled;
    input.held.reset();
    input.cancelSent = false;
}

bool EitherHeld(Key one, Key other) { return Input::KeyHeld(one) || Input::KeyHeld(other); }

void Steer(float realSeconds) {
    const float wanted = (EitherHeld(Key::Right, Key::D) ? 1.f : 0.f) - (EitherHeld(Key::Left, Key::A) ? 1.f : 0.f);
    // From the centre to an edge takes 0.25 seconds, so a frame of 0.05 seconds moves the steering
    // by at most 0.2. The time must not be negative, or the bounds given to std::clamp would be
    // swapped.
    const float reach = realSeconds / secondsToEdge;
    input.steering += std::clamp(wanted - input.steering, -reach, reach);
}

Vector2 KeyboardFingerAt(float heightShare) {
    // Steering of -1 to 1 becomes 0 to 1 of the width: 0 is the middle, 0.5 lies at three
    // quarters.
    return Vector2::Scale(Screen::Size(), {(input.steering + 1) / 2, heightShare});
}

bool AnotherFingerIsListed() {
    return std::ranges::any_of(input.touches,
                               [](const Touch& touch) { return touch.fingerId != Input::keyboardFinger; });
}

void MoveKeyboardFinger() {
    // A real finger takes over: as soon as one is listed, the keyboard's lifts or does not land.
    const bool wanted = EitherHeld(Key::Up, Key::W) && !input.typing && !AnotherFingerIsListed();
    // The request is used up even when no finger is down. With the key still held, the finger
    // lifts in this frame, and in the next AgeTouches drops it and it lands again.
    const bool afresh = std::exchange(input.pressAfresh, false);
    Touch* finger = Find(Input::keyboardFinger);
    if (!finger) {
        // It lands on the pedal even while Space is held: a finger that lands higher presses nothing.
        if (wanted)
            input.touches.push_back(
                {.fingerId = Input::keyboardFinger, .position = KeyboardFingerAt(pedalHeightShare)});
    } else if (wanted && !afresh) {
        MoveTo(*finger, KeyboardFingerAt(Input::KeyHeld(Key::Space) ? boostHeightShare : pedalHeightShare));
    } else if (!finger->IsLifted()) {
        finger->phase = TouchPhase::Ended;
    }
}

bool PrimaryFingerIs(bool (*test)(const Touch&)) {
    const Touch* touch = Find(primaryFinger);
    return touch && test(*touch);
}

const FrameSystem beginFrame(FramePhase::Input, beforeAllReaders, [] { Input::BeginFrame(Time::UnscaledDelta()); });
const OnWorldReset forget([] { input = {}; });

}  // namespace

// This looks into storage that BeginFrame changes, so it must not be kept beyond the frame; the
// same goes for the pointer from FindTouch.
std::span<const Touch> Input::Touches() { return input.touches; }
const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

bool Input::PointerPressed() {
    return PrimaryFingerIs([](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

bool Input::PointerHeld() {
    // Already true in the frame of the press, and false in that of the release.
    return PrimaryFingerIs([](const Touch& touch) { return !touch.IsLifted(); });
}

bool Input::PointerReleased() {
    return PrimaryFingerIs([](const Touch& touch) { return touch.IsLifted(); });
}

Vector2 Input::PointerPosition() { return input.pointer; }

bool Input::KeyPressed(Key key) { return input.pressed[Bit(key)]; }
bool Input::KeyHeld(Key key) { return input.held[Bit(key)]; }

void Input::SetTyping(bool typing) {
    input.typing = typing;
    if (!typing) input.composition.clear();
}

bool Input::IsTyping() { return input.typing; }
std::span<const Keystroke> Input::Keystrokes() { return input.keystrokes; }
std::string_view Input::Composition() { return input.composition; }

void Input::PressKeyboardFingerAfresh() { input.pressAfresh = true; }

void Input::SendTouchDown(int fingerId, Vector2 position) {
    input.sentTouches.push_back({fingerId, TouchPhase::Began, position});
}

void Input::SendTouchMove(int fingerId, Vector2 position) {
    input.sentTouches.push_back({fingerId, TouchPhase::Moved, position});
}

void Input::SendTouchUp(int fingerId, Vector2 position) {
    input.sentTouches.push_back({fingerId, TouchPhase::Ended, position});
}

void Input::SendKey(Key key, bool down) {
    // Releases pass even while typing, or a key held since before would stay held. Presses turn
    // into editing keystrokes or are dropped, since characters come through SendText.
    if (!input.typing || !down || key == Key::Back) {
        input.sentKeys.push_back({key, down});
    } else if (EditsText(key)) {
        input.sentKeystrokes.push_back({.key = key});
    }
}

void Input::SendText(std::string_view text) {
    if (text.empty()) return;
    input.sentKeystrokes.push_back({.text = std::string(text)});
    input.composition.clear();
}

void Input::SendComposition(std::string_view text) { input.composition = text; }

void Input::SendCancel() {
    // Queued events go at once, but what is already held lets go only in the next BeginFrame.
    // Events sent after this call are kept, and so are keystrokes.
    input.sentTouches.clear();
    input.sentKeys.clear();
    input.cancelSent = true;
}

void Input::BeginFrame(float realSeconds) {
    AgeTouches();
    input.pressed.reset();
    // This comes before the queued events, so that the cancel does not undo presses sent after it.
    if (input.cancelSent) CancelEverything();
    ApplyInOrder(input.sentTouches);
    ApplyInOrder(input.sentKeys);
    // Steering and the keyboard's finger come last because they read the keys and touches just
    // applied.
    Steer(realSeconds);
    MoveKeyboardFinger();
    // Keystrokes do not wait for one another: all that were sent show together, for this one
    // frame.
    input.keystrokes.swap(input.sentKeystrokes);
    input.sentKeystrokes.clear();
}
