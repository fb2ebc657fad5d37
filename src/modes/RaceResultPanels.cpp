/*
 * Fills the bars of the race result page and times how their values appear. A Set method puts in
 * the texts, hides what was not gained, starts a routine and returns the bars to be shown. That
 * routine waits until a bar has faded in before it counts or fades the values on it, so the two
 * sides depend on each other: a bar that is awaited must also be among those returned.
 */
#include "modes/RaceResultPanels.h"

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictSupportPolice.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "lists/UIFlashEffector.h"
#include "modes/PageRaceResult.h"
#include "race/HudPanels.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/UIRaceSuggest.h"
#include "story/UITalkMini.h"
#include "ui/Any.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;
using ResultBar::CountSeconds;
using ResultBar::Face;

REGISTER_COMPONENT(UIRaceResultTitle, Component);
REGISTER_COMPONENT(UIRaceResultReward, Component);
REGISTER_COMPONENT(UIRaceResultPolice, Component);

namespace {

constexpr float StepSeconds = 0.3f;
constexpr float QuickFadeSeconds = 0.3f;
constexpr float SlowFadeSeconds = 0.5f;
constexpr float AffinityBarY = -230;
constexpr int16_t GoalSpeakerNpc = 7;

constexpr Color Passed{48 / 255.f, 1, 48 / 255.f, 1};
constexpr Color Missed{214 / 255.f, 0, 0, 1};
constexpr Color OutOfReach{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};
constexpr float RecordShadeAlpha = 85 / 255.f;
constexpr float DistanceShadeAlpha = 128 / 255.f;

void CountGold(Ref<TextFit> value, int gold) {
    UITweenCount::Start(value->Owner(), 0, static_cast<float>(gold), TWParam::New(CountSeconds),
                        UITweenCount::Type::CountMoney, "{0}");
}

void FadeIn(Ref<SceneObject> value, float seconds, float delay = 0) {
    UITweenAlpha::Start(value, 0, 1, TWParam::New(seconds, delay));
}

/// Counts up beside the goal, and then colours both by the verdict. A value that is hidden stays so.
void CountAgainstGoal(Ref<Text> value, float reached, float seconds, UITweenCount::Type type, std::string format,
                      bool isMet) {
    if (!value->Owner()->ActiveSelf()) return;
    UITweenCount::Start(value->Owner(), 0, reached, TWParam::New(seconds), type, std::move(format))
        ->AddCallback([value, isMet] { value->SetColor(isMet ? Passed : Missed); });
}

}  // namespace

// Picks the known kinds out of the item list and skips the rest. Amounts are assigned, not added,
// so of two items of one kind the later one stands. Kinds that are missing keep their defaults.
RaceGains RaceGains::Of(const RecordList<VItemInfo>& items) {
    RaceGains gains;
    for (const auto& item : items) {
        const EItemType type = item->m_eType();
        if (type == EItemType::Gold) gains.gold = item->DeltaValue();
        if (type == EItemType::Blue) gains.blue = item->DeltaValue();
        if (type == EItemType::Fuel) gains.fuel = item->DeltaValue();
        if (type != EItemType::AffinityPresent) continue;
        const auto* present = Data::Affinity().GetPresentInfo(static_cast<uint8_t>(item->m_sID));
        gains.present = item->DeltaValue();
        // An id without a table row gives an empty icon name, which SetPresent takes as leaving
        // the picture alone.
        gains.presentIcon = present ? present->m_strIcon : "";
    }
    return gains;
}

// The object that carries the bar's canvas group. Value paths are looked up from here, so they are
// relative to it and not to the bar.
Ref<SceneObject> ResultBar::Face(Ref<UIBarEffector> bar) { return bar->canvasGroup->Owner(); }

// Waits for the bar's own fade to reach the given alpha. A bar that nobody fades in would hold the
// waiting routine for good.
Wait ResultBar::Shown(Ref<UIBarEffector> bar, float alpha) {
    return Until([bar, alpha] { return bar->canvasGroup->Alpha() >= alpha; });
}

void ResultBar::ShowTime(Ref<Text> text, float seconds) {
    text->SetText(STR::TIME_MMSSMM(seconds, static_cast<int>(text->FontSize())));
}

void GainValues::Bind(Ref<UIBarEffector> bar) {
    goldVal = Any::Child<TextFit>(Face(bar), "GetList/GoldVal");
    // Fuel and blue are optional, as not every bar has them, so the lookup is told not to insist
    // and the loops test for null.
    fuelVal = Any::Child<TextFit>(Face(bar), "GetList/FuelVal", false);
    blueVal = Any::Child<TextFit>(Face(bar), "GetList/BlueVal", false);
    presentVal = Any::Child<TextFit>(Face(bar), "GetList/PresentVal");
    // The icon is searched for among inactive children too, since the value may be hidden at this
    // point.
    iconPresent = presentVal->Owner()->GetComponentInChildren<RawImage>(/*includeInactive*/ true);
    for (const Ref<TextFit> value : {goldVal, fuelVal, blueVal, presentVal})
        if (value) value->SetText("0");
}

// Shows the extras that were gained and hides the others. Gold is left out because it is counted
// up or set separately.
void GainValues::SetExtras(const RaceGains& gains) const {
    for (const auto& [value, type, amount] :
         {std::tuple{fuelVal, EItemType::Fuel, gains.fuel}, {blueVal, EItemType::Blue, gains.blue}}) {
        if (!value) continue;
        value->Owner()->SetActive(amount > 0);
        value->SetText(Data::GetValueMoney(type, amount));
    }
    presentVal->Owner()->SetActive(gains.present > 0);
    SetPresent(gains);
}

void GainValues::SetPresent(const RaceGains& gains) const {
    presentVal->SetText(Data::GetValueMoney(EItemType::AffinityPresent, gains.present));
    if (!gains.presentIcon.empty()) UIEltBase::SetIcon(iconPresent, gains.presentIcon);
}

// Lists the extras that are active at the time of the call, in the order fuel, blue, present. Call
// it after SetExtras to get the ones gained. A hidden value takes no turn in the fades.
std::vector<Ref<SceneObject>> GainValues::Extras() const {
    std::vector<Ref<SceneObject>> shown;
    for (const Ref<TextFit> value : {fuelVal, blueVal, presentVal})
        if (value && value->Owner()->ActiveSelf()) shown.push_back(value->Owner());
    return shown;
}

void GainValues::ClearExtras() const {
    // Made transparent rather than inactive, so that Extras still finds them and a later fade can
    // bring them up.
    for (const Ref<SceneObject> value : Extras()) value->GetComponent<CanvasGroup>()->SetAlpha(0);
}

Routine GainValues::FadeInExtras() const {
    for (const Ref<SceneObject> value : Extras()) {
        // The pause comes before each value, so the second starts two counts after the call. The
        // last fade is still running when this routine ends.
        co_await Seconds(CountSeconds);
        FadeIn(value, SlowFadeSeconds);
    }
}

void UIRaceResultTitle::Describe(Type<UIRaceResultTitle>& type) {
    type.Field("rank", &UIRaceResultTitle::rank)
        .Field("car", &UIRaceResultTitle::car)
        .Field("nick", &UIRaceResultTitle::nick)
        .Field("record", &UIRaceResultTitle::record)
        .Field("recordPVP", &UIRaceResultTitle::recordPVP)
        .Field("recordBest", &UIRaceResultTitle::recordBest)
        .Field("score", &UIRaceResultTitle::score)
        .Field("reward", &UIRaceResultTitle::reward)
        .Field("escapeCar", &UIRaceResultTitle::escapeCar)
        .Field("distEscapeCar", &UIRaceResultTitle::distEscapeCar)
        .Field("getStar", &UIRaceResultTitle::getStar);
}

Ref<UIBarEffector> UIRaceResultTitle::Effector() const { return GetComponent<UIBarEffector>(); }

void UIRaceResultTitle::OnCreate() {
    rank->Owner()->SetActive(RaceResultActive::Rank());
    rank->SetText(RaceResultActive::RankText());
    // The car is shown in each kind of race. The other parts depend on what RaceResultActive says
    // about the current one.
    car->Owner()->SetActive(true);
    nick->Owner()->SetActive(RaceResultActive::NameTitle());
    record->Owner()->SetActive(RaceResultActive::Record());
    recordPVP->Owner()->SetActive(RaceResultActive::RecordPVP());
    recordBest->Owner()->SetActive(RaceResultActive::RecordBest());
    score->Owner()->SetActive(RaceResultActive::Score());
    reward->Owner()->SetActive(RaceResultActive::Reward());
    escapeCar->Owner()->SetActive(RaceResultActive::EscapeCar());
    distEscapeCar->Owner()->SetActive(RaceResultActive::DistEscapeCar());
    getStar->Owner()->SetActive(RaceResultActive::GetStar());
}

void UIRaceResultReward::Describe(Type<UIRaceResultReward>& type) {
    type.Field("Effectors", &UIRaceResultReward::Effectors).Field("missionTalk", &UIRaceResultReward::missionTalk);
}

void UIRaceResultReward::OnCreate() {
    gained.Bind(Effectors.at(Gained));
    total.Bind(Effectors.at(Total));
    rankGoldVal = Any::Child<TextFit>(Face(Effectors[RankGold]), "Val");
    missionGoldVal = Any::Child<TextFit>(Face(Effectors[MissionGold]), "Val");
    rankGoldVal->SetText("0");
    missionGoldVal->SetText("0");
    // The extras start transparent here and are faded in later by the routines.
    gained.ClearExtras();
    total.ClearExtras();
    missionTalk->Init(Owner()->GetComponentInParent<Page>());
}

std::vector<Ref<UIBarEffector>> UIRaceResultReward::SetGold(const RaceGains& gains, int nRankGold, int nMissionGold) {
    Owner()->SetActive(true);
    // Has to come before ShowGold, which goes through the extras that are active.
    gained.SetExtras(gains);
    total.SetExtras(gains);
    Start(ShowGold(gains.gold, nRankGold, nMissionGold));
    return Effectors;
}

// Counts start one after another without waiting for the previous to end: rank gold 0.3 seconds
// after the gained gold, mission gold at 0.6 and the total at 0.9.
Routine UIRaceResultReward::ShowGold(int nGetGold, int nRankGold, int nMissionGold) {
    co_await ResultBar::Shown(Effectors[Gained]);
    CountGold(gained.goldVal, nGetGold);
    // The extras get growing delays instead of waits, so the steps below aren't held up: the first
    // starts after CountSeconds, the second 0.3 seconds later.
    for (float delay = CountSeconds; const Ref<SceneObject> value : gained.Extras()) {
        FadeIn(value, QuickFadeSeconds, delay);
        delay += QuickFadeSeconds;
    }
    co_await Seconds(StepSeconds);
    CountGold(rankGoldVal, nRankGold);
    co_await Seconds(StepSeconds);
    TellGoalVerdict();
    CountGold(missionGoldVal, nMissionGold);
    co_await Seconds(StepSeconds);
    // Gains of 1000, 500 for the rank and 200 for the mission count up to 1700.
    CountGold(total.goldVal, nGetGold + nRankGold + nMissionGold);
    co_await total.FadeInExtras();
}

void UIRaceResultReward::TellGoalVerdict() {
    // A race without a goal has no suggestion id above 0, and then nothing is said or stamped.
    if (!Race::single || !Race::single->curRaceInfo || Race::single->curRaceInfo->suggestID <= 0) return;
    const bool isMet = UIRaceSuggest::CheckSuccess();
    Start(missionTalk->Talk(UITalkMini::Param(GoalSpeakerNpc, STR::Get(isMet ? "UI_0654" : "UI_0655"))));
    // A missed goal gets its spoken line but neither stamp nor announcement.
    if (!isMet) return;
    const auto page = Owner()->GetComponentInParent<PageRaceResult>();
    page->FireStamp(PageRaceResult::GoalStamp, CountSeconds);
    page->AddAnnounce(PageRaceResult::MissionComplete);
}

// The short form of the panel, for a present alone: one bar is used and returned, and the gold
// parts are not started.
Ref<UIBarEffector> UIRaceResultReward::SetAffinity(const RaceGains& gains) {
    Owner()->SetActive(true);
    for (const Ref<TextFit> value : {gained.goldVal, gained.blueVal, gained.fuelVal}) value->Owner()->SetActive(false);
    gained.SetPresent(gains);
    Start(ShowAffinity());
    const Ref<RectTransform> bar = Effectors[Gained]->GetRect();
    // The bar keeps its horizontal place and moves to a fixed height.
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, AffinityBarY});
    return Effectors[Gained];
}

Routine UIRaceResultReward::ShowAffinity() {
    co_await ResultBar::Shown(Effectors[Gained]);
    FadeIn(gained.presentVal->Owner(), QuickFadeSeconds);
}

void UIRaceResultPolice::Describe(Type<UIRaceResultPolice>& type) {
    type.Field("Effectors", &UIRaceResultPolice::Effectors);
}

void UIRaceResultPolice::OnCreate() {
    txtAbaloneCntVal = Any::Child<Text>(Face(Effectors.at(RollOvers)), "Val");
    txtRecord = Any::Child<Text>(Face(Effectors.at(Record)), "Val");
    txtDistance = Any::Child<Text>(Face(Effectors.at(Distance)), "Val");
    gained.Bind(Effectors.at(Gained));
    total.Bind(Effectors.at(Total));
    txtAbaloneCntVal->SetText("0");
    txtRecord->SetText("00:00:00");
    txtDistance->SetText("0" + MetreTail());
    gained.ClearExtras();
    total.ClearExtras();
}

// Prepares the chase panel and returns the bars in the order they are to be shown. A failed chase
// gets three. A success adds the total, and before it the gained bar if there is affinity gold or
// a present, which makes four or five.
std::vector<Ref<UIBarEffector>> UIRaceResultPolice::SetResultTarget(const Outcome& outcome) {
    Owner()->SetActive(true);
    // At 0 the count is hidden, and CountAgainstGoal then leaves it alone.
    txtAbaloneCntVal->Owner()->SetActive(outcome.abaloneCnt != 0);
    ShadeGoal(Record, outcome.success, RecordShadeAlpha);
    ShadeGoal(Distance, outcome.success, DistanceShadeAlpha);
    txtRecord->Owner()->SetActive(outcome.success);
    txtDistance->Owner()->SetActive(outcome.success);
    gained.goldVal->Owner()->SetActive(outcome.affinityGold > 0);
    gained.SetExtras(outcome.gains);
    total.SetExtras(outcome.gains);
    // The routine takes its own copy of the outcome, since the caller's may be gone by the time
    // the first wait is over.
    Start(ShowResultTarget(outcome));

    std::vector bars{Effectors[RollOvers], Effectors[Record], Effectors[Distance]};
    if (!outcome.success) return bars;
    if (outcome.affinityGold > 0 || outcome.gains.present > 0) bars.push_back(Effectors[Gained]);
    bars.push_back(Effectors[Total]);
    return bars;
}

// Greys out a goal that a failed chase puts out of reach. The alpha is passed in because the two
// bars have different shades.
void UIRaceResultPolice::ShadeGoal(Bar bar, bool success, float alpha) const {
    const Ref<SceneObject> face = Face(Effectors[bar]);
    face->GetComponent<Image>()->SetColor((success ? Color::White : OutOfReach).WithAlpha(alpha));
    Any::Child<Text>(face, "Text")->SetColor(success ? Color::Black : OutOfReach);
}

Routine UIRaceResultPolice::ShowResultTarget(Outcome outcome) {
    ResultBar::ShowTime(txtRecord, 0);
    co_await ResultBar::Shown(Effectors[RollOvers]);
    CountAgainstGoal(txtAbaloneCntVal, outcome.abaloneCnt, CountSeconds, UITweenCount::Type::Count,
                     "{0} / " + STR::Grouped(Race::SupportPoliceInfo()->m_byAbaloneCount), outcome.success);
    // A failed chase ends here, with no extra goals, total or stamp, in step with the shorter list
    // SetResultTarget returned.
    if (!outcome.success) co_return;
    co_await ShowExtraGoals(outcome);
    co_await Seconds(StepSeconds);
    // This has to agree with the test that puts the gained bar into the returned list, or the
    // routine would wait for a bar that isn't being shown.
    if (outcome.affinityGold > 0 || outcome.gains.HasPresent()) co_await ShowAffinity(outcome);
    co_await ResultBar::Shown(Effectors[Total]);
    CountGold(total.goldVal, outcome.gains.gold);
    co_await total.FadeInExtras();
    // The stamp comes once the last extra has begun to fade in, not when it is fully visible.
    Owner()->GetComponentInParent<PageRaceResult>()->FireStamp(PageRaceResult::ChaseStamp, 0);
}

Routine UIRaceResultPolice::ShowExtraGoals(Outcome outcome) {
    co_await Seconds(StepSeconds);
    // The time for the star is a share of the stage's limit: 120 seconds at a rate of 0.5 gives
    // 60, and a record of exactly 60 still meets it.
    const float starSeconds =
        static_cast<float>(Race::SupportPoliceInfo()->m_nLimitTime) * Data::Static().m_fPoliceExStarTimeRate;
    CountAgainstGoal(txtRecord, outcome.record, ResultBar::RecordCountSeconds, UITweenCount::Type::MilliSecond,
                     "{0} / " + STR::TIME_MMSSMM(starSeconds, static_cast<int>(txtRecord->FontSize())),
                     outcome.record <= starSeconds);
    co_await Seconds(StepSeconds);
    const int starMetres = Data::Static().m_nPoliceExStarDistance;
    // Here less is better as well: the goal is met at the star distance or below it.
    CountAgainstGoal(txtDistance, outcome.dist, CountSeconds, UITweenCount::Type::Count,
                     "{0}" + MetreTail() + " / " + STR::Grouped(starMetres) + MetreTail(),
                     outcome.dist <= static_cast<float>(starMetres));
}

Routine UIRaceResultPolice::ShowAffinity(Outcome outcome) {
    co_await ResultBar::Shown(Effectors[Gained]);
    // This is the affinity share alone. The gold in outcome.gains is what the total bar counts up
    // to.
    gained.goldVal->SetText(Data::GetValueMoney(EItemType::Gold, outcome.affinityGold));
    co_await Seconds(CountSeconds);
    if (outcome.affinityGold > 0) FadeIn(gained.goldVal->Owner(), SlowFadeSeconds);
    // The present follows 0.3 seconds after the gold, and keeps that delay when there is no gold.
    if (outcome.gains.HasPresent()) FadeIn(gained.presentVal->Owner(), SlowFadeSeconds, StepSeconds);
}
