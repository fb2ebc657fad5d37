// The board's user rooms: one-to-one and group rooms, invitations into the open room, and leaving it.
#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIList.h"
#include "net/VChatClient.h"
#include "social/ChatBoard.h"
#include "social/PageCreateChatRoom.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"

using namespace Tolvenmark;

namespace {

constexpr float SlideSeconds = 0.33f;

TWParamPtr Slide() { return TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel1); }

std::vector<int32_t> AccountUIDs(const UIList::IDList& ids) {
    std::vector<int32_t> uids;
    for (const int64_t id : ids) uids.push_back(static_cast<int32_t>(id));
    return uids;
}

}  // namespace

void ChatBoard::ShowCreateChatRoom(bool isOneVsOne) {
    if (!isOneVsOne) {
        pageCreateChatRoom->isCreate = true;
        objCreateChatRoom->SetActive(true);
        return;
    }
    _send_req = false;
    int32_t partner = -1;
    if (eMainPartType == EMainPartType::eClan) partner = selectedClanUserID;
    if (eMainPartType == EMainPartType::eFriend) partner = selectedFriendID;
    if (partner == -1) return;

    int64_t roomUID = -1;
    if (_is_equal_chat_room({partner}, roomUID)) return SelectRoom(roomUID);
    if (AccountData::GetUserChatRoomCnt() < Data::Static().m_sRoomChatMaxRoomCount)
        return _send_create_or_invite_req(true, {partner});
    SystemMsg::Add("UI_0746");
}

void ChatBoard::CreateChatRoom() {
    _send_req = false;
    const std::vector<int32_t> selection = AccountUIDs(pageCreateChatRoom->userList->GetSelectedIDList());
    if (selection.empty()) return SystemMsg::Add("UI_0677");
    int64_t roomUID = -1;
    if (_is_equal_chat_room(selection, roomUID)) return SelectRoom(roomUID);

    const int selected = static_cast<int>(selection.size());
    const std::string content = STR::Get("UI_0676", selected);
    const bool isCreate = pageCreateChatRoom->isCreate;
    const int limit = Data::Static().m_sRoomChatMaxRoomNumber;
    int members = 0;
    if (isCreate) {
        if (AccountData::GetUserChatRoomCnt() >= Data::Static().m_sRoomChatMaxRoomCount)
            return SystemMsg::Add("UI_0746");
        members = selected + 1;
    } else {
        members = AccountData::GetUserChatRoom_JoinUserCnt(curRoomUID) + selected;
    }
    if (limit < members) return SystemMsg::Add("eFRET_CHAT_ROOM_EXCEED_NUMBER", limit);
    OpenOwnYesNo(STR::Get(isCreate ? "UI_0660" : "UI_0672"), content,
                 [this, isCreate, selection] { _send_create_or_invite_req(isCreate, selection); });
}

void ChatBoard::InviteChatRoom() {
    pageCreateChatRoom->isCreate = false;
    UITweenPosY::Start(inputPart, 0, -chatInputSizeY, Slide());
    objCreateChatRoom->SetActive(true);
}

void ChatBoard::MsgBoxExitChatRoom() {
    OpenOwnYesNo(STR::Get("UI_0673"), STR::Get("UI_0674"), [] { VChatClient::Obj().RoomLeave_REQ(curRoomUID); });
}

void ChatBoard::_send_create_or_invite_req(bool isCreate, const std::vector<int32_t>& listID) {
    if (std::exchange(_send_req, true)) return;
    if (isCreate)
        VChatClient::Obj().RoomCreate_REQ(listID);
    else
        VChatClient::Obj().RoomInvite_REQ(curRoomUID, listID);
    CancleCreateChatRoom();
}

// Runs on every member change of any room, also while the board is hidden: it closes only the board's own box, never
// one that another screen has opened meanwhile, and brings the input part back only from an invitation that was open,
// since a slide would also show it over the room list.
void ChatBoard::CancleCreateChatRoom() {
    CloseOwnMsgBox();
    if (!pageCreateChatRoom->isCreate && objCreateChatRoom->ActiveSelf())
        UITweenPosY::Start(inputPart, -chatInputSizeY, 0, Slide());
    objCreateChatRoom->SetActive(false);
}

// A room of exactly these people and the player, whatever order they were picked in. The rooms are those that the
// room list shows, in its order, read from the account: the list's rows are built only while it is in view.
bool ChatBoard::_is_equal_chat_room(std::vector<int32_t> listUID, int64_t& roomUID) const {
    listUID.push_back(AccountData::AccountUID());
    std::ranges::sort(listUID);
    for (const auto& room : AccountData::GetChatRoomList()) {
        if (room->nUID == AccountData::CHANNEL_CHAT_UID || room->nUID == AccountData::CLAN_CHAT_UID) continue;
        if (!room->isEqual(listUID)) continue;
        roomUID = room->nUID;
        return true;
    }
    return false;
}

void ChatBoard::OpenOwnYesNo(const std::string& title, const std::string& content, std::function<void()> yes) {
    CloseOwnMsgBox();
    ownMsgBox = PageMgr::Add<PageMsgBox>();
    if (ownMsgBox) ownMsgBox->SetYesNo(title, content, std::move(yes), {}, false);
}
