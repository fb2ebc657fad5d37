/*
 * Shows the daily rewards as rows and lets a short tap take today's reward or close the page.
 * OnBegin fills the list and starts a routine that puts the marker on today's row once all rows
 * exist. Rows are refreshed through the same ShowDay both as they are built and when attendance
 * changes.
 */
#include "service/PageAttend.h"
#include "net/AccountRequests.h"

#include "account/AccountDataDaily.h"
#include "data/Data.h"
#include "data/DictReward.h"
#include "data/STR.h"
#include "engine/platform/Input.h"
#include "engine/scene/Reflection.h"
#include "lists/UIElt.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/balloons/Tooltip.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(PageAttend, Page);

namespace {

constexpr float LongestTapSeconds = 0.5f;

}  // namespace

void PageAttend::Describe(::Type<PageAttend>& type) {
    type.Field("itemList", &PageAttend::itemList)
        .Field("buttonObj", &PageAttend::buttonObj)
        .Field("buttonText", &PageAttend::buttonText)
        .Field("todayReward", &PageAttend::todayReward)
        .Operation("GetReward", &PageAttend::GetReward);
}

void PageAttend::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnChangeAttend.Add(this, &PageAttend::SetProgress);
    buttonText->SetText(STR::Get("UI_0779", int{AccountData::AttendDay()}));
    // Behind a waiting page the rows are built later.
    itemList->callbackBuildCompleteID = [this](int64_t id) { ShowDay(id); };
    Tolvenmark::RecordList<Tolvenmark::VItemInfo> rewards;
    for (const auto& reward : Data::Reward().GetAttendRewardList(AccountData::IsFirstAttend()))
        rewards.push_back(std::make_shared<Tolvenmark::VItemInfo>(reward));
    // The build callback must be in place before the list is filled, or rows built meanwhile could
    // miss their day.
    itemList->Set(rewards);
    SetProgress();
    Start(SetToday(itemList->GetDataCount()));
}

void PageAttend::SetProgress() {
    for (const Ref<UIElt> row : itemList->GetEltList()) ShowDay(row->GetID());
    UIEnabler::Set(buttonObj, !AccountData::IsAttendedToday());
}

void PageAttend::ShowDay(int64_t rowID) {
    const Ref<UIElt> row = itemList->GetElt(rowID);
    // Row ids count from 0 and days from 1; days before AttendDay are shown disabled.
    const int64_t day = rowID + 1;
    Any::Child<Text>(row, "Day")->SetText(std::to_string(day));
    UIEnabler::Set(row->Owner(), day >= AccountData::AttendDay());
}

Routine PageAttend::SetToday(int64_t dayCount) {
    todayReward->Owner()->SetActive(false);
    co_await NextFrame();
    co_await Until([this, dayCount] { return std::ssize(itemList->GetEltList()) == dayCount; });
    // AttendDay 5 with today's reward still open gives day 5, row 4; AttendDay 6 with it already
    // taken gives the same row.
    const auto today = static_cast<uint8_t>(AccountData::AttendDay() - (AccountData::IsAttendedToday() ? 1 : 0));
    const Ref<UIElt> row = itemList->GetElt(today - 1);
    // Without such a row the marker stays hidden.
    if (!row) co_return;
    todayReward->Owner()->SetParent(row->Owner());
    AnyStatic::InitTransform(todayReward);
    todayReward->Owner()->SetActive(true);
}

void PageAttend::UpdateFocus() {
    if (Input::PointerPressed()) mouseDown.emplace(/*isGameTime*/ false);
    // A release counts only after a press seen by this page, and within half a second of it: 0.3 s
    // passes, 0.5 s does not. While a tooltip shows, a tap neither takes the reward nor closes the
    // page.
    if (Input::PointerReleased() && mouseDown && mouseDown->Elapsed() < LongestTapSeconds && !Tooltip::IsShow())
        GetReward();
}

void PageAttend::GetReward() {
    AccountData::IsAttendedToday() ? ClosePage() : Tolvenmark::AccountRequests::AttendRewardReceipt_REQ();
}
