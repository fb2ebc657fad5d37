/*
 * Pops a balloon in and shrinks it out by scaling its object. Show and Hide both set dirty, which
 * tells OnBegin that the balloon was already used and must not be hidden. With
 * closeWhenTouchAnotherArea, Show also starts CheckInput, which waits for a touch elsewhere and
 * then hides the balloon.
 */
#include "lists/UIEltTalkBalloon.h"

#include "engine/canvas/EventSystem.h"
#include "engine/platform/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "ui/Page.h"
#include "ui/ScreenTouchChecker.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UIEltTalkBalloon, UIEltBase);

namespace {

constexpr float PopSeconds = 0.2f, ShrinkSeconds = 0.1f, BlinkSeconds = 0.01f;
constexpr float ToggleSeconds = 0.5f;

}  // namespace

void UIEltTalkBalloon::Describe(Type<UIEltTalkBalloon>& type) {
    type.Field("closeWhenTouchAnotherArea", &UIEltTalkBalloon::closeWhenTouchAnotherArea)
        .Operation("Close", &UIEltTalkBalloon::Close);
    // Show is overloaded, so the cast is needed to pick the one without words.
    type.Operation("Show", static_cast<bool (UIEltTalkBalloon::*)()>(&UIEltTalkBalloon::Show));
}

void UIEltTalkBalloon::OnCreate() {
    UIEltBase::OnCreate();
    ownerPage = Owner()->GetComponentInParent<Page>();
}

void UIEltTalkBalloon::OnBegin() {
    UIEltBase::OnBegin();
    if (dirty) return;
    Owner()->SetLocalScale(Vector3::Zero);  // or it would be drawn for the one frame that it takes to shrink
    Hide(/*immediately*/ true);
}

void UIEltTalkBalloon::OnActivate() {
    if (ownerPage && closeWhenTouchAnotherArea) ownerPage->AddEscape(this, [this] { return Close(); });
}

void UIEltTalkBalloon::OnDeactivate() {
    if (ownerPage) ownerPage->RemoveEscape(this);
}

bool UIEltTalkBalloon::Show() {
    dirty = true;
    if (closeWhenTouchAnotherArea) {
        // One tap on the opener can first close the balloon through CheckInput and then call Show.
        // The same touched object within half a second of hiding is taken for that: a Show after
        // 0.2 seconds is refused, one after 0.8 opens.
        const bool isToggle =
            lastObj && lastObj == ScreenTouchChecker::LastObj() && !show && hideTime.Elapsed() < ToggleSeconds;
        // Forgetting the object on a refusal lets the next tap open the balloon, however soon it
        // comes.
        lastObj = isToggle ? nullptr : ScreenTouchChecker::LastObj();
        if (isToggle) return false;
    }
    // An open balloon only bounces from 0.8, while a hidden one grows from nothing.
    const bool wasShown = std::exchange(show, true);
    UITweenScale::Start(Owner(), wasShown ? 0.8f : 0, 1,
                        TWParam::New(PopSeconds)->Curve(wasShown ? TWCurve::Spring : TWCurve::Back));
    if (closeWhenTouchAnotherArea) Start(CheckInput(), "CheckInput");
    return true;
}

void UIEltTalkBalloon::Show(std::string_view words) {
    Show();
    SetText(words);
}

void UIEltTalkBalloon::Hide(bool immediately) {
    show = false;
    dirty = true;
    if (Owner()->ActiveSelf())
        UITweenScale::Start(
            Owner(), 0,
            TWParam::New(immediately ? BlinkSeconds : ShrinkSeconds)->Curve(TWCurve::CurveLevel2)->DisableOnFinish());
    // A wait left running could close a later showing.
    Stop("CheckInput");
    hideTime.Reset();
}

bool UIEltTalkBalloon::Close() {
    Hide(false);
    return true;
}

void UIEltTalkBalloon::SetPos(Vector2 viewport, Vector2 pos) {
    // Equal anchors pin the balloon to one point of its parent, with pos as the offset from there.
    GetRect()->SetAnchors(viewport, viewport);
    GetRect()->SetAnchoredPosition(pos);
}

Routine UIEltTalkBalloon::CheckInput() {
    co_await Until([this] { return CheckTouchAnotherArea(Owner()); });
    Hide(false);
}

bool UIEltTalkBalloon::CheckTouchAnotherArea(Ref<SceneObject> root) {
    const Ref<SceneObject> pressed = EventSystem::Selected();
    // A tap on the bare balloon itself counts as elsewhere too, and so does one that selects
    // nothing.
    return Input::PointerPressed() && (!pressed || pressed == root || !pressed->IsWithin(root));
}
