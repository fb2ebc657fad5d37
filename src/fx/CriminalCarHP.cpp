/*
 * Floats a health bar over one car: each tick measures how far that car is ahead of the traced
 * one, fades the canvas group by it and moves the anchors to the car's point in the viewport.
 * Health runs apart from this, in a routine that eases the shown rate towards the target and, at
 * zero, starts a second routine that blinks a mark. Register must supply the car first; until then
 * Tick keeps the bar transparent. The flags `animating` and `twinkle` are checked before a refresh
 * or a finished easing starts another routine, and deactivation clears both.
 */
#include "fx/CriminalCarHP.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "fx/NameTapes.h"
#include "lists/UIEltBase.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"

namespace {

/// Metres along the track from the traced car.
constexpr float NEAR = -8, FAR = 140;
// Unscaled seconds between two switches of the blinking mark.
constexpr float TWINKLE_GAP = 0.12f;
// SmoothDamp only approaches its target, so the easing ends once the gap is below CloseEnough.
constexpr float EaseSeconds = 0.2f, CloseEnough = 0.002f;

/// For one take-down left, two, three, and more.
constexpr std::array FILL_COLOR{Color::Red, Color::Yellow, Color::Green, Color::Blue};
constexpr float GaugeShade = 0.25f, GaugeAlpha = 0.8f, PortraitShade = 0.64f;

}  // namespace

REGISTER_COMPONENT(CriminalCarHP, Component);

void CriminalCarHP::Describe(Type<CriminalCarHP>& type) {
    type.Field("gauge", &CriminalCarHP::gauge)
        .Field("portrait", &CriminalCarHP::portrait)
        .Field("picture", &CriminalCarHP::picture)
        .Field("triangle", &CriminalCarHP::triangle)
        .Field("filled", &CriminalCarHP::filled)
        .Field("rollOver", &CriminalCarHP::rollOver)
        .Field("textName", &CriminalCarHP::textName)
        .Field("cgCanvas", &CriminalCarHP::cgCanvas)
        .Field("camera", &CriminalCarHP::camera);
}

void CriminalCarHP::Register(Ref<CarDriving> escapeCar) {
    car = escapeCar;
    // Both ends are equal before the object is activated, so OnActivate finds nothing to ease.
    rateHPBegin = rateHPEnd = 1;
    offsetCar = CarLabel::AnchorOf(*car);
    Owner()->SetActive(true);
}

void CriminalCarHP::OnBegin() {
    const RaceRules& info = RaceContext::Running()->Rules();
    textName->SetText(info.criminalName);
    UIEltBase::SetProfile(picture, info.criminalProfile);
    SetLevel(RaceContext::EscapeCarRemainCnt());
}

void CriminalCarHP::OnActivate() {
    // The rates still differ if the object was switched off during an easing; this takes it up
    // again from the level reached.
    if (rateHPBegin != rateHPEnd) Start(ChangeHP());
}

void CriminalCarHP::SetLevel(int remainCnt) {
    // Counts 1 to 4 pick entries 0 to 3. A count of 0 is treated as 1, and 7 as 4.
    const Color fill = FILL_COLOR[Math::Clamp<int>(remainCnt, 1, FILL_COLOR.size()) - 1];
    gauge->SetColor((fill * GaugeShade).WithAlpha(GaugeAlpha));
    triangle->SetColor(gauge->GetColor());
    portrait->SetColor((fill * PortraitShade).WithAlpha(1));
    filled->SetColor(fill);
    textName->SetColor(fill);
    rollOver->SetColor(fill);
}

void CriminalCarHP::RefreshHP() {
    rateHPEnd = Math::Clamp01(RaceContext::EscapeCarHPRatio());
    // A running routine reads rateHPEnd afresh each frame, so a further hit only moves its target.
    if (!animating) Start(ChangeHP());
}

void CriminalCarHP::Hide(float delay) { Start(_Hide(delay)); }

Routine CriminalCarHP::_Hide(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    Owner()->SetActive(false);
}

void CriminalCarHP::Tick() {
    // Hides at once, without a fade. The object stays active, so Tick goes on running and can
    // bring the bar back.
    if (!car || !camera || !camera->traceCar || !RaceContext::Running()->isGo || car->IsProtectCriminal())
        return cgCanvas->SetAlpha(0);
    const float ahead = CarLabel::MetresAhead(*car, *camera->traceCar);
    UpdateAnchor(ahead > NEAR && ahead < FAR);
}

void CriminalCarHP::UpdateAnchor(bool inner) {
    cgCanvas->SetAlpha(CarLabel::Faded(cgCanvas->Alpha(), car, inner));
    // An unseen bar is not moved; it is placed again in the same tick that lifts its alpha above
    // zero.
    if (cgCanvas->Alpha() <= 0) return;
    const Vector2 point = car->GetViewportPos(offsetCar).XY();
    GetRect()->SetAnchors(point, point);
    HoldInSafeBand(point);
}

// The gauge keeps to the screen's safe band, its pointer on the car: on a tall screen the camera lets a car that hugs
// the wall stand at the screen's edge, and the criminal's name would run past it.
void CriminalCarHP::HoldInSafeBand(Vector2 point) {
    const Ref<PageMgr> pages = Page::Mgr();
    if (!pages) return;
    const float page = pages->GetRect()->Width();
    const Rect safe = Screen::SafeArea();
    const float screen = Screen::Size().x;
    // The band's edges and the gauge's, from the point it is pinned to, in the page's units; the portrait stands out
    // on the gauge's left.
    const float bandLeft = (safe.x / screen - point.x) * page, bandRight = (safe.Max().x / screen - point.x) * page;
    const Ref<RectTransform> frame = gauge->GetRect();
    const float half = frame->Width() / 2;
    const float overhang = std::max(0.f, -portrait->GetRect()->OffsetMin().x);
    // With a page 1000 wide, the point at 0.95, the band up to 1.0 and half at 100, bandRight is
    // 50, so the shift is -50. A gauge that fits gets 0. The left bound is applied last and wins
    // if the band is too narrow for both sides.
    const float shift = std::max(bandLeft - (-half - overhang), std::min(0.f, bandRight - half));
    frame->SetAnchoredPosition({shift, frame->AnchoredPosition().y});
}

Routine CriminalCarHP::ChangeHP() {
    animating = true;
    for (float velocity = 0; std::abs(rateHPBegin - rateHPEnd) >= CloseEnough;) {
        rateHPBegin = Math::SmoothDamp(rateHPBegin, rateHPEnd, velocity, EaseSeconds, Time::Delta());
        // The right anchor is a fraction of the parent's width: at 0.5 it sits halfway across.
        filled->GetRect()->SetAnchorMax({rateHPBegin, 1});
        co_await NextFrame();
    }
    rateHPBegin = rateHPEnd;
    animating = false;
    if (rateHPEnd <= 0 && !twinkle) Start(TwinkleFinish());
}

Routine CriminalCarHP::TwinkleFinish() {
    twinkle = true;
    const Ref<SceneObject> mark = rollOver->Owner();
    // Ends by itself once a refresh lifts the target above zero.
    for (float elapsed = 0; rateHPEnd <= 0;) {
        elapsed += Time::UnscaledDelta();
        if (elapsed > TWINKLE_GAP) {
            elapsed = 0;
            mark->SetActive(!mark->ActiveSelf());
        }
        co_await NextFrame();
    }
    twinkle = false;
    // The blinking may stop in either phase, so the mark is hidden explicitly.
    mark->SetActive(false);
}
