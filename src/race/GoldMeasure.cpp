#include "race/GoldMeasure.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

namespace {

constexpr float FADE_TIME = 0.4f;
/// Seconds that it stays after the last change.
constexpr float MAINTAIN = 3;

}  // namespace

REGISTER_COMPONENT(GoldMeasure, Component);

void GoldMeasure::Describe(Type<GoldMeasure>& type) { type.Field("count", &GoldMeasure::count); }

void GoldMeasure::OnCreate() { originPos = GetRect()->AnchoredPosition(); }

void GoldMeasure::Add(int additional) {
    gold += additional;
    if (isAnimating) return;
    Owner()->SetActive(true);
    Start(Animate());
}

bool GoldMeasure::RefreshText() {
    if (std::exchange(lastSetGold, gold) == gold) return false;
    count->SetText(maxGold == 0 ? fmt::format("+{}", gold) : fmt::format("{}<size='20'>/{}</size>", gold, maxGold));
    return true;
}

Routine GoldMeasure::Animate() {
    isAnimating = true;
    while (gold != lastSetGold) {
        co_await Slide(originPos.x, 0, /*counting*/ true);
        for (float held = 0; held < MAINTAIN; held += Time::UnscaledDelta()) {
            if (RefreshText()) held = 0;
            co_await NextFrame();
        }
        co_await Slide(0, originPos.x, /*counting*/ false);
    }
    Owner()->SetActive(false);
}

Routine GoldMeasure::Slide(float from, float to, bool counting) {
    for (float elapsed = 0; elapsed < FADE_TIME; elapsed += Time::UnscaledDelta()) {
        GetRect()->SetAnchoredPosition({Math::Lerp(from, to, MathV::RATE_DEC(elapsed / FADE_TIME)), originPos.y});
        if (counting) RefreshText();
        co_await NextFrame();
    }
    GetRect()->SetAnchoredPosition({to, originPos.y});
}
