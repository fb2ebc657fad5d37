/*
 * Drives the social board, a pop-up with tabs for chat rooms, friends and clan members, and a sub
 * part that slides over a tab for an open room or the friend search. Two values steer it:
 * eMainPartType is the tab and eSubPartType what covers it, with curRoomUID at -1 while no room is
 * open. ShowSubPart starts the slides, and going back passes through SlideSubPartOut into
 * SelectTab, which reloads the tab. Rest positions are measured at creation, before anything
 * moves. Broadcast events feed the lists, while two routines, stopped on deactivation, watch the
 * connection and keyboard and time the voice detail.
 */
#include "social/ChatBoard.h"

#include "account/AccountDataLogin.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "lists/UINumberList.h"
#include "net/ClanRequests.h"
#include "net/FriendRequests.h"
#include "net/VChatClient.h"
#include "social/ChatRows.h"
#include "social/PageCreateChatRoom.h"
#include "social/VoiceChatPanel.h"
#include "ui/BroadCaster.h"
#include "ui/Page.h"
#include "ui/SysMsgMgr.h"
#include "ui/tween/Tweens.h"
#include "wire/ChatRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ChatBoard, PopupWindow);

namespace {

constexpr float SlideSeconds = 0.33f;
constexpr float KeyboardSeconds = 0.2f;
/// The tabs and the sub title leave past the top strip by this much more.
constexpr float TopStripSpare = 20;
/// The input part slides by its own height and this much more.
constexpr float InputSlideSpare = 20;
/// The part of the reference height that the keyboard leaves to the board, less a rim.
constexpr float KeyboardShare = 0.5f, KeyboardRim = 40;
constexpr float VoiceShownSeconds = 0.5f;

// Makes a new object for each call: callers chain DisableOnFinish onto it, and that must not reach
// the slides whose objects stay visible.
TWParamPtr Slide() { return TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel1); }

}  // namespace

void ChatBoard::Describe(::Type<ChatBoard>& type) {
    type.Field("rtMainPart", &ChatBoard::rtMainPart)
        .Field("rtSubPart", &ChatBoard::rtSubPart)
        .Field("rtTop", &ChatBoard::rtTop)
        .Field("rtBottom", &ChatBoard::rtBottom)
        .Field("tabList", &ChatBoard::tabList)
        .Field("objSubTitle", &ChatBoard::objSubTitle)
        .Field("textSubTitle", &ChatBoard::textSubTitle)
        .Field("closeButton", &ChatBoard::closeButton)
        .Field("roomPart", &ChatBoard::roomPart)
        .Field("roomList", &ChatBoard::roomList)
        .Field("disconnect", &ChatBoard::disconnect)
        .Field("chatPart", &ChatBoard::chatPart)
        .Field("chatList", &ChatBoard::chatList)
        .Field("rtChatList", &ChatBoard::rtChatList)
        .Field("chatListScrollRect", &ChatBoard::chatListScrollRect)
        .Field("rtChatListScrollRect", &ChatBoard::rtChatListScrollRect)
        .Field("slideMgr", &ChatBoard::slideMgr)
        .Field("rtChangeChannel", &ChatBoard::rtChangeChannel)
        .Field("channelSelector", &ChatBoard::channelSelector)
        .Field("objBtnChange", &ChatBoard::objBtnChange)
        .Field("numberControl", &ChatBoard::numberControl)
        .Field("voiceChatPart", &ChatBoard::voiceChatPart)
        .Field("voiceChatBalloonPart", &ChatBoard::voiceChatBalloonPart)
        .Field("voiceChatGauge", &ChatBoard::voiceChatGauge)
        .Field("voiceChatRemainTime", &ChatBoard::voiceChatRemainTime)
        .Field("voiceChatPanel", &ChatBoard::voiceChatPanel)
        .Field("recentChatPart", &ChatBoard::recentChatPart)
        .Field("recentChat", &ChatBoard::recentChat)
        .Field("objPrivateRoomBtnGroup", &ChatBoard::objPrivateRoomBtnGroup)
        .Field("objCreateChatRoom", &ChatBoard::objCreateChatRoom)
        .Field("pageCreateChatRoom", &ChatBoard::pageCreateChatRoom)
        .Field("inputPart", &ChatBoard::inputPart)
        .Field("input", &ChatBoard::input)
        .Field("objBtnChatGroup", &ChatBoard::objBtnChatGroup);
    type.Field("friendPart", &ChatBoard::friendPart)
        .Field("rtFriendContent", &ChatBoard::rtFriendContent)
        .Field("friendList", &ChatBoard::friendList)
        .Field("rtFriendList", &ChatBoard::rtFriendList)
        .Field("rtReqPanel", &ChatBoard::rtReqPanel)
        .Field("reqFriendList", &ChatBoard::reqFriendList)
        .Field("reqArrowIcon", &ChatBoard::reqArrowIcon)
        .Field("rtFriendTopbar", &ChatBoard::rtFriendTopbar)
        .Field("objFriendTopbarReqToMe", &ChatBoard::objFriendTopbarReqToMe)
        .Field("textReqFriend", &ChatBoard::textReqFriend)
        .Field("friendDetail", &ChatBoard::friendDetail)
        .Field("friendBottom", &ChatBoard::friendBottom)
        .Field("friendCount", &ChatBoard::friendCount)
        .Field("facebookFriendBalloon", &ChatBoard::facebookFriendBalloon)
        .Field("plusFriendPart", &ChatBoard::plusFriendPart)
        .Field("plusFriendScrollRect", &ChatBoard::plusFriendScrollRect)
        .Field("plusFriendList", &ChatBoard::plusFriendList)
        .Field("plusFriendEmpty", &ChatBoard::plusFriendEmpty)
        .Field("rtFriendTopBar", &ChatBoard::rtFriendTopBar)
        .Field("inputTopbarSearch", &ChatBoard::inputTopbarSearch)
        .Field("rtPlusFriendBottom", &ChatBoard::rtPlusFriendBottom)
        .Field("objPlusFriendRefresh", &ChatBoard::objPlusFriendRefresh)
        .Field("textPlusFriendBottom_CurFriendCount", &ChatBoard::textPlusFriendBottom_CurFriendCount)
        .Field("objFBPage", &ChatBoard::objFBPage)
        .Field("objFBPrevious", &ChatBoard::objFBPrevious)
        .Field("objFBNext", &ChatBoard::objFBNext)
        .Field("textFBPageIndex", &ChatBoard::textFBPageIndex)
        .Field("clanUserPart", &ChatBoard::clanUserPart)
        .Field("clanUserList", &ChatBoard::clanUserList)
        .Field("clanUserDetail", &ChatBoard::clanUserDetail)
        .Field("isSearchFirst", &ChatBoard::isSearchFirst);
    // These handlers can be reached by name as well as from code. CancleCreateChatRoom, for one,
    // is also a broadcast handler and a step of EscapeClose, so a change to its signature or
    // effect touches all three.
    type.Operation("Close", &ChatBoard::Close)
        .Operation("BackToMainPart", &ChatBoard::BackToMainPart)
        .Operation("OnInputValueChanged", &ChatBoard::OnInputValueChanged)
        .Operation("OnInputEndEdit", &ChatBoard::OnInputEndEdit)
        .Operation("QuickScrollRecentChat", &ChatBoard::QuickScrollRecentChat)
        .Operation("OpenChannelSelector", &ChatBoard::OpenChannelSelector)
        .Operation("CloseChannelSelector", &ChatBoard::CloseChannelSelector)
        .Operation("OnChangeChannel", &ChatBoard::OnChangeChannel)
        .Operation("OnStopVoicePlay", &ChatBoard::OnStopVoicePlay)
        .Operation("OnVoiceChatOpen", &ChatBoard::OnVoiceChatOpen)
        .Operation("ShowCreateChatRoom", &ChatBoard::ShowCreateChatRoom)
        .Operation("CreateChatRoom", &ChatBoard::CreateChatRoom)
        .Operation("InviteChatRoom", &ChatBoard::InviteChatRoom)
        .Operation("MsgBoxExitChatRoom", &ChatBoard::MsgBoxExitChatRoom)
        .Operation("CancleCreateChatRoom", &ChatBoard::CancleCreateChatRoom)
        .Operation("ShowReqFriendList", &ChatBoard::ShowReqFriendList)
        .Operation("OnFriendDelete", &ChatBoard::OnFriendDelete)
        .Operation("ShowPlusFriend", &ChatBoard::ShowPlusFriend)
        .Operation("OnFriendSearch", &ChatBoard::OnFriendSearch)
        .Operation("OnFBFriendBalloon", &ChatBoard::OnFBFriendBalloon)
        .Operation("OnFBFriend", &ChatBoard::OnFBFriend)
        .Operation("OnPreviousFBFriend", &ChatBoard::OnPreviousFBFriend)
        .Operation("OnNextFBFriend", &ChatBoard::OnNextFBFriend)
        .Operation("OnFacebookInvite", &ChatBoard::OnFacebookInvite)
        .Operation("OnRefreshFriend", &ChatBoard::OnRefreshFriend);
}

// Gives -1 while no room is open.
int64_t ChatBoard::GetCurRoomUID() { return curRoomUID; }

// IsOpen is cleared on deactivation and disposal, so a hidden board answers no whichever tab it
// was left on.
bool ChatBoard::ShowsClanMembers() { return IsOpen && board && board->eMainPartType == EMainPartType::eClan; }

// Creation and the life of the board

void ChatBoard::OnCreate() {
    PopupWindow::OnCreate();
    board = this;
    for (const Ref<SceneObject> button : objBtnChatGroup) UIEnabler::Set(button, false, false);
    // Has to come before ShowSubPart below, whose tweens move the parts and which already uses
    // chatInputSizeY for the input's slide.
    MeasureRestPlaces();
    rtChangeChannel->Owner()->SetActive(false);
    voiceChatPanel->Owner()->SetActive(false);
    recentChatPart->SetActive(false);
    recentChat->SetEnabled(false);

    // The sub part is asked for as eNone even though none has been opened: this puts the tabs in
    // place and, through SlideSubPartOut, selects the current tab and loads its content.
    ShowSubPart(ESubPartType::eNone);
    closeButton->SetActive(false);

    // The first callback returns the height the detail needs and starts its timer; the second
    // stops the timer when the detail is hidden.
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFunc(uid); },
                             [this](int64_t uid) { HidePanelFunc(uid); });
    slideMgr->SetHighOrderPanel(true);
    if (AccountData::LoggedIn()) VChatClient::Obj().CheckChatConnect();
    curRoomUID = -1;
}

// Stores the layout as the scene was built. Called later, it would pick up positions and sizes
// that tweens or the keyboard have already changed.
void ChatBoard::MeasureRestPlaces() {
    boardSizeY = GetRect()->Height();
    boardSizeDeltaY = GetRect()->SizeDelta().y;
    changeChannelPosX = rtChangeChannel->AnchoredPosition().x;
    // An input part 80 high gives 100, so it slides fully out of view with 20 to spare.
    chatInputSizeY = inputPart->GetRect()->Height() + InputSlideSpare;
    privateRoomBtnGroupPosX = objPrivateRoomBtnGroup->GetRect()->AnchoredPosition().x;
    // The top offset is negative when the scroll area is inset from its parent, so -60 becomes a
    // band of 60.
    roomButtonBand = -rtChatListScrollRect->OffsetMax().y;
}

void ChatBoard::OnBegin() {
    PopupWindow::OnBegin();
    tabList->SetBuiltIn([this](int64_t idx) { SelectTab(idx); }, -1);
    Subscribe();
    input->onLimitReached.Add(this, &ChatBoard::TellInputLimit);
    // The panel's size follows a row's real height, which is known only once the list has built
    // its rows.
    reqFriendList->callbackBuildComplete = [this](Ref<RectTransform> row) {
        ResizeReqFriendPanel(row->Height(), true);
    };
}

// Each event added here needs its counterpart in OnDispose, which removes this board from them by
// owner.
void ChatBoard::Subscribe() {
    BroadCaster::OnAddNewChat.Add(this, &ChatBoard::AddNewChat);
    BroadCaster::OnChangeChatChannel.Add(this, &ChatBoard::SetRoomInfo);
    BroadCaster::OnChangeFriend.Add(this, &ChatBoard::FriendList);
    BroadCaster::OnChangePlusFriend.Add(this, &ChatBoard::PlusFriendList);
    BroadCaster::OnChangeClan.Add(this, &ChatBoard::ClanList);
    BroadCaster::OnChangeClanName.Add(this, &ChatBoard::refreshRoomList);
    BroadCaster::OnAddChatRoom.Add(this, &ChatBoard::_add_chat_room);
    BroadCaster::OnExitChatRoom.Add(this, &ChatBoard::_exit_chat_room);
    BroadCaster::OnRefreshChatRoomName.Add(this, &ChatBoard::_refresh_chat_room_title);
    BroadCaster::OnCanclePageCreateChatRoom.Add(this, &ChatBoard::CancleCreateChatRoom);
    BroadCaster::OnRemoveFriend.Add(this, &ChatBoard::RemoveFriendElt);
    BroadCaster::OnChangeOpenedChatRoom.Add(this, &ChatBoard::changeOpenedChatRoom);
    BroadCaster::OnChangeAlarm.Add(this, &ChatBoard::changeAlarm);
}

void ChatBoard::OnDispose() {
    IsOpen = false;
    // Two loops because a braced list of pointers must have a single element type: an event can
    // join only a list whose other events have the same type as its own.
    for (auto* event : {&BroadCaster::OnAddNewChat, &BroadCaster::OnAddChatRoom, &BroadCaster::OnExitChatRoom,
                        &BroadCaster::OnRefreshChatRoomName, &BroadCaster::OnRemoveFriend,
                        &BroadCaster::OnChangeOpenedChatRoom, &BroadCaster::OnChangeAlarm})
        event->RemoveOwner(this);
    for (auto* event :
         {&BroadCaster::OnChangeChatChannel, &BroadCaster::OnChangeFriend, &BroadCaster::OnChangePlusFriend,
          &BroadCaster::OnChangeClan, &BroadCaster::OnChangeClanName, &BroadCaster::OnCanclePageCreateChatRoom})
        event->RemoveOwner(this);
    PopupWindow::OnDispose();
}

void ChatBoard::OnActivate() {
    PopupWindow::OnActivate();
    // A room left open keeps its old scroll offset; this resets the vertical one and leaves the
    // horizontal one alone.
    if (curRoomUID != -1) {
        const Vector2 at = rtChatList->AnchoredPosition();
        rtChatList->SetAnchoredPosition({at.x, 0});
    }
    // The board lives as long as the lobby, and rooms arrive with the chat's login after it was made.
    if (eMainPartType == EMainPartType::eChatRoom && eSubPartType == ESubPartType::eNone) refreshRoomList();
    IsOpen = true;
    closeButton->SetActive(true);
    // Runs only while the board is active. A connection lost while hidden is still noticed on the
    // first pass after reopening, because the routine compares it with the indicator and not with
    // an earlier reading.
    focus = Start(UpdateFocus());
    SysMsgMgr::ClearReservedNotice();
    // OnDeactivate stops the voice timer but does not hide the detail, so a detail still open
    // needs a new timer or it would never close by itself.
    if (slideMgr->GetDetailTargetID() != -1) voicePlay = Start(PrecessVoiceChat());
}

void ChatBoard::OnDeactivate() {
    PopupWindow::OnDeactivate();
    IsOpen = false;
    closeButton->SetActive(false);
    focus.Stop();
    voicePlay.Stop();
    ClearRemainRead();
    CloseChannelSelector();
    voiceChatPanel->Close();
}

void ChatBoard::Open() {
    // The balloon component is added on the first opening if the scene has none, and found again
    // on later ones.
    Ref<UIEltTalkBalloon> balloon = GetComponent<UIEltTalkBalloon>();
    if (!balloon) balloon = Owner()->AddComponent<UIEltTalkBalloon>();
    balloon->Show();
}

void ChatBoard::OpenRoom(int64_t uid) {
    Open();
    // Also covers -1 with no room open: the board is opened and stays on its current tab.
    if (uid == curRoomUID) return;
    // The old room is left first, which resets curRoomUID and the room's controls. A uid of -1
    // stops there, on the main part.
    if (curRoomUID != -1) BackToMainPart();
    if (uid != -1) SelectRoom(uid);
}

void ChatBoard::OriginBoardSize() {
    if (!showKeyboard) return;
    const Ref<RectTransform> rect = GetRect();
    // Height minus size delta is the span given by the parent and anchors; adding the original
    // delta gives the rest height for the parent's present size. With a height of 500, a delta of
    // -300 and an original delta of -100, the span is 800 and the result 700.
    boardSizeY = rect->Height() - rect->SizeDelta().y + boardSizeDeltaY;
    UITweenSizeY::Start(Owner(), boardSizeY, TWParam::New(KeyboardSeconds));
    showKeyboard = false;
}

// Parts and tabs

void ChatBoard::ShowSubPart(ESubPartType type) {
    // Placed before the early return, so asking again for the sub part already shown still closes
    // the room creation panel.
    objCreateChatRoom->SetActive(false);
    // Repeating an open sub part would replay its slide and, for the friend search, shrink the
    // scroll area again. eNone is let through because it also serves to reload the tab.
    if (type == eSubPartType && type != ESubPartType::eNone) return;
    // Set before the slides start, since SlideSubPartIn reads it to choose what to move.
    eSubPartType = type;
    const float tabsHeight = rtTop->Height() + TopStripSpare;
    const float inputSlide = eMainPartType == EMainPartType::eChatRoom ? chatInputSizeY : 0;
    // Tabs and sub title trade places. With a top strip 100 high, opening a sub part moves the
    // tabs from 0 to 120 while the title comes from 120 to 0; closing it runs both the other way.
    UITweenPosY::Start(tabList->Owner(), type == ESubPartType::eNone ? tabsHeight : 0,
                       type == ESubPartType::eNone ? 0 : tabsHeight, Slide());
    if (type == ESubPartType::eNone) return SlideSubPartOut(tabsHeight, inputSlide);
    SlideSubPartIn(tabsHeight, inputSlide);
}

void ChatBoard::SlideSubPartIn(float tabsHeight, float inputSlide) {
    UITweenPosY::Start(objSubTitle, tabsHeight, 0, Slide());
    if (eSubPartType == ESubPartType::ePlusFriend) {
        // The search bar takes its room from the scroll area. A bar 65 high gives 80, so an area
        // of 600 shrinks to 520 here, and SlideSubPartOut adds the same 80 back. Both methods must
        // compute this value alike or the area drifts with each visit.
        const float bar = rtFriendTopBar->Height() + 15;
        UITweenPosY::Start(objFriendTopbarReqToMe, 0, rtFriendTopbar->Height(),
                           TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel2));
        UITweenAlpha::Start(plusFriendPart, 0, 1, Slide());
        UITweenPosY::Start(rtFriendTopBar->Owner(), bar, -15, Slide());
        UITweenSizeY::Start(plusFriendScrollRect->Owner(), plusFriendScrollRect->Height() - bar, Slide());
        friendPart->SetActive(false);
        return;
    }
    // Outside the chat room tab inputSlide is 0, so this tween covers no distance.
    UITweenPosY::Start(inputPart, -inputSlide, 0, Slide());
    UITweenAlpha::Start(chatPart, 0, 1, Slide());
    roomPart->SetActive(false);
}

void ChatBoard::SlideSubPartOut(float tabsHeight, float inputSlide) {
    UITweenPosY::Start(objSubTitle, 0, tabsHeight, Slide()->DisableOnFinish());
    // The active check matters because eNone can be requested with no search open, and growing the
    // scroll area then would add height that was never taken away.
    if (eMainPartType == EMainPartType::eFriend && plusFriendPart->ActiveSelf()) {
        const float bar = rtFriendTopBar->Height() + 15;
        UITweenAlpha::Start(plusFriendPart, 0, Slide()->DisableOnFinish());
        UITweenPosY::Start(rtFriendTopBar->Owner(), -15, bar, Slide());
        UITweenSizeY::Start(plusFriendScrollRect->Owner(), plusFriendScrollRect->Height() + bar, Slide());
    } else if (eMainPartType == EMainPartType::eChatRoom) {
        UITweenPosY::Start(inputPart, 0, -inputSlide, Slide()->DisableOnFinish());
        UITweenAlpha::Start(chatPart, 0, Slide()->DisableOnFinish());
    }
    // Shows the tab's part again, which SlideSubPartIn had switched off, and reloads its data, so
    // each step back to the friend or clan tab sends a new request.
    SelectTab(static_cast<int64_t>(eMainPartType));
}

void ChatBoard::SelectTab(int64_t idx) {
    // Compares with the tab being left, so it must stay above the assignment to eMainPartType.
    if (idx != 1 && eMainPartType == EMainPartType::eFriend)
        UITweenPosY::Start(objFriendTopbarReqToMe, 0, rtFriendTopbar->Height(),
                           TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel2));
    eMainPartType = static_cast<EMainPartType>(idx);
    roomPart->SetActive(idx == 0);
    friendPart->SetActive(idx == 1);
    clanUserPart->SetActive(idx == 2);
    objCreateChatRoom->SetActive(false);
    if (idx == 2) return ClanRequests::ClanList_REQ();
    if (idx == 1) {
        // The old rows go before the request is sent, so they are not on show while the reply is
        // awaited.
        ClearFriendLists();
        return FriendRequests::FriendList_REQ();
    }
    refreshRoomList();
}

void ChatBoard::BackToMainPart() {
    // The search text is dropped on leaving, so the next search starts empty.
    if (eMainPartType == EMainPartType::eFriend) inputTopbarSearch->SetText("");
    if (eMainPartType == EMainPartType::eChatRoom) {
        ClearRemainRead();
        CloseChannelSelector();
        voiceChatPanel->Close();
        // From here on GetCurRoomUID reports no open room, and EscapeClose closes the board where
        // it would have left the room.
        curRoomUID = -1;
        recentChatPart->SetActive(false);
        slideMgr->HideDetail(slideMgr->GetDetailTargetID());
        rtChangeChannel->Owner()->SetActive(false);
        objPrivateRoomBtnGroup->SetActive(false);
        objCreateChatRoom->SetActive(false);
        input->SetText("");
    }
    // Comes last: it ends in SelectTab, which refreshes the room list once the room's own controls
    // are already put away.
    ShowSubPart(ESubPartType::eNone);
}

// The back key: a step back inside the board where there is one, else the board closes.
bool ChatBoard::EscapeClose() {
    // Wraps the base class's version, which the branches below fall back on when there is no step
    // left to undo.
    const auto close = [this] { return PopupWindow::EscapeClose(); };
    switch (eMainPartType) {
        case EMainPartType::eFriend:
            if (eSubPartType != ESubPartType::ePlusFriend) return close();
            BackToMainPart();
            return true;
        case EMainPartType::eClan: return close();
        case EMainPartType::eChatRoom: break;
    }
    // Innermost layer first: the creation panel can lie over a room or the list, so one press
    // closes it alone and a second one deals with what is beneath.
    if (objCreateChatRoom->ActiveSelf()) {
        CancleCreateChatRoom();
        return true;
    }
    if (eSubPartType == ESubPartType::ePrivate) {
        BackToMainPart();
        return true;
    }
    if (eSubPartType != ESubPartType::eChat || curRoomUID == -1) return close();
    // Only a fully faded-in selector takes the key press for itself. At an alpha of 0.5 the press
    // leaves the room instead, and BackToMainPart closes the selector on the way.
    if (channelSelector->Owner()->ActiveSelf() && channelSelector->Alpha() >= 1)
        CloseChannelSelector();
    else
        BackToMainPart();
    return true;
}

// Once a frame while shown: the connection's indicator, the keyboard and the preview of a new message.
Routine ChatBoard::UpdateFocus() {
    while (true) {
        const bool connected = VChatClient::Obj().isConnected();
        // True only when the indicator disagrees with the connection: shown while connected, or
        // hidden while not. Setting it ends the mismatch, so the block runs once for each change
        // and not every frame.
        if (disconnect->ActiveSelf() == connected) {
            disconnect->SetActive(!connected);
            if (!connected) CloseWaitingForChannel();
            // Applies to both directions: a room still open is left when the connection drops and
            // also when it returns.
            if (curRoomUID != -1) BackToMainPart();
        }
        // The flag keeps the tween from starting anew each frame while the field has focus;
        // OriginBoardSize clears it when it restores the height. For a reference height of 1280
        // and a board at y 0, the target is 640 - 40 = 600.
        if (input->IsFocused() && !showKeyboard) {
            if (const Ref<CanvasScaler> scaler = Owner()->GetComponentInParent<CanvasScaler>())
                UITweenSizeY::Start(
                    Owner(),
                    scaler->ReferenceResolution().y * KeyboardShare + GetRect()->AnchoredPosition().y - KeyboardRim,
                    TWParam::New(KeyboardSeconds)->Curve(TWCurve::Linear));
            showKeyboard = true;
        }
        // Once the list has been scrolled back to its bottom the new message is in view, and its
        // preview has no more use.
        if (recentChatPart->ActiveSelf() && rtChatList->AnchoredPosition().y <= BOTTOM_Y)
            recentChatPart->SetActive(false);
        co_await NextFrame();
    }
}

// The voice detail: a placeholder that fills its gauge, shows no time and closes after a moment.

float ChatBoard::ShowPanelFunc(int64_t uid) {
    // The earlier timer is stopped first, or it would close the newly opened detail too soon.
    voicePlay.Stop();
    voicePlay = Start(PrecessVoiceChat());
    const Ref<UIElt> row = chatList->GetElt(uid);
    // With no such row the detail gets no height, but the timer already runs and will hide it.
    if (!row) return 0;
    const Ref<SceneObject> balloonForm = row->Owner()->Find("Slide");
    // The row's balloon may be mirrored by a negative x scale. Copying that x to both voice parts
    // makes them face the same way: -1 flips them, and a row without a Slide object leaves them at
    // 1.
    const float mirror = balloonForm ? balloonForm->LocalScale().x : 1;
    for (const Ref<SceneObject> part : {voiceChatPart, voiceChatBalloonPart}) {
        const Vector3 scale = part->LocalScale();
        part->SetLocalScale({mirror, scale.y, 1});
    }
    return row->GetRect()->Height();
}

// Needed when the detail is hidden early: a timer left running would later hide whichever detail
// is open by then.
void ChatBoard::HidePanelFunc(int64_t) { voicePlay.Stop(); }

Routine ChatBoard::PrecessVoiceChat() {
    voiceChatGauge->Set(1, 1);
    voiceChatRemainTime->SetText(STR::Get("UI_0461", "0"));
    // Waits in real seconds, then takes the same path as the stop button, so both endings hide the
    // detail alike.
    co_await RealSeconds(VoiceShownSeconds);
    OnStopVoicePlay();
}

// Asks for the current target at the moment of the call, so callers need not remember which
// message was opened.
void ChatBoard::OnStopVoicePlay() { slideMgr->HideDetail(slideMgr->GetDetailTargetID()); }

// Black is the fallback, so a message type added later is drawn black until it gets a case here.
Color VChatMsgExtension::GetColor(const VChatMsg& message) {
    return message.m_eType == VChatMsg::Type::eClan ? CLAN_CHAT_COL : Color::Black;
}
