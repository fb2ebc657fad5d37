/*
 * Moves content under a finger and lets it coast or spring back after release. OnBeginDrag records
 * where the content was grabbed, OnDrag derives each position from that, and LateTick either
 * measures the finger's speed or hands over to Coast. WayBack, built on ContentBounds, tells both
 * paths how far the content is past an end. All moves go through MoveContent, and LateTick raises
 * onValueChanged when the bounds or the view differ from the last frame.
 */
#include "engine/canvas/ScrollArea.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(ScrollArea, Component);

namespace {

constexpr float SpeedKeptPerSecond = 0.135f;
constexpr float SpringSeconds = 0.1f;
constexpr float SlowestUnitsPerSecond = 4;
constexpr float SpeedFollowPerSecond = 20;  // how quickly the fling's speed follows the finger's
constexpr float PullGive = 0.55f;           // of the finger's way, just past an end
constexpr float SettledUnits = 0.05f;

/// How far content that is pulled past an end follows: ever less, and never a whole view.
float Stretch(float pull, float viewLength) {
    if (viewLength <= 0) return 0;
    // In a view of 100, a pull of 100 moves the content 100 * (1 - 1 / 1.55), about 35.
    return Math::Sign(pull) * viewLength * (1 - 1 / (std::abs(pull) * PullGive / viewLength + 1));
}

}  // namespace

void ScrollArea::Describe(Type<ScrollArea>& type) {
    type.Field("content", &ScrollArea::content)
        .Field("viewport", &ScrollArea::viewport)
        .Field("horizontal", &ScrollArea::horizontal)
        .Field("vertical", &ScrollArea::vertical)
        .Field("movementType", &ScrollArea::movementType)
        .Field("inertia", &ScrollArea::inertia)
        .Field("onValueChanged", &ScrollArea::onValueChanged);
}

/// In the view's space. Content smaller than the view counts as filling it, from the side its pivot is on.
/// Only local transforms are used, so a page that is scaled, even to nothing, scrolls the same.
Rect ScrollArea::ContentBounds() const {
    const Ref<SceneObject> view = Viewport()->Owner();
    Vector2 low = content->LocalRect().Min(), high = content->LocalRect().Max();
    // Climbs from the content to the view, applying each object's scale and then its position.
    // Rotation is left out.
    for (Ref<SceneObject> object = content->Owner(); object && object != view; object = object->Parent()) {
        low = object->LocalPosition().XY() + Vector2::Scale(low, object->LocalScale().XY());
        high = object->LocalPosition().XY() + Vector2::Scale(high, object->LocalScale().XY());
    }
    // A negative scale swaps the corners, so they are sorted again.
    const Rect bounds = Rect::FromCorners(Vector2::Min(low, high), Vector2::Max(low, high));
    const Vector2 lacking = Vector2::Max(Viewport()->Size() - bounds.Size(), Vector2::Zero);
    // In a view 300 high, content of 200 with its pivot at the top lacks 100; the corner moves
    // down by all of it and the top edge stays in place.
    const Vector2 corner = bounds.Min() - Vector2::Scale(lacking, content->Pivot());
    return Rect::FromCorners(corner, corner + bounds.Size() + lacking);
}

/// The move that would bring the content back to cover the view, had it been shifted first.
Vector2 ScrollArea::WayBack(Vector2 shift) const {
    Vector2 way;
    if (movementType == MovementType::Unrestricted) return way;
    const Rect bounds = ContentBounds(), view = Viewport()->LocalRect();
    // A positive gap means that an edge of the content lies inside the view. The bounds are never
    // smaller than the view, so the gaps can't both be positive beyond rounding. For a view from 0
    // to 100 and content from 0 to 250, a shift of 20 leaves a gap of 20 before it and the way
    // back is -20.
    for (int axis = 0; axis < 2; ++axis) {
        const float gapBefore = bounds.Min()[axis] + shift[axis] - view.Min()[axis];
        const float gapAfter = view.Max()[axis] - bounds.Max()[axis] - shift[axis];
        constexpr float RoundingUnits = 0.004f;
        if (Scrolls(axis)) way[axis] = gapBefore > RoundingUnits ? -gapBefore : gapAfter > RoundingUnits ? gapAfter : 0;
    }
    return way;
}

Vector2 ScrollArea::NormalizedPosition() const {
    Vector2 position;
    if (!content) return position;
    const Rect bounds = ContentBounds(), view = Viewport()->LocalRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis], passed = view.Min()[axis] - bounds.Min()[axis];
        // Content from -50 to 250 in a view from 0 to 100 has range 200 and has passed 50, which
        // gives 0.25. With next to no range the division would blow up, so the result is 0 or 1.
        position[axis] = range > SettledUnits ? passed / range : passed > SettledUnits ? 1 : 0;
    }
    return position;
}

void ScrollArea::OnBeginDrag(const PointerEvent& event) {
    const std::optional<Vector2> point = Canvas::ScreenToLocal(Viewport()->Owner(), event.position);
    if (!content || !point) return;
    // From here on only this finger moves the content, until it lifts or another one begins a
    // drag.
    finger = event.fingerId;
    grabPoint = *point;
    grabbedPosition = content->AnchoredPosition();
}

void ScrollArea::OnDrag(const PointerEvent& event) {
    const std::optional<Vector2> point = Canvas::ScreenToLocal(Viewport()->Owner(), event.position);
    if (finger != event.fingerId || !content || !point) return;
    // Counting from the grab point rather than adding up deltas keeps the damping of a pull from
    // building up frame by frame.
    Vector2 position = grabbedPosition + *point - grabPoint;
    const Vector2 back = WayBack(position - content->AnchoredPosition());
    // This puts the content exactly at its end; an elastic area then lets it out again by the
    // damped part of the pull. The way back points against the pull, hence the subtraction.
    position += back;
    if (movementType == MovementType::Elastic)
        position -= Vector2(Stretch(back.x, Viewport()->Width()), Stretch(back.y, Viewport()->Height()));
    MoveContent(position);
}

void ScrollArea::OnEndDrag(const PointerEvent& event) {
    if (finger == event.fingerId) finger.reset();
}

void ScrollArea::OnDeactivate() {
    finger.reset();
    StopMovement();
}

void ScrollArea::LateTick() {
    if (!content) return;
    const float seconds = Time::UnscaledDelta();
    // While the finger holds the content, its smoothed speed is gathered here for the fling after
    // release.
    if (!finger)
        Coast(seconds);
    else if (inertia)
        velocity = Vector2::Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds,
                                 seconds * SpeedFollowPerSecond);

    // Taken after any coasting, so the next speed measures only movement made since.
    lastPosition = content->AnchoredPosition();
    const Rect bounds = ContentBounds(), view = Viewport()->LocalRect();
    if (bounds == lastBounds && view == lastView) return;
    lastBounds = bounds;
    lastView = view;
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollArea::Coast(float seconds) {
    const Vector2 back = WayBack({}), start = content->AnchoredPosition();
    if (back == Vector2::Zero && velocity == Vector2::Zero) return;

    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity[axis];
        // SmoothDamp takes over the fling's speed and updates it by reference, so a fling past an
        // end runs smoothly into the spring.
        if (movementType == MovementType::Elastic && std::abs(back[axis]) > SettledUnits) {
            position[axis] = Math::SmoothDamp(start[axis], start[axis] + back[axis], speed, SpringSeconds, seconds);
            continue;
        }
        // The power makes the slowdown independent of the frame rate: two half seconds keep as
        // much speed as one whole second.
        speed *= std::pow(SpeedKeptPerSecond, seconds);
        if (!inertia || back[axis] != 0 || std::abs(speed) < SlowestUnitsPerSecond) speed = 0;
        // An elastic area gets here only with a remainder too small for the spring, which is
        // closed in one step.
        position[axis] += back[axis] + speed * seconds;
    }
    // The content hasn't moved yet, so the planned shift is passed in; a fling that overshoots is
    // cut back in the same frame.
    if (movementType == MovementType::Clamped) position += WayBack(position - start);
    MoveContent(position);
}

void ScrollArea::MoveContent(Vector2 position) {
    const Vector2 present = content->AnchoredPosition();
    position = {horizontal ? position.x : present.x, vertical ? position.y : present.y};
    if (position != present) content->SetAnchoredPosition(position);
}
