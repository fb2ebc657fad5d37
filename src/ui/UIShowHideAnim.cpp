/*
 * Fades an object in or out through its canvas group, and on a page opening also grows active
 * children from half size. Show and Hide drive the same UITweenAlpha, so the later call cancels
 * the earlier fade. With Type::None the change is immediate.
 */
#include "ui/UIShowHideAnim.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UIShowHideAnim, Component);

void UIShowHideAnim::Describe(::Type<UIShowHideAnim>& type) {
    type.Field("openAnimType", &UIShowHideAnim::openAnimType)
        .Operation("ShowUI", &UIShowHideAnim::ShowUI)
        .Operation("HideUI", &UIShowHideAnim::HideUI);
}

bool UIShowHideAnim::Show() {
    if (openAnimType == Type::None) {
        Owner()->SetActive(true);
        return false;
    }
    // The tween looks up the canvas group only once, in Init, so the group has to exist before the
    // first fade starts.
    canvasGroup = Owner()->GetOrAddComponent<CanvasGroup>();
    for (const Ref<SceneObject> child : Owner()->Children()) {
        // Starting a tween activates its object, which must not bring back a child that is meant to be hidden.
        if (openAnimType != Type::PageOpenDefalt || !child->ActiveSelf() || child->FindComponent<ShowsItself>())
            continue;
        UITweenScale::Start(child, 0.5f, 1, TWParam::New(SHOW_HIDE_ANIM_LENTH)->Curve(TWCurve::Back));
    }
    UITweenAlpha::Start(Owner(), 0, 1, TWParam::New(SHOW_HIDE_ANIM_LENTH)->Curve(TWCurve::CurveLevel1));
    return true;
}

bool UIShowHideAnim::Hide(bool destroy) {
    if (openAnimType == Type::None) {
        destroy ? Destroy(Owner()) : Owner()->SetActive(false);
        return false;
    }
    canvasGroup = Owner()->GetOrAddComponent<CanvasGroup>();
    const auto fade = TWParam::New(SHOW_HIDE_ANIM_LENTH)->Curve(TWCurve::CurveLevel2);
    // No start is given, so a hide during an opening fades on from the alpha reached.
    UITweenAlpha::Start(Owner(), 0, destroy ? fade->DestroyOnFinish() : fade->DisableOnFinish());
    return true;
}
