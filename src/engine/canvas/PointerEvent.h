#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class SceneObject;

/// One finger on the canvas, from its press to its release. Positions are screen pixels.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;  ///< since the last frame
    Vector2 pressPosition;
    Ref<SceneObject> hit;  ///< the graphic under it now
    bool dragging = false;
};

// A component takes events by also deriving from these. An event goes to the nearest object, at or above the graphic
// that was hit, that has an enabled handler of its kind, and there to all such handlers.

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Wherever the finger is by then, or as soon as another object starts dragging with it.
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class ClickHandler {
public:
    /// Released over the object that was pressed.
    virtual void OnPointerClick(const PointerEvent&) = 0;

protected:
    ~ClickHandler() = default;
};

/// Unlike the others, these reach every ancestor of the graphic.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class DragHandler {
public:
    /// At the press.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    /// Once the finger has moved by the event system's threshold.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};
