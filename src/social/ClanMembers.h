#pragma once

#include <array>
#include <vector>

#include "lists/UIListSlideManager.h"
#include "service/PageWithDrawal.h"
#include "ui/BaseClanBoard.h"
#include "wire/ClanRecords.h"

class CanvasGroup;
class Graphic;
class RawImage;
class RectTransform;
class Text;
class UIButton;
class UIList;

/// How two members or two applicants compare in the order the player chose.
struct ClanUserExtension {
    static int32_t SortByOrder(const Tolvenmark::VClanUserInfo& src, const Tolvenmark::VClanUserInfo& dst,
                               PageSort::EOrder order, PageSort::EClanUserItem item);
    static int32_t SortByOrder(const Tolvenmark::VClanReqUserInfo& src, const Tolvenmark::VClanReqUserInfo& dst,
                               PageSort::EOrder order, PageSort::EClanRequestJoinUserItem item);
};

struct ClanMembersExtension {
    /// The rank's word, or nothing for a value that is no rank.
    static std::string GetNameClanGrade(Tolvenmark::EClanGrade grade);
};

/// The clan's members in the chosen order. An officer's tap on a member below him opens the rank and removal
/// buttons under that member's row.
class ClanMembersBoard : public BaseClanBoard {
public:
    static void Describe(::Type<ClanMembersBoard>& type);

    void Set() override;
    void OnClickSortMembers();
    void OnKickSelectedMember();
    void OnClickGradeClanMaster() { changeGrade(0); }
    void OnClickGradeClanSubMaster() { changeGrade(1); }
    void OnClickGradeClanStaff() { changeGrade(2); }
    void OnClickGradeClanUser() { changeGrade(3); }

    void selectMember(int64_t uid);
    const std::shared_ptr<Tolvenmark::VClanUserInfo>& SelectedUser() const { return infoSelectedUser; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void refreshMembers();
    void refreshMembersSorted(int64_t value);
    void removeUser(int64_t uid);
    void updateGradeAndRefresh(int64_t accountID) { updateGrade(accountID, true); }
    void updateGrade(int64_t accountID, bool isRefreshMembers);
    float showPanelFunc(int64_t uid);
    void hidePanelFunc(int64_t uid);
    Routine _refreshMembers(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem);
    void startRefresh(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem);
    void changeGrade(int64_t id);
    void reqChangeGrade(int64_t id);
    void kickSelectedMember();
    static void closePage();
    void updateTextColorSortItem();
    bool isChangedSortValues(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem) const;

    std::vector<Ref<Text>> textLabels;
    Ref<UIList> listMembers;
    Ref<SceneObject> rtManagementUserExtend;
    std::vector<Ref<UIButton>> ButtonGrade;
    Ref<UIListSlideManager> slideMgr;
    Ref<CanvasGroup> cgGradeButtons;
    Ref<SceneObject> objLabel;
    Ref<RectTransform> rtPanelBottom;
    std::shared_ptr<Tolvenmark::VClanUserInfo> infoSelectedUser;
    PageSort::EOrder sortOrderMembers = PageSort::EOrder::EDescending;
    PageSort::EClanUserItem sortItemMembers = PageSort::EClanUserItem::EClanGrade;
    RoutineHandle refreshRoutine;
    /// What the list builds its rows from, which a removal changes as it takes the row away.
    std::shared_ptr<Tolvenmark::RecordList<Tolvenmark::VClanUserInfo>> shownMembers;
};

/// The players who asked to join, each with an accept and a reject button.
class ClanRequestJoinUsersBoard : public BaseClanBoard {
public:
    static void Describe(::Type<ClanRequestJoinUsersBoard>& type);

    void Set() override;
    void OnClickSortReqJoinUsers();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void refreshReqMembers(int64_t value);
    void updateRemoveReqUser(int64_t uid);
    void bindRequests();
    void updateTextColorSortItem();
    bool isChangedSortValues(PageSort::EOrder selectOrder, PageSort::EClanRequestJoinUserItem selectItem) const;

    std::vector<Ref<Text>> textLabels;
    Ref<Text> textEmpty;
    Ref<UIList> listReqJoinUsers;
    Ref<SceneObject> objLabel;
    PageSort::EOrder sortOrderReqUsers = PageSort::EOrder::EAscending;
    PageSort::EClanRequestJoinUserItem sortItemReqUsers = PageSort::EClanRequestJoinUserItem::ERequestedTime;
    std::shared_ptr<Tolvenmark::RecordList<Tolvenmark::VClanReqUserInfo>> shownRequests;
};

/// A member's row: portrait, flag, rank, level, nick, the week's contribution and when he was last here.
class UIEltClanUserInfo : public UIEltSlide {
public:
    static void Describe(::Type<UIEltClanUserInfo>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void removeIfMine(int64_t uid);
    /// What the player's own row tints gold.
    std::array<Ref<Graphic>, 4> tinted() const;

    std::shared_ptr<Tolvenmark::VClanUserInfo> info;
    Ref<RawImage> iconLevel, profile, flag;
    Ref<Text> textLevel, textNickName, textContribute, textConnectedTime;
    bool isPassSlide = false;
    std::array<Color, 4> plainColors{};
};

/// An application: who asked, and how long ago, with the buttons that answer it.
class UIEltClanReqJoinUserInfo : public UIElt {
public:
    static constexpr int THRESHOLD_REQ_JOIN_TIME = 60;

    static void Describe(::Type<UIEltClanReqJoinUserInfo>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void OnClickAcceptJoin();
    void OnClickRejectJoin();

private:
    void OnBegin() override;
    void OnDispose() override;
    void removeIfMine(int64_t uid);

    std::shared_ptr<Tolvenmark::VClanReqUserInfo> info;
    Ref<RawImage> profile, flag;
    Ref<Text> textLevel, textNickName, textReqJoinTime;
};
