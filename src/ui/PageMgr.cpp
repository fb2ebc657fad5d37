/*
 * Keeps the stack of open pages and decides which one has the focus. Add makes a page from its
 * template and Register places it: on top through Push, under a more important page through
 * InsertBelowFocus, or in listTopReserved while another Top page is up. Remove takes it out, after
 * which Refocus wakes the page below and OpenReservedTop lets a queued one in. The manager is not
 * on the stack itself and holds the focus when the stack is empty. Tick drives the network, the
 * focused page and the back key.
 */
#include "ui/PageMgr.h"

#include "data/STR.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/ScopeExit.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "ui/Art.h"
#include "ui/BroadCaster.h"
#include "ui/Damp.h"
#include "ui/LobbyHooks.h"
#include "ui/PageHooks.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SceneHooks.h"
#include "ui/ScreenShape.h"
#include "ui/ScreenTouchChecker.h"
#include "ui/UIBackdropBlur.h"
#include "ui/UICamera.h"

REGISTER_COMPONENT(PageMgr, Page);

namespace {

constexpr int OrderKey = -300;
constexpr float MinDragPixels = 5;
/// The picture is scaled to its window, so its pixels are taken to be those of a phone.
constexpr float ScreenHeightInches = 5;
constexpr float AsyncAddWaitSeconds = 8;
/// After so long in the background, the day's state may be stale.
constexpr float StaleAfterSeconds = 3600;

}  // namespace

void PageMgr::Describe(::Type<PageMgr>& type) { type.Order(OrderKey); }

void PageMgr::OnCreate() {
    const bool isRace = PageOf::IsRaceManager(*this);
    ScreenShape::Fit(isRace);
    ScreenTouchChecker::Init(isRace);
    Page::OnCreate();
    SetDragThreshold();
    if (!PageOf::IsLauncher(*this) && !Art::Loaded()) Scenes::Load("PackAssetMgr", SceneMode::Additive);

    // Stops Page::OnBegin from pushing the manager onto its own stack.
    Registered();
    SetFocused(this);
    // The static functions share these lists across managers, so a new manager must drop what the
    // previous scene left in them.
    listPage.clear();
    listTopReserved.clear();
}

void PageMgr::SetDragThreshold() {
    const auto events = Owner()->GetComponentInChildren<EventSystem>();
    if (!events) return;
    // Turns a distance in centimetres into pixels: a picture 1920 pixels high counts as 1920 / 5 =
    // 384 pixels an inch. The result is at least 5 pixels, so that a tap on a small window does
    // not turn into a drag.
    events->SetDragThreshold(static_cast<int>(
        std::max(MinDragPixels, Screen::Height() / ScreenHeightInches * DRAG_THRESHOLD_CM / INCH_TO_CM)));
    Log::Info("Drag Threshold : {}", STR::YELLOW(std::to_string(events->DragThreshold())));
}

void PageMgr::OnDispose() {
    Page::OnDispose();
    UIBackdropBlur::RemoveGlobalTexture();
}

void PageMgr::OnAppPause(bool paused) {
    // Restarts on each pause, in real time. A resume with no pause before it starts the timer just
    // now and so counts as no absence, while one after two hours reads 7200 and passes the limit
    // of 3600.
    if (paused || !pauseTimer) pauseTimer.emplace(/*isGameTime*/ false);
    if (!paused && pauseTimer->Elapsed() > StaleAfterSeconds) PageOf::BackAfterLongPause();
}

void PageMgr::Tick() {
    // Comes first, as a reply's handler may open or close pages; the lines below then work with
    // the new focus.
    PumpNetwork();
    Damp::Reset();
    if (_focused) _focused->UpdateFocus();
    if (Input::BackPressed() && !Input::IsTyping()) RouteBackKey();
}

void PageMgr::PumpNetwork() { PageOf::PumpNetwork(); }

void PageMgr::RouteBackKey() {
    // A page whose escapeEvent has no listener blocks the back key entirely, including handlers
    // added with AddEscape.
    if (SceneChange::Changing() || !_focused || _focused->escapeEvent.BoundCount() == 0) return;
    // A talk gets the event directly, without its AddEscape handlers being asked.
    if (PageOf::IsTalk(*_focused)) return _focused->escapeEvent.Raise();
    EscapeEvent();
}

bool PageMgr::EscapeEvent() {
    // Held in a local because a handler may close the page and move _focused, yet the event must
    // be raised on the page that got the key.
    const Ref<Page> page = _focused;
    if (!page->Escape()) page->escapeEvent.Raise();
    return true;
}

void PageMgr::SetFocused(Ref<Page> page) {
    // Set before the broadcast, since listeners ask CheckFocused whether they are the one.
    _focused = page;
    BroadCaster::OnChangePageFocus.Raise();
}

Ref<SceneObject> PageMgr::InstantiateUI(const std::string& name) { return Art::InstantiateUI(name); }

Ref<SceneObject> PageMgr::Add(std::string_view name, bool addHighPriority) {
    if (!Mgr()) return {};
    const std::string templateName(name);
    Lobby::OnAddPage(templateName);
    const Ref<SceneObject> object = Mgr()->InstantiateUI(templateName);
    if (const auto page = object ? object->GetComponent<Page>() : nullptr) {
        // Must precede Register, which reads the priority for both the sorting order and the place
        // in the stack.
        if (addHighPriority) page->priority = EPriority::High;
        Register(page);
    }
    // A template without a Page component is returned too, but stays off the stack.
    return object;
}

Ref<PageMsgBox> PageMgr::AddHighPriorityMsgBox() {
    const auto box = Add("PageMsgBox", /*addHighPriority*/ true);
    return box ? box->GetComponent<PageMsgBox>() : nullptr;
}

void PageMgr::AddAsync(std::string name, bool itsPage, std::function<void()> onComplete) {
    if (const auto manager = Mgr())
        manager->Start(manager->LoadAndAdd(std::move(name), itsPage, std::move(onComplete)));
}

// Takes its strings and callback by value, as the coroutine lives on after AddAsync has returned.
Routine PageMgr::LoadAndAdd(std::string name, bool itsPage, std::function<void()> onComplete) {
    _OnAddAsync = true;
    // Clears the flag on every way out, including the error returns below.
    const ScopeExit done([] { _OnAddAsync = false; });
    if (!PageOf::TalkShown()) {
        const Ref<PageWaiting> open = PageWaiting::Live();
        // A waiting page that is already up is reused and told not to close at the end of this
        // wait; one added here is told to close.
        if (const auto waiting = open ? open : Add<PageWaiting>())
            waiting->WaitForSeconds(AsyncAddWaitSeconds, /*close*/ !open);
    }
    if (itsPage) Lobby::OnAddPage(name);
    co_await NextFrame();

    if (const auto load = Art::UIAsync(name)) co_await Until([load] { return load->IsDone(); });
    const Ref<SceneObject> object = Art::InstantiateUI(name);
    // Comes before the error returns, so that a failed load ends the wait as well.
    if (const auto waiting = PageWaiting::Live()) waiting->StopWaiting();

    if (!object) co_return Log::Error("Can not load '{}'", name);
    if (itsPage && !object->GetComponent<Page>()) co_return Log::Error("Can not load page '{}'", name);
    if (itsPage) Register(object->GetComponent<Page>());
    if (onComplete) onComplete();
}

// Take Low pages at 1 and 2 in the same canvas mode. A first High page gets 3 + 50 = 53, and a
// second gets 54, as the focus is High by then. A Low page added now ignores both and gets 3,
// which leaves room beneath the dialogs. Top pages share a fixed 100.
int PageMgr::GetSortingOrder(Ref<Page> page) {
    if (page->isTopLayer()) return TopPriorityOrder;
    int order = 1;
    for (const Ref<Page> other : listPage)
        if (other->canvas->Mode() == page->canvas->Mode() && other->priority <= page->priority)
            order = std::max(order, other->canvas->SortingOrder() + 1);
    const bool isFirstHigh = page->priority == EPriority::High && !(_focused && _focused->priority == EPriority::High);
    return isFirstHigh ? order + HighPriorityOrder : order;
}

Ref<Page> PageMgr::Register(Ref<Page> page) {
    page->Registered();
    page->canvas->SetSortingOrder(GetSortingOrder(page));
    page->canvas->SetMode(page->isTopLayer() ? CanvasMode::Overlay : CanvasMode::Camera);

    // Only one Top page shows at a time, and later ones wait switched off. The waiting page is
    // exempt, as it has to cover whatever is up.
    if (page->isTopLayer() && _focused && _focused->isTopLayer() && !page->GetComponent<PageWaiting>()) {
        page->Owner()->SetActive(false);
        listTopReserved.push_back(page);
    } else if (_focused && page->priority < _focused->priority) {
        InsertBelowFocus(page);
    } else {
        Push(page);
    }
    return page;
}

void PageMgr::InsertBelowFocus(Ref<Page> page) {
    // The focus stays where it is, so this page must not take taps until Refocus enables it.
    page->raycaster.SetEnabled(false);
    // With Low A, High B and High C open, a new Low page starts at index 2, steps below B to 1 and
    // stops at A, giving A, new, B, C.
    int index = std::max(GetPageCount() - 1, 0);
    while (index >= 1 && listPage[index - 1]->priority > page->priority) --index;
    listPage.insert(listPage.begin() + index, page);
    page->canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ false));
}

void PageMgr::Push(Ref<Page> page) {
    if (_focused) _focused->raycaster.SetEnabled(false);
    // Must run while _focused is still the old page. On an empty stack that is the manager, which
    // must not be hidden. The page is kept alive for Refocus to show again.
    if (page->hideParent && !listPage.empty()) _focused->Hide(/*destroy*/ false);
    for (const Ref<Page> covered : listPage)
        if (!covered->isTopLayer()) covered->canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ false));
    listPage.push_back(page);
    SetFocused(page);
    if (Mgr()) Mgr()->OnChangePageCount(GetPageCount());
    UICamera::RefreshClearFlag();
}

void PageMgr::Remove(Ref<Page> page, bool alreadyDestroy) {
    if (!page) return;
    // Erased before the manager is looked up, so the stack drops the page even when no manager is
    // left.
    const bool wasInStack = std::erase(listPage, page) > 0;
    if (!Mgr()) return;
    page->Unregistered();
    // A queued page that is closed must not come up later.
    if (std::erase(listTopReserved, page) > 0 && !alreadyDestroy) Destroy(page->Owner());
    // Closing a page again while it fades ends here, as it has already left the stack.
    if (!wasInStack) return;

    Mgr()->OnChangePageCount(GetPageCount());
    UICamera::RefreshClearFlag();
    // A wait that is over holds nothing up while it fades: the tap belongs to the page it uncovers. Other pages still
    // answer a tap as they slide away.
    if (page->GetComponent<PageWaiting>()) page->raycaster.SetEnabled(false);
    if (!alreadyDestroy) page->Hide(/*destroy*/ true);
    Refocus(/*showAgain*/ page->hideParent);
    OpenReservedTop();
}

void PageMgr::Refocus(bool showAgain) {
    // An empty stack gives the focus back to the manager.
    const Ref<Page> page = listPage.empty() ? Ref<Page>(Mgr()) : listPage.back();
    SetFocused(page);
    if (!listPage.empty()) {
        if (showAgain) {
            page->Owner()->SetActive(true);
            page->Show();
        }
        if (!page->isTopLayer()) page->canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ true));
    }
    // The backdrop is global, so the page that is uncovered has to put its own back.
    if (_focused->rtTexture) UIBackdropBlur::SetGlobalTexture(_focused->rtTexture);
    _focused->raycaster.SetEnabled(true);
}

void PageMgr::OpenReservedTop() {
    // Queued pages may have been destroyed while they waited.
    std::erase(listTopReserved, nullptr);
    // Opens one page at a time, oldest first: with B and C queued behind A, closing A opens B, and
    // C waits until B closes.
    if (_focused->isTopLayer() || listTopReserved.empty()) return;
    const Ref<Page> page = listTopReserved.front();
    listTopReserved.erase(listTopReserved.begin());
    page->Owner()->SetActive(true);
    page->Show();
    Register(page);
}

// Closes the focused page first, then returns to the last scene in listScene, and with neither
// left asks whether to quit.
void PageMgr::GoBack() {
    if (!listPage.empty()) return Remove(_focused);
    if (listScene.empty()) return ShowMsgBox_ExitGame();
    // Passes a copy, so the name does not depend on listScene staying unchanged during the load.
    LoadScene(std::string(listScene.back()));
}

void PageMgr::LoadScene(const std::string& name) { SceneChange::StartStandard(name); }
