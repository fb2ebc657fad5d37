/*
 * Runs the tutorial's spotlight: it closes a dark frame around a target, blocks other input, waits
 * for the player and opens up again. `ZoomIn` picks the target, plays the zoom and only then
 * blocks; `GetWaitFunc` runs the wait that the step asks for; `ZoomOut` gives the input back,
 * plays the zoom in reverse and closes. The zoom routines only wait: `UpdateFocus` advances the
 * animator and draws, and once the zoom is done `LateTick` keeps drawing. The shared state is
 * `m_target`, which `Draw` follows, and `stayZoomOn`, which marks a finished zoom.
 */
#include "story/UICurtain.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "lists/UIEnabler.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/TutoHandle.h"
#include "ui/Page.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(UICurtainFinger, Component);
REGISTER_COMPONENT(UICurtain, UITalkAction);

namespace {

/// The guide mark counts as reached this close to the knob, in canvas units.
constexpr float GuideReachedDistance = 10;

bool IsPlain(Ref<SceneObject> object) { return !object->GetComponent<UIEnabler>(); }

bool Contains(const std::vector<Ref<SceneObject>>& objects, Ref<SceneObject> object) {
    return std::ranges::find(objects, object) != objects.end();
}

/// The target's own button, then every active one below it.
std::vector<Ref<Button>> ButtonsAt(Ref<SceneObject> target) { return target->GetComponentsInChildren<Button>(); }

}  // namespace

void UICurtainFinger::Describe(Type<UICurtainFinger>& type) {
    type.Field("finger", &UICurtainFinger::finger)
        .Field("fingerShadow", &UICurtainFinger::fingerShadow)
        .Field("tweener", &UICurtainFinger::tweener);
}

// The quarter of the screen picks both angle and shadow: at (0.7, 0.3) the target is right and
// low, so the finger turns to -135 degrees with the shadow at (4, 4). Exactly 0.5 counts as left
// or low.
void UICurtainFinger::Set(Vector2 viewPort) {
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
    const bool right = viewPort.x > 0.5f, up = viewPort.y > 0.5f;
    const float angle = up ? (right ? angleRU : angleLU) : (right ? angleRD : angleLD);
    const Vector2 shadow = up ? (right ? shadowRU : shadowLU) : (right ? shadowRD : shadowLD);
    Owner()->SetLocalEulerAngles({0, 0, angle});
    if (fingerShadow) fingerShadow->SetDistance(shadow);
}

UICurtain::Param::Param(const Tolvenmark::VCurtainParam& line)
    : m_tarName(line.m_strName), m_target(GetTarget(line.m_eAction, line.m_strName)), m_waitType(line.m_eWaitType) {}

// The lists start empty on each call, so an earlier block has to be rolled back first; otherwise
// the blocked state would be recorded as the one to restore. `ZoomIn` sees to that before it gets
// here.
void UICurtain::CurtainBlocker::BackupAndBlock(Ref<Raycaster> curtainRaycaster,
                                               const std::vector<Ref<SceneObject>>& excepts) {
    targetRaycaster = nullptr;
    listRaycasterEnable.clear();
    buttonEnable.clear();
    uiButtonEnable.clear();
    scrollRectEnable.clear();
    eventTriggerEnable.clear();
    toggleEnable.clear();
    pageCloserEnable.clear();
    uiDelayActionEnable.clear();

    // The search climbs from the first exception, which `ZoomIn` makes the target itself, to the
    // nearest raycaster on an active object. A timed wait passes no exceptions, so no target
    // raycaster is found.
    if (!excepts.empty())
        for (Ref<SceneObject> at = excepts.front(); at && !targetRaycaster; at = at->Parent())
            if (const auto raycaster = at->GetComponent<Raycaster>(); raycaster && at->ActiveInHierarchy())
                targetRaycaster = raycaster;

    for (const Ref<Raycaster> raycaster : World::FindAll<Raycaster>()) {
        const Ref<Page> page = raycaster->Owner()->GetComponent<Page>();
        // Skipped pages are not recorded either, so the rollback leaves their raycasters alone.
        if (page && page->priority >= Page::EPriority::High) continue;
        listRaycasterEnable.emplace_back(raycaster, raycaster->Enabled());
        raycaster->SetEnabled(raycaster == targetRaycaster || raycaster == curtainRaycaster);
    }
    // With no target canvas the raycasters alone do the blocking, and no single control is
    // touched.
    if (!targetRaycaster) return;
    const Ref<SceneObject> canvas = targetRaycaster->Owner();
    BackupEnable(canvas, buttonEnable, excepts);
    BackupEnable(canvas, uiButtonEnable, excepts);
    BackupEnable(canvas, scrollRectEnable, excepts);
    BackupEnable(canvas, eventTriggerEnable, excepts);
    BackupEnable(canvas, toggleEnable, excepts);
    BackupEnable(canvas, pageCloserEnable, excepts);
    BackupEnable(canvas, uiDelayActionEnable, excepts);
}

template <class T>
void UICurtain::CurtainBlocker::BackupEnable(Ref<SceneObject> parent, Flags<T>& list,
                                             const std::vector<Ref<SceneObject>>& excepts) {
    for (const Ref<T> component : parent->GetComponentsInChildren<T>()) {
        // The flag has to be saved before the next line overwrites it. An excepted control is
        // switched on even if it was off before, and gets its old flag back in the rollback.
        list.emplace_back(component, component->Enabled());
        component->SetEnabled(Contains(excepts, component->Owner()));
    }
}

template <class T>
void UICurtain::CurtainBlocker::RollbackEnable(Flags<T>& list) {
    // A component may have been destroyed while the curtain was up, hence the check. Clearing the
    // list afterwards makes a second rollback do nothing.
    for (const auto& [component, enabled] : list)
        if (component) component->SetEnabled(enabled);
    list.clear();
}

void UICurtain::CurtainBlocker::RollBack() {
    RollbackEnable(listRaycasterEnable);
    RollbackEnable(buttonEnable);
    RollbackEnable(uiButtonEnable);
    RollbackEnable(scrollRectEnable);
    RollbackEnable(eventTriggerEnable);
    RollbackEnable(toggleEnable);
    RollbackEnable(pageCloserEnable);
    RollbackEnable(uiDelayActionEnable);
    targetRaycaster = nullptr;
}

Routine UICurtain::CurtainAnimator::Start(bool zoomIn) {
    // `Init` also resets the state, so the new state must be set after it. `_rateTo` starts at the
    // final rate, which `CheckFinish` would take for a finished zoom; `UpdateFocus` therefore
    // calls `Advance` first.
    Init();
    _rateTo = zoomIn ? 1 : 0;
    _state = zoomIn ? AniState::ZoomIn : AniState::ZoomOut;
    while (_state != AniState::None) co_await NextFrame();
}

float UICurtain::CurtainAnimator::Advance(float unscaledSeconds) {
    _timer += unscaledSeconds;
    // After 0.1 s the share is 0.1 / 0.25 = 0.4, so a zoom in draws at 0.4 and a zoom out at 0.6.
    // The clamp makes the last frame land on exactly 1 or 0, which is what `CheckFinish` looks
    // for.
    const float rate = Math::Clamp01(_timer / TIME_ZOOM);
    return _rateTo = _state == AniState::ZoomOut ? 1 - rate : rate;
}

void UICurtain::CurtainAnimator::CheckFinish() {
    if (_rateTo <= 0 || _rateTo >= 1) _state = AniState::None;
}

void UICurtain::Describe(Type<UICurtain>& type) {
    type.Field("rtLeft", &UICurtain::rtLeft)
        .Field("rtRight", &UICurtain::rtRight)
        .Field("rtTop", &UICurtain::rtTop)
        .Field("rtBottom", &UICurtain::rtBottom)
        .Field("rtCenter", &UICurtain::rtCenter)
        .Field("imgCircle", &UICurtain::imgCircle)
        .Field("uiFinger", &UICurtain::uiFinger);
}

void UICurtain::OnCreate() { cgCurtain = GetComponent<CanvasGroup>(); }

/// A wait that the page's closing cuts short leaves no listener behind.
void UICurtain::OnDispose() { RemoveClickListeners(); }

void UICurtain::UpdateFocus() {
    if (!curtainAni.onAnim()) return;
    // Drawing comes before the finish check, so the final rate is on screen before the routine
    // waiting in `Start` can go on.
    Draw(curtainAni.Advance(Time::UnscaledDelta()));
    curtainAni.CheckFinish();
}

void UICurtain::LateTick() {
    // Redrawing at the full rate lets the hole follow a target that moves. `ZoomOut` clears the
    // flag first, so this does not draw over its animation.
    if (stayZoomOn) Draw(1);
}

void UICurtain::Draw(float rate) {
    if (!m_target || !m_target->object()) return;
    const Vector2 size = m_target->GetCurSize(rate), half = size / 2;
    if (cgCurtain) cgCurtain->SetAlpha(rate);
    // Has to run before the view and centre are read, or the hole would be placed by old values.
    m_target->UpdateView();
    // The view is an anchor in shares of the screen, the centre an offset from it in canvas units.
    // With view (0.5, 0.5), centre (0, 0) and half (100, 50), the top rectangle runs from the left
    // edge to x = 100 above y = 50, and the right one starts at x = 100 and reaches from y = -50
    // to the top.
    const float vx = m_target->view().x, vy = m_target->view().y;
    const float cx = m_target->center().x, cy = m_target->center().y;
    const auto place = [](Ref<RectTransform> rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                          Vector2 offsetMax) {
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetOffsets(offsetMin, offsetMax);
    };
    // A pinwheel: each dark rectangle takes one corner of the hole, so that they neither overlap nor leave a gap.
    place(rtTop, {0, vy}, {vx, 1}, {0, cy + half.y}, {cx + half.x, 0});
    place(rtRight, {vx, vy}, {1, 1}, {cx + half.x, cy - half.y}, {0, 0});
    place(rtBottom, {vx, 0}, {1, vy}, {cx - half.x, 0}, {0, cy - half.y});
    place(rtLeft, {0, 0}, {vx, vy}, {0, 0}, {cx - half.x, cy + half.y});
    rtCenter->SetAnchors({vx, vy}, {vx, vy});
    rtCenter->SetPivot({0.5f, 0.5f});
    rtCenter->SetSizeDelta(size);
    rtCenter->SetAnchoredPosition({cx, cy});
    KeepFrameOnScreen({vx, vy}, {cx, cy}, half);
}

void UICurtain::KeepFrameOnScreen(Vector2 view, Vector2 center, Vector2 half) {
    // A wide target's margin, or a tab's at the foot of the screen, takes the hole past the edge; its frame stops there
    // so that all four sides show.
    const Vector2 screen = GetRect()->Size();
    // On a screen 1000 wide, a middle at 950 with a half of 100 ends at 1050, so the right side is
    // cut by 50 and the left by 0.
    const Vector2 middle = Vector2::Scale(view, screen) + center;
    const Vector2 cutMin = Vector2::Max(Vector2::Zero, half - middle);
    const Vector2 cutMax = Vector2::Max(Vector2::Zero, middle + half - screen);
    imgCircle->GetRect()->SetOffsets(cutMin, -cutMax);
}

Routine UICurtain::FocusAnim(bool onZoomIn) { co_await curtainAni.Start(onZoomIn); }

Routine UICurtain::ZoomIn(Param param) {
    co_await EndOfFrame();
    std::optional<CurtainTarget> next = CurtainTarget::GetCurtainTarget(param.tar(), param.waitClick(), GetRect());
    // Without a new target there is nothing to open. An older curtain, if there is one, stays as
    // it is and the missing target is only logged.
    if (!next && !m_target) co_return;
    if (!next) {
        Log::Info("{}", STR::YELLOW(param.tarName() + " is null or inactivated."));
        co_return;
    }
    if (m_target && Owner()->ActiveInHierarchy())
        co_await ZoomOut();
    else
        curtainBlc.RollBack();  // what a curtain left inactive by the guide's wait still blocks

    // Set only now because the `ZoomOut` above ends in `Close`, which resets the target and would
    // take the new one with it.
    m_target = next;
    imgCircle->SetType(m_target->imgCircleType());
    Owner()->SetActive(true);
    uiFinger->Owner()->SetActive(false);
    co_await FocusAnim(true);
    // A `Close` during the zoom clears the target; going on would block input for a curtain that
    // is gone.
    if (!m_target) co_return;

    std::vector<Ref<SceneObject>> excepts;
    if (param.waitClick()) {
        // The target has to come first, since `BackupAndBlock` looks for the canvas from the front
        // of the list.
        excepts.push_back(m_target->object());
        if (param.waitType() == CurtainWaitType::TouchChild)
            for (const Ref<Button> button : ButtonsAt(m_target->object()))
                if (IsPlain(button->Owner())) excepts.push_back(button->Owner());
        // `Set` also shows the finger again, so it stays hidden during a timed wait.
        uiFinger->Set(m_target->view().XY());
    }
    const Ref<Component> raycaster = GetRaycaster();
    curtainBlc.BackupAndBlock(raycaster.As<Raycaster>(), excepts);
    // During a timed wait the darkened page takes every touch; during a click wait the clicks go through to the target.
    SetRaycaster(!param.waitClick());
    // Steering stays off until one of the handle waits turns it on again.
    TutoHandle::Input::Enable(false);
    stayZoomOn = true;
}

Routine UICurtain::ZoomOut() {
    stayZoomOn = false;
    // A second call during a running zoom out returns at once and does not wait for its end.
    if (curtainAni.onZoomOut()) co_return;
    // The controls get their flags back as the zoom starts, not when it ends.
    curtainBlc.RollBack();
    // An inactive curtain's zoom would never move on: the page drives it only while it is active.
    if (m_target && Owner()->ActiveInHierarchy()) co_await FocusAnim(false);
    Close();
}

void UICurtain::Close() {
    Log::Info("Curtain closed");
    Owner()->SetActive(false);
    // Undoes the switched-off raycaster of a click wait, so that the next curtain starts from the
    // same state.
    SetRaycaster(true);
    m_target.reset();
}

Routine UICurtain::GetWaitFunc(CurtainWaitType type) {
    switch (type) {
        case CurtainWaitType::Touch: co_await WaitButtonClick(/*enableChild*/ false); break;
        case CurtainWaitType::TouchChild: co_await WaitButtonClick(/*enableChild*/ true); break;
        case CurtainWaitType::TouchHandle: co_await WaitTouchHandle(); break;
        case CurtainWaitType::BoostHandle: co_await WaitBoostHandle(); break;
        case CurtainWaitType::MoveToGuide: co_await MoveToGuildeHandle(); break;
        // Also taken by `None`: a step without a wait of its own still holds for 1.4 real seconds.
        default: co_await RealSeconds(WAIT_A_SEC);
    }
}

Routine UICurtain::WaitButtonClick(bool enableChild) {
    if (!m_target || !m_target->object()) co_return;
    const Ref<SceneObject> object = m_target->object();
    const Ref<Button> own = object->GetComponent<Button>();
    const std::vector<Ref<Button>> below = ButtonsAt(object);
    if (!own && below.empty()) {
        Log::Info("{}", STR::YELLOW("No Button. Nothing to wait - " + object->Name()));
        co_return;
    }
    // Drops what an earlier wait may have left, so one click is not reported twice.
    RemoveClickListeners();
    const auto listen = [this](Ref<Button> button) {
        clickListeners.emplace_back(button, button->onClick.Add(this, [this] { m_touchState.Touched(); }));
    };
    if (own && IsPlain(object)) listen(own);
    if (enableChild)
        for (const Ref<Button> button : below)
            if (button != own && IsPlain(button->Owner())) {
                // The list of children includes the target's own button, which is skipped above so
                // that it gets no second listener.
                button->SetEnabled(true);
                listen(button);
            }
    // With no listener nothing could end the wait below, so the step passes at once.
    if (clickListeners.empty()) co_return;
    co_await SaftRoutine(m_touchState.Wait());
    RemoveClickListeners();
}

void UICurtain::RemoveClickListeners() {
    for (const auto& [button, subscription] : clickListeners)
        if (button) button->onClick.Remove(subscription);
    clickListeners.clear();
}

Routine UICurtain::WaitTouchHandle() {
    if (!Race::single || !Race::single->handle) co_return;
    const Ref<Handle> handle = Race::single->handle;
    handle->inputDisable = false;
    TutoHandle::Input::Enable(true);
    const bool autoAccel = handle->AutoAccel(false);
    // A handle that goes away also ends the wait, and so it is checked again before its setting is
    // put back.
    co_await Until([handle] { return !handle || handle->accelated(); });
    // Started without waiting for it, so automatic acceleration returns while the curtain is still
    // opening.
    SaftRoutine(ZoomOut());
    if (handle) handle->AutoAccel(autoAccel);
}

Routine UICurtain::WaitBoostHandle() {
    if (!Race::single || !Race::single->handle) co_return;
    const Ref<Handle> handle = Race::single->handle;
    // The result is kept and handed back to `Lock` after the wait. Unlike the touch wait, this one
    // does not open the curtain itself.
    const bool locked = TutoHandle::Input::Lock(true, false);
    const bool autoAccel = handle->AutoAccel(false);
    TutoHandle::Input::Enable(true);
    co_await Until([handle] { return !handle || handle->booster; });
    if (handle) handle->AutoAccel(autoAccel);
    TutoHandle::Input::Lock(locked, false);
}

Routine UICurtain::MoveToGuildeHandle() {
    const Ref<SceneObject> mark = TutoHandle::Guide::guideHandle();
    if (!mark || !Race::single || !Race::single->handle) co_return;
    const Ref<Handle> handle = Race::single->handle;
    TutoHandle::Input::Enable(true);
    // Two stages: the player first has to accelerate, and only then does the distance to the mark
    // count.
    co_await Until([handle] { return !handle || handle->accel || handle->accelated(); });
    const bool locked = TutoHandle::Input::Lock(false, false);
    // Only the horizontal distance matters: a mark at x = 120 and a handle at 112 are 8 apart,
    // within 10, so the wait ends.
    co_await Until([handle, mark] {
        return !handle || !mark ||
               std::abs(mark->GetRect()->AnchoredPosition().x - handle->GetRect()->AnchoredPosition().x) <=
                   GuideReachedDistance;
    });
    TutoHandle::Input::Lock(locked, false);
    TutoHandle::Input::Enable(false);
    Owner()->SetActive(true);
    co_await TutoHandle::Guide::DestoryGuideHandle(0);
    Log::Info("Curtain closed after the guide");
    // Only hides the curtain. The target and the blocked controls stay as they are until the next
    // `ZoomIn` or `ZoomOut` rolls them back.
    Owner()->SetActive(false);
}
