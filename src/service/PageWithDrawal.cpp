/*
 * Makes the player type a given word before a request to leave or disperse the clan, or to
 * withdraw the account, goes out; a second page picks the sort order of the clan's lists. On
 * either page Set comes first: it fixes the kind and the word that the confirmation compares, or
 * the group of toggles in view. The sort choices are static and written as soon as a toggle comes
 * on, so they outlast the page, and accepting merely closes it and announces the change.
 */
#include "service/PageWithDrawal.h"
#include "net/LoginRequests.h"

#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "net/ClanRequests.h"
#include "ui/BroadCaster.h"
#include "ui/PageMsgBox.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageWithDrawal, Page);
REGISTER_COMPONENT(PageSort, Page);

namespace {

constexpr auto koreaOffset = std::chrono::hours(9);
constexpr int dayTurnsAtHour = 6;  // from 05:00 to 05:59 the day's own opening time still lies ahead
constexpr float retryPulseScale = 1.25f;
constexpr float retryPulseSeconds = 0.4f;

std::string HoursAndMinutes(const DateTime& local) {
    const DateTime::Calendar at = local.ToCalendar();
    return fmt::format("{:02}:{:02}", at.hour, at.minute);
}

}  // namespace

// The withdrawal page

void PageWithDrawal::Describe(::Type<PageWithDrawal>& type) {
    type.Field("iconHeader", &PageWithDrawal::iconHeader)
        .Field("objBoard", &PageWithDrawal::objBoard)
        .Field("textDesc1", &PageWithDrawal::textDesc1)
        .Field("textDesc2", &PageWithDrawal::textDesc2)
        .Field("inputText", &PageWithDrawal::inputText)
        .Field("btnConfirm", &PageWithDrawal::btnConfirm)
        .Operation("OnConfirm", &PageWithDrawal::OnConfirm);
}

// Works on the Korean wall clock by shifting UTC by 9 hours, so that the calendar date is the
// Korean one. At 03:00 UTC on 10 March it is noon in Korea; the hour is past the turn, so the date
// becomes 11 March, and 05:00 there is 20:00 UTC on 10 March. At 18:00 UTC on 10 March it is
// already 03:00 on the 11th, and the same moment results without the extra day.
DateTime PageWithDrawal::NextClanActionTime(DateTime utcNow) {
    DateTime korea = utcNow + koreaOffset;
    // The day is added before the date is split into fields, so the ends of months and years carry
    // over by themselves.
    if (korea.ToCalendar().hour >= dayTurnsAtHour) korea = korea + std::chrono::hours(24);
    const DateTime::Calendar day = korea.ToCalendar();
    // The fields are Korean, but the kind is Utc so that no local conversion comes in; the last
    // line takes the 9 hours off again.
    const DateTime opening = DateTime::FromDate(day.year, day.month, day.day, HOUR_INIT_ENABLE_ACTION,
                                                MINUTE_INIT_ENABLE_ACTION, 0, DateTime::Kind::Utc);
    return opening - koreaOffset;
}

// Gives the time on the device's clock, and wraps it in another text when it falls on a different
// local date. For an opening at 20:00 UTC, a device on UTC at 03:00 that day shows plain "20:00".
std::string PageWithDrawal::getEnableClanActionTime() {
    const DateTime local = NextClanActionTime(DateTime::UtcNow()).ToLocalTime();
    const DateTime::Calendar today = DateTime::Now().ToCalendar(), then = local.ToCalendar();
    const bool sameDay = today.year == then.year && today.month == then.month && today.day == then.day;
    return sameDay ? HoursAndMinutes(local) : STR::Get("UI_0811", HoursAndMinutes(local));
}

void PageWithDrawal::Set(EType kind) {
    type = kind;
    switch (kind) {
        case EType::EWithDrawClan:
            UIEltBase::SetIcon(iconHeader, "Clan");
            strConfirm = STR::Get("UI_0252");
            strDesc1 = STR::Get("UI_0319", getEnableClanActionTime());
            break;
        case EType::EDisperseClan:
            UIEltBase::SetIcon(iconHeader, "Clan");
            strConfirm = STR::Get("UI_0250");
            strDesc1 = STR::Get("UI_0320", getEnableClanActionTime());
            break;
        case EType::EAccountWithDraw:
            strConfirm = STR::Get("UI_0562");
            strDesc1 = STR::Get("UI_0602");
            break;
    }
    // Needs the word chosen in the switch, because the instruction quotes what is to be typed.
    strDesc2 = STR::Get("UI_0321", STR::Literal(strConfirm));
    if (baseSet && baseSet->title) baseSet->title->SetText(strConfirm);
    textDesc1->SetText(strDesc1);
    textDesc2->SetText(strDesc2);
}

void PageWithDrawal::OnConfirm() { OnClickConfirm(type); }

void PageWithDrawal::Tick() { CheckShowKeyboard(inputText); }

// The page's own instruction says what to type, and springs up to say it again: a toast of the same words would lie
// over the page's, which slides as the keyboard goes.
void PageWithDrawal::OnClickConfirm(EType kind) {
    // The match is exact, so a difference in case or a stray space counts as wrong, and no request
    // is sent.
    if (inputText->GetText() != strConfirm) {
        // The text jumps to 1.25 times its size and settles back to 1 within 0.4 seconds.
        UITweenScale::Start(textDesc2->Owner(), retryPulseScale, 1,
                            TWParam::New(retryPulseSeconds)->Curve(TWCurve::Back));
        return;
    }
    switch (kind) {
        case EType::EWithDrawClan: return ClanRequests::ClanWithdrawal_REQ();
        case EType::EDisperseClan: return ClanRequests::ClanDisperse_REQ();
        case EType::EAccountWithDraw: return LoginRequests::AccountWithdraw_REQ();
    }
}

// The sort page

void PageSort::Describe(::Type<PageSort>& type) {
    type.Field("objMember", &PageSort::objMember)
        .Field("objNoneMember", &PageSort::objNoneMember)
        .Field("tglMember", &PageSort::tglMember)
        .Field("tglMemberOrder", &PageSort::tglMemberOrder)
        .Field("tglRequest", &PageSort::tglRequest)
        .Field("tglRequestOrder", &PageSort::tglRequestOrder)
        .Operation("OnClickMember", &PageSort::OnClickMember)
        .Operation("OnClickRequest", &PageSort::OnClickRequest)
        .Operation("OnClickOrder", &PageSort::OnClickOrder)
        .Operation("OnClickAccept", &PageSort::OnClickAccept);
}

void PageSort::SwitchOn(const std::vector<Ref<Toggle>>& toggles, size_t at) {
    // An index beyond the list is ignored, so a page with fewer toggles than choices just shows
    // none switched on.
    if (at < toggles.size()) toggles[at]->SetOn(true);
}

void PageSort::Set(EOrder order, EClanUserItem member) {
    // The enum's value is also the index into the toggles, so the lists have to be bound in the
    // order of the enumerators.
    orderId = ToInt(order);
    memberId = ToInt(member);
    objMember->SetActive(true);
    objNoneMember->SetActive(false);
    SwitchOn(tglMember, memberId);
    SwitchOn(tglMemberOrder, orderId);
}

void PageSort::Set(EOrder order, EClanRequestJoinUserItem request) {
    orderId = ToInt(order);
    requestId = ToInt(request);
    // OnClickOrder tells the two groups apart by whether this object is active, so it must be off
    // while requests are sorted.
    objMember->SetActive(false);
    objNoneMember->SetActive(true);
    SwitchOn(tglRequest, requestId);
    SwitchOn(tglRequestOrder, orderId);
}

// A choice within a group also switches the last one off; only the one that comes on counts.
void PageSort::OnClickMember(int id) {
    // The id comes from the bound control and may lie outside the list, hence the check on both
    // ends before it is used as an index.
    if (id >= 0 && id < std::ssize(tglMember) && tglMember[id]->IsOn()) memberId = static_cast<uint8_t>(id);
}

void PageSort::OnClickRequest(int id) {
    if (id >= 0 && id < std::ssize(tglRequest) && tglRequest[id]->IsOn()) requestId = static_cast<uint8_t>(id);
}

void PageSort::OnClickOrder(int id) {
    const auto& toggles = objMember->ActiveSelf() ? tglMemberOrder : tglRequestOrder;
    if (id >= 0 && id < std::ssize(toggles) && toggles[id]->IsOn()) orderId = static_cast<uint8_t>(id);
}

// The static ids already hold the choice here; listeners are told to read them again.
void PageSort::OnClickAccept() {
    ClosePage();
    BroadCaster::OnChangeSort.Raise(-1);
}
