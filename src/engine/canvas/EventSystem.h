#pragma once

#include "engine/canvas/PointerEvent.h"
#include "engine/scene/Component.h"

/// Turns fingers into pointer events, for as long as at least one of these is active: every scene with controls has
/// one.
class EventSystem : public Component {
public:
    static void Describe(Type<EventSystem>& type);

    /// The active one that was activated last.
    static Ref<EventSystem> Current();

    /// The object of the topmost graphic that takes a touch at that pixel.
    static Ref<SceneObject> Raycast(Vector2 pixel);

    /// The control that was pressed last; a press on anything else clears it.
    static Ref<SceneObject> Selected();
    static void SetSelected(Ref<SceneObject> object);

    /// The nearest object at or above `from` with an enabled handler of that kind.
    template <class Handler>
    static Ref<SceneObject> FindHandler(Ref<SceneObject> from) {
        for (; from; from = from->Parent())
            for (const auto& component : from->OwnedComponents())
                if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return from;
        return {};
    }

    /// Calls the enabled handlers on exactly that object: `Send(target, &DragHandler::OnDrag, event)`.
    template <class Handler>
    static void Send(Ref<SceneObject> target, void (Handler::*callback)(const PointerEvent&),
                     const PointerEvent& event) {
        ForEachEnabled(target, [&](Component& component) {
            if (auto* handler = dynamic_cast<Handler*>(&component)) (handler->*callback)(event);
        });
    }

    /// How many pixels a finger moves before it drags.
    int DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(int pixels) { dragThreshold = pixels; }

private:
    static void ForEachEnabled(Ref<SceneObject> target, const std::function<void(Component&)>& call);

    void OnActivate() override;
    void OnDeactivate() override;

    int dragThreshold = 10;
};

/// Passes pointer events on to listeners. It takes every kind, so none reaches an ancestor.
class EventTrigger : public Component,
                     public PressHandler,
                     public ClickHandler,
                     public HoverHandler,
                     public DragHandler {
public:
    static void Describe(Type<EventTrigger>& type);

    Event<PointerEvent> onDown, onUp, onClick, onEnter, onExit, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(const PointerEvent& event) override { onDown.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { onUp.Raise(event); }
    void OnPointerClick(const PointerEvent& event) override { onClick.Raise(event); }
    void OnPointerEnter(const PointerEvent& event) override { onEnter.Raise(event); }
    void OnPointerExit(const PointerEvent& event) override { onExit.Raise(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Raise(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Raise(event); }
};
