/*
 * Runs two clan lists, the members and the applications to join, along with their rows. Each board
 * sorts the list held by AccountData in place, copies it and binds the copy to its UIList, so that
 * a removed player can be taken from the copy and the rows together. A tap on a member leads
 * through selectMember and slideMgr to showPanelFunc, and the panel's buttons act on
 * infoSelectedUser. Grade changes, removals and answers to applications go out as requests; the
 * lists follow when BroadCaster reports the result. Sort choices arrive through PageSort's shared
 * ids and OnChangeSort.
 */
#include "social/ClanMembers.h"

#include <algorithm>

#include "account/AccountDataClan.h"
#include "account/AccountDataIdentity.h"
#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "net/ClanRequests.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ClanMembersBoard, BaseClanBoard);
REGISTER_COMPONENT(ClanRequestJoinUsersBoard, BaseClanBoard);
REGISTER_COMPONENT(UIEltClanUserInfo, UIEltSlide);
REGISTER_COMPONENT(UIEltClanReqJoinUserInfo, UIElt);

namespace {

// Gives an open panel time to close before the rows are taken away.
constexpr float panelWait = 0.15f;
// Panel heights that showPanelFunc returns to slideMgr: the smaller one without the grade buttons,
// the larger one with them.
constexpr float staffPanel = 128;
constexpr float officerPanel = 260;
// Equals staffPanel minus officerPanel, 128 - 260, so a change to either height concerns this
// value too.
constexpr float officerPanelBottom = -132;
constexpr float gradeFadeSeconds = 0.3f;
constexpr float gradeFadeDelay = 0.05f;
constexpr int minuteSeconds = 60;
constexpr Color chosenLabel{1, 0, 0, 1};
constexpr Color otherLabel{157 / 255.f, 0, 0, 1};
constexpr Color ownRow{0.95f, 0.74f, 0.13f, 1};

// Uses only "less than", so it serves numbers and strings alike and cannot overflow as a
// subtraction could.
int32_t Compare(auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); }

// A factor for Compare's result: descending turns -1 into 1 and back, while ties stay 0 in both
// directions.
int32_t Sign(PageSort::EOrder order) { return order == PageSort::EOrder::EAscending ? 1 : -1; }

EClanGrade GradeOf(const VClanUserInfo& member) { return static_cast<EClanGrade>(member.m_byGrade); }

// A label's place in the vector is the number of its sort item, so the template must list the
// labels in the order of the enum. Empty entries are skipped.
void ColourLabels(const std::vector<Ref<Text>>& labels, size_t chosen) {
    for (size_t at = 0; at < labels.size(); ++at)
        if (labels[at]) labels[at]->SetColor(at == chosen ? chosenLabel : otherLabel);
}

// Searches the account's current list, so the result is the record as it stands now, or null once
// the member has left.
std::shared_ptr<VClanUserInfo> MemberOf(int64_t uid) {
    for (const auto& member : AccountData::UsersMyClan())
        if (member && member->m_nAccountUID == uid) return member;
    return nullptr;
}

/// While the panel is open under a row, its removal button takes the place of the last visit.
void ShowKick(Ref<UIElt> row, bool show) {
    // The row may not be built yet or may already be gone; the panel then opens or closes without
    // the swap.
    if (!row) return;
    if (const Ref<SceneObject> kick = row->Owner()->Find("Slide/Kick")) kick->SetActive(show);
    if (const Ref<SceneObject> lastSeen = row->Owner()->Find("Slide/LastSeen")) lastSeen->SetActive(!show);
}

/// A list builds on over frames, and again whenever a waiting page closes: the player's row must leave its items as
/// well as the list, or the next build brings it back. The row may not yet listen for its own removal, so it is taken
/// here.
template <class Record>
void DropRow(UIList& list, RecordList<Record>& shown, int64_t uid) {
    // This is the board's copy, not the account's list. It is cleared first, so a build still
    // under way finds no record of the player.
    std::erase_if(shown, [uid](const auto& record) { return record && record->m_nAccountUID == uid; });
    if (const Ref<UIElt> row = list.GetElt(uid)) row->RemoveElt(uid);
}

}  // namespace

// The comparisons

int32_t ClanUserExtension::SortByOrder(const VClanUserInfo& src, const VClanUserInfo& dst, PageSort::EOrder order,
                                       PageSort::EClanUserItem item) {
    // A negative result puts src first; both callers sort by "result below 0".
    const int32_t s = Sign(order);
    switch (item) {
        case PageSort::EClanUserItem::ELevel: return s * Compare(src.m_sAccountLv, dst.m_sAccountLv);
        // Turned round because a smaller number is a higher grade. For grades 1 and 4 in ascending
        // order, Compare gives -1 and the result is 1, so grade 4 comes first.
        case PageSort::EClanUserItem::EClanGrade: return -s * Compare(src.m_byGrade, dst.m_byGrade);
        case PageSort::EClanUserItem::ENickName: return s * Compare(src.m_strNick, dst.m_strNick);
        case PageSort::EClanUserItem::EContribute: return s * Compare(src.m_nWeekContribute, dst.m_nWeekContribute);
        case PageSort::EClanUserItem::ELastConnectedTime: return s * Compare(src.m_nConnectTime, dst.m_nConnectTime);
    }
    // The item is cast from a plain id, so a value outside the enum can get here; it makes all
    // members equal.
    return 0;
}

// Ascending puts the lowest level, the first nick and the newest application first.
int32_t ClanUserExtension::SortByOrder(const VClanReqUserInfo& src, const VClanReqUserInfo& dst, PageSort::EOrder order,
                                       PageSort::EClanRequestJoinUserItem item) {
    const int32_t s = Sign(order);
    switch (item) {
        case PageSort::EClanRequestJoinUserItem::ELevel: return s * Compare(src.m_sLv, dst.m_sLv);
        case PageSort::EClanRequestJoinUserItem::ENickName: return s * Compare(src.m_strNick, dst.m_strNick);
        case PageSort::EClanRequestJoinUserItem::ERequestedTime: return s * Compare(src.m_nReqTime, dst.m_nReqTime);
    }
    return 0;
}

// Grades outside these four, None among them, give an empty name.
std::string ClanMembersExtension::GetNameClanGrade(EClanGrade grade) {
    switch (grade) {
        case EClanGrade::Master: return STR::Get("UI_0218");
        case EClanGrade::SubMaster: return STR::Get("UI_0219");
        case EClanGrade::Staff: return STR::Get("UI_0220");
        case EClanGrade::User: return STR::Get("UI_0217");
        default: return {};
    }
}

// The members

void ClanMembersBoard::Describe(::Type<ClanMembersBoard>& type) {
    type.Field("textLabels", &ClanMembersBoard::textLabels)
        .Field("listMembers", &ClanMembersBoard::listMembers)
        .Field("rtManagementUserExtend", &ClanMembersBoard::rtManagementUserExtend)
        .Field("ButtonGrade", &ClanMembersBoard::ButtonGrade)
        .Field("slideMgr", &ClanMembersBoard::slideMgr)
        .Field("cgGradeButtons", &ClanMembersBoard::cgGradeButtons)
        .Field("objLabel", &ClanMembersBoard::objLabel)
        .Field("rtPanelBottom", &ClanMembersBoard::rtPanelBottom)
        .Operation("OnKickSelectedMember", &ClanMembersBoard::OnKickSelectedMember)
        .Operation("OnClickGradeClanMaster", &ClanMembersBoard::OnClickGradeClanMaster)
        .Operation("OnClickGradeClanSubMaster", &ClanMembersBoard::OnClickGradeClanSubMaster)
        .Operation("OnClickGradeClanStaff", &ClanMembersBoard::OnClickGradeClanStaff)
        .Operation("OnClickGradeClanUser", &ClanMembersBoard::OnClickGradeClanUser);
}

void ClanMembersBoard::OnCreate() {
    // slideMgr calls the first function when a row's panel opens and takes its result as the
    // panel's height, and the second when the panel closes.
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); },
                             [this](int64_t uid) { hidePanelFunc(uid); });
}

void ClanMembersBoard::OnActivate() {
    if (objLabel) objLabel->SetActive(true);
    // A sort broadcast rebuilds the list only if the choice differs; the other changes rebuild it
    // in any case, under the order in force.
    BroadCaster::OnChangeSort.Add(this, &ClanMembersBoard::refreshMembersSorted);
    BroadCaster::OnChangeClanUsers.Add(this, &ClanMembersBoard::refreshMembers);
    // The clan read again, as when another player joined or left.
    BroadCaster::OnChangeClan.Add(this, &ClanMembersBoard::refreshMembers);
    BroadCaster::OnRemoveClanUser.Add(this, &ClanMembersBoard::removeUser);
    BroadCaster::OnChangeClanUserGrade.Add(this, &ClanMembersBoard::updateGradeAndRefresh);
}

void ClanMembersBoard::OnDeactivate() {
    if (objLabel) objLabel->SetActive(false);
    BroadCaster::OnChangeSort.RemoveOwner(this);
    BroadCaster::OnChangeClanUsers.RemoveOwner(this);
    BroadCaster::OnChangeClan.RemoveOwner(this);
    BroadCaster::OnRemoveClanUser.RemoveOwner(this);
    BroadCaster::OnChangeClanUserGrade.RemoveOwner(this);
}

void ClanMembersBoard::Set() {
    BaseClanBoard::Set();
    refreshMembers();
}

void ClanMembersBoard::refreshMembers() { startRefresh(sortOrderMembers, sortItemMembers); }

void ClanMembersBoard::refreshMembersSorted(int64_t) {
    // The choice lies in PageSort's shared ids, not in the broadcast's argument. This board reads
    // memberId and the applications read requestId, so each takes its own item while the order is
    // common to both.
    const auto order = static_cast<PageSort::EOrder>(PageSort::orderId);
    const auto item = static_cast<PageSort::EClanUserItem>(PageSort::memberId);
    if (isChangedSortValues(order, item)) startRefresh(order, item);
}

void ClanMembersBoard::startRefresh(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem) {
    // A rebuild may still be waiting for a panel to close. It is stopped so that two of them
    // cannot fill the list one after the other.
    Stop(refreshRoutine);
    refreshRoutine = Start(_refreshMembers(selectOrder, selectItem));
}

Routine ClanMembersBoard::_refreshMembers(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem) {
    listMembers->MoveScrollToTop(/*immediately*/ true);
    // An open panel is closed while its row still exists: hidePanelFunc needs the row to put its
    // last visit back. -1 means that no panel is open, and then there is no wait.
    if (const int64_t open = slideMgr->GetDetailTargetID(); open != -1) {
        slideMgr->HideDetail(open);
        co_await Seconds(panelWait);
    }
    listMembers->RemoveAllElt(/*immediately*/ true);
    RecordList<VClanUserInfo>& members = AccountData::UsersMyClan();
    // Sorts the account's own list, so the order remains for whoever reads it next. Equal members
    // must compare as false, hence "below 0" and not "0 or below".
    std::ranges::sort(members, [&](const auto& a, const auto& b) {
        return a && b && ClanUserExtension::SortByOrder(*a, *b, selectOrder, selectItem) < 0;
    });
    // The copy belongs to this board, so DropRow can shorten it without touching the account's
    // list. The records themselves are shared by both.
    shownMembers = std::make_shared<RecordList<VClanUserInfo>>(members);
    listMembers->Set(ListData(shownMembers), [this](int64_t uid) { selectMember(uid); });
    // Stored only now that the list is bound; the label colours read sortItemMembers and so have
    // to come after it.
    sortOrderMembers = selectOrder;
    sortItemMembers = selectItem;
    updateTextColorSortItem();
}

bool ClanMembersBoard::isChangedSortValues(PageSort::EOrder selectOrder, PageSort::EClanUserItem selectItem) const {
    return selectOrder != sortOrderMembers || selectItem != sortItemMembers;
}

void ClanMembersBoard::updateTextColorSortItem() { ColourLabels(textLabels, static_cast<size_t>(sortItemMembers)); }

// Only a member whom the player outranks opens the panel, and only he becomes the one its buttons act on: a tap on
// anyone else leaves the open panel and its member as they were.
void ClanMembersBoard::selectMember(int64_t uid) {
    const std::shared_ptr<VClanUserInfo> member = MemberOf(uid);
    const EClanGrade mine = AccountData::MyGradeOnClan();
    // A smaller number is a higher grade: a player of grade 2 can open grades 3 and 4, but not 1
    // or 2. This also rules out the player's own row.
    if (!member || mine == EClanGrade::None || ToInt(mine) >= member->m_byGrade) return;
    infoSelectedUser = member;
    slideMgr->ShowDetail(uid);
}

// Prepares the panel for the member and returns its height. The record is looked up again, since
// the account's list may have been read anew since the tap.
float ClanMembersBoard::showPanelFunc(int64_t uid) {
    if (const std::shared_ptr<VClanUserInfo> member = MemberOf(uid)) infoSelectedUser = member;
    ShowKick(listMembers->GetElt(uid), true);
    // Staff can remove members but not change grades, so the grade buttons are switched off and
    // the panel is the low one.
    if (AccountData::MyGradeOnClan() == EClanGrade::Staff) {
        cgGradeButtons->SetAlpha(0);
        cgGradeButtons->Owner()->SetActive(false);
        rtPanelBottom->SetSizeDelta({rtPanelBottom->SizeDelta().x, 0});
        return staffPanel;
    }
    rtPanelBottom->SetSizeDelta({rtPanelBottom->SizeDelta().x, officerPanelBottom});
    cgGradeButtons->Owner()->SetActive(true);
    // Passing true here would rebuild the list, and the rebuild would close the very panel that is
    // opening.
    updateGrade(uid, /*isRefreshMembers*/ false);
    UITweenAlpha::Start(cgGradeButtons->Owner(), 0, 1,
                        TWParam::New(gradeFadeSeconds)->Delay(gradeFadeDelay)->Curve(TWCurve::CurveLevel2));
    return officerPanel;
}

void ClanMembersBoard::hidePanelFunc(int64_t uid) {
    ShowKick(listMembers->GetElt(uid), false);
    // Cleared only for the same member. When a tap moves the panel from one row to another,
    // selectMember has already stored the new member, and the old row's closing must not wipe
    // that.
    if (infoSelectedUser && infoSelectedUser->m_nAccountUID == uid) infoSelectedUser = nullptr;
}

void ClanMembersBoard::updateGrade(int64_t accountID, bool isRefreshMembers) {
    // The buttons describe the selected member alone, so a call for anyone else changes nothing.
    if (!infoSelectedUser || infoSelectedUser->m_nAccountUID != accountID) return;
    const EClanGrade mine = AccountData::MyGradeOnClan();
    for (size_t j = 0; j < ButtonGrade.size(); ++j) {
        // Button j stands for grade j + 1, so the template must hold the buttons from the highest
        // grade down.
        const bool selected = static_cast<int>(j) + 1 == infoSelectedUser->m_byGrade;
        // The master may give every grade except the one the member has; a sub-master only those
        // from index 2 on. For a member of grade 3, a sub-master finds just the button of grade 4
        // enabled.
        const bool enabled = !selected && (mine == EClanGrade::Master || (mine == EClanGrade::SubMaster && j > 1));
        ButtonGrade[j]->SetSelect(selected);
        ButtonGrade[j]->SetButtonEnable(enabled, /*changeInteractable*/ true);
        // A rank he may not give is greyed; the member's own stays in the accent.
        UIEnabler::Set(ButtonGrade[j]->Owner(), enabled || selected, /*exceptButton*/ true);
    }
    if (isRefreshMembers) refreshMembers();
}

void ClanMembersBoard::changeGrade(int64_t id) {
    // The id counts from 0 and the grades from 1: id 1 is grade 2. Choosing the grade the member
    // already has does nothing.
    const auto grade = static_cast<EClanGrade>(id + 1);
    if (!infoSelectedUser || GradeOf(*infoSelectedUser) == grade) return;
    const std::string gradeName = ClanMembersExtension::GetNameClanGrade(grade);
    // Refused before the question is asked, with a message that names the grade.
    if (!AccountData::IsAvailableChangeGrade(grade)) return SystemMsg::Add("UI_0311", gradeName);
    const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>();
    if (!box) return;
    // The nick is another player's words: shown as written.
    box->SetYesNo(
        "UI_0238", STR::Get("UI_0239", STR::Literal(infoSelectedUser->m_strNick), gradeName),
        [this, id] { reqChangeGrade(id); }, [] { closePage(); });
}

void ClanMembersBoard::reqChangeGrade(int64_t id) {
    // The member is read when the player confirms, not when the box opens. If the member has left
    // or the panel has closed by then, infoSelectedUser is null and nothing is sent.
    if (infoSelectedUser)
        ClanRequests::ClanGradeChange_REQ(infoSelectedUser->m_nAccountUID, static_cast<uint8_t>(id + 1));
}

// Only asks; kickSelectedMember reads the selection again on confirmation, just as reqChangeGrade
// does.
void ClanMembersBoard::OnKickSelectedMember() {
    if (!infoSelectedUser) return;
    const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>();
    if (!box) return;
    box->SetYesNo("UI_0240", STR::Get("UI_0241", STR::Literal(infoSelectedUser->m_strNick)),
                  [this] { kickSelectedMember(); });
}

void ClanMembersBoard::kickSelectedMember() {
    if (infoSelectedUser) ClanRequests::ClanKick_REQ(infoSelectedUser->m_nAccountUID);
}

void ClanMembersBoard::closePage() { PageMgr::Remove<PageMsgBox>(); }

void ClanMembersBoard::removeUser(int64_t uid) {
    // With the selection gone, a question box still open can no longer send a request for the
    // member who left.
    infoSelectedUser = nullptr;
    // Comes before the row is dropped, as hidePanelFunc looks the row up. shownMembers is null
    // until the first build has bound a list.
    slideMgr->HideDetail(uid);
    if (shownMembers) DropRow(*listMembers, *shownMembers, uid);
}

void ClanMembersBoard::OnClickSortMembers() {
    // The page opens on the order in force; its choice comes back through OnChangeSort to
    // refreshMembersSorted.
    if (const Ref<PageSort> page = PageMgr::Add<PageSort>()) page->Set(sortOrderMembers, sortItemMembers);
}

// The applications

void ClanRequestJoinUsersBoard::Describe(::Type<ClanRequestJoinUsersBoard>& type) {
    type.Field("textLabels", &ClanRequestJoinUsersBoard::textLabels)
        .Field("textEmpty", &ClanRequestJoinUsersBoard::textEmpty)
        .Field("listReqJoinUsers", &ClanRequestJoinUsersBoard::listReqJoinUsers)
        .Field("objLabel", &ClanRequestJoinUsersBoard::objLabel);
}

void ClanRequestJoinUsersBoard::OnActivate() {
    if (objLabel) objLabel->SetActive(true);
    BroadCaster::OnChangeSort.Add(this, &ClanRequestJoinUsersBoard::refreshReqMembers);
    BroadCaster::OnRemoveClanReqJoinUser.Add(this, &ClanRequestJoinUsersBoard::updateRemoveReqUser);
}

void ClanRequestJoinUsersBoard::OnDeactivate() {
    if (objLabel) objLabel->SetActive(false);
    BroadCaster::OnChangeSort.RemoveOwner(this);
    BroadCaster::OnRemoveClanReqJoinUser.RemoveOwner(this);
}

// Handled applications must not stay behind as rows, nor rows keep an earlier list's values: the list is emptied
// before each binding.
void ClanRequestJoinUsersBoard::bindRequests() {
    listReqJoinUsers->RemoveAllElt(/*immediately*/ true);
    // A copy for the same reason as with the members: DropRow can take one application out and
    // leave the account's list alone.
    shownRequests = std::make_shared<RecordList<VClanReqUserInfo>>(AccountData::ReqJoinUsersMyClan());
    listReqJoinUsers->Set(ListData(shownRequests));
}

// Shows the applications in the order the account's list has at the moment; sorting takes place
// only in refreshReqMembers.
void ClanRequestJoinUsersBoard::Set() {
    BaseClanBoard::Set();
    bindRequests();
    textEmpty->Owner()->SetActive(AccountData::ReqJoinUsersMyClan().empty());
    updateTextColorSortItem();
}

void ClanRequestJoinUsersBoard::refreshReqMembers(int64_t) {
    const auto order = static_cast<PageSort::EOrder>(PageSort::orderId);
    const auto item = static_cast<PageSort::EClanRequestJoinUserItem>(PageSort::requestId);
    if (!isChangedSortValues(order, item)) return;
    // Sorted in place, so a later Set() keeps this order for as long as the account holds the same
    // list. No wait is needed, since these rows have no panel to close.
    std::ranges::sort(AccountData::ReqJoinUsersMyClan(), [&](const auto& a, const auto& b) {
        return a && b && ClanUserExtension::SortByOrder(*a, *b, order, item) < 0;
    });
    bindRequests();
    sortOrderReqUsers = order;
    sortItemReqUsers = item;
    updateTextColorSortItem();
}

void ClanRequestJoinUsersBoard::updateRemoveReqUser(int64_t uid) {
    if (shownRequests) DropRow(*listReqJoinUsers, *shownRequests, uid);
    // Asks the account's list and not the copy, so the text appears only if the applicant has
    // already gone from there when the broadcast comes.
    textEmpty->Owner()->SetActive(AccountData::ReqJoinUsersMyClan().empty());
}

bool ClanRequestJoinUsersBoard::isChangedSortValues(PageSort::EOrder selectOrder,
                                                    PageSort::EClanRequestJoinUserItem selectItem) const {
    return selectOrder != sortOrderReqUsers || selectItem != sortItemReqUsers;
}

void ClanRequestJoinUsersBoard::updateTextColorSortItem() {
    ColourLabels(textLabels, static_cast<size_t>(sortItemReqUsers));
}

void ClanRequestJoinUsersBoard::OnClickSortReqJoinUsers() {
    if (const Ref<PageSort> page = PageMgr::Add<PageSort>()) page->Set(sortOrderReqUsers, sortItemReqUsers);
}

// A member's row

void UIEltClanUserInfo::Describe(::Type<UIEltClanUserInfo>& type) {
    type.Field("iconLevel", &UIEltClanUserInfo::iconLevel)
        .Field("profile", &UIEltClanUserInfo::profile)
        .Field("flag", &UIEltClanUserInfo::flag)
        .Field("textLevel", &UIEltClanUserInfo::textLevel)
        .Field("textNickName", &UIEltClanUserInfo::textNickName)
        .Field("textContribute", &UIEltClanUserInfo::textContribute)
        .Field("textConnectedTime", &UIEltClanUserInfo::textConnectedTime)
        .Field("isPassSlide", &UIEltClanUserInfo::isPassSlide);
}

void UIEltClanUserInfo::OnCreate() {
    // Passed on before the base's OnCreate, so that the base starts with the template's setting.
    isPass = isPassSlide;
    UIEltSlide::OnCreate();
    // Keeps the template's colours, because Set() may paint them over for the player's own row and
    // needs them back for another member.
    for (size_t at = 0; at < tinted().size(); ++at)
        if (tinted()[at]) plainColors[at] = tinted()[at]->GetColor();
}

// The order ties each graphic to its entry in plainColors, so both must change together. Entries
// may be null.
std::array<Ref<Graphic>, 4> UIEltClanUserInfo::tinted() const {
    return {iconLevel, textLevel, textNickName, textContribute};
}

void UIEltClanUserInfo::OnBegin() {
    UIEltSlide::OnBegin();
    // Listens from OnBegin to OnDispose, so a row that is merely hidden hears of removals too.
    BroadCaster::OnRemoveClanUser.Add(this, &UIEltClanUserInfo::removeIfMine);
}

void UIEltClanUserInfo::OnDispose() {
    UIEltSlide::OnDispose();
    BroadCaster::OnRemoveClanUser.RemoveOwner(this);
}

void UIEltClanUserInfo::removeIfMine(int64_t uid) { RemoveElt(uid); }

// -1 stands for a row without a record.
int64_t UIEltClanUserInfo::GetID() const { return info ? info->m_nAccountUID : -1; }

void UIEltClanUserInfo::SetObj(const ListItem& obj) { info = obj.Record<VClanUserInfo>(); }

// Nicks are other players' words: shown as written.
void UIEltClanUserInfo::Set() {
    if (!info) return;
    SetProfile(profile, info->m_strProfile);
    SetNationIcon(flag, info->m_strNationCode);
    const EClanGrade grade = GradeOf(*info);
    if (iconLevel) {
        // Set both ways, since a row that showed an officer may be given a plain member next.
        // Plain members have no icon; for the others its name is built from the enum's name, so
        // renaming a grade changes the icon asked for.
        iconLevel->Owner()->SetActive(grade != EClanGrade::User);
        if (grade != EClanGrade::User) SetIcon(iconLevel, "Clan" + EnumName(grade));
    }
    SetText(textLevel, std::to_string(info->m_sAccountLv));
    SetText(textNickName, STR::Literal(info->m_strNick));
    if (textContribute)
        SetText(textContribute, Data::GetValueMoney(EItemType::ClanContribute, info->m_nWeekContribute));
    // The player's own row shows a green text in place of the last visit and takes the highlight
    // colour.
    const bool mine = info->m_nAccountUID == AccountData::AccountUID();
    if (textConnectedTime) {
        if (mine)
            SetText(textConnectedTime, STR::GREEN(STR::Get("UI_0237")));
        else
            SetLastConnect(textConnectedTime, info->m_nConnectTime * minuteSeconds, /*show_sec*/ true);
    }
    const auto graphics = tinted();
    // Every graphic is painted in either case; otherwise a reused row would keep the highlight for
    // another member.
    for (size_t at = 0; at < graphics.size(); ++at) SetColor(graphics[at], mine ? ownRow : plainColors[at]);
}

// An application's row

void UIEltClanReqJoinUserInfo::Describe(::Type<UIEltClanReqJoinUserInfo>& type) {
    type.Field("profile", &UIEltClanReqJoinUserInfo::profile)
        .Field("flag", &UIEltClanReqJoinUserInfo::flag)
        .Field("textLevel", &UIEltClanReqJoinUserInfo::textLevel)
        .Field("textNickName", &UIEltClanReqJoinUserInfo::textNickName)
        .Field("textReqJoinTime", &UIEltClanReqJoinUserInfo::textReqJoinTime)
        .Operation("OnClickAcceptJoin", &UIEltClanReqJoinUserInfo::OnClickAcceptJoin)
        .Operation("OnClickRejectJoin", &UIEltClanReqJoinUserInfo::OnClickRejectJoin);
}

void UIEltClanReqJoinUserInfo::OnBegin() {
    UIElt::OnBegin();
    // The counterpart of the member rows: an application handled by any officer reaches the row
    // through this broadcast.
    BroadCaster::OnRemoveClanReqJoinUser.Add(this, &UIEltClanReqJoinUserInfo::removeIfMine);
}

void UIEltClanReqJoinUserInfo::OnDispose() {
    UIElt::OnDispose();
    BroadCaster::OnRemoveClanReqJoinUser.RemoveOwner(this);
}

void UIEltClanReqJoinUserInfo::removeIfMine(int64_t uid) { RemoveElt(uid); }

int64_t UIEltClanReqJoinUserInfo::GetID() const { return info ? info->m_nAccountUID : -1; }

void UIEltClanReqJoinUserInfo::SetObj(const ListItem& obj) { info = obj.Record<VClanReqUserInfo>(); }

void UIEltClanReqJoinUserInfo::Set() {
    if (!info) return;
    SetProfile(profile, info->m_strProfile);
    SetNationIcon(flag, info->m_strNationCode);
    SetText(textLevel, std::to_string(info->m_sLv));
    SetText(textNickName, STR::Literal(info->m_strNick));
    // The record counts minutes: 90 becomes 5400 seconds. Anything below the threshold is raised
    // to it, so a brand-new application does not read as zero.
    const int seconds = std::max(info->m_nReqTime * minuteSeconds, THRESHOLD_REQ_JOIN_TIME);
    SetText(textReqJoinTime, STR::Get("UI_0583", STR::TIME(seconds, 1, true)));
}

void UIEltClanReqJoinUserInfo::OnClickAcceptJoin() {
    // Only sends the answer; the row stays until OnRemoveClanReqJoinUser reports the application
    // as handled.
    if (info) ClanRequests::ClanJoinAccept_REQ(info->m_nAccountUID);
}

void UIEltClanReqJoinUserInfo::OnClickRejectJoin() {
    if (info) ClanRequests::ClanJoinReject_REQ(info->m_nAccountUID);
}
