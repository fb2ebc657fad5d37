/*
 * Runs the clan screen: a host that switches between an info board, a member list, a join request
 * list and a clan war board, and the info board itself. Some clicks switch the board at once,
 * while the request list and the war board come up when a broadcast reports that their data
 * changed; both ways end in switchBoard, which shows the roots, fills the chosen board and marks
 * its tab. The info board reads its values from AccountData and the static rules, and redraws
 * whenever one of six clan events is raised. Edits and donations go out through ClanRequests.
 * Subscriptions last from OnActivate to OnDeactivate, so the two must name the same events.
 */
#include "social/ClanInfo.h"

#include <algorithm>

#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "lists/UIEnabler.h"
#include "net/ClanRequests.h"
#include "service/PageWithDrawal.h"
#include "social/ClanMark.h"
#include "social/ClanMembers.h"
#include "social/PageClanAchievement.h"
#include "social/PageClanAttend.h"
#include "social/PageClanDepot.h"
#include "social/PageClanManage.h"
#include "social/PageClanShop.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ClanInfo, Component);
REGISTER_COMPONENT(ClanInfoBoard, BaseClanBoard);

namespace {

// Used for both directions of the notice slide, up in Tick and back down in OnInputNoticeComplete.
constexpr float noticeSlideSeconds = 0.2f;
// Text size of the first number in pairs such as "28/30"; the number after the slash keeps the
// label's own size.
constexpr int countSize = 34;
constexpr Color lockedCaption{0.5f, 0.5f, 0.5f, 1};

const VDictStaticInfo& Rules() { return Data::Static(); }

}  // namespace

void ClanInfo::Describe(::Type<ClanInfo>& type) {
    // The strings are the names under which the members are registered, separate from the C++
    // names. A rename in C++ must leave the string alone, odd spelling included, or whatever is
    // bound by that name no longer finds it.
    type.Field("rtMain", &ClanInfo::rtMain)
        .Field("rtMember", &ClanInfo::rtMember)
        .Field("rtMatch", &ClanInfo::rtMatch)
        .Field("tglMember", &ClanInfo::tglMember)
        .Field("tglNoneMember", &ClanInfo::tglNoneMember)
        .Field("boardInfo", &ClanInfo::boardInfo)
        .Field("boardMembers", &ClanInfo::boardMembers)
        .Field("boardNoneMembers", &ClanInfo::boardNoneMembers)
        .Field("boardMatchInfo", &ClanInfo::boardMatchInfo)
        .Field("tabInfo", &ClanInfo::tabInfo)
        .Field("tabMembers", &ClanInfo::tabMembers)
        .Field("tabWar", &ClanInfo::tabWar)
        .Operation("OnClickMainBoard", &ClanInfo::OnClickMainBoard)
        .Operation("OnClickMembersBoard", &ClanInfo::OnClickMembersBoard)
        .Operation("OnClickWarBoard", &ClanInfo::OnClickWarBoard)
        .Operation("OnClickMembersList", &ClanInfo::OnClickMembersList)
        .Operation("OnCliCkNoneMembersList", &ClanInfo::OnCliCkNoneMembersList)
        .Operation("OnClickSort", &ClanInfo::OnClickSort);
}

// Hides the roots and boards, so that nothing shows until OnActivate picks the first board.
// Unbound references are tolerated here; later code goes on checking rtMatch, boardMatchInfo and
// the tabs, but uses the other roots and boards unchecked.
void ClanInfo::OnCreate() {
    for (const Ref<SceneObject> root : {rtMain, rtMember, rtMatch})
        if (root) root->SetActive(false);
    // The boards are of different classes, so the list needs its element type spelled out: a bare
    // braced list would give the compiler no common type to deduce.
    for (const Ref<Component> board :
         std::initializer_list<Ref<Component>>{boardInfo, boardMembers, boardNoneMembers, boardMatchInfo})
        if (board) board->Owner()->SetActive(false);
}

// Subscribes first and then opens the info board, whichever board was open when the screen was
// last left. The toggle of the request list is open only to a player who may accept new members,
// and its "Selected" graphic is switched off along with it.
void ClanInfo::OnActivate() {
    shown = this;
    BroadCaster::OnChangeClanReqJoinUsers.Add(this, &ClanInfo::activeReqUsersBoard);
    BroadCaster::OnChangeClanBattleBoard.Add(this, &ClanInfo::_ChangeBattleBoard);
    const bool mayAccept = AccountData::hasAuthority(EItemsClanAuthority::EAcceptJoinUser);
    tglNoneMember->SetInteractable(mayAccept);
    if (const Ref<SceneObject> check = tglNoneMember->Owner()->Find("Selected"))
        if (const Ref<Graphic> graphic = check->GetComponent<Graphic>()) graphic->SetEnabled(mayAccept);
    if (const Ref<UIButton> button = tglNoneMember->GetComponent<UIButton>()) button->SetEnabled(false);
    switchBoard(EClanBoard::EClanInfo);
}

// Undoes OnActivate: shown holds this object only while it is active, and without the removals a
// broadcast would still switch boards on a hidden screen.
void ClanInfo::OnDeactivate() {
    shown = {};
    BroadCaster::OnChangeClanReqJoinUsers.RemoveOwner(this);
    BroadCaster::OnChangeClanBattleBoard.RemoveOwner(this);
}

void ClanInfo::OnClickMainBoard() { switchBoard(EClanBoard::EClanInfo); }
void ClanInfo::OnClickMembersBoard() { selectBoard(EClanBoard::EClanMembers); }
// Switches nothing itself. The war board appears when OnChangeClanBattleBoard is raised and
// _ChangeBattleBoard runs.
void ClanInfo::OnClickWarBoard() { AccountData::CheckOpenClanBattle(); }

void ClanInfo::OnClickMembersList() {
    // A toggle can change to off as well as on, and activeList turns the other toggle off itself.
    // Reacting only to "on" keeps that from starting a second switch back.
    if (tglMember->IsOn()) activeList(true);
}

void ClanInfo::OnCliCkNoneMembersList() {
    if (tglNoneMember->IsOn()) activeList(false);
}

void ClanInfo::OnClickSort() {
    // The two lists are never active together once switchBoard has shown one of them, so testing
    // the members' list is enough to know which one to sort.
    if (boardMembers->Owner()->ActiveSelf())
        boardMembers->OnClickSortMembers();
    else
        boardNoneMembers->OnClickSortReqJoinUsers();
}

// Opening the members' tab always lands on the member list, even if the request list was the last
// one shown. The toggle is set on before activeList runs, because activeList turns off only the
// other toggle and then colours both captions by their state.
void ClanInfo::selectBoard(EClanBoard boardType) {
    switchBoard(boardType);
    if (boardType != EClanBoard::EClanMembers) return;
    tglMember->SetOn(true);
    activeList(true);
}

// The one place where boards change. Each case shows its root before it fills the board, and
// ShowTab comes last so that the tab bar matches what is on view.
void ClanInfo::switchBoard(EClanBoard boardType) {
    switch (boardType) {
        case EClanBoard::EClanInfo:
            rtMain->SetActive(true);
            rtMember->SetActive(false);
            if (rtMatch) rtMatch->SetActive(false);
            boardInfo->Set();
            break;
        case EClanBoard::EClanMembers:
        case EClanBoard::EClanNoneMembers: {
            // Both lists live under rtMember, so the root stays up and the lists are switched
            // against each other. Only the list being shown is filled.
            const bool members = boardType == EClanBoard::EClanMembers;
            rtMain->SetActive(false);
            rtMember->SetActive(true);
            if (rtMatch) rtMatch->SetActive(false);
            boardMembers->Owner()->SetActive(members);
            boardNoneMembers->Owner()->SetActive(!members);
            if (members)
                boardMembers->Set();
            else
                boardNoneMembers->Set();
            break;
        }
        case EClanBoard::EClanWarInfo:
            rtMain->SetActive(false);
            if (rtMatch) rtMatch->SetActive(true);
            if (boardMatchInfo) boardMatchInfo->Set();
            break;
        // An unknown board type returns before ShowTab, so both the board and the marked tab stay
        // as they were.
        default: return;
    }
    ShowTab(boardType);
}

// The tab bar follows the board; the two lists share the members' tab.
void ClanInfo::ShowTab(EClanBoard boardType) {
    const std::initializer_list<std::pair<Ref<SceneObject>, bool>> tabs = {
        {tabInfo, boardType == EClanBoard::EClanInfo},
        {tabMembers, boardType == EClanBoard::EClanMembers || boardType == EClanBoard::EClanNoneMembers},
        {tabWar, boardType == EClanBoard::EClanWarInfo}};
    for (const auto& [tab, selected] : tabs) {
        // Tabs, their "Selected" marks and their captions are each optional; a missing one is
        // skipped and the others are still updated.
        if (!tab) continue;
        if (const Ref<SceneObject> mark = tab->Find("Selected")) mark->SetActive(selected);
        if (const Ref<Text> caption = Any::Child<Text>(tab, "Text", false))
            caption->SetColor(selected ? Color::White : Color::Black);
    }
}

// Turns one of the two lists on. The member list is shown at once from what the account holds; the
// request list is asked from the server first, and the board stays as it is until
// activeReqUsersBoard is called.
void ClanInfo::activeList(bool isMembersList) {
    const bool mayAccept = AccountData::hasAuthority(EItemsClanAuthority::EAcceptJoinUser);
    // The toggle of the list now chosen cannot be pressed, so a second click cannot turn it off
    // and leave both lists unselected.
    tglMember->SetInteractable(!isMembersList);
    if (isMembersList) {
        // Coming back to the members reopens the other toggle, but only with the right to accept.
        // The right is read anew on each call, since it may change while the screen is open.
        tglNoneMember->SetInteractable(mayAccept);
        tglNoneMember->SetOn(false);
        ShowListToggles();
        switchBoard(EClanBoard::EClanMembers);
        return;
    }
    tglNoneMember->SetInteractable(false);
    tglMember->SetOn(false);
    // Called after both toggles have their final state, because the captions are coloured from
    // IsOn.
    ShowListToggles();
    if (mayAccept)
        ClanRequests::ClanJoinReqUserList_REQ();
    else
        SystemMsg::Add("UI_0573");
}

// The chosen list's caption is white on its orange plate.
void ClanInfo::ShowListToggles() {
    for (const Ref<Toggle> toggle : {tglMember, tglNoneMember})
        if (const Ref<Text> caption = Any::Child<Text>(toggle, "Text", false))
            caption->SetColor(toggle->IsOn() ? Color::White : Color::Black);
}

// Runs on each change of the join requests while the screen is active, whichever board is open,
// and brings the request list to the front.
void ClanInfo::activeReqUsersBoard() { switchBoard(EClanBoard::EClanNoneMembers); }
void ClanInfo::_ChangeBattleBoard() { switchBoard(EClanBoard::EClanWarInfo); }

// The info board

void ClanInfoBoard::Describe(::Type<ClanInfoBoard>& type) {
    type.Field("clanmark", &ClanInfoBoard::clanmark)
        .Field("imgMaster", &ClanInfoBoard::imgMaster)
        .Field("flagMaster", &ClanInfoBoard::flagMaster)
        .Field("imgSubMaster", &ClanInfoBoard::imgSubMaster)
        .Field("flagSubMaster", &ClanInfoBoard::flagSubMaster)
        .Field("textMasterName", &ClanInfoBoard::textMasterName)
        .Field("textSemiMasterName", &ClanInfoBoard::textSemiMasterName)
        .Field("textClanLevel", &ClanInfoBoard::textClanLevel)
        .Field("textClanName", &ClanInfoBoard::textClanName)
        .Field("textClanScore", &ClanInfoBoard::textClanScore)
        .Field("textMembersCount", &ClanInfoBoard::textMembersCount)
        .Field("textClanExp", &ClanInfoBoard::textClanExp)
        .Field("imgExpGauge", &ClanInfoBoard::imgExpGauge)
        .Field("objExpGauge", &ClanInfoBoard::objExpGauge)
        .Field("objExpMaxClanLevel", &ClanInfoBoard::objExpMaxClanLevel)
        .Field("btnManage", &ClanInfoBoard::btnManage)
        .Field("btnWithDrawal", &ClanInfoBoard::btnWithDrawal)
        .Field("textNotice", &ClanInfoBoard::textNotice)
        .Field("rtNoticeChange", &ClanInfoBoard::rtNoticeChange)
        .Field("textDonateCount", &ClanInfoBoard::textDonateCount)
        .Field("textContribute", &ClanInfoBoard::textContribute)
        .Field("textDonateGold", &ClanInfoBoard::textDonateGold)
        .Field("objBoard", &ClanInfoBoard::objBoard)
        .Field("inputNotice", &ClanInfoBoard::inputNotice)
        .Field("rtAlarmCGP", &ClanInfoBoard::rtAlarmCGP)
        .Field("rtAlarmAchieve", &ClanInfoBoard::rtAlarmAchieve)
        .Field("rtAlarmAttend", &ClanInfoBoard::rtAlarmAttend)
        .Field("objBackImageCGP", &ClanInfoBoard::objBackImageCGP)
        .Field("iconLockCGP", &ClanInfoBoard::iconLockCGP)
        .Field("iconCGP", &ClanInfoBoard::iconCGP)
        .Field("textCGP", &ClanInfoBoard::textCGP)
        .Operation("OnClickChangeNotice", &ClanInfoBoard::OnClickChangeNotice)
        .Operation("OnInputNoticeComplete", &ClanInfoBoard::OnInputNoticeComplete)
        .Operation("OnClickAttend", &ClanInfoBoard::OnClickAttend)
        .Operation("OnClickDonate", &ClanInfoBoard::OnClickDonate)
        .Operation("OnClickManageClan", &ClanInfoBoard::OnClickManageClan)
        .Operation("OnClickWithDrawal", &ClanInfoBoard::OnClickWithDrawal)
        .Operation("OnClickHistory", &ClanInfoBoard::OnClickHistory)
        .Operation("OnClickStorage", &ClanInfoBoard::OnClickStorage)
        .Operation("OnClickShop", &ClanInfoBoard::OnClickShop)
        .Operation("OnClickAchievement", &ClanInfoBoard::OnClickAchievement)
        .Operation("OnClickGrandPrix", &ClanInfoBoard::OnClickGrandPrix);
}

// Prepares the notice input, subscribes to the clan events and, if the clan has no introduction
// yet, leads a player with the right to write one to the manage page. That page is not opened a
// second time if it is already there.
void ClanInfoBoard::OnActivate() {
    inputNotice->SetCharacterLimit(Rules().m_nLimitClanNotice);
    // The notice is loaded here and not in Set: Set runs on each clan event, and would overwrite
    // what the player is typing.
    inputNotice->SetText(AccountData::ClanNotice());
    inputNotice->SetInteractable(false);
    for (BroadCaster::BroadCasterFunc* change :
         {&BroadCaster::OnChangeClanInfo, &BroadCaster::OnChangeClanUsers, &BroadCaster::OnChangeClanContribute,
          &BroadCaster::OnChangeClanExp, &BroadCaster::OnChangeClan, &BroadCaster::OnChangeClanMark})
        change->Add(this, &ClanInfoBoard::Set);
    // Kept apart from the six events above because this one passes the alarm's type, which
    // setAlarmAttend filters.
    BroadCaster::OnChangeAlarm.Add(this, &ClanInfoBoard::setAlarmAttend);
    if (!Page::Obj("PageClanManage") && AccountData::hasAuthority(EItemsClanAuthority::EIntroduceClan) &&
        AccountData::ClanIntroduce().empty())
        Start(_CreateIntroducePage());
}

void ClanInfoBoard::OnDeactivate() {
    // Must stay the same list as in OnActivate; an event missing here would go on calling Set
    // after the board is hidden.
    for (BroadCaster::BroadCasterFunc* change :
         {&BroadCaster::OnChangeClanInfo, &BroadCaster::OnChangeClanUsers, &BroadCaster::OnChangeClanContribute,
          &BroadCaster::OnChangeClanExp, &BroadCaster::OnChangeClan, &BroadCaster::OnChangeClanMark})
        change->RemoveOwner(this);
    BroadCaster::OnChangeAlarm.RemoveOwner(this);
}

// Waits frame by frame until the lobby has stopped sliding, and only then adds the page.
// DisableEndClan is applied on this path alone; OnClickManageClan opens the same page without it.
Routine ClanInfoBoard::_CreateIntroducePage() {
    while (Lobby::Sliding()) co_await NextFrame();
    if (const Ref<PageClanManage> page = PageMgr::Add<PageClanManage>()) page->DisableEndClan();
}

void ClanInfoBoard::Set() {
    // Events can arrive after the player has lost the clan. The board then keeps its last values
    // instead of reading a clan that is not there.
    if (!AccountData::HasMyClan()) return;
    clanmark->Owner()->SetActive(true);
    clanmark->Build(AccountData::ClanMarkID());
    textClanLevel->SetText(std::to_string(AccountData::LevelMyClan()));
    textClanScore->SetText(STR::Grouped(AccountData::ClanScore()));
    // The clan's name is its founder's words: shown as written.
    textClanName->SetText(STR::Literal(AccountData::MyClanName()));
    textMembersCount->SetText(fmt::format(
        "{}/{}", STR::SIZE(STR::Grouped(static_cast<int64_t>(AccountData::UsersMyClan().size())), countSize),
        STR::Grouped(AccountData::UserMaxMyClan())));
    ShowExperience();
    ShowMasters();

    // Exactly one of the two buttons is shown: managing for those with the authority, leaving for
    // the others.
    const bool manages = AccountData::hasAuthority(EItemsClanAuthority::EManageClan);
    btnManage->SetActive(manages);
    btnWithDrawal->SetActive(!manages);
    rtNoticeChange->SetActive(AccountData::hasAuthority(EItemsClanAuthority::ENotice));

    const VClanDonateInfo& donation = Rules().m_vClanDonateInfo;
    textDonateCount->SetText(fmt::format("{}/{}",
                                         STR::SIZE(STR::Grouped(AccountData::MyDonateCountOnClan()), countSize),
                                         STR::Grouped(donation.m_byClanDonateMaxCnt)));
    textContribute->SetText(Data::GetValueMoney(EItemType::ClanContribute, AccountData::MyWeekContributeOnClan()));
    textDonateGold->SetText(Data::GetValueMoney(EItemType::Gold, donation.m_nClanDonateGold));

    rtAlarmCGP->SetActive(AccountData::IsOpenCGP());
    // Passes the attend type itself, so that the filter in setAlarmAttend lets the call through
    // and the mark is right without waiting for an alarm event.
    setAlarmAttend(static_cast<int64_t>(EAlarmType::ClanAttend));
    // Locked below the opening level and open from that level on: with an opening level of 5, a
    // clan of level 4 is locked and one of level 5 is not. OnClickGrandPrix draws the same line
    // and must be changed together with this.
    setClanGrandPrix(AccountData::LevelMyClan() < Rules().m_byCGPOpenClanLv);
}

void ClanInfoBoard::ShowExperience() {
    const uint8_t level = AccountData::LevelMyClan();
    const bool top = level >= Data::Clan().GetMaxClanLevel();
    objExpGauge->SetActive(!top);
    objExpMaxClanLevel->SetActive(top);
    // At the top level there is no next step to count towards, so the gauge gives way to the
    // max-level object and the level's row is not looked up.
    if (top) return;
    const VDictClanLvInfo* row = Data::Clan().GetDictClanLvInfo(level);
    // A level without a row counts as needing 0, which the gauge below treats as empty instead of
    // dividing by it.
    const int32_t need = row ? row->m_nClanExp : 0;
    textClanExp->SetText(fmt::format("{}/{}", STR::Grouped(AccountData::ExpMyClan()), STR::Grouped(need)));
    // The cast makes this a float division; two integers would give 0 until the level is full.
    // With 150 of 600 the gauge is at 0.25, and 700 of 600 is held at 1.
    imgExpGauge->SetFillAmount(need > 0 ? std::clamp(static_cast<float>(AccountData::ExpMyClan()) / need, 0.f, 1.f)
                                        : 0);
}

// Nicks are other players' words: shown as written. A member list without a master leaves the master's place blank.
void ClanInfoBoard::ShowMasters() {
    const AccountData::Ptr<VClanUserInfo> master = AccountData::MasterInfoMyClan();
    UIEltBase::SetProfile(imgMaster, master ? master->m_strProfile : std::string());
    UIEltBase::SetNationIcon(flagMaster, master ? master->m_strNationCode : std::string());
    flagMaster->Owner()->SetActive(static_cast<bool>(master));
    textMasterName->SetText(master ? STR::Literal(master->m_strNick) : STR::Get("UI_0613"));

    const AccountData::Ptr<VClanUserInfo> subMaster = AccountData::SubMasterInfoMyClan();
    // Without a sub-master the name shows the same text as a missing master, and the picture is
    // set from an empty profile so that the last holder's does not stay. The flag is hidden below,
    // so its image is left alone.
    if (subMaster) {
        UIEltBase::SetText(textSemiMasterName, STR::Literal(subMaster->m_strNick));
        UIEltBase::SetProfile(imgSubMaster, subMaster->m_strProfile);
        UIEltBase::SetNationIcon(flagSubMaster, subMaster->m_strNationCode);
    } else {
        UIEltBase::SetText(textSemiMasterName, STR::Get("UI_0613"));
        UIEltBase::SetProfile(imgSubMaster, std::string());
    }
    flagSubMaster->Owner()->SetActive(static_cast<bool>(subMaster));
}

void ClanInfoBoard::setAlarmAttend(int64_t type) {
    // OnChangeAlarm reports alarms of other kinds too; those leave the attend mark untouched.
    if (type != static_cast<int64_t>(EAlarmType::ClanAttend)) return;
    rtAlarmAttend->SetActive(AccountData::GetAlarm(EAlarmType::ClanAttend));
}

void ClanInfoBoard::setClanGrandPrix(bool isLock) {
    UIEnabler::Set(objBackImageCGP, /*enable*/ !isLock);
    iconLockCGP->Owner()->SetActive(isLock);
    iconCGP->Owner()->SetActive(!isLock);
    textCGP->SetColor(isLock ? lockedCaption : Color::White);
}

// Watches the notice input for focus and slides the board up once per edit. showKeyboard stops the
// slide from starting again on each frame, until OnInputNoticeComplete clears it.
void ClanInfoBoard::Tick() {
    if (showKeyboard || !inputNotice->IsFocused()) return;
    if (const Ref<CanvasScaler> scaler = Owner()->GetComponentInParent<CanvasScaler>())
        UITweenPosY::Start(objBoard, scaler->ReferenceResolution().y * 0.5f * 0.5f, TWParam::New(noticeSlideSeconds));
    showKeyboard = true;
}

void ClanInfoBoard::OnClickChangeNotice() {
    // Tested again on the click, since the right may have gone after Set last showed the button.
    if (!AccountData::hasAuthority(EItemsClanAuthority::ENotice)) return;
    // Kept before editing starts, so that OnInputNoticeComplete can tell whether the text was
    // changed.
    previousNotice = inputNotice->GetText();
    inputNotice->SetInteractable(true);
    inputNotice->Focus();
}

void ClanInfoBoard::OnInputNoticeComplete() {
    showKeyboard = false;
    UITweenPosY::Start(objBoard, 0, TWParam::New(noticeSlideSeconds));
    // The input is interactable only during an edit begun by OnClickChangeNotice. A completion
    // outside one, or a second one for the same edit, brings the board down but sends nothing.
    if (!inputNotice->Interactable()) return;
    inputNotice->SetInteractable(false);
    // A notice left as it was costs no request.
    if (inputNotice->GetText() != previousNotice) ClanRequests::ClanNoticeChange_REQ(inputNotice->GetText());
}

void ClanInfoBoard::OnClickAttend() { PageMgr::Add<PageClanAttend>(); }

void ClanInfoBoard::OnClickDonate() {
    if (!AccountData::EnableAttendRewardDonateCGPOnClan()) return SystemMsg::Add("UI_0751");
    // Counts the donation about to be made: with a maximum of 3, a player who has given 2 may give
    // once more, and one who has given 3 gets the message.
    if (AccountData::MyDonateCountOnClan() + 1 <= Rules().m_vClanDonateInfo.m_byClanDonateMaxCnt)
        ClanRequests::ClanDonate_REQ(1);
    else
        SystemMsg::Add("UI_0352");
}

void ClanInfoBoard::OnClickManageClan() {
    const EClanGrade grade = AccountData::MyGradeOnClan();
    // Opens for grades other than None and User. This is a test of the grade, while Set shows the
    // button by the EManageClan authority.
    if (grade != EClanGrade::None && grade != EClanGrade::User) PageMgr::Add<PageClanManage>();
}

void ClanInfoBoard::OnClickWithDrawal() {
    if (const Ref<PageWithDrawal> page = PageMgr::Add<PageWithDrawal>())
        page->Set(PageWithDrawal::EType::EWithDrawClan);
}

void ClanInfoBoard::OnClickHistory() { ClanRequests::ClanHistoryList_REQ(); }
void ClanInfoBoard::OnClickStorage() { PageClanDepot::Open(); }
void ClanInfoBoard::OnClickShop() { PageClanShop::Open(); }
void ClanInfoBoard::OnClickAchievement() { PageClanAchievement::Open(); }

void ClanInfoBoard::OnClickGrandPrix() {
    // The button stays clickable while locked, and a click then names the level that the clan has
    // to reach.
    if (AccountData::LevelMyClan() >= Rules().m_byCGPOpenClanLv)
        Lobby::OpenClanGrandPrix();
    else
        SystemMsg::Add("UI_0749", Rules().m_byCGPOpenClanLv);
}
