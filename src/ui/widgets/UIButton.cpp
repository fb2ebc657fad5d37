/*
 * Gives buttons their press feedback and adds two behaviours for holding a finger down. Setup
 * comes in two lazy stages: Register finds the neighbours and children and may be triggered by any
 * setter, while Init adds the touch area and works out the swell, at the first press at the
 * latest. Pointer events then drive two flags, down and inner, which decide when the scale tweens
 * run. The press button adds a repeat loop to the same events, and the delay action disables the
 * button components for as long as a completed long press lasts.
 */
#include "ui/widgets/UIButton.h"

#include "data/STR.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/Sounds.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "wire/TimeStamp.h"

REGISTER_COMPONENT(UIButton, Component);
REGISTER_COMPONENT(UIPressButton, UIButton);
REGISTER_COMPONENT(UIDelayAction, Component);

namespace {

constexpr float SwellSeconds = 0.1f;
constexpr float SpringBackSeconds = 0.3f;
constexpr float SelectSeconds = 0.05f;

/// A pressed control grows by this share of its longer side, within these limits in canvas units.
constexpr float SwellShare = 0.1f, MinSwell = 8, MaxSwell = 15;

}  // namespace

void UIButton::Describe(Type<UIButton>& type) {
    type.Field("scalingOnTouch", &UIButton::scalingOnTouch).Field("directAudioClip", &UIButton::directAudioClip);
    type.Field("clickSound", &UIButton::clickSound).Checked("sound");
}

void UIButton::Register() {
    // Runs once, so a later OnCreate cannot hide the "Selected" child again after an early
    // SetSelect has shown it.
    if (std::exchange(isRegisterd, true)) return;
    selectable = GetComponent<Selectable>();
    text = Any::Child<Text>(this, "Text", false);
    textFit = Any::Child<TextFit>(this, "Text", false);
    icon = Any::Child<RawImage>(this, "Icon", false);
    selected = Any::Child(this, "Selected", false);
    if (selected) selected->SetActive(false);
}

void UIButton::Init() {
    if (std::exchange(alreadyInit, true)) return;
    Register();
    MakeBigButton();
    if (selectable) selectable->SetTransition(Transition::ColorTint);
    const float longerSide = std::max(GetRect()->Width(), GetRect()->Height());
    // A side of 200 would grow by 20, is held to 15, and gives 215 / 200 = 1.075; a side of 50
    // grows by the minimum of 8, to 1.16. An empty rectangle keeps the scale of 1 and avoids a
    // division by zero.
    if (longerSide > 0)
        internalScaling = (longerSide + Math::Clamp(longerSide * SwellShare, MinSwell, MaxSwell)) / longerSide;
}

// Width plus height is what gets measured: 60 by 40 makes 100, below 180, so the clear child gets
// a size delta of 108 by 72. An existing "BigButton" child is left as it is.
void UIButton::MakeBigButton() {
    const Vector2 size = GetRect()->Size();
    const float length = size.x + size.y;
    if (Owner()->Find("BigButton") || length >= MIN_BUTTON_LENGTH || length <= 0) return;
    const auto area = Any::NewUISceneObject(this, "BigButton");
    area->SetAsFirstSibling();
    area->AddComponent<Image>()->SetColor(Color::Clear);
    area->GetRect()->SetSizeDelta(size * (MIN_BUTTON_LENGTH / length));
}

// Needs a Selectable on the same object, since both branches use it.
void UIButton::SetButtonEnable(bool enable, bool changeInteractable) {
    Register();
    SetEnabled(enable);
    changeInteractable ? selectable->SetInteractable(enable) : selectable->SetEnabled(enable);
}

void UIButton::textColor(Color color) {
    Register();
    if (text) text->SetColor(color);
}

void UIButton::imgColor(Color color) {
    Register();
    if (selectable) selectable->TargetGraphic()->SetColor(color);
}

void UIButton::SetText(std::string_view key) {
    Register();
    // Both components are looked up on the same "Text" child; the fitting one takes precedence and
    // sets the text itself.
    if (textFit) return textFit->SetText(STR::Get(key));
    if (text) text->SetText(STR::Get(key));
}

void UIButton::SetSelect(bool isSelected) {
    Register();
    if (selected) selected->SetActive(isSelected);
    const Color color = isSelected ? Color::White : Color::Black;
    if (text) UITweenColor::Start(text->Owner(), color, TWParam::New(SelectSeconds));
    if (icon) UITweenColor::Start(icon->Owner(), color, TWParam::New(SelectSeconds));
}

void UIButton::AddListener(std::function<void()> func) {
    Register();
    // The exact type name is compared, so another kind of Selectable logs an error and the
    // listener is dropped.
    if (selectable->TypeName() != "Button")
        return Log::Error("selectable type is not Button(type = {}", selectable->TypeName());
    selectable.As<Button>()->onClick.Add(std::move(func));
}

void UIButton::ScaleTo(float scale) {
    if (scalingOnTouch) UITweenScale::Start(Owner(), scale, TWParam::New(SwellSeconds));
}

void UIButton::OnPointerDown() {
    Init();
    // A second press without a release does not restart the swell, though the sound plays again.
    // An empty clickSound mutes the direct clip too.
    if (!std::exchange(down, true)) ScaleTo(internalScaling);
    if (clickSound.empty()) return;
    directAudioClip ? Sounds::Play(directAudioClip, 1) : Sounds::Play(clickSound, 1);
}

void UIButton::OnPointerUp() {
    // Deactivation also ends up here, so a button that was never pressed must fall through. With
    // the finger outside, OnPointerExit has already started the shrink.
    if (!std::exchange(down, false) || !inner || !scalingOnTouch) return;
    // Starting a tween would show a button again that was hidden while it was pressed.
    if (!Owner()->ActiveSelf()) {
        DestroyImmediate(GetComponent<UITweenScale>());
        return Owner()->SetLocalScale(Vector3::One);
    }
    UITweenScale::Start(Owner(), 1, TWParam::New(SpringBackSeconds)->Curve(TWCurve::Elastic));
}

void UIButton::OnPointerEnter(const PointerEvent&) {
    inner = true;
    if (down) ScaleTo(internalScaling);
}

void UIButton::OnPointerExit(const PointerEvent&) {
    inner = false;
    // The press is still on, so coming back inside swells the button again.
    if (down) ScaleTo(1);
}

void UIPressButton::Describe(Type<UIPressButton>& type) {
    type.Field("firstDelay", &UIPressButton::firstDelay)
        .Field("minDelay", &UIPressButton::minDelay)
        .Field("decDelayFactor", &UIPressButton::decDelayFactor)
        .Field("func", &UIPressButton::func);
}

void UIPressButton::OnPointerDown() {
    UIButton::OnPointerDown();
    // Ends a loop left from an earlier press, or two would raise the event side by side.
    repeating.Stop();
    repeating = Start(Repeat());
}

void UIPressButton::OnPointerUp() {
    UIButton::OnPointerUp();
    repeating.Stop();
}

// Raises once on the frame after the press, then with shrinking pauses: 0.3, 0.24, 0.192 seconds
// and so on, reaching the floor of 0.02 after 13 reductions. Disabling the button ends the loop at
// its next check.
Routine UIPressButton::Repeat() {
    if (func.BoundCount() + func.ListenerCount() == 0) co_return;
    co_await NextFrame();
    for (float pause = firstDelay; Enabled();) {
        func.Raise();
        co_await Seconds(pause);
        if (pause > minDelay) pause = std::max(minDelay, pause * decDelayFactor);
    }
}

void UIDelayAction::Attach(Ref<SceneObject> object, std::function<void()> action, float delay) {
    const auto hold = object->GetOrAddComponent<UIDelayAction>();
    hold->action = std::move(action);
    hold->delay = delay;
}

// At once, or an `Attach` in the same frame would arm the component that is about to go.
void UIDelayAction::Dettach(Ref<SceneObject> object) { DestroyImmediate(object->GetComponent<UIDelayAction>()); }

void UIDelayAction::OnCreate() {
    button = GetComponent<Button>();
    uiButton = GetComponent<UIButton>();
}

void UIDelayAction::OnPointerDown(const PointerEvent&) {
    if (!action) return;
    // With no enabled button there is no click to replace, so the action runs on the press without
    // any wait.
    if (!button || !button->Enabled()) return RunAction();
    Stop("Press");
    Start(Press(), "Press");
}

void UIDelayAction::OnPointerUp(const PointerEvent&) {
    Stop("Press");
    // The controls stay disabled for one more frame, so that the release itself does not count as
    // a click.
    Start(RestoreNextFrame());
}

Routine UIDelayAction::Press() {
    TimeStamp timer(/*isGameTime*/ false);
    while (!inner || timer.Elapsed() <= delay) {
        const bool wasInner = inner;
        co_await NextFrame();
        // Time outside does not count and wipes what was gathered: with a delay of 1, leaving
        // after 0.6 seconds means a full second more after the return.
        if (!wasInner) timer.Reset();
    }
    // Puts back an older backup first; otherwise the disabled state would be saved as the one to
    // restore.
    RestoreControls();
    for (const Ref<Component> control : {button, uiButton}) {
        if (!control) continue;
        enableBackup.emplace_back(control, control->Enabled());
        control->SetEnabled(false);
    }
    RunAction();
}

void UIDelayAction::RunAction() const {
    const auto running = action;  // it may attach another action in its own place
    running();
}

Routine UIDelayAction::RestoreNextFrame() {
    co_await NextFrame();
    RestoreControls();
}

void UIDelayAction::RestoreControls() {
    // The list is emptied before use, so a second call, from the release or from deactivation,
    // changes nothing.
    for (const auto& [control, wasEnabled] : std::exchange(enableBackup, {}))
        if (control) control->SetEnabled(wasEnabled);
}
