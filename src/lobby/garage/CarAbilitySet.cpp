/*
 * Fills a car's ability display, either from an owned car or from a catalogue row. For an owned
 * car, CarStats first works out the base and final stat lists; the bars take their totals from the
 * base list, and the lines of the extra panel draw on both. The two Set overloads of the panel
 * feed the matching overloads of the bars, then write the upgrade count and place its icon.
 * Whether the extra panel is open is one static flag, which every new panel takes over when it is
 * created.
 */
#include "lobby/garage/CarAbilitySet.h"

#include "account/AccountDataAffinity.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIGauge.h"
#include "ui/Any.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltCarAbility, UIEltBase);
REGISTER_COMPONENT(CarAbilitySet, Component);

namespace {

constexpr float PanelFadeSeconds = 0.15f;

/// As the game's language writes a number: its thousands grouped, and its decimal mark.
template <class Number>
std::string Spell(Number number) {
    if constexpr (std::is_floating_point_v<Number>)
        return STR::Decimal(number);
    else
        return STR::Grouped(number);
}

template <class Number>
std::string Plus(Number number) {
    return " +" + Spell(number);
}

/// A tooltip's green is the darker.
std::string Highlight(std::string_view text, bool inTooltip) {
    return fmt::format("<color='{}'>{}</color>", inTooltip ? "#33aa33" : "#33ff33", text);
}

std::string TimeOf(ECarFinalStatType type, const CarStats& stats, bool inTooltip) {
    const float seconds = stats.final.at(type);
    const std::string time = Spell(seconds) + STR::Get("SECOND");
    // A time is coloured only when it exceeds the table's minimum for that stat, which shows that
    // something has improved it.
    return seconds > Data::Car().GetCarStatInfo(type)->m_fMin ? Highlight(time, inTooltip) : time;
}

std::string StatValue(ECarBaseStatType type, ECarGrade grade, const CarStats& stats, bool inTooltip) {
    using Final = ECarFinalStatType;
    if (type == ECarBaseStatType::BoosterMaintain || type == ECarBaseStatType::StartBoosterTime) {
        // Cars of grade F or below get a grey 0 for both booster times, whatever the lists hold.
        // The test relies on the order of the grades.
        if (grade <= ECarGrade::F) return STR::GRAY("0");
        if (type == ECarBaseStatType::StartBoosterTime) return TimeOf(Final::StartBoosterTime, stats, inTooltip);
        // The two parts are compared with their own minimums, so one can be highlighted while the
        // other stays plain.
        return TimeOf(Final::BoosterTime, stats, inTooltip) + " + " + TimeOf(Final::BoosterExtraTime, stats, inTooltip);
    }
    const float value = stats.base.at(type);
    if (value <= 0) return STR::GRAY(Spell(value));
    // Magnet is written as a plain amount, the other stats as a gain with a plus sign.
    return Highlight((type == ECarBaseStatType::Magnet ? "" : "+") + Spell(value), inTooltip);
}

std::string StatLabel(ECarBaseStatType type) {
    switch (type) {
        case ECarBaseStatType::BoosterMaintain: return STR::Get("UI_0492");
        case ECarBaseStatType::StartBoosterTime: return STR::Get("UI_0490");
        case ECarBaseStatType::Magnet: return STR::Get("UI_0493");
        default: return Data::GetBaseStatName(type);
    }
}

}  // namespace

CarStats::CarStats(const VCarInfo& car) {
    const PartList parts = AccountData::GetPartList(car.m_nUID);
    const AffinityLevels affinity = AccountData::GetAffinityLevel();
    // Both lists are computed from the same parts and affinity levels, so that the bars and the
    // extra lines agree.
    base = Data::GetBaseCarStatList(car, &parts, &affinity, /*calcOffRoad*/ false, /*accountLv*/ -1);
    final = Data::GetFinalCarStatList(car, &parts, &affinity, /*calcOffRoad*/ false, /*accountLv*/ -1);
}

void UIEltCarAbility::OnCreate() {
    UIEltBase::OnCreate();
    gauge = Any::Child<UIGauge>(eltRoot, "Gauge");
}

// The whole stat `max` is made up of upgrades, bonus and parts. With upg 40, upgMax 60, bonus 5
// and max 52, the line gives 40, the limit 60 if details are on, +5 in green and +7 in sky blue
// for the parts. The bar's full length stands for 60 + 12 = 72, the main fill is 52/72 and the
// extra fill 12/72.
void UIEltCarAbility::Set(float upg, float upgMax, bool incMax, float bonus, float max, float gaugeWidthSize,
                          bool showDetail) {
    std::string line = Spell(upg);
    if (showDetail) line += " / " + (incMax ? STR::SKY(Spell(upgMax)) : Spell(upgMax));
    if (bonus > 0) line += STR::GREEN(Plus(bonus));
    // Parts have no figure of their own here, so they are what remains. Rounding down to
    // hundredths keeps a float remainder such as 0.004 from showing as a gain.
    const float fromParts = std::floor((max - bonus - upg) * 100) / 100;
    if (fromParts > 0) line += STR::SKY(Plus(fromParts));
    SetText(line);

    const float full = upgMax + (max - upg);
    // A stat that can reach nothing keeps its former width, and the fills below are set to 1
    // instead of dividing by zero.
    if (full > 0) gauge->GetRect()->SetWidth(full * gaugeWidthSize + gauge->GetMinWidth());
    gauge->Set(full > 0 ? max / full : 1);
    gauge->SetEx(full > 0 ? (max - upg) / full : 1);
}

void UIEltCarAbility::Set(int16_t upg, int16_t minBonus, int16_t maxBonus, float gaugeWidthSize) {
    std::string line = Spell(upg);
    // A bonus appears only if both ends are above zero: 3 and 3 give +3, while 2 and 5 give +2~5.
    if (minBonus > 0 && maxBonus > 0)
        line += STR::GREEN(minBonus == maxBonus ? Plus(minBonus)
                                                : fmt::format(" +{}~{}", Spell(minBonus), Spell(maxBonus)));
    SetText(line);
    // Both fills are full here, so the width alone tells cars apart: 40 points at a width of 2 add
    // 80 to the minimum.
    gauge->GetRect()->SetWidth(gauge->GetMinWidth() + upg * gaugeWidthSize);
    gauge->Set(1);
    gauge->SetEx(1);
}

void CarAbilitySet::Describe(Type<CarAbilitySet>& type) {
    type.Operation("ShowDetailInfo", &CarAbilitySet::ShowDetailInfo);
}

void CarAbilitySet::OnCreate() {
    for (const ECarBaseStatType stat : CarStatKinds::upgradeable)
        if (const auto bar = Any::Child<UIEltCarAbility>(this, fmt::format("List/{}", EnumName(stat))))
            selCarAbility[stat] = bar;
    upgrade = Any::Child<Text>(this, "Upgrade/Text");
    upgradeIcon = Any::Child(this, "Upgrade/Icon", false);

    extraPart = Owner()->Find("Extra");
    for (const ECarBaseStatType stat : CarStatKinds::further)
        if (const auto line = Any::Child<TextFit>(this, fmt::format("Extra/{}/Back/Text", EnumName(stat)), false))
            selCarAbilityEx[stat] = line;
    if (extraPart) extraPart->SetActive(false);

    btnShowExtra = Owner()->Find("BtnShowExtra");
    btnHideExtra = Owner()->Find("BtnHideExtra");
    ShowDetailInfo(showDetail);
}

// Only this panel's buttons and fade change. Another panel that already exists keeps its look,
// though the flag is shared.
void CarAbilitySet::ShowDetailInfo(bool show) {
    showDetail = show;
    if (btnShowExtra) btnShowExtra->SetActive(!show);
    if (btnHideExtra) btnHideExtra->SetActive(show);
    if (!extraPart) return;
    const TWParamPtr fade = TWParam::New(PanelFadeSeconds)->Curve(TWCurve::CurveLevel2);
    UITweenAlpha::Start(extraPart, show ? 1.f : 0.f, show ? fade : fade->DisableOnFinish());
}

// The uid must belong to an owned car with a catalogue row, since both are dereferenced unchecked.
void CarAbilitySet::Set(int64_t carUID, bool showLimits, float gaugeWidthSize) {
    const auto car = AccountData::GetCar(carUID);
    const CarStats stats(*car);
    const VDictCarInfo& row = *Data::Car().GetCarInfo(car->m_sID);
    const int16_t overLimitStat = Data::Car().GetCarGradeInfo(row.m_eGrade())->m_sOverLimitStat;

    for (const auto& [stat, bar] : selCarAbility) {
        const int32_t limit = row.GetMaxUpgrade(stat, car->m_byOverLimitCnt, overLimitStat);
        // The stat from the base list already includes bonus and parts, which the bar separates
        // again.
        bar->Set(car->m_vUpgCarAbility.Get(stat), static_cast<float>(limit), limit > row.m_vUpgCarAbility.Get(stat),
                 car->m_vBonusCarAbility.Get(stat), stats.base.at(stat), gaugeWidthSize, showLimits);
    }
    const int32_t totalLimit = row.GetMaxUpgrade(car->m_byOverLimitCnt, overLimitStat);
    const std::string limit = totalLimit > row.m_sMaxUpgrade ? STR::SKY(Spell(totalLimit)) : Spell(totalLimit);
    UIEltBase::SetText(upgrade, fmt::format("{} / {}", STR::Grouped(car->m_vUpgCarAbility.GetTotal()), limit));
    // The icon's place depends on the width of the figure, so this has to follow the new text.
    StandUpgradeIcon();

    for (const auto& [stat, line] : selCarAbilityEx)
        line->SetText(GetStatStr(stat, row.m_eGrade(), stats, /*inTooltip*/ false));
}

// The lines of the extra panel are not touched here, as a catalogue row has no CarStats.
void CarAbilitySet::Set(int16_t carID, float gaugeWidthSize) {
    const VDictCarInfo& row = *Data::Car().GetCarInfo(carID);
    for (const auto& [stat, bar] : selCarAbility)
        bar->Set(row.m_vUpgCarAbility.Get(stat), row.m_vMinBonusCarAbility.Get(stat),
                 row.m_vMaxBonusCarAbility.Get(stat), gaugeWidthSize);
    UIEltBase::SetText(upgrade, STR::Get("UI_CAR_UPGRADE_LIMIT", STR::Grouped(row.m_sMaxUpgrade)));
    StandUpgradeIcon();
}

// The icon stands a gap before its figure, which ends at the box's right edge and whose width differs from car to car,
// rather than at the box's far end, where it reads as a stray mark.
void CarAbilitySet::StandUpgradeIcon() {
    if (!upgradeIcon || !upgrade) return;
    constexpr float iconGap = 8;
    const Ref<RectTransform> icon = upgradeIcon->GetRect();
    // A text wider than its box counts only as wide as the box.
    const float figure = std::min(upgrade->PreferredWidth(), upgrade->GetRect()->Width());
    icon->SetAnchors({1, 0.5f}, {1, 0.5f});
    icon->SetPivot({1, 0.5f});
    // Anchor and pivot sit at the middle of the right edge, so x runs leftwards from there: a
    // figure 60 wide puts the icon's right edge at -68.
    icon->SetAnchoredPosition({-(figure + iconGap), 0});
}

std::string CarAbilitySet::GetStatStr(ECarBaseStatType statType, ECarGrade carGrade, const CarStats& stats,
                                      bool inTooltip) {
    return fmt::format("{} : {}", StatLabel(statType), StatValue(statType, carGrade, stats, inTooltip));
}
