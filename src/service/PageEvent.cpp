/*
 * Lists the running and coming events, slides out a detail panel for the chosen one, and shows the
 * steps and rewards of account events. The page keeps its own list of events: OnBegin fills it
 * from the EventManager, TakeUpEvent adds or replaces records, and RefreshSeconds drops those that
 * have ended or gone. A click passes through SelectEvent to slideMgr, which calls back
 * ShowPanelFucn to fill the one panel that the events share. A reward request changes nothing by
 * itself; RefreshProgress brings the new record to the step's row.
 */
#include "service/PageEvent.h"
#include "net/AccountRequests.h"

#include "account/AccountDataServices.h"
#include "account/EventManager.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "startup/AssetMgr.h"
#include "story/UISkeletonGraphic.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageEvent, Page);
REGISTER_COMPONENT(UIEltEvent, UIEltSlide);
REGISTER_COMPONENT(UIEltEventProgress, UIElt);

namespace {

constexpr float panelMargin = 280;
constexpr int remainUnits = 2;
// UIEltEvent::Set wraps an event's number into these counts; the panels are numbered from 0, the
// portraits from 1.
constexpr int eventPanels = 4;
constexpr int npcPortraits = 11;
constexpr float progressInset = 4;

// Both times must have run out. An event that starts in 60 seconds has not ended, whatever its
// finish time says.
bool HasEnded(const VEventInfoClient& event) {
    const EventManager& events = AccountData::EventMgr();
    return events.GetRemainStart(event) <= 0 && events.GetRemainFin(event) <= 0;
}

}  // namespace

// The page

void PageEvent::Describe(::Type<PageEvent>& type) {
    type.Field("eventList", &PageEvent::eventList)
        .Field("topText", &PageEvent::topText)
        .Field("txtDesc", &PageEvent::txtDesc)
        .Field("progressList", &PageEvent::progressList)
        .Field("txtRemain", &PageEvent::txtRemain)
        .Field("slideMgr", &PageEvent::slideMgr)
        .Operation("CloseDetail", &PageEvent::CloseDetail);
}

// The size tags leave each word's capital at the label's own size and set the other letters to a
// fixed one. The default serves a type that has no case here.
std::string PageEvent::GetDoubleTypeTab(EEventDoubleType eType) {
    switch (eType) {
        case EEventDoubleType::RaceGold:
            return "S<size='27'>pecial</size> P<size='27'>rize</size> S<size='27'>ponsor</size>";
        case EEventDoubleType::RaceExp:
            return "D<size='25'>ouble</size> T<size='25'>rohpy</size> S<size='25'>eason</size>";
        case EEventDoubleType::CarUpgradeSale: return "G<size='30'>arage</size> C<size='30'>arnival</size>";
        default: return "Event Tab Name";
    }
}

std::string PageEvent::GetDoubleTypeName(EEventDoubleType eType) {
    switch (eType) {
        case EEventDoubleType::RaceGold: return STR::Get("UI_0544");
        case EEventDoubleType::RaceExp: return STR::Get("UI_0543");
        case EEventDoubleType::CarUpgradeSale: return STR::Get("UI_0545");
        default: return "Event Title";
    }
}

std::string PageEvent::GetDoubleTypeDesc(EEventDoubleType eType) {
    switch (eType) {
        case EEventDoubleType::RaceGold: return STR::Get("UI_0547");
        case EEventDoubleType::RaceExp: return STR::Get("UI_0546");
        case EEventDoubleType::CarUpgradeSale: return STR::Get("UI_0548");
        default: return "Event Description";
    }
}

std::string PageEvent::GetAccountTypeName(const VDictEventInfo& dict) {
    return dict.m_strName.Text() + " " + STR::Get("UI_0549", int{dict.m_byStep});
}

void PageEvent::OnCreate() {
    Page::OnCreate();
    // slideMgr gets the panel's height from the first callback, so that one must fill the panel
    // before it returns.
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFucn(uid); },
                             [this](int64_t uid) { HidePanelFunc(uid); });
}

void PageEvent::OnBegin() {
    Page::OnBegin();
    // A separate list lets the page drop and append events without changing the manager's list. It
    // shares the records themselves.
    shownEvents = std::make_shared<RecordList<VEventInfoClient>>();
    for (const auto& event : AccountData::EventMgr().GetList())
        if (!HasEnded(*event)) shownEvents->push_back(event);
    BindEvents();
    // The lobby's updates bring events that started since the page opened, and new times for those it shows.
    BroadCaster::OnShowEventDetail.Add(this, &PageEvent::TakeUpEvent);
    Start(RefreshSeconds());
}

void PageEvent::OnDispose() {
    BroadCaster::OnShowEventDetail.RemoveOwner(this);
    Page::OnDispose();
}

void PageEvent::BindEvents() {
    eventList->Set(ListData(shownEvents), [this](int64_t uid) { SelectEvent(uid); });
}

// Also called for events the page should not show, so one that is unknown or already ended is
// ignored.
void PageEvent::TakeUpEvent(int64_t uid) {
    const std::shared_ptr<VEventInfoClient> event = AccountData::EventMgr().GetEvent(uid);
    if (!event || HasEnded(*event)) return;
    // The projection reads m_nUID through the shared pointers.
    const auto shown = std::ranges::find(*shownEvents, uid, &VEventInfoClient::m_nUID);
    if (shown == shownEvents->end()) {
        shownEvents->push_back(event);
        return BindEvents();
    }
    // The times of the new record count from its own arrival.
    *shown = event;
    // Rebinding the one row is enough here, as the list has neither grown nor changed its order.
    if (const Ref<UIElt> row = eventList->GetElt(uid)) row->Bind(ListItem(event));
}

// The ID is copied first because the row is about to go. The record must leave shownEvents as
// well, or the next BindEvents would bring the row back.
void PageEvent::DropEvent(Ref<UIElt> row) {
    const int64_t uid = row->GetID();
    std::erase_if(*shownEvents, [uid](const auto& event) { return event->m_nUID == uid; });
    row->RemoveElt(uid);
}

void PageEvent::SelectEvent(int64_t uid) {
    // The row can outlive its event until the next refresh, so a click on it may find nothing to
    // show.
    if (AccountData::EventMgr().GetEvent(uid)) slideMgr->ShowDetail(uid);
}

// An account event whose steps are unknown, or whose step the table lacks, shows its panel without a step title.
float PageEvent::ShowPanelFucn(int64_t uid) {
    const std::shared_ptr<VEventInfoClient> event = AccountData::EventMgr().GetEvent(uid);
    // A height of 0 answers for an event that has gone, and the panel is left as it was.
    if (!event) return 0;
    const bool isAccount = event->m_eType == VEventInfoClient::EType::Account;
    if (isAccount) {
        const auto step = event->GetAccountEvent();
        const VDictEventInfo* row = step ? Data::Mission().GetEventInfo(step.get()) : nullptr;
        topText->SetText(row ? GetAccountTypeName(*row) : "");
    } else {
        topText->SetText(GetDoubleTypeName(event->m_vDouble()->m_eType()));
    }
    txtDesc->Owner()->SetActive(!isAccount);
    // The list is shared by the events, so without this a double event would keep the steps of the
    // account event shown before it.
    progressList->RemoveAllElt(/*immediately*/ false);
    if (isAccount) {
        // No steps leaves the list empty.
        if (const auto steps = AccountData::EventMgr().GetAccountEvents(uid)) progressList->Set(ListData(steps));
    } else {
        txtDesc->SetText(GetDoubleTypeDesc(event->m_vDouble()->m_eType()));
    }
    ShowPanelRemain(*event);
    // The height is read last, once the text or the steps are in place. A description 120 high
    // gives 120 + 280 = 400.
    return (isAccount ? progressList->GetRect() : txtDesc->GetRect())->Height() + panelMargin;
}

// The ID is not needed, since there is only one list of steps to empty.
void PageEvent::HidePanelFunc(int64_t) { progressList->RemoveAllElt(/*immediately*/ false); }

void PageEvent::CloseDetail() {
    // -1 means that no panel is open.
    const int64_t open = slideMgr->GetDetailTargetID();
    if (open != -1) slideMgr->HideDetail(open);
}

void PageEvent::ShowPanelRemain(const VEventInfoClient& event) {
    txtRemain->SetText(
        STR::Get("UI_0556", STR::TIME(AccountData::EventMgr().GetRemainFin(event), remainUnits, /*showSec*/ false)));
}

// An event that has ended leaves the list, its open panel with it, as the next list from the server would leave it out;
// so does one that the server's last update of its kind no longer listed.
Routine PageEvent::RefreshSeconds() {
    while (true) {
        const EventManager& events = AccountData::EventMgr();
        // The loop walks a copy of the rows, because DropEvent removes rows while it runs.
        for (const Ref<UIElt> row : std::vector(eventList->GetEltList())) {
            const std::shared_ptr<VEventInfoClient> event = events.GetEvent(row->GetID());
            if (!event || HasEnded(*event))
                DropEvent(row);
            else if (const auto banner = row.As<UIEltEvent>())
                banner->RefreshRemainTime();
        }
        // Follows the drops, so a panel whose event has just gone from the manager is not written
        // to.
        if (const auto open = events.GetEvent(slideMgr->GetDetailTargetID())) ShowPanelRemain(*open);
        co_await Seconds(REFRESH_SECONDS);
    }
}

// Does nothing while the page is closed or has no row for the step. Rows are found by step number
// alone, so step 2 of another event would match as well; Refresh compares the event's ID before it
// takes the record.
void PageEvent::RefreshProgress(int16_t groupID, uint8_t missionType, uint8_t step) {
    const auto page = Obj<PageEvent>();
    if (!page) return;
    const Ref<UIElt> row = page->progressList->GetElt(step);
    const auto progress = row ? row.As<UIEltEventProgress>() : nullptr;
    if (progress) progress->Refresh(AccountData::EventMgr().GetAccountEvent(groupID, missionType, step));
}

// The banner

void UIEltEvent::Describe(::Type<UIEltEvent>& type) {
    type.Field("eventBack", &UIEltEvent::eventBack)
        .Field("eventBackEx", &UIEltEvent::eventBackEx)
        .Field("txtState", &UIEltEvent::txtState)
        .Field("npc", &UIEltEvent::npc)
        .Field("cover", &UIEltEvent::cover)
        .Field("coverText", &UIEltEvent::coverText);
}

void UIEltEvent::OnCreate() { UIEltSlide::OnCreate(); }

// A banner without a record answers -1, which is also the value for no open panel.
int64_t UIEltEvent::GetID() const { return info ? info->m_nUID : -1; }

void UIEltEvent::SetObj(const ListItem& obj) { info = obj.As<std::shared_ptr<VEventInfoClient>>(); }

void UIEltEvent::Set() {
    if (!info) return;
    int number = 0;
    if (info->m_eType == VEventInfoClient::EType::Double) {
        const auto type = info->m_vDouble()->m_eType();
        SetText(PageEvent::GetDoubleTypeTab(type));
        // A double event is numbered by its type, an account event by its group.
        number = ToInt(type);
    } else {
        const auto step = info->GetAccountEvent();
        const VDictEventInfo* row = step ? Data::Mission().GetEventInfo(step.get()) : nullptr;
        // Without a table row there is no tab name or number, so the banner keeps what it last
        // showed.
        if (!row) return;
        SetText(row->m_strTabName.Text());
        number = row->m_sGroupID;
    }
    // The same number gives the same pictures each time: group 14 takes EventPanel2 (14 % 4) and
    // Npc4 (14 % 11 + 1).
    const auto back = AssetMgr::obj->GetTexture(fmt::format("EventPanel{}", number % eventPanels));
    for (const Ref<RawImage> picture : {eventBack, eventBackEx})
        if (picture) picture->SetTexture(back);
    if (npc) {
        npc->Owner()->SetActive(true);
        npc->SetImage(fmt::format("Npc{}", number % npcPortraits + 1), /*matchPortraitPos*/ false, "animation");
    }
    RefreshRemainTime();
}

// Counts down to the start while that lies ahead, then to the finish. With 90 seconds to the start
// the text uses UI_0557; at 0 it turns to UI_0558 and the finish time.
void UIEltEvent::RefreshRemainTime() {
    if (!info) return;
    const int32_t start = AccountData::EventMgr().GetRemainStart(*info);
    const int32_t seconds = start > 0 ? start : AccountData::EventMgr().GetRemainFin(*info);
    // RefreshSeconds calls this again and again, so the text is built only when the number has
    // changed.
    if (seconds == m_lateRemainSec) return;
    m_lateRemainSec = seconds;
    txtState->SetText(fmt::format("{} ({})", STR::Get(start >= 1 ? "UI_0557" : "UI_0558"),
                                  STR::Get("UI_0453", STR::TIME(seconds, 1, /*showSec*/ false))));
}

// A step

void UIEltEventProgress::Describe(::Type<UIEltEventProgress>& type) {
    type.Field("txtStep", &UIEltEventProgress::txtStep)
        .Field("txtStepDesc", &UIEltEventProgress::txtStepDesc)
        .Field("txtProgressTitle", &UIEltEventProgress::txtProgressTitle)
        .Field("txtProgress", &UIEltEventProgress::txtProgress)
        .Field("txtReceiveButton", &UIEltEventProgress::txtReceiveButton)
        .Field("objProgress", &UIEltEventProgress::objProgress)
        .Field("rtProgress", &UIEltEventProgress::rtProgress)
        .Field("items", &UIEltEventProgress::items)
        .Field("receiveButton", &UIEltEventProgress::receiveButton)
        .Operation("GetReward", &UIEltEventProgress::GetReward);
}

void UIEltEventProgress::Set() {
    const VDictEventInfo* row = info ? Data::Mission().GetEventInfo(info.get()) : nullptr;
    // The descriptions and rewards come from the table, so a step that the table lacks leaves the
    // row untouched.
    if (!row) return;
    const int32_t current = info->m_nCurValue, goal = info->m_nGoalValue;
    txtStep->SetText(std::to_string(info->m_byStep));
    txtStepDesc->SetText(STR::Get(row->m_strDescID, STR::Grouped(goal)));
    txtProgressTitle->SetText(STR::Get(current < goal ? "UI_0327" : "UI_0332"));
    // Progress past the goal is cut off: 130 of 100 reads "100/100", and the clamp below likewise
    // holds the bar at full width.
    txtProgress->SetText(fmt::format("{}/{}", STR::Grouped(std::min(current, goal)), STR::Grouped(goal)));
    // A goal of 0 would divide by zero, so its bar stays empty.
    const float rate = goal == 0 ? 0 : Math::Clamp01(static_cast<float>(current) / goal);
    // In a parent 204 wide, half the goal gives (204 - 4) * 0.5 = 100.
    rtProgress->SetWidth((rtProgress->Owner()->Parent()->GetRect()->Width() - progressInset) * rate);
    if (!row->m_listRewardItemInfo.empty()) {
        RecordList<VItemInfo> rewards;
        for (const VItemInfo& item : row->m_listRewardItemInfo) rewards.push_back(std::make_shared<VItemInfo>(item));
        // The old rewards go at once, before the new ones are set, so a row that is bound again
        // does not show both. A step without rewards leaves the list alone.
        items->RemoveAllElt(/*immediately*/ true);
        items->Set(ListData(rewards));
    }
    UIEnabler::Set(receiveButton->Owner(), current >= goal);
    // A reward already taken overrides the state set just above, so this must come after it: even
    // with the goal reached, the whole row is disabled.
    if (info->m_bReward) {
        txtReceiveButton->SetText(STR::Get("UI_0554"));
        UIEnabler::Set(Owner(), false);
    }
}

void UIEltEventProgress::GetReward() {
    // Sends the three keys that name the step. The row stays as it is until a record with
    // m_bReward set is bound to it.
    if (info) AccountRequests::OnEventReward_REQ(info->m_sGroupID, info->m_byMissionType, info->m_byStep);
}

void UIEltEventProgress::Refresh(const std::shared_ptr<VEventInfo>& newInfo) {
    // Both the event's ID and the step must match, or the row would show another step's progress.
    // A missing record, old or new, is ignored.
    if (!newInfo || !info || newInfo->GetUID() != info->GetUID() || newInfo->m_byStep != info->m_byStep) return;
    Bind(ListItem(newInfo));
}
