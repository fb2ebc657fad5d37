/*
 * Turns pointer events into the behaviour of buttons, toggles and sliders. The shared base keeps
 * the pressed and hovered flags, asks the canvas groups above whether input counts, and repaints
 * its graphic after each change of state. Toggles enrol in their group's member list, which is
 * searched for the one that is on. A slider converts the pixel to a point on its track, then to a
 * value, and moves its fill and handle through their anchors.
 */
#include "engine/canvas/Controls.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Selectable, Component);
REGISTER_COMPONENT(Button, Selectable);
REGISTER_COMPONENT(ToggleGroup, Component);
REGISTER_COMPONENT(Toggle, Selectable);
REGISTER_COMPONENT(Slider, Selectable);

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("pressedTint", &Selectable::pressedTint)
        .Field("disabledTint", &Selectable::disabledTint)
        .Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value && EventSystem::Selected() == Owner()) EventSystem::SetSelected({});
    ShowState();
}

// Walks from the control's own object to the root; a disabled group is passed over, and one
// enabled group that refuses is enough.
bool Selectable::IsInteractable() const {
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent())
        if (const CanvasGroup* group = IfEnabled(CanvasParts::Of(*object).group); group && !group->Interactable())
            return false;
    return interactable;
}

void Selectable::SetTransition(Transition value) {
    transition = value;
    ShowState();
}

Ref<Graphic> Selectable::TargetGraphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed = true;
    ShowState();
    EventSystem::SetSelected(Owner());
}

// Does not ask IsInteractable, so a control switched off during a press still lets go.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed = false;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    hovered = false;
    ShowState();
}

void Selectable::OnDeactivate() {
    // An inactive component is sent no up or exit event, so both flags are cleared here, or they
    // would still be set on its return.
    pressed = hovered = false;
    if (const Ref<Graphic> graphic = TargetGraphic()) graphic->SetTint(Color::White);
}

void Selectable::ShowState() {
    const Ref<Graphic> graphic = TargetGraphic();
    if (!graphic) return;
    // White is set rather than the tint left alone, so that turning the transition off also
    // removes a tint already shown.
    if (transition == Transition::None || !Enabled()) return graphic->SetTint(Color::White);
    // Being switched off outranks a press. A held finger that slides off the control shows white,
    // and the pressed tint returns when it slides back.
    graphic->SetTint(!interactable ? disabledTint : pressed && hovered ? pressedTint : Color::White);
}

void Button::Describe(Type<Button>& type) { type.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle> member : members)
        if (member && member->IsOn()) return member;
    return {};
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("whenOn", &Toggle::whenOn)
        .Field("whenOff", &Toggle::whenOff)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetOn", &Toggle::SetOn);
}

void Toggle::OnCreate() { SetGroup(group); }

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    // Leaving first, even when the group stays the same, keeps a toggle from being listed twice;
    // members that have died are dropped along the way.
    if (group) std::erase_if(group->members, [this](Ref<Toggle> member) { return !member || member.Get() == this; });
    group = value;
    if (group) {
        // Asked before this toggle joins, or it could find itself and switch itself off. Of two
        // toggles that both start on, the first to join stays on and the second goes off without
        // raising onValueChanged.
        if (group->ActiveToggle()) isOn = false;
        group->members.push_back(this);
    }
    ShowValue();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Holds for clicks only: SetOn(false) can still leave the group with none on.
    const bool mustStayOn = isOn && group && !group->allowSwitchOff;
    if (IsInteractable() && !mustStayOn) SetOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // Looked up before isOn changes, since afterwards the search could return this toggle.
    const Ref<Toggle> former = value && group ? group->ActiveToggle() : nullptr;
    isOn = value;
    ShowValue();
    // The nested call passes false, so it looks for no former toggle and ends there. Listeners
    // hear the old toggle go off before the new one goes on, and both already have their new state
    // by then.
    if (former) former->Set(false, notify);
    if (notify) onValueChanged.Raise(value);
}

void Toggle::ShowValue() {
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
}

void Slider::Describe(Type<Slider>& type) {
    type.Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::OnActivate() {
    Selectable::OnActivate();
    SetValueWithoutNotice(value);
}

void Slider::SetValue(float wanted) {
    const float former = value;
    SetValueWithoutNotice(wanted);
    // Compared after clamping: at 1 in a range of 0 to 1, asking for 5 raises nothing.
    if (value != former) onValueChanged.Raise(float(value));
}

void Slider::SetValueWithoutNotice(float wanted) {
    value = Math::Clamp(wanted, minValue, maxValue);
    // In a range of 0 to 10, the value 2.5 gives 0.25: the fill spans anchors 0 to 0.25 and the
    // handle sits at 0.25. Vertical anchors keep their values.
    const float along = Math::InverseLerp(minValue, maxValue, value);
    if (fill) fill->SetAnchors({0, fill->AnchorMin().y}, {along, fill->AnchorMax().y});
    if (handle) handle->SetAnchors({along, handle->AnchorMin().y}, {along, handle->AnchorMax().y});
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

void Slider::MoveTo(Vector2 pixel) {
    const Ref<RectTransform> moved = handle ? handle : fill;
    // Anchors are fractions of the parent, so the finger is measured in the parent's rectangle. On
    // a track from -100 to 100, x = 50 is 0.75 of the way, or 7.5 in a range of 0 to 10.
    const Ref<SceneObject> track = moved ? moved->Owner()->Parent() : Owner();
    const std::optional<Vector2> point = Canvas::ScreenToLocal(track, pixel);
    if (!point || !IsInteractable()) return;
    const Rect rect = track->GetRect()->LocalRect();
    SetValue(Math::Lerp(minValue, maxValue, Math::InverseLerp(rect.x, rect.Max().x, point->x)));
}
