/*
 * Tracks the side goal of a race and shows its progress and banners. Init loads the goal and sets
 * single only if there is one, so the static event methods do nothing in a race without a goal.
 * Hits, gold, laps and boosts are reported without regard to the goal, and _CheckMission drops
 * those of another type, updates curValue and calls RefreshState, which judges the goal, raises
 * its one banner and redraws the count. CheckSuccess gives the verdict from the same value,
 * together with bFailed.
 */
#include "race/UIRaceSuggest.h"

#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIFlashEffector.h"
#include "race/Handle.h"
#include "race/Minimap.h"
#include "race/MissionAlarm.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/tween/Tweens.h"

using Tolvenmark::ESuggestType;
using ECheckType = Tolvenmark::VDictSuggestInfo::ECheckType;

namespace {

/// Seconds of game time between two hits that count.
constexpr float CHECK_TERM = 2;
constexpr int LastLap = 3;
constexpr float CountUpSeconds = 0.3f;
constexpr Color CollectColor = Color::Rgb(0x006000);

/// The goal that is judged at the end of each lap.
constexpr std::array LapGoals{ESuggestType::OneLapRank, ESuggestType::TwoLapRank,
                              ESuggestType::LastLapRankWithoutBoost};

/// Canvas units between the minimap and a banner below it.
constexpr float BannerGap = 16;

// A share of 0 is the bottom edge and 1 the top, in screen pixels with y pointing up.
float ScreenHeightOf(Ref<SceneObject> object, float share) {
    const Rect local = object->GetRect()->LocalRect();
    return Canvas::LocalToScreen(object, {local.Center().x, local.y + local.height * share}).y;
}

/// The lobby's place of the banner, below the top bar, would cover the minimap for as long as the banner shows.
void PlaceBelowMinimap(Ref<SceneObject> board) {
    const Ref<Minimap> minimap = Race::single ? Race::single->minimap : nullptr;
    const Ref<RectTransform> rect = board ? board->GetRect() : nullptr;
    if (!minimap || !minimap->Owner()->ActiveInHierarchy() || !rect || rect->Height() <= 0) return;
    // The overlap is in pixels but the anchored position in canvas units. A board 100 units high
    // that covers 150 pixels gives 1.5, so an overlap of 30 pixels moves it down by 20 units plus
    // the gap.
    const float pixelsPerUnit = (ScreenHeightOf(board, 1) - ScreenHeightOf(board, 0)) / rect->Height();
    const float overlap = ScreenHeightOf(board, 1) - ScreenHeightOf(minimap->Owner(), 0);
    if (overlap > 0 && pixelsPerUnit > 0)
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2{0, overlap / pixelsPerUnit + BannerGap});
}

/// The count that a shown text holds, its digits read past the marks that group its thousands.
int Figures(std::string_view shown) {
    // For example, "1,234" gives 1234.
    int figures = 0;
    for (const char letter : shown)
        if (letter >= '0' && letter <= '9') figures = figures * 10 + (letter - '0');
    return figures;
}

void Alarm(MissionAlarm::Style style, const std::string& msg) {
    const Ref<SceneObject> banner = Art::InstantiateUI("MissionAlarm");
    if (!banner) return;
    PlaceBelowMinimap(banner->Find("Band/Board"));
    banner->GetComponent<MissionAlarm>()->Show(style, msg);
}

}  // namespace

REGISTER_COMPONENT(UIRaceSuggest, Component);

void UIRaceSuggest::Init(Ref<SceneObject> trRoot) {
    const RaceInfo& raceInfo = *Race::single->curRaceInfo;
    info = Data::Mission().GetSuggestInfo(raceInfo.suggestID);
    // Leaves before single is set, which keeps the static methods idle.
    if (!info) return Log::Warning("There is no side goal {}", raceInfo.suggestID);

    single = this;
    uiEffector = trRoot->GetComponent<UIBarEffector>();
    title = Any::Child<Text>(trRoot, "Content/Title");
    goal = Any::Child<Text>(trRoot, "Content/Goal");
    goalValue = raceInfo.suggestGoalVal;
    alarmDesc = STR::Get(info->m_strDesc.m_strID, STR::Grouped(goalValue));

    if (HasPanel()) {
        const ESuggestType type = info->m_eSuggetType();
        title->SetText(type == ESuggestType::DropGoldGetLess || type == ESuggestType::DropGoldGetMore ? "GET" : "HIT");
        uiEffector->target->SetColor(info->m_eCheckType() == ECheckType::MORE ? CollectColor : Color::Red);
    }
    RefreshState();
}

bool UIRaceSuggest::HasPanel() const { return info && info->isShowUI(); }

void UIRaceSuggest::Show(float delay) {
    if (uiEffector) uiEffector->Show(delay);
}

void UIRaceSuggest::Hide(float delay) {
    if (uiEffector) uiEffector->Hide(delay);
}

// Hits within CHECK_TERM of the last counted one are ignored and do not lengthen the wait. A hit
// of another type does not restart it either, as _CheckMission returns before the reset.
void UIRaceSuggest::HitCount(ESuggestType type) {
    if (!single || !Race::single->handle->isReady()) return;
    if (!single->stampCheck) single->stampCheck.emplace(true);
    if (single->stampCheck->Elapsed() >= CHECK_TERM) single->_CheckMission(type, 1, false);
}

void UIRaceSuggest::HitGroundGold() {
    if (!single) return;
    // At most one of the two types is the race's goal, so the gold is counted once at most.
    single->_CheckMission(ESuggestType::DropGoldGetLess, 1, false);
    single->_CheckMission(ESuggestType::DropGoldGetMore, 1, false);
}

// The call for lap 1 announces the goal of the second lap and judges that of the first with the
// rank given. The range check keeps both indices inside LapGoals.
void UIRaceSuggest::CheckLap(int curLap, int curRank) {
    if (!single || curLap < 0 || curLap > LastLap) return;
    if (curLap < LastLap) single->Notice(LapGoals[curLap]);
    if (curLap > 0) single->_CheckMission(LapGoals[curLap - 1], curRank, true);
    // Settles goals that are judged at the finish. The last lap's own goal has just been refreshed
    // by the line above.
    if (curLap == LastLap && single->info->m_eSuggetType() != LapGoals.back()) single->RefreshState();
}

void UIRaceSuggest::Notice(ESuggestType lapGoal) const {
    if (info->m_eSuggetType() == lapGoal)
        Alarm(MissionAlarm::Style::Notice, fmt::format("{}! {}", STR::Get("UI_0759"), alarmDesc));
}

void UIRaceSuggest::UseBoost(int lap) {
    if (!single || lap != LastLap || single->info->m_eSuggetType() != ESuggestType::LastLapRankWithoutBoost) return;
    // A good rank cannot make up for this, since CheckSuccess asks for the flag as well as the
    // value.
    single->bFailed = true;
    Alarm(MissionAlarm::Style::Failure, single->alarmDesc);
}

bool UIRaceSuggest::CheckSuccess() { return single && !single->bFailed && single->IsMet(); }

// An id of 0 reports that no side goal was reached.
int16_t UIRaceSuggest::reportSuggestID() { return CheckSuccess() ? single->info->m_sSuggestID : 0; }

// With a goal of 5, a value of 5 fails LESS but passes UNDER, EQUAL and MORE.
bool UIRaceSuggest::IsMet() const {
    switch (info->m_eCheckType()) {
        case ECheckType::LESS: return curValue < goalValue;
        case ECheckType::UNDER: return curValue <= goalValue;
        case ECheckType::EQUAL: return curValue == goalValue;
        case ECheckType::MORE: return curValue >= goalValue;
    }
    return false;
}

void UIRaceSuggest::_CheckMission(ESuggestType type, int value, bool isOverWrite) {
    if (type != info->m_eSuggetType()) return;
    if (stampCheck) stampCheck->Reset();
    // Ranks replace the value, while hits and gold add to it.
    curValue = isOverWrite ? value : curValue + value;
    RefreshState();
}

void UIRaceSuggest::RefreshState() {
    const ECheckType check = info->m_eCheckType();
    // Caps the count without changing the verdict. With a goal of 5, a value of 7 becomes 5 for
    // LESS and MORE, but 6 for UNDER, where 5 would still pass. EQUAL is not capped, because rank
    // 4 against a goal of 1 would turn into a match.
    if (check != ECheckType::EQUAL) curValue = std::min(curValue, goalValue + (check == ECheckType::UNDER ? 1 : 0));

    // A count to reach is settled by meeting it, and a limit by breaking it.
    const bool isMet = IsMet();
    const bool isSettled = check == ECheckType::EQUAL || isMet == (check == ECheckType::MORE);
    // The banner comes once per race and not before the race is ready. A limit that still holds is
    // not settled, so it raises none.
    if (isSettled && !bNoticeOnce && Race::single->ready) {
        bNoticeOnce = true;
        Alarm(isMet ? MissionAlarm::Style::Success : MissionAlarm::Style::Failure, alarmDesc);
        if (!isMet && check != ECheckType::EQUAL) goal->SetColor(Color::Red);
    }
    RefreshText(curValue);
}

void UIRaceSuggest::RefreshText(int value) {
    const std::string& text = goal->GetText();
    const size_t slash = text.find('/');
    // Starts from the number on screen, which may lag behind while a count is running. A text
    // without a slash holds no count yet, so the value is set without counting.
    const int shown = slash != std::string::npos ? Figures(std::string_view(text).substr(0, slash)) : value;
    // An earlier count has to stop first, or it would go on writing over the new text.
    DestroyImmediate(twCount);
    // A step of one is written at once. From 3 to 7 the text counts from 4 up to 7.
    if (goal->Owner()->ActiveInHierarchy() && std::abs(value - shown) > 1)
        twCount = UITweenCount::Start(goal->Owner(), shown + 1, value, TWParam::New(CountUpSeconds),
                                      UITweenCount::Type::Count, "{0}/" + STR::Grouped(goalValue));
    else
        goal->SetText(fmt::format("{}/{}", STR::Grouped(value), STR::Grouped(goalValue)));
}
