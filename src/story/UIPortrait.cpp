/*
 * Shows a talk portrait and moves from one picture to the next with two layers, `main` for the
 * current one and `sub` for the one that leaves. `UIPortrait` hands the old picture to `sub` and
 * starts both animations; each `UIPortraitAnim` slides or fades its own skeleton. The animation
 * routines only wait for a flag, while `UpdateFocus` computes and applies the values. It must
 * therefore be called every frame, or a slide or fade never ends.
 */
#include "story/UIPortrait.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "story/UISkeletonGraphic.h"
#include "ui/BroadCaster.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"

REGISTER_COMPONENT(UIPortraitAnim, Component);
REGISTER_COMPONENT(UIPortrait, Component);

namespace {

constexpr std::string_view PortraitAnimation = "animation";

}  // namespace

Routine UIPortraitAnim::AniParam::Start(float fr, float to, float duration) {
    origin = fr;
    diff = to - fr;
    dur = duration;
    timer = 0;
    onChanging = true;
    while (onChanging) co_await NextFrame();
}

// Each call moves the clock on, so it may be called only once a frame. Going from 0 to 600, half
// of the duration gives 0 + 0.5 * 600 = 300. A duration of 0 jumps straight to the end.
float UIPortraitAnim::AniParam::Value() {
    timer += Time::UnscaledDelta();
    const float t = dur > 0 ? Math::Clamp01(timer / dur) : 1;
    // The flag falls in the same call that returns the end value, so the caller still applies that
    // value before `Start` goes on.
    if (t == 1) onChanging = false;
    return origin + t * diff;
}

void UIPortraitAnim::Describe(Type<UIPortraitAnim>& type) {
    type.Field("isEntered", &UIPortraitAnim::isEntered).Field("additivePos", &UIPortraitAnim::additivePos);
}

Ref<UIPortraitAnim> UIPortraitAnim::CreatePortraitAnim(Ref<RectTransform> rtParent, std::string objectName,
                                                       bool isSub) {
    const Ref<SceneObject> object = AssetMgr::obj->InstantiateUI("UIPortraitAnim", rtParent->Owner());
    if (!object) return {};
    object->SetName(std::move(objectName));
    const Ref<RectTransform> rect = object->GetRect();
    rect->SetAnchoredPosition(Vector2::Zero);
    object->SetLocalEulerAngles(Vector3::Zero);
    object->SetLocalScale(Vector3::One);
    rect->SetWidth(rtParent->Width());
    rect->SetHeight(rtParent->Height());
    // The second layer waits one full width to the right: with a parent 600 wide it stands at x =
    // 600.
    if (isSub) rect->SetAnchoredPosition({rtParent->Width(), 0});
    return object->GetComponent<UIPortraitAnim>();
}

void UIPortraitAnim::OnCreate() {
    const Ref<SceneObject> child = Owner()->Find(std::string(SkeletonChild));
    skeletonPortrait = child ? child->GetComponent<UISkeletonGraphic>() : nullptr;
    if (!skeletonPortrait) return Log::Error("Can not Found '{}'", SkeletonChild);
    skeletonPortrait->useNativeScaleRatio = true;
    // Added only once the skeleton is found, which is why `updateHeight` can use it without a
    // check.
    skeletonPortrait->callback.Add(this, &UIPortraitAnim::updateHeight);
}

void UIPortraitAnim::OnBegin() {
    // `SlideOut` ends at this x, so the width has to be final by now.
    _rightOut = GetRect()->Width();
    if (isEntered && skeletonPortrait) {
        skeletonPortrait->SetEnabled(true);
        GetRect()->SetAnchoredPosition(Vector2(0, GetRect()->AnchoredPosition().y) + additivePos);
    }
    BroadCaster::OnChangePageFocus.Add(this, &UIPortraitAnim::RefreshFreeze);
}

void UIPortraitAnim::OnDispose() { BroadCaster::OnChangePageFocus.Remove(this, &UIPortraitAnim::RefreshFreeze); }

float UIPortraitAnim::height() const { return skeletonPortrait ? skeletonPortrait->GetRect()->SizeDelta().y : 0; }

void UIPortraitAnim::SetHeight(float value) {
    if (skeletonPortrait) skeletonPortrait->SetHeight(value, /*matchPortraitPos*/ true);
}

void UIPortraitAnim::SetImgColor(Color color) {
    // Keeps the current alpha, so that a tint does not undo a fade.
    if (skeletonPortrait) skeletonPortrait->SetColor(color.WithAlpha(skeletonPortrait->GetColor().a));
}

void UIPortraitAnim::SetAnchor(float value) {
    if (skeletonPortrait) skeletonPortrait->GetRect()->SetAnchors({value, 0}, {value, 0});
    // Also moves the whole portrait one width to the right, so a visible one has to be brought in
    // again afterwards.
    GetRect()->SetAnchoredPosition(Vector2(GetRect()->Width(), 0) + additivePos);
}

void UIPortraitAnim::SetImage(const std::string& icon) {
    if (!skeletonPortrait) return;
    skeletonPortrait->SetEnabled(
        skeletonPortrait->SetImage(icon, /*matchPortraitPos*/ true, std::string(PortraitAnimation)));
    // Kept even if the picture could not be set, so the name tells what was last asked for, not
    // what is visible.
    _iconName = icon;
}

void UIPortraitAnim::UpdateFocus() {
    if (aniAlpha.onAnim() && skeletonPortrait) skeletonPortrait->SetColor(Color::White.WithAlpha(aniAlpha.Value()));
    // Only x is animated; the current y is passed back unchanged.
    if (aniPosX.onAnim()) GetRect()->SetAnchoredPosition({aniPosX.Value(), GetRect()->AnchoredPosition().y});
}

Routine UIPortraitAnim::SlideOut() {
    co_await aniPosX.Start(0, _rightOut, SILDE_OUT);
    // Comes after the slide, so the picture stays visible on its way out.
    SetImage("");
}

void UIPortraitAnim::RefreshFreeze() {
    // Without an owner page there is no focus to ask about, and the clip's freeze flag stays as it
    // is.
    if (owner && skeletonPortrait && skeletonPortrait->Enabled())
        skeletonPortrait->freeze = !PageMgr::CheckFocused(owner);
}

void UIPortraitAnim::updateHeight(float) { GetRect()->SetHeight(skeletonPortrait->GetRect()->Height()); }

void UIPortrait::Describe(Type<UIPortrait>& type) { type.Field("shadow", &UIPortrait::shadow); }

void UIPortrait::OnCreate() {
    main = UIPortraitAnim::CreatePortraitAnim(GetRect(), "main", /*isSub*/ false);
    sub = UIPortraitAnim::CreatePortraitAnim(GetRect(), "sub", /*isSub*/ true);
    if (!shadow) return;
    // An image already on the shadow object is reused, and one is added only when there is none.
    Ref<Image> image = shadow->GetComponent<Image>();
    if (!image) image = shadow->AddComponent<Image>();
    image->SetColor(Color::Black.WithAlpha(ShadowAlpha));
    shadow->SetActive(false);
}

void UIPortrait::SetHeight(float h) {
    // A layer is null when its object could not be created, so each is checked on its own.
    for (const Ref<UIPortraitAnim> portrait : {main, sub})
        if (portrait) portrait->SetHeight(h);
}

void UIPortrait::SetAnchor(float f) {
    for (const Ref<UIPortraitAnim> portrait : {main, sub})
        if (portrait) portrait->SetAnchor(f);
}

void UIPortrait::SetOwner(Ref<Page> page) {
    for (const Ref<UIPortraitAnim> portrait : {main, sub})
        if (portrait) portrait->SetOwner(page);
}

void UIPortrait::UpdateFocus() {
    for (const Ref<UIPortraitAnim> portrait : {main, sub})
        if (portrait) portrait->UpdateFocus();
}

void UIPortrait::SetDusk(bool dusk) {
    for (const Ref<UIPortraitAnim> portrait : {main, sub})
        if (portrait) portrait->SetImgColor(dusk ? DuskColor : Color::White);
}

Routine UIPortrait::SlideIn(std::string imgName, float height) {
    if (imgName == main->iconName()) co_return;
    if (!main->iconName().empty()) {
        sub->SetHeight(height);
        // Must run before `main` gets the new picture, since its name is read here. Going from "a"
        // to "b", `sub` takes over "a" and slides out while `main` brings in "b"; only the second
        // slide is waited for.
        sub->SetImage(main->iconName());
        Start(sub->SlideOut());
    }
    main->SetHeight(height);
    main->SetImage(imgName);
    co_await main->SlideIn();
}

Routine UIPortrait::SlideOut() { co_await main->SlideOut(); }

Routine UIPortrait::ChangeLook(std::string iconName) {
    if (iconName == main->iconName()) co_return;
    // The old look is put exactly where `main` stands, so the two fades cross in one place and not
    // side by side.
    sub->GetRect()->SetAnchoredPosition(main->GetRect()->AnchoredPosition());
    sub->SetImage(main->iconName());
    main->SetImage(iconName);
    Start(sub->FadeOut());
    co_await main->FadeIn();
}
