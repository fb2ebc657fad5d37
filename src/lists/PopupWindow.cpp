/*
 * Puts a half-transparent black sheet behind a talk balloon and turns a tap on it, or the back
 * key, into a close. Creation builds the sheet, activation fades it in and registers for the back
 * key, and deactivation reverses both. Close itself only asks the balloon to hide and stops the
 * sheet from catching taps.
 */
#include "lists/PopupWindow.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "ui/Any.h"
#include "ui/Page.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(PopupWindow, Component);

namespace {

constexpr float FadeInSeconds = 0.3f, FadeOutSeconds = 0.1f;

}  // namespace

void PopupWindow::OnCreate() {
    ownerPage = Owner()->GetComponentInParent<Page>();
    const auto objShadow = Any::NewUISceneObject(Owner()->Parent(), "PopupWindowShadow");
    // Taking the window's own index places the shadow just before it among the siblings, so the
    // window is drawn on top.
    objShadow->SetSiblingIndex(Owner()->SiblingIndex());
    objShadow->GetRect()->SetSizeDelta(ownerPage->GetRect()->Size());
    objShadow->AddComponent<Image>()->SetColor(Color::Black.WithAlpha(0.5f));
    objShadow->AddComponent<Button>()->onClick.Add(this, &PopupWindow::Close);
    cgShadow = objShadow->AddComponent<CanvasGroup>();
}

void PopupWindow::OnActivate() {
    ownerPage->AddEscape(this, [this] { return EscapeClose(); });
    UITweenAlpha::Start(cgShadow->Owner(), 0, 1, TWParam::New(FadeInSeconds));
    cgShadow->SetBlocksRaycasts(true);
}

void PopupWindow::OnDeactivate() {
    if (ownerPage) ownerPage->RemoveEscape(this);
    if (cgShadow) UITweenAlpha::Start(cgShadow->Owner(), 0, TWParam::New(FadeOutSeconds)->DisableOnFinish());
}

void PopupWindow::Close() {
    // An alpha below 1 means a fade is still running, and the request is dropped.
    if (!cgShadow || cgShadow->Alpha() < 1) return;
    GetComponent<UIEltTalkBalloon>()->Hide(/*immediately*/ false);
    cgShadow->SetBlocksRaycasts(false);
}

bool PopupWindow::EscapeClose() {
    Close();
    return true;
}
