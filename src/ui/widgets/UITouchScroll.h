#pragma once

#include "engine/canvas/PointerEvent.h"
#include "engine/scene/Component.h"

class UITweenGroup;

/// Turns a finger's drag along one axis into steps, with a fling after the release and, if asked, an endless drift.
class UITouchScroll : public Component, public PressHandler, public DragHandler {
public:
    static void Describe(Type<UITouchScroll>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent& event) override { OnPointerUp(event); }

    /// The step, and whether a finger is down.
    Event<float, bool> onDragged;
    int valideAngle = 0;  ///< The axis, in degrees counter-clockwise from the right.
    float speed = 30;
    float minSpeed = 0;  ///< Of the drift, in steps a second.
    float damping = 0.08f;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { moving.Stop(); }
    Routine Move();
    float FollowFinger();
    void TakeFling();
    void DriftAtLeast();

    bool isDrag = false;
    Vector2 lastPos;
    std::vector<float> recentDeltas;
    float lastDelta = 0;  ///< Steps a second.
    float lastSign = 1;
    float pointerUpTime = 0;
    RoutineHandle moving;
};

/// Lets a finger move a floating widget about the canvas. A touch that hardly moves is a click.
class UIDragMove : public Component, public PressHandler {
public:
    static constexpr float MIN_MOVE_RANGE = 40;
    static void Describe(Type<UIDragMove>& type);

    void OnPointerDown(const PointerEvent& event) override { checking = Start(CheckForDrag(event.position)); }
    void OnPointerUp(const PointerEvent&) override;
    void StartDrag();

    Event<> clickEvent, dragEvent;

private:
    void OnCreate() override;
    void Tick() override;
    Routine CheckForDrag(Vector2 startPosition);
    void PlayTween(bool reverse);

    Ref<UITweenGroup> tweenOnDrag;
    Ref<RectTransform> rootRect;
    Vector2 touchPos;
    bool onDrag = false;
    int touchId = -1;
    RoutineHandle checking;
};

/// Passes drags on to another object, whose drag then begins at the press, with no threshold.
class PixelDragThreshold : public Component, public DragHandler {
public:
    static void Describe(Type<PixelDragThreshold>& type);

    void OnPotentialDrag(const PointerEvent& event) override { Forward(&DragHandler::OnBeginDrag, event); }
    void OnBeginDrag(const PointerEvent& event) override { Forward(&DragHandler::OnBeginDrag, event); }
    void OnDrag(const PointerEvent& event) override { Forward(&DragHandler::OnDrag, event); }
    void OnEndDrag(const PointerEvent& event) override { Forward(&DragHandler::OnEndDrag, event); }

private:
    void Forward(void (DragHandler::*callback)(const PointerEvent&), const PointerEvent& event) const;

    Ref<SceneObject> targetDrag;
};
