/*
 * Shows toasts, each a copy of one template that runs its own `Toast` routine. `AddText` creates
 * the shared `SystemMsg` page on first use and wakes it for later ones. The routine places its
 * bubble, holds it for as long as its text takes to read, then lets it float up and fade.
 * `msgCount` counts the routines still running, and the last one to end switches the page off.
 */
#include "ui/SystemMsg.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Preferences.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "ui/PageMgr.h"
#include "ui/ScreenTouchChecker.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(SystemMsg, Component);

namespace {

// A setting the player changed and could not be kept would otherwise be lost at the next start without a word.
const bool tellsOfUnsavedSettings = [] {
    // Runs during static initialisation, so the handler is in place before `main` starts.
    Preferences::SaveFailed() = [](bool noRoom) {
        SystemMsg::Add(noRoom ? "UI_SETTINGS_NO_ROOM" : "UI_SETTINGS_UNSAVED");
    };
    return true;
}();

constexpr float PopSeconds = 0.2f, FadeSeconds = 0.6f;
constexpr float MinReadSeconds = 1.5f, SecondsPerLetter = 0.04f;
constexpr int LettersInColorTags = 25;
constexpr float FloatHeight = 40;
/// The share of the screen that toasts keep clear along each edge.
constexpr float EdgeShare = 0.1f;

/// A point in screen pixels, raised by that share of the screen's height.
void PlaceAt(RectTransform& rect, Vector2 point, float lift) {
    // Across, the whole width is squeezed into the middle 80%: a touch at 25% lands at 30%.
    // Upwards, the point is lifted and then cut off: 0.85 + 0.13 becomes 0.9.
    const Vector2 anchor(Math::LerpUnclamped(EdgeShare, 1 - EdgeShare, point.x / Screen::Width()),
                         Math::Clamp(point.y / Screen::Height() + lift, EdgeShare, 1 - EdgeShare));
    rect.SetAnchors(anchor, anchor);
    // The pivot follows the anchor, so a bubble near the left edge grows mostly to the right and
    // one near the right edge mostly to the left.
    rect.SetPivot({anchor.x, 0.5f});
}

void Place(RectTransform& rect, Ref<SceneObject> about) {
    // A control that is gone, has no rectangle or lies outside any canvas has no place on the
    // screen, so the last touch serves instead.
    if (!about || !about->GetRect() || !Canvas::RootOf(about))
        return PlaceAt(rect, ScreenTouchChecker::LastPos(), SystemMsg::SHOW_HEIGHT);
    PlaceAt(rect, Canvas::LocalToScreen(about, about->GetRect()->LocalRect().Center()), 0);
}

}  // namespace

void SystemMsg::Describe(Type<SystemMsg>& type) { type.Field("toast", &SystemMsg::toast); }

void SystemMsg::OnCreate() {
    toast->SetActive(false);
    obj = this;
    Page::InitCanvasScaler(Owner());
}

void SystemMsg::AddText(std::string text, Ref<SceneObject> about) {
    if (!obj) PageMgr::Add<SystemMsg>();
    // `OnCreate` sets `obj`; if the page could not be made, the text at least reaches the log.
    if (!obj) return Log::Info("{}", text);
    obj->Owner()->SetActive(true);
    obj->Start(obj->Toast(std::move(text), about));
}

float SystemMsg::SecondsToRead(std::string_view text) {
    int letters = Utf8::Length(text);
    // Colour tags are not read, so each opening tag takes 25 characters off the count. With 75
    // characters and one tag, 50 letters remain: 50 * 0.04 + 0.2 = 2.2 s. Up to 37 letters get the
    // minimum of 1.7 s.
    for (size_t at = text.find(SEPARATOR); at != text.npos; at = text.find(SEPARATOR, at + 1))
        letters -= LettersInColorTags;
    return std::max(MinReadSeconds, letters * SecondsPerLetter) + PopSeconds;
}

Routine SystemMsg::Toast(std::string text, Ref<SceneObject> about) {
    // Counted before the first wait, so an older toast that ends meanwhile does not switch the
    // page off under this one.
    ++msgCount;
    const auto bubble = Instantiate(toast, Owner());
    bubble->SetActive(true);
    Place(*bubble->GetRect(), about);
    bubble->GetComponentInChildren<TextFit>()->SetText(text);
    UITweenAlpha::Start(bubble, 0, 1, TWParam::New(PopSeconds)->Curve(TWCurve::Back));
    UITweenScale::Start(bubble, 0.5f, 1, TWParam::New(PopSeconds)->Curve(TWCurve::Back));
    co_await RealSeconds(SecondsToRead(text));

    // A function, so that each tween gets its own parameters: only the fade may carry
    // `DestroyOnFinish`.
    const auto leaving = [] { return TWParam::New(FadeSeconds)->Curve(TWCurve::CurveLevel2)->Speed(TWSpeed::Faster); };
    UITweenPosY::Start(bubble, FloatHeight, leaving());
    UITweenAlpha::Start(bubble, 0, leaving()->DestroyOnFinish());
    // The fade destroys the bubble, which empties this reference; only then is the toast over.
    co_await Until([bubble] { return !bubble; });
    if (--msgCount == 0) Owner()->SetActive(false);
}
