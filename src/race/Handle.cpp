/*
 * Turns a finger at the bottom of the screen into the pedal, the steering and the booster, and
 * moves the knob that shows them. Show slides the knob in and only then sets ready, which lets
 * Tick read the finger; Hide clears it at once. In Tick, CheckInput settles whether the pedal is
 * down, RefreshHandle hands the car to the player or the AI to match, and MoveKnob turns the
 * finger's place into rateHandle. HandleGuide shows where the knob ought to be for the road ahead,
 * and a HandleHolder keeps the pedal from reacting from its creation to its disposal.
 */
#include "race/Handle.h"

#include "data/LocalSetting.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "fx/CarSound.h"
#include "race/Headup.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RecordTime.h"
#include "race/TutoHandle.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "ui/Any.h"
#include "ui/Damp.h"
#include "ui/PageHooks.h"
#include "ui/Sounds.h"
#include "ui/tween/Tweens.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(Handle, HandleInput);
REGISTER_COMPONENT(HandleGuide, Component);
REGISTER_COMPONENT(HandleHolder, Component);

namespace {

/// Before the cars, which read the finger in the same frame.
constexpr int OrderKey = -100;
// Anchored heights of the knob on the screen and below it. The guide uses ShownY too, so that it
// lies level with the knob.
constexpr float ShownY = 160, HiddenY = -72;
constexpr float SlideSeconds = 0.4f;
/// The share of the screen's height, from the bottom, that is the pedal.
constexpr float PedalShare = 0.25f;
constexpr float PressedScale = 1.12f;
constexpr float PulsesPerSecond = 1.5f;
constexpr float SoundVolume = 3;
constexpr float IdlingSpdKm = 10;

constexpr float StartBoostWindowSeconds = 0.33f;
/// Tapping through the start earns nothing: the pedal must have been up this long.
constexpr float StartBoostRestSeconds = 1;

constexpr float GuideNearMetres = 10, GuideMetresPerKm = 0.2f, GuideBoosterShare = 0.66f;
// The guide is invisible while the knob is within 50 units of it and gains strength with distance,
// reaching its limit of 0.7 at 50 + 0.7 * 150 = 155 units.
constexpr float GuideHiddenWithin = 50, GuideFadeLength = 150, GuideMaxAlpha = 0.7f;
constexpr float GuideFadeOutSeconds = 0.25f;

bool IsBoosterWaiting() {
    const CarPhysic& car = *Race::single->traceCar->physic;
    return car.boosterFilled >= 1 && !car.isBooster;
}

// Does nothing when there is no race or no handle, so a holder may be disposed of after either is
// gone.
void SetPedalDead(bool dead) {
    if (Race::single && Race::single->handle) Race::single->handle->inputDisable = dead;
}

}  // namespace

void Handle::Describe(Type<Handle>& type) {
    type.Order(OrderKey);
    type.Field("imgHandle", &Handle::imgHandle).Field("imgHandlePush", &Handle::imgHandlePush);
    type.Field("texHandle", &Handle::texHandle).Field("texHandlePush", &Handle::texHandlePush);
    type.Field("arrows", &Handle::arrows);
}

void Handle::OnBegin() {
    // A y of -1 stands for no touch; the x starts in the middle of the screen.
    touchPos = {Screen::Size().x / 2, -1};
    originPos = {GetRect()->AnchoredPosition().x, ShownY};
    // Half the page's width is how far the knob travels from the centre to either side.
    if (const auto page = Page::Obj<PageRace>()) right = page->GetRect()->Width() / 2;
}

bool Handle::IsIdling() const { return ready && !accelated() && Race::single->traceCar->physic->spdKm < IdlingSpdKm; }

void Handle::Show() {
    // Two slides running together would both write the knob's height.
    sliding.Stop();
    sliding = Start(Rise());
}

Routine Handle::Rise() {
    RefreshHandle();
    co_await Slide(HiddenY, ShownY);
    // Set after the slide, so no touch is taken while the knob is still rising. The second refresh
    // is needed because an automatic pedal shows as pressed only when ready.
    ready = true;
    RefreshHandle();
}

void Handle::Hide() {
    // Cleared before the refresh, which reads these flags to choose the pictures and who drives.
    accel = ready = autoAccel = false;
    RefreshHandle();
    // An arrest hides the knob, and its finish does so again.
    if (GetRect()->AnchoredPosition().y <= HiddenY) return;
    sliding.Stop();
    sliding = Start(Slide(ShownY, HiddenY));
}

// Writes the height and reads x afresh in each frame, so that MoveKnob can ease the knob sideways
// during the slide.
Routine Handle::Slide(float from, float to) {
    for (float progress = 0; progress < 1;) {
        progress = std::min(1.f, progress + Time::Delta() / SlideSeconds);
        const float y = Math::Lerp(from, to, MathV::RATE_DEC(progress));
        GetRect()->SetAnchoredPosition({GetRect()->AnchoredPosition().x, y});
        co_await NextFrame();
    }
}

// Returns the earlier setting, so a caller can put it back afterwards. While it is on, IsReleased
// never reports a release.
bool Handle::AutoAccel(bool enable) {
    Log::Info("Set AutoAccel {}", enable ? "On" : "Off");
    return std::exchange(autoAccel, enable);
}

// Fixes the steering at the finger's last x, or at the middle of the screen with forceCenter. The
// finger's height is still read, so the pedal and the booster go on working. Returns whether a
// lock was already in place.
bool Handle::LockPosX(bool enable, bool forceCenter) {
    const bool wasLocked = isLocked();
    if (enable) {
        if (forceCenter) touchPos = {Screen::Size().x / 2, GetRect()->AnchoredPosition().y};
        lockPosX = touchPos.x;
        Log::Info("Lock Pos! {}, touchPos: ({}, {})", lockPosX, touchPos.x, touchPos.y);
    } else {
        lockPosX = -1;
        Log::Info("Unlock pos");
    }
    return wasLocked;
}

void Handle::RefreshHandle() {
    const Race& race = *Race::single;
    CarDriving& car = *race.traceCar;
    if (car.identity != CarDriving::Identity::Control && car.identity != CarDriving::Identity::AI) return;

    // Automatic driving needs a non-zero setting for this type of race and a pedal that is up.
    // Pressing the pedal therefore takes the car from the AI, and letting go returns it.
    const bool automatic = !accel && !race.isPoliceSupport &&
                           LocalSetting::GetInt(LSType::ControlType, 0, ToInt(race.curRaceInfo->type)) != 0;
    imgHandle->SetTexture(texHandle[automatic]);
    imgHandlePush->SetTexture(texHandlePush[automatic]);

    const bool isDriving = accel || (automatic && ready);
    imgHandlePush->Owner()->SetActive(isDriving);
    isDriving ? race.headup->Show() : race.headup->Hide();
    // An arrested car is left to the AI even while the pedal is down.
    automatic || race.arrested ? car.ControlByAI() : car.ControlBySelf();
}

void Handle::Tick() {
    // A driving key that is already held when the pedal starts to listen would never begin a touch.
    const bool isListening =
        ready && !inputDisable && (PageMgr::GetPageCount() == 0 || TutoHandle::Input::forceEnable());
    if (!std::exchange(wasListening, isListening) && isListening && !accel) Input::PressKeyboardFingerAfresh();

    // wasListening already holds this frame's state here, and CheckInput relies on that before it
    // accepts a press. A release is still noticed while a page is open, since it doesn't depend on
    // listening.
    if (ready) CheckInput();
    // When the knob isn't steering, booster keeps its last value and the arrows are not advanced.
    if (!MoveKnob()) return;
    // A press has to begin in the bottom quarter, and sliding the finger up out of it calls for
    // the booster: on a screen 1000 high, from below 250 to above it.
    booster = accel && touchPos.y / Screen::Size().y > PedalShare;
    AnimateArrows();
}

void Handle::CheckInput() {
    // This comes before the release check too, so a pedal that is down when input is disabled
    // stays down until input returns.
    if (inputDisable) return;
    if (accel) {
        if (!IsReleased()) return;
        accel = false;
        lastReleaseTime = Time::Real();
        Sounds::Play("pedaloff", SoundVolume);
    } else {
        if (!wasListening || !IsPressed()) return;
        accel = firstAccel = true;
        elapsed = 0;
        Sounds::Play("pedalon", SoundVolume);
        if (enableStartBoost && Race::single->isGo) TryStartBoost();
    }
    RefreshHandle();
}

bool Handle::IsPressed() {
    // Cleared first, so that without a touch begun in this frame the test below fails instead of
    // reading an old position.
    touchPos.y = -1;
    const auto touches = Input::Touches();
    if (const auto begun = std::ranges::find(touches, TouchPhase::Began, &Touch::phase); begun != touches.end()) {
        touchId = begun->fingerId;
        touchPos = begun->position;
    }
    if (isLocked()) touchPos.x = lockPosX;
    return touchPos.y > -1 && touchPos.y < Screen::Size().y * PedalShare;
}

bool Handle::IsReleased() {
    // Slow motion holds the pedal down after its finger has lifted; a finger that presses it anew steers again.
    if (touchId < 0 && autoAccel) {
        const auto touches = Input::Touches();
        const auto begun = std::ranges::find_if(touches, [](const Touch& touch) {
            return touch.phase == TouchPhase::Began && touch.position.y < Screen::Size().y * PedalShare;
        });
        if (begun != touches.end()) touchId = begun->fingerId;
    }
    const Touch* touch = Input::FindTouch(touchId);
    const bool isLifted = !touch || touch->IsLifted();
    if (isLifted)
        touchId = -1;
    else
        touchPos = touch->position;
    if (isLocked()) touchPos.x = lockPosX;
    return isLifted && !autoAccel;
}

// A press after the window ends the chance. One in time wins it if the pedal was up for over a
// second, except in a tutorial. Let go 0.5 s before the start and pressed 0.2 s after it, the
// pedal has rested 0.7 s and nothing is earned.
void Handle::TryStartBoost() {
    const Race& race = *Race::single;
    const float sinceGo = race.record->GetElapsed();
    if (sinceGo >= StartBoostWindowSeconds) {
        enableStartBoost = false;
        Log::Info("Too late for the start boost: {:.2f}", sinceGo);
    } else if (Time::Real() - lastReleaseTime > StartBoostRestSeconds) {
        enableStartBoost = false;
        successStartBoost = !race.curRaceInfo->isTuto();
    }
}

/// True while the knob steers.
bool Handle::MoveKnob() {
    if (imgHandlePush->Owner()->ActiveSelf()) {
        // The cosine repeats every 2, so at 1.5 a second a pulse lasts about 1.3 s. Unscaled time
        // keeps its pace in slow motion.
        elapsed = Math::Repeat(elapsed + PulsesPerSecond * Time::UnscaledDelta(), 2);
        imgHandlePush->SetColor(Color::White.WithAlpha((std::cos(elapsed * Math::Pi) * 0.5f + 0.5f) * 0.75f + 0.3f));
    }

    // The knob returns to its origin after the finish or when the pedal is up, unless a talk is
    // shown.
    const bool isRecovering = Race::single->curRaceInfo->isFinished() || (!accelated() && !PageOf::TalkShown());
    if (!isRecovering && !ready) return false;

    Vector3 scale = Owner()->LocalScale();
    Damp::ingHandle.Realtime(scale, Vector3::One * (isRecovering ? 1 : PressedScale));
    Owner()->SetLocalScale(scale);

    Vector2 place = GetRect()->AnchoredPosition();
    if (isRecovering) {
        Damp::ingHandle.Realtime(place.x, originPos.x);
        // Tick doesn't reach AnimateArrows while the knob recovers, so the arrows have to be put
        // away here.
        if (showArrow) ShowArrows(false);
    } else {
        // Maps the screen's width to -1 to 1: a finger three quarters across gives 0.5, which
        // places the knob half of the way to the right.
        rateHandle = Math::Clamp(touchPos.x / Screen::Size().x * 2 - 1, -1, 1);
        place = {rateHandle * right, originPos.y};
    }
    GetRect()->SetAnchoredPosition(place);
    return !isRecovering;
}

/// The arrows rise from the knob one after another, narrowing as they go, while a full booster waits.
void Handle::AnimateArrows() {
    if (showArrow != IsBoosterWaiting()) {
        ShowArrows(!showArrow);
        elapsedArrow = 0;
        if (showArrow) Race::single->traceCar->sound->Play2D("booston", SoundVolume);
    }
    if (!showArrow) return;

    elapsedArrow = Math::Repeat(elapsedArrow + Time::UnscaledDelta(), 1);
    for (size_t i = 0; i < arrows.size(); ++i) {
        // The arrows share one clock, spaced evenly over its one-second cycle. The sine below
        // makes each black at both ends, where it jumps from the top back to the knob.
        const float risen = Math::Repeat(static_cast<float>(i) / arrows.size() + elapsedArrow, 1);
        const float glow = std::sin(risen * Math::Pi);
        arrows[i]->SetColor({glow, glow, glow, 1});
        arrows[i]->GetRect()->SetAnchoredPosition({0, Math::Lerp(60, 200, risen)});
        arrows[i]->GetRect()->SetSizeDelta(Vector2::Lerp({240, 120}, {120, 160}, risen));
    }
}

// Leaves showArrow alone, so AnimateArrows still sees the booster's change and lights the arrows.
// Does nothing once they are running.
void Handle::ShowArrowsUnlit(bool show) const {
    if (showArrow) return;
    for (const Ref<RawImage> arrow : arrows) {
        arrow->SetColor(Color::Black);
        arrow->Owner()->SetActive(show);
    }
}

void Handle::BuildPushAhead() const { Graphic::BuildAhead(*imgHandlePush->Owner()); }

void Handle::ShowArrows(bool show) {
    showArrow = show;
    for (const Ref<RawImage> arrow : arrows) arrow->Owner()->SetActive(show);
}

void HandleGuide::OnCreate() { cg = Owner()->GetOrAddComponent<CanvasGroup>(); }

void HandleGuide::SetAutoGuide(bool enable) {
    if (!Race::single || !Race::single->handle) return;
    target = Race::single->traceCar;
    AnyStatic::InitTransform(GetRect(), Race::single->handle->GetRect(), /*initPosition*/ false);
    Owner()->SetActive(enable);
}

void HandleGuide::Tick() {
    if (!target) return;

    const Race& race = *Race::single;
    const CarPhysic& car = *target->physic;
    // Copies, because F moves the index and rate it is given and the car's own must not change.
    int idx = target->idxTrk;
    float rate = target->rateTrk;
    const Vector3 here = race.track->B(idx, rate);
    // The look-ahead grows with speed: at 100 km/h it is 10 + 20 = 30 m, or 10 + 13.2 = 23.2 m on
    // the booster.
    race.track->F(idx, rate, car.spdKm * GuideMetresPerKm * (car.isBooster ? GuideBoosterShare : 1) + GuideNearMetres);
    const float viewX = Camera::Main()->WorldToViewport((here + race.track->B(idx, rate)) / 2).x;
    // Cutting to hundredths keeps small camera movements from shaking the guide; 0.5678 becomes
    // 0.56.
    const float across = Math::Clamp(std::trunc(viewX * 100) / 100, 0.3f, 0.7f);
    GetRect()->SetAnchoredPosition({(across - 0.5f) * 2 * race.handle->right, ShownY});

    // Once the closing fade has begun, the alpha belongs to the tween. Going on would overwrite it
    // and start another fade in the next frame.
    if (GetComponent<UITween>()) return;
    const float miss = Vector3::Distance(race.handle->Owner()->LocalPosition(), Owner()->LocalPosition());
    cg->SetAlpha(Math::Clamp((miss - GuideHiddenWithin) / GuideFadeLength, 0, GuideMaxAlpha));
    if (target->laps > race.curRaceInfo->maxLaps)
        UITweenAlpha::Start(Owner(), 0, TWParam::New(GuideFadeOutSeconds)->DisableOnFinish());
}

void HandleHolder::OnCreate() { SetPedalDead(true); }

void HandleHolder::OnDispose() { SetPedalDead(false); }
