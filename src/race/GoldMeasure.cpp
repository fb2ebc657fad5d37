#include "race/GoldMeasure.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

namespace {

constexpr float FADE_TIME = 0.4f;
/// Seconds that it stays after the last change.
constexpr float MAINTAIN = 3;
/// Two counts of ten digits, a sign and the marks between their thousands, and the markup between them.
constexpr size_t CountRoom = 48;
/// The count, and the goal after a slash.
constexpr std::string_view CountAndGoal = "{}<size='20'>/{}</size>";
/// The longest count: a sign and ten digits, grouped.
constexpr int64_t LongestCount = -8888888888;

}  // namespace

REGISTER_COMPONENT(GoldMeasure, Component);

void GoldMeasure::Describe(Type<GoldMeasure>& type) { type.Field("count", &GoldMeasure::count); }

void GoldMeasure::OnCreate() { originPos = GetRect()->AnchoredPosition(); }

void GoldMeasure::MakeRoom() {
    const std::string shown = count->GetText();
    count->SetText(std::string(CountRoom, ' '));
    BuildMeshes();
    count->SetText(shown);
}

void GoldMeasure::BuildMeshes() {
    // It rests off the screen, where no frame builds its meshes: they are built here, the count's with a figure in
    // every place, so that its first coming in the race makes nothing. Its parts are made on this first activation;
    // they begin only when it is first shown, as before.
    if (Owner()->ActiveSelf()) return;
    Owner()->SetActive(true);
    const std::string figures = STR::Grouped(LongestCount);
    count->SetText(fmt::format(CountAndGoal, figures, figures));
    if (const Ref<Canvas> canvas = Canvas::RootOf(Owner()))
        for (const Ref<Graphic>& graphic : Owner()->GetComponentsInChildren<Graphic>())
            graphic->GetMesh(canvas->ScaleFactor());
    Owner()->SetActive(false);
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
        fmt::format_to(std::back_inserter(written), "+{}", STR::Grouped(gold));
    else
        fmt::format_to(std::back_inserter(written), CountAndGoal, STR::Grouped(gold), STR::Grouped(maxGold));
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
