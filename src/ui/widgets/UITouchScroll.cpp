/*
 * Handles three kinds of dragging. The scroll runs one routine that reports finger movement as
 * steps while pressed, then turns the latest speeds into a fling that decays or settles into a
 * drift. The movable widget polls the touches after a press, and once one has gone far enough it
 * follows that touch in Tick until the release, which otherwise counts as a click. The last
 * component only relays drag events to a target object.
 */
#include "ui/widgets/UITouchScroll.h"

#include <numeric>

#include "engine/canvas/EventSystem.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "ui/Damp.h"
#include "ui/tween/UITween.h"

REGISTER_COMPONENT(UITouchScroll, Component);
REGISTER_COMPONENT(UIDragMove, Component);
REGISTER_COMPONENT(PixelDragThreshold, Component);

namespace {

/// A drag over the screen's whole height is so many steps, before the gain.
constexpr float StepsPerScreen = 10;
constexpr size_t FlingFrames = 4;
constexpr float ShortestFrameSeconds = 0.01f;
/// Keeps the direction of a fling that had no speed.
constexpr float FaintFling = 0.00001f;
constexpr float RestSpeed = 0.01f;
constexpr float DriftRampPerSecond = 0.4f;
constexpr float DragCheckSeconds = 0.02f;

}  // namespace

void UITouchScroll::Describe(Type<UITouchScroll>& type) {
    type.Field("onDragged", &UITouchScroll::onDragged).Field("valideAngle", &UITouchScroll::valideAngle);
    type.Field("speed", &UITouchScroll::speed)
        .Field("minSpeed", &UITouchScroll::minSpeed)
        .Field("damping", &UITouchScroll::damping);
}

void UITouchScroll::OnCreate() {
    // A drifting scroll therefore starts at full pace in the negative direction.
    lastDelta = -minSpeed;
    pointerUpTime = Time::Real();
}

void UITouchScroll::OnActivate() {
    isDrag = false;
    // Without a drift there is nothing to move until a press starts the routine.
    if (minSpeed > 0) moving = Start(Move());
}

void UITouchScroll::OnPointerDown(const PointerEvent&) {
    isDrag = true;
    lastPos = Input::PointerPosition();
    // Drops speeds left from an earlier drag, which would otherwise be averaged into the next
    // fling.
    recentDeltas.clear();
    moving.Stop();
    moving = Start(Move());
}

void UITouchScroll::OnPointerUp(const PointerEvent&) {
    isDrag = false;
    pointerUpTime = Time::Real();
}

Routine UITouchScroll::Move() {
    lastSign = 1;
    for (;;) {
        co_await NextFrame();
        if (isDrag) {
            onDragged.Raise(FollowFinger(), true);
            continue;
        }
        // The samples are used up here, so the fling is taken just once, on the first frame after
        // the release.
        if (!recentDeltas.empty()) TakeFling();
        minSpeed > 0 ? DriftAtLeast() : Damp::Real(lastDelta, damping);
        // Only a scroll without drift comes to rest; the next press starts the routine again.
        if (minSpeed <= 0 && std::abs(lastDelta) < RestSpeed) co_return;
        if (lastDelta != 0) onDragged.Raise(lastDelta * Time::UnscaledDelta(), false);
    }
}

// Projects the movement on the axis, so motion across it counts for nothing. On a screen 1000
// high, 10 pixels along the axis at speed 30 give 10 * (10 / 1000) * 30 = 3 steps.
float UITouchScroll::FollowFinger() {
    const Vector2 axis = (Quaternion::Euler(0, 0, valideAngle) * Vector3::Right).XY();
    const Vector2 moved = Input::PointerPosition() - lastPos;
    const float step = Vector2::Dot(axis, moved) * (StepsPerScreen / Screen::Height()) * speed;
    lastPos = Input::PointerPosition();
    if (step != 0) lastSign = Math::Sign(step);
    if (recentDeltas.size() == FlingFrames) recentDeltas.erase(recentDeltas.begin());
    // Stored as steps a second. The lower bound on the frame time keeps a very short frame from
    // producing a huge speed.
    recentDeltas.push_back(step / std::max(ShortestFrameSeconds, Time::UnscaledDelta()));
    return step;
}

void UITouchScroll::TakeFling() {
    lastDelta = std::accumulate(recentDeltas.begin(), recentDeltas.end(), 0.f) / recentDeltas.size();
    // A finger held still before the release averages to zero; the tiny value keeps a sign for
    // DriftAtLeast to build on.
    if (lastDelta == 0) lastDelta = FaintFling * lastSign;
    recentDeltas.clear();
}

void UITouchScroll::DriftAtLeast() {
    float pace = std::abs(lastDelta);
    if (pace > minSpeed) {
        Damp::Real(pace, damping);
        pace = std::max(pace, minSpeed);
    } else {
        // The ramp reaches 1 at 2.5 seconds after the release. One second after it, with a
        // minSpeed of 5, the pace gains 5 * 0.4 = 2 steps a second for each second, up to 5.
        const float ramp = std::min(1.f, DriftRampPerSecond * (Time::Real() - pointerUpTime));
        pace = std::min(minSpeed, pace + minSpeed * ramp * Time::UnscaledDelta());
    }
    lastDelta = Math::Sign(lastDelta) * pace;
}

void UIDragMove::Describe(Type<UIDragMove>& type) {
    type.Field("tweenOnDrag", &UIDragMove::tweenOnDrag)
        .Field("clickEvent", &UIDragMove::clickEvent)
        .Field("dragEvent", &UIDragMove::dragEvent);
}

void UIDragMove::OnCreate() {
    rootRect = Owner()->Root()->GetRect();
    const Vector3 position = Owner()->Position();
    GetRect()->SetAnchors(Vector2::Zero, Vector2::Zero);
    GetRect()->SetPivot(Vector2::One / 2);
    // Changing anchors and pivot can shift the widget, so its position is put back. Tick relies on
    // these anchors to measure from the root's lower left corner.
    Owner()->SetPosition(position);
}

Routine UIDragMove::CheckForDrag(Vector2 startPosition) {
    Log::Info("Start Phase: Began, fingerId: {}, pos: {}, {}", touchId, startPosition.x, startPosition.y);
    for (;;) {
        co_await RealSeconds(DragCheckSeconds);
        for (const Touch& touch : Input::Touches()) {
            // Takes the first touch at least 40 away from the press and remembers its id, which
            // Tick then follows.
            if (touch.fingerId == Input::keyboardFinger ||
                Vector2::Distance(touch.position, startPosition) < MIN_MOVE_RANGE)
                continue;
            touchId = touch.fingerId;
            touchPos = touch.position;
            Log::Info("Check Move: Moved, fingerId: {}, pos: {}, {}", touchId, touchPos.x, touchPos.y);
            co_return StartDrag();
        }
    }
}

void UIDragMove::PlayTween(bool reverse) {
    if (!tweenOnDrag) return;
    tweenOnDrag->SetReverse(reverse);
    tweenOnDrag->StartTween();
}

void UIDragMove::StartDrag() {
    onDrag = true;
    PlayTween(/*reverse*/ false);
}

void UIDragMove::OnPointerUp(const PointerEvent&) {
    // Stopped first, so that no drag can begin after the finger is up.
    checking.Stop();
    if (!std::exchange(onDrag, false)) return clickEvent.Raise();
    PlayTween(/*reverse*/ true);
    dragEvent.Raise();
    Log::Info("{} stop Drag.", Name());
    touchId = -1;
}

void UIDragMove::Tick() {
    if (!onDrag) return;
    if (const Touch* touch = Input::FindTouch(touchId); touch && touch->phase == TouchPhase::Moved) {
        touchPos = touch->position;
        Log::Info("Touch Moved: {}, {}", touchPos.x, touchPos.y);
    }
    Log::Info("{} touches pos ({},{}).", Input::Touches().size(), touchPos.x, touchPos.y);
    // The touch becomes a share of the screen, clamped to its edges, then a place on the root: x
    // of 250 on a 1000 wide screen is 0.25, or 200 on a root 800 wide.
    const Vector2 share(Math::Clamp01(touchPos.x / Screen::Width()), Math::Clamp01(touchPos.y / Screen::Height()));
    GetRect()->SetAnchoredPosition(Vector2::Scale(share, rootRect->Size()));
}

void PixelDragThreshold::Describe(Type<PixelDragThreshold>& type) {
    type.Field("targetDrag", &PixelDragThreshold::targetDrag);
}

void PixelDragThreshold::Forward(void (DragHandler::*callback)(const PointerEvent&), const PointerEvent& event) const {
    // A target can receive OnBeginDrag twice in one drag, since the potential drag is forwarded as
    // a begin as well.
    if (targetDrag) EventSystem::Send(targetDrag, callback, event);
}
