#pragma once

#include "lists/UIElt.h"
#include "lists/UIList.h"

class ChatBoard;
class InputField;
class PageCreateChatRoom;
class Text;

/// The people-picking panel of the chat board, for a new room or an invitation into the open one: friends and clan
/// members to pick from, and the strip of those picked, in the candidates' order.
class PageCreateChatRoom : public Component {
public:
    /// A candidate: account uid and nick.
    using Person = std::pair<int32_t, std::string>;

    static void Describe(::Type<PageCreateChatRoom>& type);

    void RefreshFriendList(int64_t id) { userList->SelectElt(id); }
    void OnInputValueChanged(const std::string& text);
    void OnInputEndEdit(const std::string& text);
    void RemoveSelectID(int32_t uid) { _remove_select_id = uid; }
    const std::vector<Person>& Candidates() const { return listAllUser; }

    Ref<UIList> userList;
    Ref<UIList> selectList;
    bool isCreate = true;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void _set_user_list();
    void _select_user(const UIList::IDList& selected, bool first);
    void PickMode(std::shared_ptr<UIList::IDList> shown);

    Ref<Text> textBtnTalk;
    /// The board's confirm button, off while there is nobody to pick, and what the candidate list says then.
    Ref<SceneObject> btnTalk;
    Ref<Text> textEmpty;
    Ref<InputField> input;
    Ref<ChatBoard> chatBoard;
    std::vector<Person> listAllUser;
    int32_t _remove_select_id = -1;
};

/// A person in the creation panel: a candidate with its check marks, or a pick on the strip with its remove button.
class UIEltInviteChatUser : public UIElt {
public:
    static void Describe(::Type<UIEltInviteChatUser>& type);

    int64_t GetID() const override { return pair.first; }
    void SetObj(const ListItem& obj) override { pair = obj.As<PageCreateChatRoom::Person>(); }
    void Set() override { _set_friend(); }
    bool SetSelect(bool isSelected) override;
    void SetTransparent(bool) override {}
    void RemoveSelectUser();

private:
    void OnCreate() override;
    void _set_friend();

    Ref<PageCreateChatRoom> page;
    Ref<RawImage> nation;
    Ref<Text> nick;
    Ref<SceneObject> objCheck, objSelected;
    bool isInviteList = false;
    PageCreateChatRoom::Person pair{-1, {}};
};
