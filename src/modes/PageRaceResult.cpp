/*
 * Fills the result page for the different kinds of race and plays it back in order. A setter fills
 * the lines and panels and gathers their bars in uiEffectForPlay, where a bar's index also decides
 * its delay. OnBegin starts a routine that waits until the race lets the page show, then runs the
 * opening tween and reveals that list, so a setter has to be done before the wait ends. Numbers
 * that count up run as routines of their own, each waiting for its bar or text to appear. Voices
 * go through a queue that Tick empties one at a time.
 */
#include "modes/PageRaceResult.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataLogin.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/DictSupportPolice.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "lists/Stamp.h"
#include "lists/UIEnabler.h"
#include "lists/UIFlashEffector.h"
#include "modes/RaceResultPanels.h"
#include "modes/UIEltRaceResult.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/UIRaceSuggest.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/SysMsgMgr.h"
#include "ui/UITag.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageRaceResult, Page);

namespace {

// The bar at index i starts i times this late, so the fourth entry starts after 0.3 seconds.
constexpr float RevealGapSeconds = 0.1f;
constexpr float LineHeight = 68;
constexpr float LineHeightAboveReward = 60;
constexpr float CompactHeight = 300;
constexpr Vector2 CompactListPosition{0, 50};
constexpr Vector2 CompactTitlePosition{0, 55};

// Null both when there is no race and when the race has no info yet. The pointer is borrowed from
// the race, so fetch it anew instead of keeping it.
const RaceInfo* RunningRace() { return Race::single ? Race::single->curRaceInfo.get() : nullptr; }
// Without a race there is nothing to wait for, and the page may show at once.
bool MayReveal() { return !Race::single || Race::single->showPageResult; }

// A later gold entry replaces an earlier one instead of adding to it: 100 followed by 250 gives
// 250. An empty result means no gold entry at all, which callers treat differently from a gold
// entry of 0.
std::optional<int> LastGoldOf(const std::vector<VItemInfo>& rewards) {
    std::optional<int> gold;
    for (const VItemInfo& item : rewards)
        if (item.m_eType() == EItemType::Gold) gold = item.m_nValue;
    return gold;
}

/// What the side goal pays, if the race had one and it was met.
std::optional<int> GoalGold() {
    const RaceInfo* race = RunningRace();
    // The goal is checked for success only after the race is known to have one.
    if (!race || race->suggestID <= 0 || !UIRaceSuggest::CheckSuccess()) return std::nullopt;
    const VDictSuggestInfo* goal = Data::Mission().GetSuggestInfo(race->suggestID);
    return goal ? LastGoldOf(goal->m_listRewardItemInfo) : std::nullopt;
}

/// The reply holds one sum: whatever exceeds the stage's own pay is the characters' bonus.
int AffinityGold(int gold, uint8_t star) {
    // With a stage pay of 1000, a star bonus of 1.5 and 1700 received, the characters' share is
    // 1700 - 1500 = 200. The product is rounded down, so a pay of 333 counts as 499. Stars other
    // than 2 and 3 use a factor of 1, and a stage without gold pay yields 0 whatever was received.
    const std::optional<int> pay = LastGoldOf(Race::SupportPoliceInfo()->m_listRewardInfo);
    const VDictStaticInfo& rules = Data::Static();
    const float bonus = star == 3 ? rules.m_fPolice3StarBonus : star == 2 ? rules.m_fPolice2StarBonus : 1;
    return pay ? gold - static_cast<int>(std::floor(bonus * static_cast<float>(*pay))) : 0;
}

/// A line that no racer fills stays out of sight: its place in the reveal order is kept, so the lines below a missing
/// one still come in their turn.
Ref<UIBarEffector> Unused(Ref<UIEltRaceResult> line) {
    line->Off();
    return nullptr;
}

}  // namespace

void PageRaceResult::Describe(::Type<PageRaceResult>& type) {
    type.Field("tweenGroup", &PageRaceResult::tweenGroup)
        .Field("txtTitle", &PageRaceResult::txtTitle)
        .Field("uiTitle", &PageRaceResult::uiTitle)
        .Field("trResultList", &PageRaceResult::trResultList)
        .Field("raceResults", &PageRaceResult::raceResults)
        .Field("uiResultGold", &PageRaceResult::uiResultGold)
        .Field("uiTrophy", &PageRaceResult::uiTrophy)
        .Field("objTrophyVal", &PageRaceResult::objTrophyVal)
        .Field("scaleForRetry", &PageRaceResult::scaleForRetry)
        .Field("scaleForScore", &PageRaceResult::scaleForScore)
        .Field("scaleForRecord", &PageRaceResult::scaleForRecord)
        .Field("scaleForRecordBest", &PageRaceResult::scaleForRecordBest)
        .Field("btnRetry", &PageRaceResult::btnRetry)
        .Field("totalScoreVal", &PageRaceResult::totalScoreVal)
        .Field("totalRecordVal", &PageRaceResult::totalRecordVal)
        .Field("totalRecordBestVal", &PageRaceResult::totalRecordBestVal)
        .Field("uiResultPolice", &PageRaceResult::uiResultPolice)
        .Field("stamps", &PageRaceResult::stamps)
        .Field("raceResultGroup", &PageRaceResult::raceResultGroup);
    type.Operation("RestartRace", &PageRaceResult::RestartRace)
        .Operation("GoMain", &PageRaceResult::GoMain)
        .Operation("AddTag", &PageRaceResult::AddTag);
}

void PageRaceResult::OnCreate() {
    Page::OnCreate();
    // Has to come before the loop, since the lines depend on the race type as soon as they are
    // activated.
    RaceResultActive::Init();
    // The lines wait inactive in the template, so that they choose their columns only now that the type is known.
    for (const Ref<UIEltRaceResult> line : raceResults) {
        line->Owner()->SetActive(true);
        line->Owner()->SetActive(false);
    }
    if (Race::single && Race::single->sysMsgMgr) Race::single->sysMsgMgr->SetEnabled(false);
    // The optional parts start hidden, so a setter only has to bring up what its own race needs;
    // scaleForRetry, for one, is switched on by SetNormal alone.
    for (const Any::Place part : std::initializer_list<Any::Place>{
             uiResultGold, uiTrophy, uiResultPolice, scaleForRetry, scaleForScore, scaleForRecord, scaleForRecordBest})
        part.object->SetActive(false);
    // Tutorial and story races offer no retry. This acts on the button itself, so it still holds
    // when SetNormal later shows the group scaleForRetry.
    if (const RaceInfo* race = RunningRace(); race && (race->isTuto() || race->isStoryRace()))
        UIEnabler::Set(btnRetry, false);
}

void PageRaceResult::OnBegin() {
    Page::OnBegin();
    txtTitle->SetText(RaceResultActive::GetTitleStr());
    // The routine reads uiEffectForPlay only once its wait is over, not here.
    Start(StartTween());
}

void PageRaceResult::Tick() {
    // The next voice waits until the current one has fallen silent. Before the first voice
    // asAnnounce is null, which counts as silence.
    if (announces.empty() || (asAnnounce && asAnnounce->IsPlaying())) return;
    // The enum value is the index into strAnnounce, so the two must keep the same order.
    asAnnounce = Audio::Play(strAnnounce.at(announces.front()), 1);
    announces.pop_front();
}

void PageRaceResult::SetNormal(int rank, Car infoCar, float recordSec, float recordBest, const VItemList* vItemList,
                               int getGold, int rankGold) {
    // The gold in the item list is overwritten below by getGold; the list supplies the other
    // gains.
    RaceGains gains = vItemList ? RaceGains::Of(vItemList->m_listMoneyInfo) : RaceGains();
    const std::optional<int> missionGold = GoalGold();
    // getGold includes the goal's pay, which is shown separately: 500 with a goal of 120 becomes
    // 380 and 120. The floor of 0 keeps a goal larger than the sum from showing negative gold.
    gains.gold = missionGold ? std::max(0, getGold - *missionGold) : getGold;
    // Only the first level entry counts. A null list or one without entries gives a trophy change
    // of 0 and no level-up.
    const auto level = vItemList && !vItemList->m_listLevelInfo.empty() ? vItemList->m_listLevelInfo.front() : nullptr;
    SetNormal(rank, std::move(infoCar), recordSec, recordBest, gains, rankGold, missionGold.value_or(0),
              level ? level->DeltaValue() : 0, level && level->m_sPreLv < level->m_sCurLv);
}

void PageRaceResult::SetNormal(int rank, Car infoCar, float recordSec, float recordBest, const RaceGains& gains,
                               int rankGold, int missionGold, int trophy, bool isLevelUp) {
    const RaceResultCarInfo result(static_cast<uint8_t>(rank), std::move(infoCar), recordSec, recordSec, recordBest);
    // The assignment starts the list afresh, so it must precede the AddToReveal calls, which
    // append. The order is title, line, gains, trophy.
    uiEffectForPlay = {uiTitle->Effector(), raceResults.front()->Set(result, /*isScore*/ false)};
    AddToReveal(uiResultGold->SetGold(gains, rankGold, missionGold));
    AddToReveal({uiTrophy});
    Start(ShowTrophy(trophy, isLevelUp));
    scaleForRetry->SetActive(true);
}

void PageRaceResult::SetPVP(const PvpResultMap& dicResult, const VItemList* listItems) {
    uiEffectForPlay = {uiTitle->Effector()};
    uint8_t place = 0;
    for (const Ref<UIEltRaceResult> line : raceResults) {
        // Places count from 1, so the first line looks up key 1. If only places 1 and 3 have
        // results, the second line is hidden and the third keeps its own delay.
        const auto result = dicResult.find(++place);
        AddToReveal({result == dicResult.end() ? Unused(line) : line->Set(place, result->second)});
    }
    checkAddAffinityPresent(listItems);
}

void PageRaceResult::SetGrandPrix(const RaceResultInfo& resultInfo, int totalScore, const VItemList* listItems) {
    // The lines go in first, so that the reward bar added next is revealed below them.
    SetLines(resultInfo, /*isScore*/ true);
    checkAddAffinityPresent(listItems);
    scaleForScore->SetActive(true);
    Start(
        TweenCount(totalScoreVal, static_cast<float>(totalScore), ResultBar::CountSeconds, UITweenCount::Type::Count));
}

void PageRaceResult::SetWorldGPTag(const RaceResultInfo& resultInfo, float totalRecord, float totalRecordBest,
                                   const VItemList* listItems) {
    SetLines(resultInfo, /*isScore*/ false);
    checkAddAffinityPresent(listItems);
    scaleForRecord->SetActive(true);
    Start(TweenCount(totalRecordVal, totalRecord, ResultBar::CountSeconds, UITweenCount::Type::MilliSecond));
    // A first relay has no best total, as its lines have no best times.
    if (totalRecordBest <= 0) return;
    scaleForRecordBest->SetActive(true);
    Start(TweenCount(totalRecordBestVal, totalRecordBest, ResultBar::CountSeconds, UITweenCount::Type::MilliSecond));
}

// Takes the escaping car, the abalone count and the distance from the race just driven, then hands
// over to the overload that accepts them as arguments.
void PageRaceResult::SetPolice(uint8_t star, Car infoCar, float record, const Items& vItemList) {
    VCarInfo escapeCar;
    escapeCar.m_sID = Race::SupportPoliceInfo()->m_sCarID;
    escapeCar.m_sCarColorID = Race::SupportPoliceInfo()->m_sCarColorID;
    SetPolice(star, std::move(infoCar), record, vItemList, escapeCar, Race::EscapeCarAbaloneCnt(),
              Race::DistEscapeCar());
}

// Even with the chase's figures passed in, this needs the current stage in Race, because
// AffinityGold reads its pay from there. infoCar is dereferenced and must not be null.
void PageRaceResult::SetPolice(uint8_t star, Car infoCar, float record, const Items& vItemList,
                               const VCarInfo& infoEscapeCar, uint8_t abaloneCnt, float dist) {
    const RaceGains gains = RaceGains::Of(vItemList);
    uiEffectForPlay = {uiTitle->Effector(), raceResults.front()->Set(star, *infoCar, infoEscapeCar, record, dist)};
    AddToReveal(uiResultPolice->SetResultTarget({.success = star > 0,
                                                 .abaloneCnt = abaloneCnt,
                                                 .record = record,
                                                 .dist = dist,
                                                 .affinityGold = AffinityGold(gains.gold, star),
                                                 .gains = gains}));
}

// A compact layout with the title and the first line only; no reward or total is added. The point
// value fills both the score and the record and is shown as a record.
void PageRaceResult::SetClanBattle(const RaceResultInfo& result, float recordBest) {
    tweenGroup->GetRect()->SetHeight(CompactHeight);
    trResultList->SetAnchoredPosition(CompactListPosition);
    uiTitle->GetRect()->SetAnchoredPosition(CompactTitlePosition);
    const RaceResultCarInfo own(result.rank(), AccountData::GetCar(result.carUID()), result.point, result.point,
                                recordBest);
    uiEffectForPlay = {uiTitle->Effector(), raceResults.front()->Set(own, /*isScore*/ false)};
}

void PageRaceResult::SetLines(const RaceResultInfo& resultInfo, bool isScore) {
    uiEffectForPlay = {uiTitle->Effector()};
    // Entries beyond the number of lines are dropped, and lines beyond the number of entries are
    // hidden.
    for (size_t i = 0; i < raceResults.size(); ++i)
        AddToReveal(
            {i < resultInfo.elts.size() ? raceResults[i]->Set(resultInfo.elts[i], isScore) : Unused(raceResults[i])});
}

void PageRaceResult::checkAddAffinityPresent(const VItemList* listItems) {
    if (!listItems) return;
    const RaceGains gains = RaceGains::Of(listItems->m_listMoneyInfo);
    const bool isEarned = gains.gold > 0 || gains.HasPresent();
    // The lines shrink from 68 to 60 to make room for the reward bar; the width is kept. With a
    // null list the cell size is left as it was.
    raceResultGroup->SetCellSize({raceResultGroup->CellSize().x, isEarned ? LineHeightAboveReward : LineHeight});
    if (isEarned) AddToReveal({uiResultGold->SetAffinity(gains)});
}

void PageRaceResult::AddToReveal(const std::vector<Ref<UIBarEffector>>& bars) {
    uiEffectForPlay.insert(uiEffectForPlay.end(), bars.begin(), bars.end());
}

Routine PageRaceResult::StartTween() {
    co_await Until(MayReveal);
    tweenGroup->StartTween(TWTag::TagA);
    // Bars added to the list after this call are not revealed.
    StartFlashAnim();
}

void PageRaceResult::StartFlashAnim() {
    for (size_t i = 0; i < uiEffectForPlay.size(); ++i)
        if (uiEffectForPlay[i]) uiEffectForPlay[i]->Show(static_cast<float>(i) * RevealGapSeconds);
}

Routine PageRaceResult::ShowTrophy(int trophy, bool isLevelUp) {
    co_await ResultBar::Shown(uiTrophy);
    const Ref<UITween> count = AnyStatic::TweenCount(objTrophyVal->GetComponent<Text>(), static_cast<float>(trophy),
                                                     ResultBar::CountSeconds, "{0}");
    if (!isLevelUp) co_return;
    // The tween is disabled once its count has finished; without this wait the stamp and the voice
    // would come while the number is still running.
    co_await Until([count] { return !count->Enabled(); });
    FireStamp(LevelUpStamp, 0);
    AddAnnounce(LevelUp);
}

Routine PageRaceResult::TweenCount(Ref<Text> txt, float end, float dur, UITweenCount::Type type) {
    // The text's alpha alone does not tell whether the race has released the page, so both are
    // tested. Counting from half visible on lets the player see the number rise.
    co_await Until([txt] { return MayReveal() && txt->GetColor().a >= ResultBar::HalfShown; });
    UITweenCount::Start(txt->Owner(), 0, end, TWParam::New(dur), type, "{0}");
}

// The stamps must be listed in the order of StampID; a missing one makes at() throw.
void PageRaceResult::FireStamp(StampID id, float delay) { stamps.at(id)->Fire(delay); }

void PageRaceResult::AnnounceNewRecord() {
    if (!std::exchange(announceNewRecord, true)) AddAnnounce(NewRecord);
}

void PageRaceResult::RestartRace() {
    // Without a login the active scene is simply loaded again. With one, the race restarts itself,
    // and nothing happens if none is running.
    if (!AccountData::LoggedIn()) return LoadScene(Scenes::ActiveName());
    if (const RaceInfo* race = RunningRace()) race->Restart();
}

// Without a login this ends in RestartRace, and so reloads the scene instead of going to the main
// one.
void PageRaceResult::GoMain() { AccountData::LoggedIn() ? LoadScene("Main") : RestartRace(); }

void PageRaceResult::AddTag() {
    if (const RaceInfo* race = RunningRace(); race && race->isTuto())
        UITagStatic::AddTag(Owner(), UITag::TUTORIAL_RESULT);
}
