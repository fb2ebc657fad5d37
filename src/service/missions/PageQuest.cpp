/*
 * Runs a quest page with two tabs and fills the rows of its weekly list. A tab choice goes through
 * OnSelectTab, which sets the balloon and then lets ShowOnly switch the boards, except that the
 * achievements board waits for its first data and is shown by OnFirstAchieveReq. The weekly
 * balloon is kept current by the CountDown routine, which ends by asking for new missions once a
 * timer runs out; RefreshMissionRemainTime starts it again. Rows join a dictionary entry to the
 * account's progress in SetObj, and Set draws the result.
 */
#include "service/missions/PageQuest.h"

#include "account/AccountDataAlarms.h"
#include "account/AccountDataMissions.h"
#include "account/RecordLists.h"
#include "data/DictMission.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "net/MissionRequests.h"
#include "service/missions/BaseMission.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageQuest, Page);
REGISTER_COMPONENT(UIEltWeeklyMission, UIEltSlide);

namespace {

using Timer = RemainTime::Type;

constexpr int remainUnits = 3;
const Color taken = Color::Rgb(0x808080);

}  // namespace

// Only the balloon is bound by name here; the tabs and boards are found by their scene paths in
// OnCreate, so moving those objects means changing the paths.
void PageQuest::Describe(::Type<PageQuest>& type) { type.Field("balloon", &PageQuest::balloon); }

void PageQuest::OnCreate() {
    Page::OnCreate();
    listTab = Any::Child<UIList>(Owner(), "Board/Tab/Buttons");
    // The keys are the tab indexes that the list passes to OnSelectTab, and ShowOnly compares them
    // directly.
    dicBoard[WeeklyTab] = Any::Child<BaseMission>(Owner(), "Board/InnerBoard/WeeklyBoard");
    dicBoard[AchievementTab] = Any::Child<BaseMission>(Owner(), "Board/InnerBoard/AchievementBoard");
}

void PageQuest::OnBegin() {
    Page::OnBegin();
    // Achievements open first only if theirs is the sole alarm; with both alarms or neither, the
    // weekly tab wins.
    const bool achievementsFirst =
        AccountData::GetAlarm(EAlarmType::Achieve) && !AccountData::GetAlarm(EAlarmType::Mission);
    listTab->SetBuiltIn([this](int64_t idx) { OnSelectTab(idx); }, achievementsFirst ? AchievementTab : WeeklyTab);
    BroadCaster::OnChangeAlarm.Add(this, &PageQuest::setAlarmIcon);
    BroadCaster::OnChangeMissionRemainTime.Add(this, &PageQuest::RefreshMissionRemainTime);
    // The event reports later changes only, so the present alarms are drawn once by hand.
    ShowTabAlarms();
}

void PageQuest::OnDispose() {
    BroadCaster::OnChangeAlarm.RemoveOwner(this);
    BroadCaster::OnChangeMissionRemainTime.RemoveOwner(this);
    Page::OnDispose();
}

std::string PageQuest::RemainText() const {
    return STR::Get("UI_0840", STR::TIME(RemainTime::Get(Timer::DailyMissionRemainTime), remainUnits, /*showSec*/ true),
                    STR::TIME(RemainTime::Get(Timer::WeeklyMissionRemainTime), remainUnits, /*showSec*/ true));
}

void PageQuest::OnSelectTab(int64_t idx) {
    balloon->Hide(/*immediately*/ true);
    // Stopped before the tab's text is set, or the weekly countdown would write over the
    // achievements' balloon within a second.
    countDown.Stop();
    if (idx == AchievementTab) {
        balloon->Show(STR::Get("UI_0841"));
    } else if (idx == WeeklyTab) {
        balloon->Show(RemainText());
        countDown = Start(CountDown());
    } else {
        balloon->Show("");
    }
    // Until the first achievements arrive the boards stay as they were, and choosing the tab again
    // repeats the request.
    if (idx == AchievementTab && firstAchieve) return MissionRequests::AchieveList_REQ();
    ShowOnly(idx);
}

void PageQuest::ShowOnly(int64_t tab) {
    // Two passes: the boards being left get their call before any board's active state changes.
    for (const auto& [id, board] : dicBoard)
        if (id != tab) board->OnBeforeDeactive();
    for (const auto& [id, board] : dicBoard) board->Owner()->SetActive(id == tab);
}

void PageQuest::OnFirstAchieveReq() {
    // Later replies return here, so a refresh of the achievements does not switch boards.
    if (!std::exchange(firstAchieve, false)) return;
    ShowOnly(AchievementTab);
}

void PageQuest::setAlarmIcon(int64_t type) {
    const auto alarm = static_cast<EAlarmType>(type);
    if (alarm == EAlarmType::Mission || alarm == EAlarmType::Achieve) ShowTabAlarms();
}

void PageQuest::ShowTabAlarms() {
    if (const auto tab = listTab->GetElt(WeeklyTab)) tab->ShowAlarmIcon(AccountData::GetAlarm(EAlarmType::Mission));
    if (const auto tab = listTab->GetElt(AchievementTab))
        tab->ShowAlarmIcon(AccountData::GetAlarm(EAlarmType::Achieve));
}

void PageQuest::RefreshMissionRemainTime() {
    // Without the stop, a second routine would run beside the first and both could send the
    // request.
    countDown.Stop();
    countDown = Start(CountDown());
}

// One request for each expiry: the reply sets both timers before it restarts this.
Routine PageQuest::CountDown() {
    while (true) {
        // Tested before the text is written, so the balloon does not show a timer that has run
        // out.
        if (RemainTime::Get(Timer::DailyMissionRemainTime) <= 0 ||
            RemainTime::Get(Timer::WeeklyMissionRemainTime) <= 0) {
            MissionRequests::MissionList_REQ();
            co_return;
        }
        balloon->SetText(RemainText());
        co_await RealSeconds(1);
    }
}

// The weekly row

void UIEltWeeklyMission::Describe(::Type<UIEltWeeklyMission>& type) {
    type.Field("textState", &UIEltWeeklyMission::textState)
        .Field("textStateProgress", &UIEltWeeklyMission::textStateProgress);
}

void UIEltWeeklyMission::OnCreate() {
    UIEltSlide::OnCreate();
    textTitle = Any::Child<Text>(eltRoot, "TextTitle");
}

int64_t UIEltWeeklyMission::GetID() const { return infoDict ? infoDict->m_sMissionID : -1; }

void UIEltWeeklyMission::SetObj(const ListItem& obj) {
    // An item of another type leaves infoDict null: GetID then gives -1 and Set draws nothing. A
    // mission without a progress record keeps infoDict but has a null info.
    const auto* row = obj.TryAs<const VDictMissionInfo*>();
    infoDict = row ? *row : nullptr;
    info = infoDict ? FindBy(AccountData::GetWeeklyMission(), &VMissionInfo::m_sMissionID, infoDict->m_sMissionID)
                    : nullptr;
}

void UIEltWeeklyMission::Set() {
    if (!infoDict) return;
    textTitle->SetText(STR::Get(infoDict->m_strName.m_strID));
    const int current = info ? info->m_nCurValue : 0;
    // With a target of 20, no record reads as 0/20, while a value of 20 already counts as reached.
    const int target = DictMission::GetTargetValueOnMission(*infoDict);
    const bool reached = current >= target;
    // Needs a record as well: without one there is no reward flag to read.
    ShowAlarmIcon(reached && info && !info->m_bReward);
    textStateProgress->Owner()->SetActive(!reached);
    textState->Owner()->SetActive(reached);
    if (reached) {
        textState->SetText(STR::Get("UI_0332"));
    } else {
        textStateProgress->SetText(fmt::format("{}/{}", STR::Grouped(current), STR::Grouped(target)));
    }
    const Color color = info && info->m_bReward ? taken : Color::White;
    for (const Ref<Text> each : {textState, textTitle}) SetFontColor(each, color);
    SetColor(icon, color);
    // The type is padded to two digits: 3 gives iconmission03, 12 gives iconmission12.
    if (icon) icon->SetTexture(AssetMgr::obj->GetTexture(fmt::format("iconmission{:02}", infoDict->m_byMissionType)));
}
