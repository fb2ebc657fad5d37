// The board's friend side: friends and the requests to the player, the lists of people to befriend, the social
// network's friends page by page, and the clan's members.
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataFriends.h"
#include "account/AccountDataProfile.h"
#include "account/FriendInfo.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "net/FriendRequests.h"
#include "service/PageFacebookLinkage.h"
#include "social/ChatBoard.h"
#include "startup/AccountConnect.h"
#include "startup/PageLauncher.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/UICamera.h"
#include "ui/tween/Tweens.h"
#include "wire/AccountRecords.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

namespace {

constexpr float SlideSeconds = 0.33f;
constexpr float BlinkSeconds = 0.6f, BlinkAlpha = 0.65f, BlinkDelay = 0.34f, BlinkRestartDelay = 0.06f;
constexpr float SteadySeconds = 0.04f;
constexpr Vector2 BalloonOffset{0, -100};

// Height that a number of rows takes: the cells, one gap fewer than there are cells, and the
// padding. Three rows of 100 with a spacing of 10 and a padding of 20 give 300 + 20 + 20 = 340. No
// rows is a case of its own, since the formula would otherwise count -1 gaps and come out shorter
// than the padding.
float Extent(const UIList& list, int rows) {
    if (rows <= 0) return list.GetPadding().Along(1);
    return rows * list.CellSize().y + (rows - 1) * list.Spacing().y + list.GetPadding().Along(1);
}

std::string CountOfLimit(size_t count) {
    return fmt::format("{}/{}", STR::Grouped(static_cast<int64_t>(count)),
                       STR::Grouped(Data::Static().m_byFriendMaxCnt));
}

// Keeps to the waiting page that is already live, if there is one, so that paging quickly through
// the social friends does not stack another. PlusFriendList() removes the page once the people are
// listed.
void OpenWaitingUnlessOpen() {
    if (!PageWaiting::Live()) PageMgr::Add<PageWaiting>();
}

}  // namespace

// The friend tab

void ChatBoard::ClearFriendLists() {
    // The rows, the panel, reqIndex and isShowReqToMeFriendList are reset together: the panel's
    // height is worked out from the count, and its visibility from the flag, so one left behind
    // would show a panel without rows.
    friendList->RemoveAllElt(/*immediately*/ true);
    reqFriendList->RemoveAllElt(/*immediately*/ true);
    rtReqPanel->Owner()->SetActive(false);
    reqIndex = 0;
    isShowReqToMeFriendList = false;
}

// Brings the request strip up to date first, then binds the friends anew, and fits the content
// last.
void ChatBoard::FriendList() {
    ReqFriendList(true);
    // A row of an id that the list still holds would be reused without being filled again, so a
    // friend whose details changed would keep the old ones.
    if (friendList->GetDataCount() > 0) friendList->RemoveAllElt(/*immediately*/ true);
    friendCount->SetText(CountOfLimit(AccountData::GetFriendList().size()));
    friendList->Set(ListData(AccountData::GetFriendList()), [this](int64_t id) { SelectFriend(id); });
    RefreshFriendContentSize();
}

// Brings the strip's text and the panel's visibility in line with the account and the flag; it
// does not bind the request rows, which ShowReqFriendList() does. Without isTween the text changes
// in place, as when one request of several has been answered, and neither the slide nor the blink
// starts over.
void ChatBoard::ReqFriendList(bool isTween) {
    rtReqPanel->Owner()->SetActive(isShowReqToMeFriendList);
    const size_t requests = AccountData::GetReqToMeFriendList().size();
    textReqFriend->SetText(requests > 0 ? STR::Get("UI_0755", STR::Grouped(static_cast<int64_t>(requests)))
                                        : STR::Get("UI_0757"));
    if (isTween) {
        if (!isShowReqToMeFriendList)
            UITweenPosY::Start(objFriendTopbarReqToMe, rtFriendTopbar->Height(), 0,
                               TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel2));
        if (requests > 0) BlinkReqStrip(BlinkDelay);
    }
    // Stands outside the isTween case, so that the strip also comes to rest when the last request
    // goes without a tween.
    if (requests == 0) StopBlinkReqStrip(BlinkRestartDelay);
}

void ChatBoard::BlinkReqStrip(float delay) {
    UITweenAlpha::Start(objFriendTopbarReqToMe, 1, BlinkAlpha,
                        TWParam::New(BlinkSeconds, delay)->Loop(TWLoop::PingPong)->Curve(TWCurve::Linear));
}

// Names only the alpha to reach, so the strip returns to full from wherever the blink had brought
// it.
void ChatBoard::StopBlinkReqStrip(float delay) {
    UITweenAlpha::Start(objFriendTopbarReqToMe, 1, TWParam::New(SteadySeconds, delay)->Curve(TWCurve::Linear));
}

// The request panel above the friends grows with its rows, and the friends move down with it.
void ChatBoard::RefreshFriendContentSize() {
    // ResizeReqFriendPanel() clears the flag when the last row goes but leaves the panel's object
    // active; ReqFriendList() then hides it and slides the strip back in.
    if (!isShowReqToMeFriendList && rtReqPanel->Owner()->ActiveSelf()) ReqFriendList(true);
    const int requests = static_cast<int>(AccountData::GetReqToMeFriendList().size());
    // Both heights are worked out from the account's counts rather than from the rows on screen,
    // so they hold even while rows are still being created or removed. A closed panel takes no
    // height, however many requests wait.
    const float panel = isShowReqToMeFriendList ? Extent(*reqFriendList, requests) : 0;
    const int friends = static_cast<int>(AccountData::GetFriendList().size());
    rtFriendContent->SetSize(1, Extent(*friendList, friends) + panel);
    // Each refit also brings the content back to its start, so a player who had scrolled down sees
    // the top again.
    UITweenPosY::Start(rtFriendContent->Owner(), 0, TWParam::New(SteadySeconds)->Curve(TWCurve::CurveLevel2));
    if (rtFriendList->AnchoredPosition().y != panel)
        UITweenPosY::Start(
            rtFriendList->Owner(), rtFriendList->AnchoredPosition().y, -panel,
            TWParam::New(reqFriendList->createGap * static_cast<float>(requests))->Curve(TWCurve::CurveLevel2));
    // The arrow is turned over by the sign of its vertical scale alone; x and z keep what the
    // scene gave them.
    const Vector3 scale = reqArrowIcon->Owner()->LocalScale();
    reqArrowIcon->Owner()->SetLocalScale({scale.x, isShowReqToMeFriendList ? -1.f : 1.f, scale.z});
}

void ChatBoard::ShowReqFriendList() {
    // Without requests the panel stays as it is, and the player gets a message instead of an empty
    // panel.
    if (AccountData::GetReqToMeFriendList().empty()) return SystemMsg::Add("UI_0757");
    if (isShowReqToMeFriendList) {
        isShowReqToMeFriendList = false;
        reqFriendList->RemoveAllElt(/*immediately*/ false);
        // The rows may still be leaving, but the count starts again at once, so the next opening
        // does not add to the old one.
        reqIndex = 0;
        BlinkReqStrip(BlinkRestartDelay);
    } else {
        isShowReqToMeFriendList = true;
        // Rows of an earlier closing, which are not removed at once, may still be there; they must
        // be gone before the new ones are bound.
        reqFriendList->RemoveAllElt(/*immediately*/ true);
        reqFriendList->Set(ListData(AccountData::GetReqToMeFriendList()));
        StopBlinkReqStrip(BlinkRestartDelay);
    }
    rtReqPanel->Owner()->SetActive(isShowReqToMeFriendList);
    RefreshFriendContentSize();
}

// Counts one request row in or out and sizes the panel for the new count; posY is the height of
// one row. Going from two rows to three, with rows of 100, a spacing of 10 and a padding of 20,
// gives 2 * 10 + 3 * 100 + 20 = 340.
void ChatBoard::ResizeReqFriendPanel(float posY, bool inc) {
    reqIndex += inc ? 1 : -1;
    // More removals than additions leave the count at 0, so the height never falls below the
    // padding.
    reqIndex = std::max(reqIndex, 0);
    rtReqPanel->SetSize(1, std::max(reqIndex - 1, 0) * reqFriendList->Spacing().y + reqIndex * posY +
                               reqFriendList->GetPadding().Along(1));
    isShowReqToMeFriendList = reqIndex > 0;
}

void ChatBoard::RemoveFriendElt(int64_t id) {
    // The friend lists matter only while the account's selected type is the friends; the lists of
    // people to befriend are filled by PlusFriendList().
    if (AccountData::SelectFriendType() != ESelectFriendType::eFriend) return;
    // An id among the request rows means that a request was settled, so the panel shrinks by one
    // row and the strip's number is renewed. For any other id only the content is fitted again.
    if (reqFriendList->GetElt(id)) {
        ResizeReqFriendPanel(reqFriendList->CellSize().y, false);
        ReqFriendList(false);
    }
    RefreshFriendContentSize();
}

// People to befriend

void ChatBoard::ShowPlusFriend(int32_t nType) {
    const auto type = static_cast<ESelectFriendType>(nType);
    // Checked before the list is emptied, so that a search without words leaves the earlier
    // results standing.
    if (type == ESelectFriendType::eSearch && inputTopbarSearch->GetText().empty()) return SystemMsg::Add("UI_0520");
    plusFriendList->RemoveAllElt(/*immediately*/ true);
    if (type == ESelectFriendType::ePlus) return FriendRequests::FriendRecommendList_REQ();
    if (type == ESelectFriendType::eSearch) return OnFriendSearch();
    if (type == ESelectFriendType::eFBFriend) OnFBFriend();
}

void ChatBoard::OnFriendSearch() {
    if (inputTopbarSearch->GetText().empty()) return SystemMsg::Add("UI_0520");
    FriendRequests::FriendSearch_REQ(inputTopbarSearch->GetText());
}

void ChatBoard::PlusFriendList() {
    const ESelectFriendType type = AccountData::SelectFriendType();
    plusFriendEmpty->SetText("");
    ShowSubPart(ESubPartType::ePlusFriend);
    objPlusFriendRefresh->SetActive(type != ESelectFriendType::eSearch);
    Padding margins = plusFriendList->GetPadding();
    // The bottom bar lies over the list's end, so its height is added as padding and the last row
    // can be scrolled clear of it; a hidden bar takes nothing.
    margins.bottom = rtPlusFriendBottom->Owner()->ActiveSelf() ? rtPlusFriendBottom->Height() : 0;
    plusFriendList->SetPadding(margins);
    objFBPage->SetActive(type == ESelectFriendType::eFBFriend);
    UIEnabler::Set(objFBPrevious, !AccountData::FBPreviousFriendURL().empty());
    UIEnabler::Set(objFBNext, !AccountData::FBNextFriendURL().empty());
    textFBPageIndex->SetText(std::to_string(nFBFriendPageIndex));
    textPlusFriendBottom_CurFriendCount->SetText(CountOfLimit(AccountData::GetFriendList().size()));
    plusFriendList->RemoveAllElt(/*immediately*/ true);
    plusFriendList->Set(ListData(AccountData::GetPlusFriendList()));
    plusFriendList->MoveScrollToTop(/*immediately*/ true);
    // Must follow the switching of objFBPage above, because FitSubTitle() asks whether the page
    // buttons are showing.
    ShowPlusFriendTitles();
    PageMgr::Remove<PageWaiting>();
}

void ChatBoard::ShowPlusFriendTitles() {
    std::string title, empty;
    switch (AccountData::SelectFriendType()) {
        case ESelectFriendType::eFBFriend: std::tie(title, empty) = std::pair("UI_0564", "UI_0593"); break;
        case ESelectFriendType::eSearch:
            // The first search list shown on this board explains an empty result with one text,
            // and every later one with another; the flag is spent here.
            std::tie(title, empty) = std::pair("UI_0513", isSearchFirst ? "UI_0519" : "UI_0518");
            isSearchFirst = false;
            break;
        case ESelectFriendType::ePlus: std::tie(title, empty) = std::pair("UI_0665", "UI_0515"); break;
        // Both keys stay empty, and the title and the empty text are then blanked without asking
        // STR for a key.
        default: break;
    }
    textSubTitle->SetText(title.empty() ? "" : STR::Get(title));
    plusFriendEmpty->SetText(empty.empty() ? "" : STR::Get(empty));
    FitSubTitle();
}

// The sub title reaches to the social friends' page buttons while they stand beside it, and to the close button when
// they do not, so that a long list name such as the German Vorgeschlagene Fahrer keeps to one line.
void ChatBoard::FitSubTitle() {
    constexpr float gap = 16;
    RectTransform& place = *textSubTitle->GetRect();
    // With page buttons 200 wide the title ends 216 short of its right anchor, without them 16.
    const float reach = objFBPage->ActiveSelf() ? objFBPage->GetRect()->Width() + gap : gap;
    place.SetOffsets(place.OffsetMin(), {-reach, place.OffsetMax().y});
}

// The social network. Its calls do nothing while the player is not signed in to it, or past its last page, and then
// no answer would close a waiting page.

void ChatBoard::OnFBFriendBalloon() {
    // Three cases: a signed-in player gets the balloon, one whose account has no Facebook id is
    // led to link one, and one who is linked but not signed in is connected again.
    if (TKPlugin::FB_IsLoggedIn()) {
        facebookFriendBalloon->Show();
    } else if (AccountData::FacebookUID().empty()) {
        PageMgr::Add<PageFacebookLinkage>();
    } else {
        Ref<AccountConnect> connect = GetComponent<AccountConnect>();
        if (!connect) connect = Owner()->AddComponent<AccountConnect>();
        connect->Set(ELoginType::Facebook, PageLauncher::GetLoginTypeStr(ELoginType::Facebook), "", false);
    }
}

void ChatBoard::OnFBFriend() {
    if (facebookFriendBalloon->Owner()->ActiveSelf()) facebookFriendBalloon->Hide(/*immediately*/ false);
    nFBFriendPageIndex = 1;
    if (!TKPlugin::FB_IsLoggedIn()) return;
    OpenWaitingUnlessOpen();
    TKPlugin::FB_Friend();
}

void ChatBoard::OnPreviousFBFriend() {
    if (!TKPlugin::FB_IsLoggedIn() || AccountData::FBPreviousFriendURL().empty()) return;
    OpenWaitingUnlessOpen();
    plusFriendList->RemoveAllElt(/*immediately*/ true);
    TKPlugin::FB_PreviousFriend();
    // The page number is only the board's own count, kept beside the addresses that decide which
    // page comes: from 2 it goes to 1, and from 1 it stays at 1.
    nFBFriendPageIndex = std::max(1, nFBFriendPageIndex - 1);
}

void ChatBoard::OnNextFBFriend() {
    if (!TKPlugin::FB_IsLoggedIn() || AccountData::FBNextFriendURL().empty()) return;
    OpenWaitingUnlessOpen();
    plusFriendList->RemoveAllElt(/*immediately*/ true);
    TKPlugin::FB_NextFriend();
    ++nFBFriendPageIndex;
}

void ChatBoard::OnFacebookInvite() {
    if (facebookFriendBalloon->Owner()->ActiveSelf()) facebookFriendBalloon->Hide(/*immediately*/ false);
    TKPlugin::FB_Invite();
}

void ChatBoard::OnRefreshFriend() {
    const ESelectFriendType type = AccountData::SelectFriendType();
    // Asks again for the list on show. The social friends start over at their first page, since
    // OnFBFriend() resets the page number; the friends themselves are renewed by selecting the
    // current tab again.
    if (type != ESelectFriendType::eFriend) return ShowPlusFriend(static_cast<int32_t>(type));
    SelectTab(static_cast<int64_t>(eMainPartType));
}

// Balloons over a tapped row, and deleting a friend

bool ChatBoard::ShowDetailBalloon(Ref<UIList> list, Ref<UIEltTalkBalloon> balloon, int64_t id) {
    // False when the row is gone or the balloon does not show; the callers then keep the id they
    // had selected before.
    const Ref<UIElt> row = list->GetElt(id);
    if (!row || !balloon->Show()) return false;
    // The row's place goes through the UI camera into viewport coordinates, which is what the
    // balloon is placed by, and BalloonOffset then shifts it from there.
    const Vector3 viewport = UICamera::GetCam(true)->WorldToViewport(row->Owner()->Position());
    balloon->SetPos({viewport.x, viewport.y}, BalloonOffset);
    return true;
}

void ChatBoard::SelectFriend(int64_t id) {
    if (ShowDetailBalloon(friendList, friendDetail, id)) selectedFriendID = static_cast<int32_t>(id);
}

void ChatBoard::SelectClanUser(int64_t id) {
    if (ShowDetailBalloon(clanUserList, clanUserDetail, id)) selectedClanUserID = static_cast<int32_t>(id);
}

void ChatBoard::OnFriendDelete() {
    if (selectedFriendID == -1) return;
    const auto pal = AccountData::GetFriendInfo(selectedFriendID);
    // The friend may have left the account's list since the row was tapped, and then there is no
    // name to ask about.
    if (!pal) return;
    OpenOwnYesNo(STR::Get("UI_0524"), STR::Get("UI_0525", STR::Literal(pal->m_strNick)), [this] { FriendDelte(); });
}

void ChatBoard::FriendDelte() {
    if (selectedFriendID == -1) return;
    CloseOwnMsgBox();
    // Ids below -1 are taken out of the account here without a request to the server: -5 is
    // removed at once, while 42 is sent as a deletion. -1 means that nobody is selected and has
    // already returned above.
    if (selectedFriendID < 0) return AccountData::RemoveFriend(EEltFriendType::eFriend, selectedFriendID);
    FriendRequests::FriendDel_REQ(selectedFriendID);
}

// The clan's members, emptied first so that members who left do not stay.
// A player without a clan learns where to find one, rather than that it has nobody else.
void ChatBoard::ClanList() {
    if (const Ref<SceneObject> empty = clanUserList->Owner()->Parent()->Find("Empty/Text"))
        empty->GetComponent<Text>()->SetText(
            STR::Get(AccountData::HasMyClan() ? "UI_CLAN_MEMBERS_NONE" : "UI_CLAN_MEMBERS_NO_CLAN"));
    clanUserList->RemoveAllElt(/*immediately*/ true);
    // Bound even when nobody is there, which shows the list's empty text.
    clanUserList->Set(ListData(AccountData::UsersMyClanExceptMe()), [this](int64_t id) { SelectClanUser(id); });
}
