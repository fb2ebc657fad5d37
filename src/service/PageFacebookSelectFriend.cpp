/*
 * Lists the friends who invited the player and reports the chosen one to the server. Picking a row
 * just stores its UID; OnSelectFBFriend sends the stored value as a request, and disposing of the
 * page runs the action given through SetCallback.
 */
#include "service/PageFacebookSelectFriend.h"
#include "net/MissionRequests.h"

#include "account/AccountDataFriends.h"
#include "account/AccountDataIdentity.h"
#include "account/FriendInfo.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

REGISTER_COMPONENT(PageFacebookSelectFriend, Page);
REGISTER_COMPONENT(UIEltFacebookSelectFriend, UIElt);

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
    // The exchange empties the member before the call, so the action runs at most once, even if it
    // leads back here.
    if (auto action = std::exchange(callback, {})) action();
    Page::OnDispose();
}

void PageFacebookSelectFriend::OnSelectFBFriend() {
    Tolvenmark::MissionRequests::FacebookInviteReward_REQ(selectedFBFriendUID);
}

// -1 stands for a row that has no friend set.
int64_t UIEltFacebookSelectFriend::GetID() const { return info ? info->UID() : -1; }

void UIEltFacebookSelectFriend::Set() { SetText(STR::Literal(info->strName)); }

bool UIEltFacebookSelectFriend::SetSelect(bool isSelected) {
    SetFontColor(isSelected ? Color::White : Color::Black);
    return UIElt::SetSelect(isSelected);
}
