#include "lists/Stamp.h"

#include <numbers>

#include "engine/canvas/Graphic.h"
#include "engine/scene/Reflection.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(Stamp, Component);

namespace {

constexpr float SlamVolume = 1.2f;

/// Hands a rate that rises to 1 to `step`, once a frame, and ends in the frame after the last.
Routine Sweep(float seconds, std::function<void(float)> step) {
    for (float elapsed = 0; elapsed < seconds;) {
        elapsed += Time::UnscaledDelta();
        step(std::min(1.f, elapsed / seconds));
        co_await NextFrame();
    }
}

void ScaleFlat(const Component& part, float scale) { part.Owner()->SetLocalScale({scale, scale, 1}); }

/// The seal and the word on it, which keeps its own colour.
void Fade(const Graphic& seal, float alpha) {
    for (const Ref<Graphic> graphic : seal.Owner()->GetComponentsInChildren<Graphic>(/*includeInactive*/ true))
        graphic->SetAlpha(alpha);
}

}  // namespace

void Stamp::Describe(Type<Stamp>& type) { type.Field("stamp", &Stamp::stamp).Field("rtBoard", &Stamp::rtBoard); }

void Stamp::Fire(float delay) {
    stamp->SetColor(Color::White);
    Fade(*stamp, 0);
    Owner()->SetActive(true);
    Start(Slam(delay));
}

Routine Stamp::Slam(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    ScaleFlat(*stamp, ZOOM_START);
    co_await Sweep(FADE_TIME, [this](float rate) { Fade(*stamp, rate); });
    co_await RealSeconds(REST_TIME);
    co_await Sweep(ZOOM_TIME,
                   [this](float rate) { ScaleFlat(*stamp, Math::Lerp(ZOOM_START, ZOOM_END, MathV::RATE_INC(rate))); });
    Sounds::Play("stamp", SlamVolume);
    co_await Sweep(QUAKE_TIME, [this](float rate) {
        ScaleFlat(*rtBoard, Math::Lerp(1, QUAJE_END, std::sin(rate * std::numbers::pi_v<float>)));
    });
}
