/*
 * Holds the small panels of the race display and the wording they share. PlaceText and MetreTail
 * turn numbers into localised rich text. The fitter narrows its rectangle once, at the start, to
 * the safe height. Distance rewrites its text as the gap between two cars changes, while
 * GrandprixPos must be given its race by Show() before UpdateRank() or Hide() has an effect.
 */
#include "race/HudPanels.h"

#include <fmt/format.h>

#include <map>

#include "data/Languages.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "race/Race.h"
#include "race/RaceGauges.h"
#include "track/CarDriving.h"
#include "ui/PageMgr.h"
#include "ui/ScreenShape.h"

namespace {

// A safe area this near to the full height counts as whole, which absorbs rounding: on 2400
// pixels, from 2397.6 up.
constexpr float WholeHeightShare = 0.999f;
constexpr float PanelStaggerSeconds = 0.05f;
constexpr int TeamSuffixSize = 19;

void HideRightHalf(const Position& panel, const Text& place) {
    place.Owner()->SetActive(false);
    panel.right->Owner()->SetActive(false);
}

}  // namespace

REGISTER_COMPONENT(UIRaceIPhoneFit, Component);
REGISTER_COMPONENT(Distance, UIRaceEffector);
REGISTER_COMPONENT(GrandprixPos, Component);

/// What some languages write before a place's number, as Chinese writes "第1名": kept for each language, so that a
/// place that changes in a race makes nothing.
const std::string& PlaceHead() {
    static std::map<NatCode, std::string> heads;
    // Gives an empty entry for a language met for the first time, which is filled below. Map
    // entries do not move, so a returned reference stays good when other languages join.
    const auto [head, isNew] = heads.try_emplace(Languages::curNatCode);
    if (isNew) {
        const std::string pattern = STR::Get("HUD_PLACE_WORDING");
        // Takes what stands before the marker: "No. _1_" would give "No. ", and a pattern that
        // begins with the marker gives an empty head. Without a marker the whole pattern is kept.
        head->second = pattern.substr(0, pattern.find("_1_"));
    }
    return head->second;
}

// The number is place + 1, but the ending is chosen by the place from 0: place 1 gives 2 with
// HUD_PLACE_2, and place 10 gives 11 with HUD_PLACE_N. Pass the result on before calling again, as
// the buffer is shared.
std::string_view PlaceText(int place, int suffixSize) {
    static constexpr std::array<std::string_view, 4> tails = {"HUD_PLACE_1", "HUD_PLACE_2", "HUD_PLACE_3",
                                                              "HUD_PLACE_N"};
    static std::string written;
    written.clear();
    fmt::format_to(std::back_inserter(written), "{}{}<size={}>{}</size>", PlaceHead(), place + 1, suffixSize,
                   STR::Get(tails[std::clamp(place, 0, 3)]));
    return written;
}

std::string MetreTail() { return "<size=20>" + STR::Get("HUD_METRE") + "</size>"; }

void UIRaceIPhoneFit::OnBegin() {
    if (!ScreenShape::longHeight || !Page::Mgr()) return;
    const float height = Screen::Height();
    // The safe area is measured against originScreenHeight and must be brought to the present
    // height. With 2400 then and 1200 now, a safe area at y 60 of height 2220 gives anchors 0.025
    // and 0.95.
    const float scale = height / ScreenShape::originScreenHeight;
    const float safeHeight = ScreenShape::safeArea.height * scale;
    Log::Info("UIRaceIPhoneFit Height(Screen:{}, Safe:{})", height, safeHeight);
    if (safeHeight >= WholeHeightShare * height) return;

    // Both edges: what stands on the bottom edge, the booster gauge, would otherwise sit in the gesture bar.
    const float bottom = ScreenShape::safeArea.y * scale / height;
    const float top = (safeHeight + ScreenShape::safeArea.y * scale) / height;
    GetRect()->SetAnchorMin({0, bottom});
    GetRect()->SetAnchorMax({1, top});
    Log::Info("RectTransform Height 100% >> {:.1f}%", top * 100);
}

void Distance::Describe(Type<Distance>& type) { type.Field("textDist", &Distance::textDist); }

void Distance::Set(Ref<CarDriving> target, Ref<CarDriving> mine) {
    targetCar = target;
    myCar = mine;
}

void Distance::SetDist(int dist) {
    // shownDist starts empty, so the first distance is written even if it is 0.
    if (std::exchange(shownDist, dist) != dist) textDist->SetText(STR::Grouped(dist) + MetreTail());
}

void Distance::LateTick() {
    if (!targetCar || !myCar) return;
    // Positive while the target is ahead. The text keeps the sign and rounds up, 12.1 to 13;
    // DistValue() drops the sign.
    distValue = targetCar->GetTotalMeter() - myCar->GetTotalMeter();
    SetDist(Math::CeilToInt(distValue));
}

void GrandprixPos::Describe(Type<GrandprixPos>& type) {
    type.Field("pos12", &GrandprixPos::pos12)
        .Field("pos34", &GrandprixPos::pos34)
        .Field("orders", &GrandprixPos::orders);
}

void GrandprixPos::Show(float delay) {
    const int count = Race::single->GetNumExtraCar();
    // Leaves `race` unset, which turns UpdateRank() and Hide() into no-ops.
    if (count == 0) return;
    race = Race::single;
    temp.assign(count, 0);
    Owner()->SetActive(true);

    // The tests build on one another: one car leaves the first slot, two leave the first panel,
    // and three also leave the left half of the second.
    if (count <= 1) HideRightHalf(*pos12, *orders[1]);
    if (count <= 2) {
        // The enabled flag is what the calls below and Hide() check to pass over an unused panel.
        pos34->SetEnabled(false);
        pos34->Owner()->SetActive(false);
    }
    if (count <= 3) HideRightHalf(*pos34, *orders[3]);

    if (pos12->Enabled()) pos12->Show(delay + PanelStaggerSeconds);
    if (pos34->Enabled()) pos34->Show(delay + 2 * PanelStaggerSeconds);
    UpdateRank();
}

void GrandprixPos::UpdateRank() {
    if (!race) return;
    race->GetOrderExtraCar(temp);
    // Cars beyond the four texts are left out.
    for (size_t i = 0; i < std::min(temp.size(), orders.size()); ++i)
        orders[i]->SetText(PlaceText(temp[i], TeamSuffixSize));
}

void GrandprixPos::Hide(float delay) {
    if (!race || !Owner()->ActiveSelf()) return;
    if (pos12->Enabled()) pos12->Hide(delay + PanelStaggerSeconds);
    if (pos34->Enabled()) pos34->Hide(delay + 2 * PanelStaggerSeconds);
}
