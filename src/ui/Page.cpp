/*
 * Carries a page from creation to disposal. OnCreate caches the canvas parts and builds the
 * shadow, OnActivate enters the page in dicPages, OnBegin puts it on PageMgr's stack unless it is
 * there already, and OnDispose undoes all of this. Focus changes arrive by broadcast and fade the
 * shadow. Closing, going back and loading scenes are handed to PageMgr, while the race is reached
 * through PageOf. Two lists are shared by all pages: dicPages for lookup by class, and
 * pausingPages for the pauses still held.
 */
#include "ui/Page.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SceneHooks.h"
#include "ui/UIBackdropBlur.h"
#include "ui/UICamera.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(Page, UIShowHideAnim);
REGISTER_COMPONENT(PageEmptyMsg, Page);

namespace {

// A second key for the manager, so that Mgr() finds it whatever subclass the scene uses.
constexpr std::string_view ManagerKey = "PageMgr";
// A quarter of SHADOW_ALPHA, which keeps stacked dialogs from blacking out the picture: two
// shadows at 0.7 let through 0.3 * 0.3 = 9 percent, but 0.175 beneath 0.7 lets through 0.825 *
// 0.3, about 25 percent.
constexpr float CoveredShadowAlpha = 0.175f;
constexpr float KeyboardSlideSeconds = 0.2f;

Ref<SceneObject> NewCover(Ref<SceneObject> page, std::string name, Color color) {
    const auto cover = Any::NewUISceneObject(page, std::move(name));
    AnyStatic::Stretch(cover->GetRect());
    cover->AddComponent<Image>()->SetColor(color);
    return cover;
}

/// The race knows a pause by the page's name, which two message boxes share: it ends with the last of them.
std::vector<Ref<Page>> pausingPages;

void PauseRaceUnder(Ref<Page> page) {
    pausingPages.push_back(page);
    PageOf::PauseRace(page->Name());
}

// With two message boxes open, closing the first drops its own entry but finds the namesake, so
// the race stays paused; closing the second finds none and resumes it.
void ReleasePauseOf(const Page& page) {
    // Dead entries must go as well, since isNamesake dereferences each one that is left.
    std::erase_if(pausingPages, [&page](Ref<Page> other) { return !other || other.Get() == &page; });
    const auto isNamesake = [&page](Ref<Page> other) { return other->Name() == page.Name(); };
    if (PageOf::RaceRunning() && std::ranges::none_of(pausingPages, isNamesake)) PageOf::ResumeRace(page.Name());
}

}  // namespace

REGISTER_COMPONENT(PageCloser, Component);

// The shadow has its full alpha only once it has faded in and while its page has the focus, so a
// tap during the fade or on a covered page (0.175) does nothing. Without a graphic there is no
// such test, and each tap closes.
void PageCloser::OnPointerClick(const PointerEvent&) {
    const auto graphic = GetComponent<Graphic>();
    if (!graphic || graphic->GetColor().a >= Page::SHADOW_ALPHA) Owner()->GetComponentInParent<Page>()->ClosePage();
}

void Page::Describe(::Type<Page>& type) {
    type.Field("escapeEvent", &Page::escapeEvent)
        .Field("priority", &Page::priority)
        .Field("hideParent", &Page::hideParent)
        .Field("shadow", &Page::shadow)
        .Field("shadowCloser", &Page::shadowCloser)
        .Field("pauseRace", &Page::pauseRace);
    // These names are what templates refer to, so renaming one breaks its buttons. ExitApp and
    // RestartApp are static, to serve as plain callbacks too, and are therefore bound through
    // member wrappers.
    type.Operation("Back", &Page::Back)
        .Operation("ClosePage", &Page::ClosePage)
        .Operation("LoadScene", &Page::LoadScene)
        .Operation("AddPage", &Page::AddPage)
        .Operation("DebugMenu", &Page::DebugMenu)
        .Operation("ExitApp", &Page::ExitAppFromButton)
        .Operation("RestartApp", &Page::RestartAppFromButton);
}

Ref<Page> Page::Obj(std::string_view typeName) {
    const auto found = dicPages.find(typeName);
    return found == dicPages.end() ? nullptr : found->second;
}

Ref<PageMgr> Page::Mgr() { return Obj(ManagerKey).As<PageMgr>(); }
const std::string& Page::NameOf(const std::type_info& type) { return TypeInfo::Of(type).name; }
bool Page::IsManager() const { return dynamic_cast<const PageMgr*>(this) != nullptr; }

void Page::InitCanvasScaler(Ref<SceneObject> object) {
    // 1080x1920 gives 1 and matches the height; 1080x2340 gives about 0.82 and matches the width.
    // The limit lies just under 1 so that rounding cannot make an exact 9:16 screen count as
    // narrow.
    const float ratio = Screen::Size().x / Screen::Size().y / RATIO_9_16;
    if (const auto scaler = object->GetComponent<CanvasScaler>()) scaler->SetMatch(ratio < 0.999f ? 0 : 1);
}

void Page::OnCreate() {
    canvas = GetComponent<Canvas>();
    canvasScaler = GetComponent<CanvasScaler>();
    // Needs the canvas fetched above. A Top page gets no camera here or in PageMgr, because
    // Register puts it in Overlay mode.
    if (!isTopLayer()) TakeCamera();
    raycaster = RaycastEnabler(GetComponent<Raycaster>());
    baseSet = Any::Child<MsgBoxBaseSet>(this, "Board/MsgBoxBaseSet", false);
    board = Any::Child<RectTransform>(this, "Board", false);
    InitCanvasScaler(Owner());
    if (shadow) CreateShadow();
    Show();
}

void Page::TakeCamera() {
    // A camera set in the template is kept and only made known to UICamera.
    if (canvas->GetCamera()) return UICamera::RegistCam(canvas->GetCamera());
    canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ !IsManager()));
}

void Page::CreateShadow() {
    objShadow = NewCover(Owner(), "Shadow", Color::Black.WithAlpha(SHADOW_ALPHA));
    // As the first sibling the shadow lies beneath the board, so it dims what is behind the page
    // and not the page itself.
    objShadow->SetAsFirstSibling();
    if (shadowCloser) objShadow->AddComponent<PageCloser>();
    UITweenAlpha::Start(objShadow, 0, SHADOW_ALPHA, TWParam::New(SHOW_DURATION));
}

void Page::CreateWhitePanel() {
    NewCover(Owner(), "WhitePanel", Color::White);
    openAnimType = Type::None;
    UITweenAlpha::Start(Owner(), 1, 1, TWParam::New(0.1f));
}

void Page::OnActivate() {
    // A later page of the same class takes over the entry, so with two message boxes open Obj
    // finds the one activated last.
    dicPages[TypeName()] = this;
    if (IsManager()) dicPages[std::string(ManagerKey)] = this;
}

void Page::OnBegin() {
    // Pages made by PageMgr::Add are registered by now; this is for pages that a scene already
    // contains. The manager marks itself registered in OnCreate, which keeps it off its own stack.
    if (!registered && !wasRemoved) PageMgr::Register(this);
    if (!IsManager() && pauseRace && PageOf::RaceRunning()) PauseRaceUnder(this);
    BroadCaster::OnChangePageFocus.Add(this, &Page::OnChangePageFocus);
}

void Page::OnDispose() {
    // Done on disposal and not on closing, so the race stays paused while the page fades out.
    if (!IsManager()) ReleasePauseOf(*this);
    // Matched by page and not by name: a newer page of the same class that owns the entry must
    // keep it.
    std::erase_if(dicPages, [this](const auto& entry) { return entry.second.Get() == this; });
    // Reached when a page goes without being closed first, as PageMgr::Remove clears the flag.
    // Passing true stops Remove from hiding an object that is already being destroyed.
    if (registered) PageMgr::Remove(this, /*alreadyDestroy*/ true);
    RemoveTexture();
    BroadCaster::OnChangePageFocus.Remove(this, &Page::OnChangePageFocus);
}

void Page::OnChangePageFocus() {
    if (!objShadow || !Owner()->ActiveSelf()) return;
    if (PageMgr::CheckFocused(this)) {
        UITweenAlpha::Start(objShadow, SHADOW_ALPHA, TWParam::New(SHOW_HIDE_ANIM_LENTH)->Curve(TWCurve::CurveLevel2));
    } else {
        UITweenAlpha::Start(objShadow, CoveredShadowAlpha,
                            TWParam::New(SHOW_DURATION)->Curve(TWCurve::CurveLevel1)->Speed(TWSpeed::Faster));
    }
}

void Page::RemoveTexture() {
    // The exchange empties the member first, so a second call, as from OnDispose, does nothing.
    if (rtTexture) UIBackdropBlur::RemoveGlobalTexture(std::exchange(rtTexture, nullptr));
}

void Page::RemoveShadowCloser() {
    if (objShadow) Destroy(objShadow->GetComponent<PageCloser>());
}

void Page::RemoveEscape(Ref<Component> owner) {
    std::erase_if(listEscape, [owner](const EscapeHandler& entry) { return !entry.owner || entry.owner == owner; });
}

// Stops at the first handler that answers true. On false, PageMgr::EscapeEvent raises the page's
// escapeEvent instead.
bool Page::Escape() {
    const auto handlers = listEscape;  // one may remove itself
    return std::any_of(handlers.rbegin(), handlers.rend(),
                       [](const EscapeHandler& entry) { return entry.owner && entry.handler(); });
}

void Page::CheckShowKeyboard(Ref<InputField> input) {
    if (!board || !canvasScaler || showKeyboard == input->IsFocused()) return;
    // Pressing a button takes the keyboard away, and the button must not slide from under the finger.
    if (Input::PointerHeld() || Input::PointerReleased()) return;
    // Stored only after the pointer check, so a change put off by a held finger is taken up on a
    // later frame. With a reference height of 1920 the board rises by 480, and it returns to 0,
    // which must be its resting place.
    showKeyboard = input->IsFocused();
    const float height = showKeyboard ? canvasScaler->ReferenceResolution().y / 4 : 0;
    UITweenPosY::Start(board->Owner(), height, TWParam::New(KeyboardSlideSeconds));
}

void Page::Back() { PageMgr::GoBack(); }
void Page::ClosePage() { PageMgr::Remove(this, /*alreadyDestroy*/ false); }
void Page::LoadScene(const std::string& sceneName) { PageMgr::LoadScene(sceneName); }
void Page::AddPage(const std::string& pageName) { PageMgr::Add(pageName); }
void Page::DebugMenu() { PageMgr::Add("PageDebugMenu"); }

void Page::ExitApp() {
    SceneChange::StopLauncher();
    Application::Quit();
}

void Page::RestartApp() {
    SceneChange::StopLauncher();
    SceneChange::RestartApp();
}

void Page::ShowMsgBox_ExitGame() {
    const auto box = PageMgr::AddHighPriorityMsgBox();
    box->mustUserClose = true;
    box->SetYesNo("TEXT_CINDER_VAULT", "TEXT_EXIT_APP", ExitApp, {});
}

void Page::ShowMsgBox_ExitRace(bool doNotShadowCloser) {
    // Without a login, Yes loads the active scene again and does not go through LeaveRace.
    if (!PageOf::LoggedIn())
        return PageMgr::Add<PageMsgBox>()->SetYesNo("UI_0001", "UI_0003",
                                                    [] { PageMgr::LoadScene(Scenes::ActiveName()); }, {});

    const auto box = PageMgr::AddHighPriorityMsgBox();
    box->mustUserClose = true;
    box->SetYesNo("UI_0001", PageOf::TutorialRace() ? "UI_0111" : "UI_0002", PageOf::LeaveRace, {});
    // This still takes effect because OnBegin, which reads pauseRace, has not run yet for a box
    // that was just added.
    if (PageOf::RaceRunning() && PageOf::RaceIsLive()) box->pauseRace = false;
    if (doNotShadowCloser) box->RemoveShadowCloser();
}
