#pragma once

#include "engine/canvas/PointerEvent.h"
#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/RectTransform.h"

class Graphic;
class Toggle;

NAMED_ENUM(Transition, uint8_t, None, ColorTint);

/// The base of the controls: it can be pressed, selected and switched off, and tints a graphic to show which.
class Selectable : public Component, public PressHandler, public HoverHandler {
public:
    static void Describe(Type<Selectable>& type);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Its own flag, and that of every canvas group above it.
    bool IsInteractable() const;
    void SetTransition(Transition value);
    /// The graphic beside it, unless another was given.
    Ref<Graphic> TargetGraphic() const;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    /// Something else became the event system's selected object.
    virtual void OnDeselect() {}

protected:
    void OnActivate() override { ShowState(); }
    void OnDeactivate() override;

private:
    void ShowState();

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.86f, 0.86f, 0.86f, 1};
    Color disabledTint{0.8f, 0.8f, 0.8f, 0.5f};
    bool pressed = false;
    bool hovered = false;
};

class Button : public Selectable, public ClickHandler {
public:
    static void Describe(Type<Button>& type);

    Event<> onClick;

    void OnPointerClick(const PointerEvent&) override;
};

/// Of the toggles that name one group, at most one is on.
class ToggleGroup : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    Ref<Toggle> ActiveToggle() const;

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> members;
};

/// On or off; shows one object for each state.
class Toggle : public Selectable, public ClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return isOn; }
    void SetOn(bool value) { Set(value, true); }
    void SetGroup(Ref<ToggleGroup> value);

    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnCreate() override;

private:
    void Set(bool value, bool notify);
    void ShowValue();

    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<SceneObject> whenOn, whenOff;
};

/// A number chosen along a horizontal track. The fill and the handle move within their parents.
class Slider : public Selectable, public DragHandler {
public:
    static void Describe(Type<Slider>& type);

    float Value() const { return value; }
    void SetValue(float wanted);
    void SetValueWithoutNotice(float wanted);

    Event<float> onValueChanged;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { MoveTo(event.position); }

protected:
    void OnActivate() override;

private:
    void MoveTo(Vector2 pixel);

    Ref<RectTransform> fill, handle;
    float minValue = 0, maxValue = 1;
    float value = 0;
};
