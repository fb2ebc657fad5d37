/*
 * Fades a panel in, holds it and fades it out, while a second routine listens for a tap on it. A
 * tap recolours the panel, changes its text and sets both magnet values of the running race to
 * zero; the fading carries on regardless and finally switches the object off. The two routines
 * share no clock, so their durations have to be kept in step by hand.
 */
#include "fx/MagnetOff.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "track/RaceContext.h"
#include "ui/Sounds.h"
#include "ui/tween/Tweens.h"

namespace {

// Real seconds.
constexpr float FADE = 0.4f, MAINTAIN = 2.5f;
constexpr float DeafSeconds = 0.2f, ListeningSeconds = 2.9f;

constexpr Color OffPanel = Color::Rgb(0x008fd6), OffIcon = Color::Rgb(0x9ae7ff), OffMessage = Color::Rgb(0xd2ffff);

}  // namespace

REGISTER_COMPONENT(MagnetOff, Component);

void MagnetOff::Describe(Type<MagnetOff>& type) {
    type.Field("tween", &MagnetOff::tween)
        .Field("cg", &MagnetOff::cg)
        .Field("panel", &MagnetOff::panel)
        .Field("power", &MagnetOff::power)
        .Field("msg", &MagnetOff::msg);
}

void MagnetOff::OnBegin() {
    Start(ShowForAWhile());
    Start(AwaitTap());
}

Routine MagnetOff::ShowForAWhile() {
    co_await Fade(0, 1);
    co_await RealSeconds(MAINTAIN);
    co_await Fade(1, 0);
    Owner()->SetActive(false);
}

Routine MagnetOff::Fade(float from, float to) {
    for (float elapsed = 0; elapsed < FADE; elapsed += Time::UnscaledDelta()) {
        cg->SetAlpha(Math::Lerp(from, to, elapsed / FADE));
        co_await NextFrame();
    }
    // The loop ends without drawing the final value, so it is set here.
    cg->SetAlpha(to);
}

Routine MagnetOff::AwaitTap() {
    // Measured once, before the wait; a panel that moves later is not followed.
    const Rect target = TouchRect();
    co_await RealSeconds(DeafSeconds);
    for (float elapsed = 0; elapsed < ListeningSeconds; elapsed += Time::UnscaledDelta()) {
        // Leaving the routine here means that a second tap does nothing.
        if (Input::PointerPressed() && target.Contains(Input::PointerPosition())) co_return SwitchOff();
        co_await NextFrame();
    }
}

Rect MagnetOff::TouchRect() const {
    const Ref<Canvas> canvas = panel->GetCanvas();
    const auto onScreen = [&](Vector3 point) {
        return (canvas->IsOverlay() ? point : canvas->GetCamera()->WorldToScreen(point)).XY();
    };
    const std::array corners = panel->GetRect()->WorldCorners();
    // Corners 0 and 2 are opposite ones. A panel drawn from y 300 to 400 takes taps from 250 to
    // 450.
    const Rect drawn = Rect::FromCorners(onScreen(corners[0]), onScreen(corners[2]));
    // Twice as high: the player is busy driving.
    return {drawn.x, drawn.y - drawn.height / 2, drawn.width, drawn.height * 2};
}

void MagnetOff::SwitchOff() {
    panel->SetColor(OffPanel);
    power->SetColor(OffIcon);
    msg->SetColor(OffMessage);
    Sounds::Play("click", 1);
    msg->SetText(STR::Get("UI_0766"));
    RaceContext& race = *RaceContext::Running();
    race.magnetForDrop = race.magnetForLaden = 0;
    tween->StartTween();
}
