/*
 * Once a frame, in the input phase, follows each finger from press to release and sends its events
 * to the handlers found at or above the object it touches. Fingers already followed are moved or
 * released first, then new ones are pressed. The press fixes which objects get the up, click and
 * drag events, while hovering is worked out afresh at every move. Active event systems form a
 * stack whose last entry is current; without one, the fingers followed are let go and new ones
 * ignored.
 */
#include "engine/canvas/EventSystem.h"

#include "engine/canvas/Controls.h"
#include "engine/core/Guarded.h"
#include "engine/platform/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(EventSystem, Component);
REGISTER_COMPONENT(EventTrigger, Component);

namespace {

/// Follows one finger and sends what it does to the handlers.
class Pointer {
public:
    explicit Pointer(const Touch& touch) : event{touch.fingerId, touch.position, {}, touch.position} {}

    int FingerId() const { return event.fingerId; }

    void Press() {
        // Hovering comes first: it stores the hit that the searches below start from, and enter
        // events precede the down event.
        Hover(EventSystem::Raycast(event.position));
        // Cleared before the down event, in which a control selects itself. Pressing the selected
        // control again leaves it selected.
        if (EventSystem::FindHandler<Selectable>(event.hit) != EventSystem::Selected()) EventSystem::SetSelected({});
        // The three may differ: on a button in a list, the button takes the press and click, the
        // list the drag.
        pressed = EventSystem::FindHandler<PressHandler>(event.hit);
        clicked = EventSystem::FindHandler<ClickHandler>(event.hit);
        dragged = EventSystem::FindHandler<DragHandler>(event.hit);
        EventSystem::Send(pressed, &PressHandler::OnPointerDown, event);
        EventSystem::Send(dragged, &DragHandler::OnPotentialDrag, event);
    }

    void Move(Vector2 position, float dragThreshold) {
        event.delta = position - event.position;
        event.position = position;
        Hover(EventSystem::Raycast(position));
        if (!dragged || event.delta == Vector2::Zero) return;
        // Measured from where the press began, so slow movement adds up. With a threshold of 10,
        // going from (100, 100) to (106, 108) is exactly 10 and starts the drag; OnDrag then
        // follows OnBeginDrag in the same call.
        if (!event.dragging && Vector2::Distance(position, event.pressPosition) >= dragThreshold) BeginDrag();
        if (event.dragging) EventSystem::Send(dragged, &DragHandler::OnDrag, event);
    }

    void Release(bool mayClick) {
        EventSystem::Send(pressed, &PressHandler::OnPointerUp, event);
        // The click needs the same handler under the finger as at the press. If both are null,
        // Send does nothing.
        if (mayClick && clicked == EventSystem::FindHandler<ClickHandler>(event.hit))
            EventSystem::Send(clicked, &ClickHandler::OnPointerClick, event);
        if (event.dragging) EventSystem::Send(dragged, &DragHandler::OnEndDrag, event);
        Hover({});
    }

private:
    /// A button in a list lets go once the list starts to scroll.
    void BeginDrag() {
        event.dragging = true;
        EventSystem::Send(dragged, &DragHandler::OnBeginDrag, event);
        // An object that handles both clicks and drags keeps its click, even after dragging.
        if (clicked != dragged) clicked = nullptr;
        // Emptied before the event goes out, so Release sends no second up.
        if (pressed != dragged) EventSystem::Send(std::exchange(pressed, {}), &PressHandler::OnPointerUp, event);
    }

    void Hover(Ref<SceneObject> hit) {
        event.hit = hit;
        // Leaves innermost first, until an object is found that contains the hit. Going from row A
        // to row B of a list, A is left and the list stays entered. A null hit leaves everything.
        while (!hovered.empty() && !(hit && hovered.back() && hit->IsWithin(hovered.back()))) {
            const Ref<SceneObject> left = hovered.back();
            hovered.pop_back();
            EventSystem::Send(left, &HoverHandler::OnPointerExit, event);
        }
        Enter(hit);
    }

    void Enter(Ref<SceneObject> object) {
        if (!object || (!hovered.empty() && hovered.back() == object)) return;
        // Climbs to the innermost object still entered, or past the root, and enters on the way
        // back, so ancestors come first.
        Enter(object->Parent());
        hovered.push_back(object);
        EventSystem::Send(object, &HoverHandler::OnPointerEnter, event);
    }

    PointerEvent event;
    Ref<SceneObject> pressed, clicked, dragged;
    std::vector<Ref<SceneObject>> hovered;  ///< outermost first
};

std::vector<Ref<EventSystem>> activeSystems;
std::vector<Pointer> pointers;
Ref<SceneObject> selected;

/// A finger that was cancelled, or whose event system was switched off, lets go without a click.
void FollowPointers() {
    for (auto pointer = pointers.begin(); pointer != pointers.end();) {
        const Touch* touch = EventSystem::Current() ? Input::FindTouch(pointer->FingerId()) : nullptr;
        // A finger that begins while already followed is a new touch under the same id: the old
        // pointer is dropped here, and DispatchTouches then makes another.
        const bool isLost = !touch || touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Canceled;
        // Also done on the frame the finger lifts, so the click is judged at its last position.
        if (!isLost) pointer->Move(touch->position, EventSystem::Current()->DragThreshold());
        if (isLost || touch->IsLifted()) {
            pointer->Release(!isLost);
            pointer = pointers.erase(pointer);
        } else {
            ++pointer;
        }
    }
}

void DispatchTouches() {
    FollowPointers();
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began && touch.fingerId != Input::keyboardFinger && EventSystem::Current())
            pointers.emplace_back(touch).Press();
}

const FrameSystem dispatch(FramePhase::Input, 100, DispatchTouches);
const OnWorldReset forgetPointers([] { pointers.clear(); });

}  // namespace

void EventSystem::Describe(Type<EventSystem>& type) { type.Field("dragThreshold", &EventSystem::dragThreshold); }

Ref<EventSystem> EventSystem::Current() { return activeSystems.empty() ? nullptr : activeSystems.back(); }

Ref<SceneObject> EventSystem::Selected() { return selected; }

void EventSystem::SetSelected(Ref<SceneObject> object) {
    if (selected == object) return;
    // The new selection is in place before OnDeselect runs, so a handler that asks sees it.
    ForEachEnabled(std::exchange(selected, object), [](Component& component) {
        if (auto* control = dynamic_cast<Selectable*>(&component)) control->OnDeselect();
    });
}

void EventSystem::ForEachEnabled(Ref<SceneObject> target, const std::function<void(Component&)>& call) {
    if (!target) return;
    for (const Ref<Component> component : target->GetComponents<Component>())
        if (component && component->IsActiveAndEnabled())
            Guarded(component.Get(), "pointer event", [&] { call(*component); });
}

void EventSystem::OnActivate() { activeSystems.push_back(this); }

// If A and then B were activated, switching off B makes A current again.
void EventSystem::OnDeactivate() { std::erase(activeSystems, Ref<EventSystem>(this)); }

void EventTrigger::Describe(Type<EventTrigger>& type) {
    type.Field("onDown", &EventTrigger::onDown)
        .Field("onUp", &EventTrigger::onUp)
        .Field("onClick", &EventTrigger::onClick)
        .Field("onEnter", &EventTrigger::onEnter)
        .Field("onExit", &EventTrigger::onExit)
        .Field("onBeginDrag", &EventTrigger::onBeginDrag)
        .Field("onDrag", &EventTrigger::onDrag)
        .Field("onEndDrag", &EventTrigger::onEndDrag);
}
