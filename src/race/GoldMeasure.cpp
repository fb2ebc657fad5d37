#include "race/GoldMeasure.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

namespace {

constexpr float FADE_TIME = 0.4f;
/// Seconds that it stays after the last change.
constexpr float MAINTAIN = 3;
/// Two counts of ten digits and a sign, and the markup between them.
constexpr size_t CountRoom = 48;

}  // namespace

REGISTER_COMPONENT(GoldMeasure, Component);

void GoldMeasure::Describe(Type<GoldMeasure>& type) { type.Field("count", &GoldMeasure::count); }

void GoldMeasure::OnCreate() { originPos = GetRect()->AnchoredPosition(); }

void GoldMeasure::MakeRoom() {
    const std::string shown = count->GetText();
    count->SetText(std::string(CountRoom, ' '));
    count->SetText(shown);
}

void GoldMeasure::Add(int additional) {
    gold += additional;
    if (phase != Phase::Resting) return;
    Owner()->SetActive(true);
    phase = Phase::SlidingIn;
    elapsed = 0;
    Step();
}

bool GoldMeasure::RefreshText() {
    if (std::exchange(lastSetGold, gold) == gold) return false;
    written.clear();
    if (maxGold == 0)
        fmt::format_to(std::back_inserter(written), "+{}", gold);
    else
        fmt::format_to(std::back_inserter(written), "{}<size='20'>/{}</size>", gold, maxGold);
    count->SetText({written.data(), written.size()});
    return true;
}

void GoldMeasure::LateTick() {
    if (phase == Phase::Resting || steppedFrame == Time::Frame()) return;
    elapsed += Time::UnscaledDelta();
    Step();
}

// Each phase starts the next in the frame that it ends, as the steps of one routine would.
void GoldMeasure::Step() {
    steppedFrame = Time::Frame();
    if (phase == Phase::SlidingIn) Slide(originPos.x, 0, /*counting*/ true, Phase::Holding);
    if (phase == Phase::Holding) {
        if (elapsed < MAINTAIN) {
            if (RefreshText()) elapsed = 0;
            return;
        }
        phase = Phase::SlidingOut;
        elapsed = 0;
    }
    if (phase == Phase::SlidingOut) Slide(0, originPos.x, /*counting*/ false, Phase::Resting);
    if (phase != Phase::Resting) return;
    if (gold != lastSetGold) {
        phase = Phase::SlidingIn;
        return Step();
    }
    Owner()->SetActive(false);
}

void GoldMeasure::Slide(float from, float to, bool counting, Phase next) {
    if (elapsed < FADE_TIME) {
        GetRect()->SetAnchoredPosition({Math::Lerp(from, to, MathV::RATE_DEC(elapsed / FADE_TIME)), originPos.y});
        if (counting) RefreshText();
        return;
    }
    GetRect()->SetAnchoredPosition({to, originPos.y});
    phase = next;
    elapsed = 0;
}
