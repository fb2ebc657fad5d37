/*
 * Builds the list of people who can be picked for a chat room and keeps a strip of those picked in
 * step with it. Activation asks for friends and clan, and the clan's change event then merges both
 * into listAllUser, from which the list, the search and the strip are all filled. Picks reach
 * _select_user through the list's multi-select callback. The rows and the panel share
 * _remove_select_id, which tells that callback whether to rebuild the strip or take one row out,
 * so a row must set it before the list reports.
 */
#include "social/PageCreateChatRoom.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataFriends.h"
#include "account/FriendInfo.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "net/ClanRequests.h"
#include "net/FriendRequests.h"
#include "social/ChatBoard.h"
#include "ui/BroadCaster.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageCreateChatRoom, Component);
REGISTER_COMPONENT(UIEltInviteChatUser, UIElt);

namespace {

// Each break becomes one space, so the length stays the same and a "\r\n" turns into two spaces.
std::string WithoutLineBreaks(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return text;
}

}  // namespace

// The panel

void PageCreateChatRoom::Describe(::Type<PageCreateChatRoom>& type) {
    type.Field("userList", &PageCreateChatRoom::userList)
        .Field("selectList", &PageCreateChatRoom::selectList)
        .Field("textBtnTalk", &PageCreateChatRoom::textBtnTalk)
        .Field("btnTalk", &PageCreateChatRoom::btnTalk)
        .Field("textEmpty", &PageCreateChatRoom::textEmpty)
        .Field("input", &PageCreateChatRoom::input)
        .Field("isCreate", &PageCreateChatRoom::isCreate)
        .Operation("OnInputValueChanged", &PageCreateChatRoom::OnInputValueChanged)
        .Operation("OnInputEndEdit", &PageCreateChatRoom::OnInputEndEdit);
}

// The panel may stand outside a board; chatBoard is then null, and its users test for it.
void PageCreateChatRoom::OnCreate() { chatBoard = Owner()->GetComponentInParent<ChatBoard>(); }

// The candidates are built on the clan list's answer, which follows the friend list's; until then there is nobody to
// pick.
void PageCreateChatRoom::OnActivate() {
    if (btnTalk) UIEnabler::Set(btnTalk, false);
    if (textEmpty) textEmpty->Owner()->Parent()->SetActive(false);
    // The handler is in place before the requests go out, so the change they bring finds it. It
    // stays until deactivation, and a later change of the clan builds the candidates again.
    BroadCaster::OnChangeClan.Add(this, &PageCreateChatRoom::_set_user_list);
    FriendRequests::FriendList_REQ();
    ClanRequests::ClanList_REQ();
}

void PageCreateChatRoom::OnDeactivate() {
    if (input) input->SetText("");
    userList->RemoveAllElt(/*immediately*/ false);
    selectList->RemoveAllElt(/*immediately*/ false);
    BroadCaster::OnChangeClan.RemoveOwner(this);
}

// One candidate an account: a friend who is also a clan mate, under whatever nick, is the friend. Two rows of one id
// would stop the list's build.
void PageCreateChatRoom::_set_user_list() {
    listAllUser.clear();
    // Friends are entered first, so for an account in both lists the friend's nick is the one
    // kept.
    const auto listed = [this](int32_t uid) {
        return std::ranges::any_of(listAllUser, [uid](const Person& person) { return person.first == uid; });
    };
    for (const auto& pal : AccountData::GetFriendList())
        if (!listed(pal->m_nAccountUID)) listAllUser.emplace_back(pal->m_nAccountUID, pal->m_strNick);
    for (const auto& mate : AccountData::UsersMyClanExceptMe())
        if (!listed(mate->m_nAccountUID)) listAllUser.emplace_back(mate->m_nAccountUID, mate->m_strNick);
    // For an invitation, those already in the open room are taken out. The ids are unique by now,
    // so erasing one match per member is enough.
    if (!isCreate && chatBoard)
        if (const auto room = AccountData::GetChatRoomInfo(ChatBoard::GetCurRoomUID()))
            for (const auto& member : room->listUserInfo)
                if (const auto found = std::ranges::find(listAllUser, member->m_nAccountUID, &Person::first);
                    found != listAllUser.end())
                    listAllUser.erase(found);

    userList->RemoveAllElt(/*immediately*/ true);
    userList->Set(ListData(listAllUser));
    // An empty list of ids stands for no filter, so all candidates show at first.
    PickMode(std::make_shared<UIList::IDList>());
    if (textBtnTalk) textBtnTalk->SetText(STR::Get(isCreate ? "UI_0660" : "UI_0672"));
    if (textEmpty) textEmpty->SetText(STR::Get(isCreate ? "UI_CHAT_CREATE_NONE" : "UI_CHAT_INVITE_NONE"));
    // The button depends on there being candidates, not on anybody having been picked.
    if (btnTalk) UIEnabler::Set(btnTalk, !listAllUser.empty());
}

// Called for a new list and again for each change of the search text, since the ids to show are
// handed over together with the selection callback.
void PageCreateChatRoom::PickMode(std::shared_ptr<UIList::IDList> shown) {
    userList->MultiSelectMode([this](const UIList::IDList& selected, bool first) { _select_user(selected, first); },
                              /*selectSelf*/ false, std::move(shown), /*maxCount*/ -1);
}

// The strip follows the candidates' order, not the order of picking. A deselection removes just its own strip row.
void PageCreateChatRoom::_select_user(const UIList::IDList& selected, bool) {
    // With -1 the strip is built again from the candidates. If they are 3, 7 and 9, and 9 is
    // picked before 3, the strip reads 3, 9. Deselecting 9 sets the id to 9, and the loop below
    // takes out that row and leaves 3 untouched.
    if (_remove_select_id == -1) {
        std::vector<Person> picked;
        for (const Person& person : listAllUser)
            if (std::ranges::find(selected, int64_t{person.first}) != selected.end()) picked.push_back(person);
        selectList->RemoveAllElt(/*immediately*/ true);
        selectList->Set(ListData(picked));
        return;
    }
    for (const Ref<UIElt> row : selectList->GetEltList())
        if (row->GetID() == _remove_select_id) {
            // The removal changes the list being walked, so the loop ends here. The id goes back
            // to -1 so that the next report is not taken for another removal.
            row->RemoveEltImmediately(_remove_select_id);
            _remove_select_id = -1;
            return;
        }
}

// Nicks as written; a text that matches nobody shows everybody, as an empty one does.
void PageCreateChatRoom::OnInputValueChanged(const std::string& text) {
    const std::string search = WithoutLineBreaks(text);
    // The field is written only when a break was replaced. Cleaned text comes through unchanged,
    // so a change event raised by this write would not write again.
    if (search != text && input) input->SetText(search);
    auto shown = std::make_shared<UIList::IDList>();
    // The match is a plain search for the typed letters anywhere in the nick, and case counts:
    // "an" finds "Dana" but not "Anna".
    for (const Person& person : listAllUser)
        if (search.empty() || person.second.find(search) != std::string::npos) shown->push_back(person.first);
    PickMode(std::move(shown));
}

void PageCreateChatRoom::OnInputEndEdit(const std::string&) {
    if (chatBoard) chatBoard->OriginBoardSize();
}

// A person

void UIEltInviteChatUser::Describe(::Type<UIEltInviteChatUser>& type) {
    type.Field("page", &UIEltInviteChatUser::page)
        .Field("nation", &UIEltInviteChatUser::nation)
        .Field("nick", &UIEltInviteChatUser::nick)
        .Field("objCheck", &UIEltInviteChatUser::objCheck)
        .Field("objSelected", &UIEltInviteChatUser::objSelected)
        .Field("isInviteList", &UIEltInviteChatUser::isInviteList)
        .Operation("RemoveSelectUser", &UIEltInviteChatUser::RemoveSelectUser);
}

void UIEltInviteChatUser::OnCreate() {
    UIElt::OnCreate();
    // A page already set on the row is kept; otherwise the nearest panel above it is used.
    if (!page) page = Owner()->GetComponentInParent<PageCreateChatRoom>();
    change_multi_col = false;
}

// A candidate tells the panel of its deselection before the list reports it, so that the strip loses only its row.
bool UIEltInviteChatUser::SetSelect(bool isSelected) {
    // Rows on the strip take the base behaviour and never touch the panel's removal id.
    if (!isInviteList) return UIElt::SetSelect(isSelected);
    if (objCheck) objCheck->SetActive(isSelected);
    if (objSelected) objSelected->SetActive(isSelected);
    if (!isSelected) {
        if (page) page->RemoveSelectID(pair.first);
        return true;
    }
    // _select_user clears the id only when it finds the strip's row, so one may be left over when
    // the strip had already lost it. Without this reset the next pick would be handled as a
    // removal and not appear on the strip.
    if (page) page->RemoveSelectID(-1);
    return UIElt::SetSelect(isSelected);
}

// One tap changes both lists: the strip's row goes first, then the panel passes the same id to the
// candidate list's selection.
void UIEltInviteChatUser::RemoveSelectUser() {
    const int32_t uid = pair.first;
    RemoveEltImmediately(uid);
    if (page) page->RefreshFriendList(uid);
}

// A friend before a clan mate; the last match of several.
void UIEltInviteChatUser::_set_friend() {
    std::string profile, nationCode, name;
    bool found = false;
    for (const auto& pal : AccountData::GetFriendList())
        if (pal->m_nAccountUID == pair.first) {
            std::tie(profile, nationCode, name, found) =
                std::tuple(pal->m_strProfile, pal->m_strNationCode, pal->m_strNick, true);
        }
    // An account found in neither list leaves all three texts empty: the icon keeps its picture,
    // the flag is hidden and the nick is blank.
    if (!found)
        for (const auto& mate : AccountData::UsersMyClanExceptMe())
            if (mate->m_nAccountUID == pair.first)
                std::tie(profile, nationCode, name) =
                    std::tuple(mate->m_strProfile, mate->m_strNationCode, mate->m_strNick);
    if (!profile.empty()) SetProfile(icon, profile);
    if (nation) {
        nation->Owner()->SetActive(!nationCode.empty());
        if (!nationCode.empty()) SetNationIcon(nation, nationCode);
    }
    SetText(nick, STR::Literal(name));
}
