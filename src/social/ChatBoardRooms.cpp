// The chat side of the board: the room list, an open room's messages, the input, the channel and the read marks.
#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/canvas/Text.h"
#include "engine/core/Utf8.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "lists/UINumberList.h"
#include "net/VChatClient.h"
#include "social/ChatBoard.h"
#include "social/ChatRows.h"
#include "social/VoiceChatPanel.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "wire/ChatChannels.h"
#include "wire/ChatRecords.h"

using namespace Tolvenmark;

namespace {

constexpr float FadeSeconds = 0.25f;
constexpr float ButtonSlideSeconds = 0.2f, ButtonSlideDelay = 0.2f;
/// How far right of their rest the room's buttons start their slide in.
constexpr float ChannelButtonOffset = 200, RoomButtonsOffset = 360;
constexpr float PreviewFadeSeconds = 0.15f;
constexpr int LowestChannel = ChatChannels::FIRST, HighestChannel = ChatChannels::LAST;

TWParamPtr Fade() { return TWParam::New(FadeSeconds)->Curve(TWCurve::CurveLevel1); }

bool IsSharedRoom(int64_t uid) { return uid == AccountData::CHANNEL_CHAT_UID || uid == AccountData::CLAN_CHAT_UID; }

std::string WithoutLineBreaks(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return text;
}

/// Unicode's white space, which a keyboard of any language types as a blank: the full-width blank of Japanese and
/// Chinese input among them.
bool IsWhiteSpace(char32_t character) {
    return (character >= 0x09 && character <= 0x0d) || character == ' ' || character == 0x85 || character == 0xa0 ||
           character == 0x1680 || (character >= 0x2000 && character <= 0x200a) || character == 0x2028 ||
           character == 0x2029 || character == 0x202f || character == 0x205f || character == 0x3000;
}

bool IsBlank(std::string_view text) {
    for (size_t at = 0; at < text.size();)
        if (!IsWhiteSpace(Utf8::Next(text, at))) return false;
    return true;
}

}  // namespace

// Opening a room

void ChatBoard::SelectRoom(int64_t uid) {
    curRoomUID = uid;
    voiceChatPanel->SetRoomUID(uid);
    for (const Ref<UIEltTalkBalloon> balloon : {friendDetail, clanUserDetail})
        if (balloon->Owner()->ActiveSelf()) balloon->Hide(/*immediately*/ false);
    if (eMainPartType != EMainPartType::eChatRoom) tabList->SelectElt(0);
    CancleCreateChatRoom();
    ShowSubPart(IsSharedRoom(uid) ? ESubPartType::eChat : ESubPartType::ePrivate);
    ShowRoomButtons(uid);
    SetRoomInfo();
}

void ChatBoard::ShowRoomButtons(int64_t uid) {
    const auto slideIn = [](Ref<SceneObject> object, float rest, float offset) {
        UITweenPosX::Start(object, rest + offset, rest,
                           TWParam::New(ButtonSlideSeconds, ButtonSlideDelay)->Curve(TWCurve::CurveLevel1));
    };
    if (uid == AccountData::CHANNEL_CHAT_UID)
        slideIn(rtChangeChannel->Owner(), changeChannelPosX, ChannelButtonOffset);
    else if (uid != AccountData::CLAN_CHAT_UID)
        slideIn(objPrivateRoomBtnGroup, privateRoomBtnGroupPosX, RoomButtonsOffset);
    // The clan's room shows neither, and its messages take their band rather than leave it empty.
    const float band = uid == AccountData::CLAN_CHAT_UID ? 0 : roomButtonBand;
    rtChatListScrollRect->SetOffsets(rtChatListScrollRect->OffsetMin(), {rtChatListScrollRect->OffsetMax().x, -band});
}

// The list is bound anew, emptied first: a row of the same id is reused without being filled again.
void ChatBoard::SetRoomInfo() {
    if (curRoomUID == -1) return;
    if (const auto room = AccountData::GetChatRoomInfo(curRoomUID)) textSubTitle->SetText(room->strRoomName);
    FitSubTitle();
    slideMgr->HideDetail(slideMgr->GetDetailTargetID());
    chatList->RemoveAllElt(/*immediately*/ true);
    chatList->Set(ListData(AccountData::GetChatMsgList(curRoomUID)));
    if (chatList->Owner()->ActiveInHierarchy()) chatList->MoveScrollToTop(/*immediately*/ true);
}

void ChatBoard::refreshRoomList() {
    roomList->Set(ListData(AccountData::GetChatRoomList()), [this](int64_t uid) { SelectRoom(uid); }, -1);
}

// Writing

void ChatBoard::OnInputValueChanged(const std::string& text) {
    const std::string flat = WithoutLineBreaks(text);
    if (flat != text) input->SetText(flat);
    const int limit = input->CharacterLimit();
    if (limit > 0 && Utf8::Length(input->GetText()) >= limit)
        TellInputLimit();
    else
        inputFull = false;
}

// The field drops what would go past its limit, an emoji that one unit short of it cannot take too, so the player is
// told once as his words reach it: over the messages, which the keyboard leaves in view, rather than by the finger
// that opened the field, which the keyboard covers.
void ChatBoard::TellInputLimit() {
    if (std::exchange(inputFull, true)) return;
    SystemMsg::AddOver(rtChatListScrollRect->Owner(), "UI_CHAT_LIMIT", input->CharacterLimit());
}

void ChatBoard::OnInputEndEdit(const std::string& text) {
    OriginBoardSize();
    if (!IsBlank(text) && curRoomUID != -1) {
        std::string words = text;
        STR::ReplaceBanChat(words);
        if (curRoomUID == AccountData::CLAN_CHAT_UID)
            VChatClient::Obj().ChatClan_REQ(words);
        else if (curRoomUID == AccountData::CHANNEL_CHAT_UID)
            VChatClient::Obj().Chat_REQ(words);
        else
            VChatClient::Obj().RoomChat_REQ(curRoomUID, words);
        ShowLatestChat();
    }
    input->SetText("");
}

void ChatBoard::ShowLatestChat() { chatList->MoveScrollToTop(/*immediately*/ false); }

void ChatBoard::QuickScrollRecentChat() {
    const int64_t id = recentChat->GetID();
    if (chatList->GetElt(id)) chatList->MoveScroll(chatList->GetIdx(id), /*immediately*/ true);
}

// The channel

// The picker builds its wheels only while it is shown, so it is set up the first time it opens.
void ChatBoard::OpenChannelSelector() {
    UITweenAlpha::Start(channelSelector->Owner(), 0, 1, Fade());
    if (numberControl->GetEltList().empty())
        numberControl->Init(LowestChannel, HighestChannel, [this](int64_t number) { ChangeNumber(number); }, -1);
    numberControl->SetNumber(AccountData::CurChatChannel());
}

void ChatBoard::CloseChannelSelector() {
    if (!channelSelector->Owner()->ActiveSelf()) return;
    UITweenAlpha::Start(channelSelector->Owner(), 0, Fade()->DisableOnFinish());
}

void ChatBoard::ChangeNumber(int64_t number) { UIEnabler::Set(objBtnChange, number != AccountData::CurChatChannel()); }

// A change sent while the chat is down would be dropped, and its waiting page would stay until a reconnection.
void ChatBoard::OnChangeChannel() {
    if (!VChatClient::Obj().isConnected()) {
        SystemMsg::Add("UI_CHAT_DISCONNECTED");
        return CloseChannelSelector();
    }
    channelWaiting = PageMgr::Add<PageWaiting>();
    VChatClient::Obj().ChatChannelChange_REQ(static_cast<int16_t>(std::max(numberControl->GetNumber(), LowestChannel)));
    CloseChannelSelector();
}

// The answer closes the page as any answer does; a dropped connection brings none.
void ChatBoard::CloseWaitingForChannel() {
    if (channelWaiting && channelWaiting == PageWaiting::Live()) PageMgr::Remove(channelWaiting);
    channelWaiting = nullptr;
}

// A new message keeps the messages in view where they stand, unless the player is looking at the newest.
void ChatBoard::AddNewChat(int64_t uid) {
    if (uid != curRoomUID) return;
    const auto newest = AccountData::GetLatestChatMsg(uid, false);
    if (!newest) return;
    const bool followsView =
        newest->m_eType != VChatMsg::Type::eClan && newest->m_eType != VChatMsg::Type::eChangeChannel;
    if (rtChatList->AnchoredPosition().y <= BOTTOM_Y && followsView) return RebindMessages();
    KeepViewWhileAdding(*newest);
    if (newest->m_strNick != AccountData::Nick()) ShowRecentChat(newest);
}

void ChatBoard::KeepViewWhileAdding(const VChatMsg& newest) {
    const float contentHeight = rtChatList->Height();
    const int shown = chatList->GetDataCount();
    const Ref<UIElt> oldest = shown > 0 ? chatList->GetEltList()[shown - 1] : nullptr;
    const int64_t oldestID = oldest ? oldest->GetID() : -1;
    const float oldestHeight = oldest ? oldest->GetRect()->Height() : 0;

    RebindMessages();
    if (rtChatList->AnchoredPosition().y <= BOTTOM_Y) return;

    const Ref<UIElt> row = chatList->GetElt(newest.internalUID);
    const auto* sized = dynamic_cast<const IEltDynamicSize*>(row.Get());
    const float added = sized ? sized->GetEltHeight() : 0;
    const Vector2 at = rtChatList->AnchoredPosition();
    float limit = std::max(0.f, contentHeight + added - rtChatListScrollRect->Height());
    const int nowShown = chatList->GetDataCount();
    if (oldest && nowShown > 0 && chatList->GetEltList()[nowShown - 1]->GetID() != oldestID) limit -= oldestHeight;
    scrollHold.Stop();
    scrollHold = Start(SetChatScrollPos({at.x, std::min(limit, added + at.y + chatList->Spacing().y)}));
}

// The room keeps its newest messages only: the oldest may go, and with it the date line that only it had. The list
// would keep the rows of both at its end, under the others.
void ChatBoard::RebindMessages() {
    chatList->Set(ListData(AccountData::GetChatMsgList(curRoomUID)));
    const std::vector<Ref<UIElt>> rows = chatList->GetEltList();
    for (size_t row = chatList->GetDataCount(); row < rows.size(); ++row)
        rows[row]->RemoveEltImmediately(rows[row]->GetID());
}

// For one frame the area lets the list stand past its ends, while the new row stretches the content under it.
Routine ChatBoard::SetChatScrollPos(Vector2 position) {
    const MovementType before = chatListScrollRect->GetMovementType();
    chatListScrollRect->SetMovementType(MovementType::Unrestricted);
    rtChatList->SetAnchoredPosition(position);
    co_await NextFrame();
    chatListScrollRect->SetMovementType(before);
}

void ChatBoard::ShowRecentChat(const std::shared_ptr<VChatMsg>& newest) {
    UITweenAlpha::Start(recentChatPart, 0, 1, TWParam::New(PreviewFadeSeconds));
    recentChat->Bind(ListItem(newest));
}

// Rooms that come and go

void ChatBoard::_add_chat_room(int64_t uid) {
    refreshRoomList();
    if (!std::exchange(AccountData::is_Immediately_Join, false)) return;
    SelectRoom(uid);
}

void ChatBoard::_exit_chat_room(int64_t uid) {
    CloseOwnMsgBox();
    if (const Ref<UIElt> row = roomList->GetElt(uid)) row->RemoveEltImmediately(uid);
    refreshRoomList();
    BackToMainPart();
}

// A player who was writing in his clan's room is left at the list of rooms, so that what he writes next goes nowhere
// that he did not choose.
void ChatBoard::changeOpenedChatRoom(int64_t uid) {
    if (const Ref<UIElt> row = roomList->GetElt(uid)) row->RemoveEltImmediately(uid);
    refreshRoomList();
    if (curRoomUID == AccountData::CLAN_CHAT_UID) return BackToMainPart();
    if (curRoomUID == -1) SelectRoom(AccountData::CHANNEL_CHAT_UID);
}

// Members came or went: the open room takes its new title, another room's title stays in its own row.
void ChatBoard::_refresh_chat_room_title(int64_t uid) {
    CancleCreateChatRoom();
    if (uid != curRoomUID) return;
    if (const auto room = AccountData::GetChatRoomInfo(uid)) textSubTitle->SetText(room->strRoomName);
}

void ChatBoard::changeAlarm(int64_t alarmType) {
    if (alarmType != static_cast<int64_t>(EAlarmType::Friend)) return;
    if (const Ref<UIElt> tab = tabList->GetElt(1)) tab->ShowAlarmIcon(AccountData::GetAlarm(EAlarmType::Friend));
}

// Only the shared counter of a room's newest message tells the server how far the player has read.
void ChatBoard::ClearRemainRead() {
    if (curRoomUID == -1) return;
    const auto newest = AccountData::GetLatestChatMsg(curRoomUID, true);
    if (!newest || newest->m_nClanChatCnt <= AccountData::GetLastRead(curRoomUID)) return;
    if (curRoomUID == AccountData::CLAN_CHAT_UID)
        VChatClient::Obj().ClanChatRead_NOT();
    else if (curRoomUID != AccountData::CHANNEL_CHAT_UID)
        VChatClient::Obj().ChatRoom_Read_NOT(curRoomUID);
    AccountData::SetLastRead(curRoomUID, newest->m_nClanChatCnt);
}

void ChatBoard::CloseOwnMsgBox() {
    if (ownMsgBox) ownMsgBox->ClosePage();
    ownMsgBox = nullptr;
}
