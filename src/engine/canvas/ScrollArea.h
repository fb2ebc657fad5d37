#pragma once

#include "engine/canvas/PointerEvent.h"
#include "engine/core/Enum.h"
#include "engine/scene/RectTransform.h"

NAMED_ENUM(MovementType, uint8_t, Unrestricted, Elastic, Clamped);

/// Lets a finger drag and fling its content within its view. It runs on real time.
/// It cuts nothing and catches no touches by itself: put a `Mask` and an image beside it.
class ScrollArea : public Component, public DragHandler {
public:
    static void Describe(Type<ScrollArea>& type);

    Ref<RectTransform> Content() const { return content; }
    /// Its own rectangle, unless another was given.
    Ref<RectTransform> Viewport() const { return viewport ? viewport : GetRect(); }

    bool Horizontal() const { return horizontal; }
    bool Vertical() const { return vertical; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }

    /// Units a second.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    /// From 0 at the left or bottom end to 1 at the right or top end; beyond them while pulled.
    Vector2 NormalizedPosition() const;

    /// Raised with the normalised position when the content or the view has moved or changed size.
    Event<Vector2> onValueChanged;

    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnDeactivate() override;

private:
    void LateTick() override;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Rect ContentBounds() const;
    Vector2 WayBack(Vector2 shift) const;
    void Coast(float seconds);
    void MoveContent(Vector2 position);

    Ref<RectTransform> content, viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;

    std::optional<int> finger;
    Vector2 grabPoint, grabbedPosition;
    Vector2 velocity;
    Vector2 lastPosition;
    Rect lastBounds, lastView;
};
