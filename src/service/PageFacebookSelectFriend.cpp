#include "service/PageFacebookSelectFriend.h"
#include "net/MissionRequests.h"

#include "account/AccountData.h"
#include "account/FriendInfo.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

REGISTER_COMPONENT(PageFacebookSelectFriend, Page);
REGISTER_COMPONENT(UIEltInviter, UIElt);

void PageFacebookSelectFriend::Describe(::Type<PageFacebookSelectFriend>& type) {
    type.Field("uiList", &PageFacebookSelectFriend::uiList)
        .Field("talk", &PageFacebookSelectFriend::talk)
        .Operation("OnSelectFBFriend", &PageFacebookSelectFriend::OnSelectFBFriend);
}

void PageFacebookSelectFriend::OnBegin() {
    Page::OnBegin();
    talk->Show(STR::Get("UI_0594", STR::Literal(AccountData::Nick())));
    uiList->Set(ListData(AccountData::GetInvitedToMeFBFriendList()), [this](int64_t uid) { SelectedFBFriendUID(uid); });
}

void PageFacebookSelectFriend::OnDispose() {
    PageMgr::Remove<PageMsgBox>();
    if (auto action = std::exchange(callback, {})) action();
    Page::OnDispose();
}

void PageFacebookSelectFriend::OnSelectFBFriend() {
    Tolvenmark::MissionRequests::FacebookInviteReward_REQ(selectedFBFriendUID);
}

int64_t UIEltInviter::GetID() const { return info ? info->UID() : -1; }

void UIEltInviter::Set() { SetText(STR::Literal(info->strName)); }
