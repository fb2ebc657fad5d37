/*
 * Shows one person in a row and turns taps on its buttons into calls to FriendRequests. SetObj
 * keeps the record; SetFriend draws what the kinds share, then branches on the record's kind to
 * label and bind the buttons. A tap changes nothing in the row itself: a broadcast about the
 * person makes RefreshFriendInfo read the record again and redraw. Beside this runs the count-down
 * of the gift cool-down, whose start time is kept across refills and whose last value the "not
 * yet" message shows.
 */
#include "social/UIEltFriend.h"

#include <cmath>

#include "account/AccountDataFriends.h"
#include "account/FriendInfo.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "net/FriendRequests.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UITextureFromURL.h"

using namespace Tolvenmark;
using Kind = EEltFriendType;

REGISTER_COMPONENT(UIEltFriend, UIElt);

namespace {

constexpr float countDownStepSeconds = 1;
constexpr int remainUnits = 1, notGivenUnits = 3;

// Both forms pass over a null reference, so a layout may leave a widget out. This one switches the
// whole object that carries the component, not the component alone.
void Show(Ref<Component> widget, bool show) {
    if (widget) widget->Owner()->SetActive(show);
}
void Show(Ref<SceneObject> object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

void UIEltFriend::Describe(::Type<UIEltFriend>& type) {
    type.Field("imgProfile", &UIEltFriend::imgProfile)
        .Field("imgNation", &UIEltFriend::imgNation)
        .Field("textLevel", &UIEltFriend::textLevel)
        .Field("textNickName", &UIEltFriend::textNickName)
        .Field("textLastConnect", &UIEltFriend::textLastConnect)
        .Field("objFriendGift", &UIEltFriend::objFriendGift)
        .Field("objFriendReqBtnList", &UIEltFriend::objFriendReqBtnList)
        .Field("objRemainTime", &UIEltFriend::objRemainTime)
        .Field("textRemainTime", &UIEltFriend::textRemainTime)
        .Field("btnGive", &UIEltFriend::btnGive)
        .Field("btnReceive", &UIEltFriend::btnReceive)
        .Field("btnAcceptNRequest", &UIEltFriend::btnAcceptNRequest)
        .Field("btnRejectNCancel", &UIEltFriend::btnRejectNCancel)
        .Field("textAcceptNRequest", &UIEltFriend::textAcceptNRequest)
        .Field("textRejectNCancel", &UIEltFriend::textRejectNCancel)
        .Field("textEltNotice", &UIEltFriend::textEltNotice);
}

void UIEltFriend::OnCreate() {
    UIElt::OnCreate();
    // Stays hidden until SetFacebookFriend meets a friend who is a game friend already.
    Show(textEltNotice, false);
}

void UIEltFriend::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeFriendInfo.Add(this, &UIEltFriend::RefreshFriendInfo);
    BroadCaster::OnRemoveFriend.Add(this, &UIElt::RemoveEltImmediately);
}

void UIEltFriend::OnActivate() {
    // CheckGiftRemainTime starts no count-down on a row that is inactive in the hierarchy, so it
    // has to be called again when the row comes into view.
    UIElt::OnActivate();
    CheckGiftRemainTime();
}

void UIEltFriend::OnDispose() {
    // The routine and both subscriptions end before the base class disposes of the row, so that
    // neither calls into it afterwards.
    countDown.Stop();
    BroadCaster::OnChangeFriendInfo.RemoveOwner(this);
    BroadCaster::OnRemoveFriend.RemoveOwner(this);
    UIElt::OnDispose();
}

int64_t UIEltFriend::GetID() const { return info ? info->m_nAccountUID : -1; }

void UIEltFriend::SetObj(const ListItem& obj) { info = obj.Record<FriendInfo>(); }

void UIEltFriend::BindButton(Ref<Button> button, void (UIEltFriend::*handler)()) {
    if (!button) return;
    // Without the removal the earlier handler would stay bound beside the new one: a button that
    // went from OnFriendGive to OnFriendNotGive would do both on one tap.
    button->onClick.RemoveOwner(this);
    button->onClick.Add(this, handler);
}

// A player's nick is his own writing, and is shown as he wrote it. A network friend's is written by the account, with
// the network's name in colour and both names made safe already.
void UIEltFriend::SetFriend() {
    if (!info) return;
    const bool written = info->m_eEltFriendType == Kind::eFBFriend;
    SetText(textNickName, written ? info->m_strNick : STR::Literal(info->m_strNick));
    SetText(textLevel, std::to_string(info->m_sLv));
    if (textLastConnect) SetLastConnect(textLastConnect, info->m_nLastConnectTime * 60);
    SetProfile(imgProfile, info->m_strProfile);
    SetNationIcon(imgNation, info->m_strNationCode);
    ShowKind();
    // Cleared for every kind, because the cases below bind only the buttons they use: a row that
    // turns from eReqToMe into eFriend would otherwise keep its accept and reject handlers.
    if (btnAcceptNRequest) btnAcceptNRequest->onClick.RemoveOwner(this);
    if (btnRejectNCancel) btnRejectNCancel->onClick.RemoveOwner(this);

    switch (info->m_eEltFriendType) {
        case Kind::eFriend: {
            CheckGiftRemainTime();
            const bool waiting = info->m_bGiftReceipt;
            // The button is bound in either state: with no gift waiting, a tap brings a message
            // and sends no request.
            UIEnabler::Set(btnReceive, waiting, /*exceptButton*/ true);
            BindButton(btnReceive, waiting ? &UIEltFriend::OnFriendReceive : &UIEltFriend::OnFriendNotReceive);
            break;
        }
        case Kind::eRecommend:
        case Kind::eSearch:
            Show(btnAcceptNRequest, true);
            SetText(textAcceptNRequest, STR::Get("UI_0522"));
            BindButton(btnAcceptNRequest, &UIEltFriend::OnFriendRequest);
            Show(btnRejectNCancel, false);
            break;
        case Kind::eReqToMe:
            Show(btnAcceptNRequest, true);
            Show(btnRejectNCancel, true);
            BindButton(btnAcceptNRequest, &UIEltFriend::OnFriendAccept);
            BindButton(btnRejectNCancel, &UIEltFriend::OnFriendReject);
            break;
        case Kind::eReqByMe:
            Show(btnAcceptNRequest, false);
            Show(btnRejectNCancel, true);
            SetText(textRejectNCancel, STR::Get("UI_0758"));
            BindButton(btnRejectNCancel, &UIEltFriend::OnFriendCancel);
            break;
        case Kind::eFBFriend: SetFacebookFriend(); break;
        default: break;
    }
}

void UIEltFriend::ShowKind() {
    const Kind kind = info->m_eEltFriendType;
    // The level's parent is switched rather than the text, so whatever stands under that parent
    // with it goes too. The record is read unchecked here; SetFriend has already returned if there
    // is none.
    if (textLevel && textLevel->Owner()->Parent()) textLevel->Owner()->Parent()->SetActive(kind != Kind::eFBFriend);
    Show(textLastConnect, kind == Kind::eFriend);
    Show(objFriendGift, kind == Kind::eFriend);
    Show(objFriendReqBtnList,
         kind == Kind::eRecommend || kind == Kind::eReqToMe || kind == Kind::eReqByMe || kind == Kind::eSearch);
}

// A friend whose network record has gone leaves the list.
void UIEltFriend::SetFacebookFriend() {
    fbInfo = AccountData::GetFBFriendInfo(info->m_nAccountUID);
    if (!fbInfo) return RemoveElt(GetID());
    // Takes the place of the profile picture that SetFriend has just set, so it has to come after
    // it.
    UITextureFromURL::Set(imgProfile, fbInfo->strPictureURL);
    if (fbInfo->isGameFriend) {
        Show(textEltNotice, true);
        SetText(textEltNotice, STR::Get("UI_0756"));
        Show(objFriendReqBtnList, false);
        Show(btnAcceptNRequest, false);
        Show(btnRejectNCancel, false);
        return;
    }
    Show(textEltNotice, false);
    Show(objFriendReqBtnList, true);
    // Exactly one of the two buttons shows: the request while isFriendReq is set, otherwise the
    // cancel.
    Show(btnAcceptNRequest, fbInfo->isFriendReq);
    Show(btnRejectNCancel, !fbInfo->isFriendReq);
    if (fbInfo->isFriendReq) {
        SetText(textAcceptNRequest, STR::Get("UI_0522"));
        BindButton(btnAcceptNRequest, &UIEltFriend::OnFriendRequest);
    } else {
        SetText(textRejectNCancel, STR::Get("UI_0758"));
        BindButton(btnRejectNCancel, &UIEltFriend::OnFriendCancel);
    }
}

// Greyed, the give button still answers a tap, with the time left.
void UIEltFriend::CheckGiftRemainTime() {
    if (!info) return;
    const bool canGive = info->m_nGiftRemainTime < 1;
    UIEnabler::Set(btnGive, canGive, /*exceptButton*/ true);
    BindButton(btnGive, canGive ? &UIEltFriend::OnFriendGive : &UIEltFriend::OnFriendNotGive);
    Show(objRemainTime, !canGive);
    // An inactive row has its look and its handler by now and lacks only the count-down, which
    // OnActivate brings. Past this point any running routine is replaced, so that two never write
    // the same text.
    if (canGive || !Owner()->ActiveInHierarchy()) return;
    countDown.Stop();
    curRemainTime = 0;
    if (remainStartTime < 0) remainStartTime = std::ceil(Time::Level());
    countDown = Start(GiftRemainTime());
}

// Counts from the moment the cool-down was first seen, so that a refill or a return to the list goes on from there.
Routine UIEltFriend::GiftRemainTime() {
    while (info) {
        // With 90 seconds left, first seen at level time 10.3, the start is rounded up to 11. At
        // once ceil(-0.7) gives 0 elapsed and 90 shows; at 13.3, ceil(2.3) gives 3 and 87 shows.
        const int32_t elapsed = static_cast<int32_t>(std::ceil(Time::Level() - remainStartTime));
        curRemainTime = std::max(info->m_nGiftRemainTime - elapsed, 0);
        if (curRemainTime < 1) {
            // Back to -1, so that the next cool-down takes a start of its own; with the old one
            // kept, all the time since then would be taken off the new wait.
            remainStartTime = -1;
            AccountData::SetFriendGiftRemainTime(info->m_nAccountUID, 0);
            co_return;
        }
        SetText(textRemainTime, STR::Get("UI_0774", STR::TIME(curRemainTime, remainUnits, /*showSec*/ true)));
        co_await RealSeconds(countDownStepSeconds);
    }
}

void UIEltFriend::RefreshFriendInfo(int64_t uid) {
    // Rows all listen to the same broadcast, so each one answers only for its own person. The kind
    // of the record held decides where the new one is looked up.
    if (!info || static_cast<int32_t>(uid) != info->m_nAccountUID) return;
    const int32_t account = info->m_nAccountUID;
    std::shared_ptr<FriendInfo> fresh;
    switch (info->m_eEltFriendType) {
        case Kind::eFriend: fresh = AccountData::GetFriendInfo(account); break;
        case Kind::eRecommend:
        case Kind::eReqByMe:
        case Kind::eSearch: fresh = AccountData::GetPlusFriendInfo(account); break;
        case Kind::eReqToMe: fresh = AccountData::GetReqToMeFriend(account); break;
        case Kind::eFBFriend: fbInfo = AccountData::GetFBFriendInfo(account); break;
        default: break;
    }
    // When the lookup finds nothing, the old record stays and the row is merely drawn again. A
    // network friend always takes that way, since only fbInfo is read anew for it.
    if (fresh) info = fresh;
    SetFriend();
}

// These handlers read the record unchecked: SetFriend, SetFacebookFriend and CheckGiftRemainTime
// bind them only once a record is there.
void UIEltFriend::OnFriendGive() { FriendRequests::FriendGift_REQ(info->m_nAccountUID); }
void UIEltFriend::OnFriendNotGive() {
    SystemMsg::Add("UI_0684", STR::TIME(curRemainTime, notGivenUnits, /*showSec*/ true));
}
void UIEltFriend::OnFriendReceive() { FriendRequests::OnFriendGiftReceipt_REQ(info->m_nAccountUID); }
void UIEltFriend::OnFriendNotReceive() { SystemMsg::Add("UI_0685"); }
void UIEltFriend::OnFriendRequest() { FriendRequests::FriendReq_REQ(info->m_nAccountUID); }
void UIEltFriend::OnFriendAccept() { FriendRequests::FriendReqAccept_REQ(info->m_nAccountUID); }
void UIEltFriend::OnFriendReject() { FriendRequests::FriendReqReject_REQ(info->m_nAccountUID); }
void UIEltFriend::OnFriendCancel() { FriendRequests::FriendReqCancel_REQ(info->m_nAccountUID); }
