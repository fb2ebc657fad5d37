/*
 * Opens one detail panel on a row and shifts the rows after it. ShowDetailAndCheck hangs the panel
 * on the row, showCallback fills it and returns its extent, and Refresh sizes the panel and the
 * list and stores the shift in eltMove. RestartSlide then starts a routine in which the rows read
 * that shift back from the manager and glide to it. A null showDetailTarget means closed, which
 * sends the rows back to zero.
 */
#include "lists/UIListSlideManager.h"

#include "engine/core/ScopeExit.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "ui/Any.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UIListSlideManager, Component);
REGISTER_COMPONENT(UIEltSlide, UIElt);

namespace {

constexpr float FadeSeconds = 0.3f, FadeDelaySeconds = 0.05f;

TWParamPtr Sliding() { return TWParam::New(UIEltSlide::SLIDING_TIME); }

}  // namespace

void UIListSlideManager::Describe(Type<UIListSlideManager>& type) {
    type.Field("isVertical", &UIListSlideManager::isVertical)
        .Field("targetList", &UIListSlideManager::targetList)
        .Field("panel", &UIListSlideManager::panel);
    type.Field("fixedPanel", &UIListSlideManager::fixedPanel)
        .Field("isDirectoryStyle", &UIListSlideManager::isDirectoryStyle);
}

void UIListSlideManager::OnCreate() {
    panelBack = Any::Child<RectTransform>(panel, "Back", false);
    // Measured here, before Refresh starts to resize the background.
    if (panelBack) panelBottomGap = panelBack->OffsetMin().y;
    Any::Child(panel, "Inner");
    panel->Owner()->SetActive(false);
}

void UIListSlideManager::RegistCallback(ShowCallback onShow, HideCallback onHide) {
    showCallback = std::move(onShow);
    hideCallback = std::move(onHide);
}

bool UIListSlideManager::isReady() const {
    // The routine ends once it has started the rows' tweens, so rows may still be gliding when
    // this turns true.
    return targetList->GetDataCount() == std::ssize(targetList->GetEltList()) && !sliding.IsRunning();
}

// True means that uid was the open row, even in directory style, where the panel stays open.
bool UIListSlideManager::CheckHideDetail(int64_t uid) {
    if (!showDetailTarget || GetDetailTargetID() != uid) return false;
    if (!isDirectoryStyle) HideDetail(uid);
    return true;
}

// Returns true only if the panel has been opened on uid; closing it, or finding no built row,
// gives false.
bool UIListSlideManager::ShowDetailAndCheck(int64_t uid) {
    if (CheckHideDetail(uid)) return false;
    const Ref<UIElt> elt = targetList->GetElt(uid);
    if (!elt) {
        Log::Warning("{}({}) is null", targetList->Name(), uid);
        return false;
    }
    panel->Owner()->SetActive(true);
    UITweenAlpha::Start(Any::Child(panel, "Inner"), 0, 1,
                        TWParam::New(FadeSeconds, FadeDelaySeconds)->Curve(TWCurve::CurveLevel2));
    // Moving from one row to another does not go through HideDetail, so hideCallback is not called
    // for the old row.
    if (showDetailTarget) showDetailTarget->SetTransparent(false);
    // Must be set before Refresh, which measures this row.
    showDetailTarget = elt;
    panel->Owner()->SetParent(elt->Owner());
    highOrderPanel ? panel->Owner()->SetAsLastSibling() : panel->Owner()->SetAsFirstSibling();
    Refresh(showCallback(uid));
    return true;
}

void UIListSlideManager::Refresh(float extent) {
    // With the background at y -10, a bottom gap of 10 and an extent of 200, its height grows to
    // 180.
    if (panelBack && isVertical)
        UITweenSizeY::Start(panelBack->Owner(), 0, panelBack->AnchoredPosition().y + extent - panelBottomGap,
                            Sliding());
    if (panelBack && !isVertical)
        UITweenSizeX::Start(panelBack->Owner(), 0, panelBack->AnchoredPosition().x + extent, Sliding());
    panel->SetAnchoredPosition(Vector2::Zero);
    panel->SetSize(Axis(), extent);
    // A vertical panel covers its own row, so the rows below move only by the surplus: an extent
    // of 300 over a row 80 high gives 220. Sideways the whole extent counts.
    eltMove[Axis()] = isVertical ? extent - showDetailTarget->GetRect()->Height() : extent;
    Extend(eltMove[Axis()]);
    const bool isScrolling = !fixedPanel && ScrollPanelIntoView(extent);
    showDetailTarget->SetTransparent(true);
    // Scrolling to the row as well would stop short of the panel's end.
    RestartSlide(/*scrollToRow*/ !fixedPanel && !isScrolling);
}

void UIListSlideManager::Extend(float length) {
    RectTransform& list = *targetList->GetRect();
    // Replaces the former extension instead of adding to it: going from 220 to 100 shortens the
    // list by 120, and 0 restores its length. Refresh can therefore run repeatedly on an open
    // panel.
    list.SetSize(Axis(), list.Size()[Axis()] + length - std::exchange(extension, length));
}

bool UIListSlideManager::ScrollPanelIntoView(float extent) {
    const RectTransform& elt = *showDetailTarget->GetRect();
    const Vector2 scrolled = targetList->GetRect()->AnchoredPosition();
    // The scroll at which the panel's end meets the frame's end. A row starting 500 down, an
    // extent of 300 and a frame of 600 need 200; a list scrolled by 120 glides there, one already
    // at 250 stays. Sideways the list moves towards negative x, hence the changed signs.
    const float needed = (isVertical ? -elt.OffsetMax().y : elt.OffsetMin().x) + extent - GetRect()->Size()[Axis()];
    if (needed <= (isVertical ? scrolled.y : -scrolled.x)) return false;
    isVertical ? UITweenPosY::Start(targetList->Owner(), needed, Sliding())
               : UITweenPosX::Start(targetList->Owner(), -needed, Sliding());
    return true;
}

void UIListSlideManager::HideDetail(int64_t uid) {
    if (!showDetailTarget || GetDetailTargetID() != uid) return;
    // The callback may remove the row, which comes back here to close the panel.
    if (hideCallback && !std::exchange(isReportingHide, true)) {
        const ScopeExit done([this] { isReportingHide = false; });
        hideCallback(uid);
        // The nested call skipped the callback and has already closed the panel.
        if (!showDetailTarget) return;
    }
    std::exchange(showDetailTarget, nullptr)->SetTransparent(false);
    // Takes the panel off the row, which may be about to go.
    panel->Owner()->SetParent(targetList->Owner()->Parent());
    panel->Owner()->SetActive(false);
    Extend(0);
    RestartSlide(/*scrollToRow*/ false);
}

void UIListSlideManager::RestartSlide(bool scrollToRow) {
    // Drops a pass still waiting for its frame, so quick changes end in a single pass.
    sliding.Stop();
    sliding = Start(SlideElt(scrollToRow));
    // The search starts at the parent so as not to find this manager itself. An outer manager's
    // Refresh comes back through here, which carries the new size up through further nesting.
    const auto outer = Owner()->Parent() ? Owner()->Parent()->GetComponentInParent<UIListSlideManager>() : nullptr;
    if (outer && outer->getHeightCallback && outer->showDetailTarget) outer->Refresh(outer->getHeightCallback());
}

Routine UIListSlideManager::SlideElt(bool scrollToRow) {
    co_await NextFrame();
    if (showDetailTarget && scrollToRow) targetList->MoveScroll(showDetailTarget->GetIdx(), false);
    // The list's rows must all be UIEltSlide.
    for (const Ref<UIElt> elt : targetList->GetEltList()) elt.As<UIEltSlide>()->Slide();
}

void UIEltSlide::Describe(Type<UIEltSlide>& type) { type.Field("isPass", &UIEltSlide::isPass); }

void UIEltSlide::OnCreate() {
    // With isPass set, slide stays null, and Slide then returns early.
    if (!isPass) slide = Any::Child<RectTransform>(this, "Slide");
    if (slide) eltRoot = slide->Owner();
    UIElt::OnCreate();
}

void UIEltSlide::OnBegin() {
    UIElt::OnBegin();
    // A row built while the panel is open jumps to its shifted place instead of gliding there.
    Slide(/*immediatly*/ true);
}

void UIEltSlide::Slide(bool immediatly) {
    if (!slideMgr) slideMgr = Owner()->GetComponentInParent<UIListSlideManager>();
    if (!slideMgr || !slide || !ownerList) return;
    const Ref<UIElt> open = slideMgr->GetDetailTarget();
    if (!slideMgr->isVertical)
        return SlideTo<UITweenPosX>(0, open && open->GetIdx() < idx ? slideMgr->GetEltMoveX() : 0, immediatly);
    // Compares grid rows, not indices: with three cells to a row and index 4 open, 3 and 5 stay
    // while 6 moves down.
    const bool isBelow = open && ownerList->getRow(open->GetIdx()) < ownerList->getRow(idx);
    SlideTo<UITweenPosY>(1, isBelow ? -slideMgr->GetEltMoveY() : 0, immediatly);
}

template <class Glide>
void UIEltSlide::SlideTo(int axis, float target, bool immediatly) {
    const auto running = slide->GetComponent<Glide>();
    // Being at the target is not enough while a tween runs, as it may only be passing through on
    // its way elsewhere.
    if (slide->AnchoredPosition()[axis] == target && !(running && running->IsTweening())) return;
    if (immediatly) return slide->SetAnchoredPosition(axis == 0 ? Vector2(target, 0) : Vector2(0, target));
    Glide::Start(slide->Owner(), target, Sliding());
}
