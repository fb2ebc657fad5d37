/*
 * Shows the items in the clan's depot and lets a player with the reward authority hand one of them
 * out to members. A click on an item's button stores the selection in AccountData and selects the
 * row, which opens the member panel through the slide manager. Counts live in the member row,
 * dicRewardCount and totalRewardCount, which must agree; applyRewardCount changes them together.
 * After a confirmation the map is sent as one request, and the item count broadcast resets or
 * rebuilds what is shown. The member rows share a base with those for gifts from the clan shop.
 */
#include "social/PageClanDepot.h"

#include <algorithm>

#include "account/AccountDataClan.h"
#include "account/AccountDataIdentity.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/UINumberList.h"
#include "net/ClanShopRequests.h"
#include "service/PageWithDrawal.h"
#include "social/ClanMembers.h"
#include "social/PageClanShop.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanDepot, Page);
REGISTER_COMPONENT(UIEltClanDepotItem, UIEltSlide);
REGISTER_COMPONENT(UIEltDepotClanUserInfo, UIElt);
REGISTER_COMPONENT(UIEltGiftClanUserInfo, UIElt);

namespace {

constexpr float panelHeight = 582;
constexpr float closeSeconds = 0.15f;
// An item's name keeps to one line as long as shrinking to this share of its size makes room.
constexpr float oneLineShrink = 0.85f;
constexpr float arrowInCell = 0.37f, panelInset = 10, panelPivotY = 0.98f;
constexpr int pickerMost = 99;
constexpr Color ownRowGreen{0.16f, 0.7f, 0.36f, 1};

std::string TotalText(int32_t given, int32_t available) {
    return fmt::format("{} / {}", STR::Grouped(given), STR::Grouped(available));
}

/// On one line, shrunk a little if need be; a name too long for that puts its count on the next line, rather than
/// leave the count alone there, and wraps where its words allow.
void ShowName(Text& text, std::string name) {
    // The text must not wrap while it is measured, or the preferred width would not be that of one
    // line. In a box 170 wide, names up to 200 stay on one line, as 200 * 0.85 = 170.
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    text.SetText(name);
    if (text.PreferredWidth() * oneLineShrink <= text.GetRect()->Width()) return;
    // The search runs from the end, so a name that itself contains an x between spaces is still
    // broken before its count: "Set x Two x 5" becomes "Set x Two" over "x 5".
    if (const size_t count = name.rfind(" x "); count != std::string::npos) name[count] = '\n';
    text.SetHorizontalOverflow(HorizontalOverflow::Wrap);
    text.SetText(name);
}

}  // namespace

void PageClanDepot::Describe(::Type<PageClanDepot>& type) {
    type.Field("slideMgr", &PageClanDepot::slideMgr)
        .Field("listItems", &PageClanDepot::listItems)
        .Field("rtDetailBack", &PageClanDepot::rtDetailBack)
        .Field("rtArrow", &PageClanDepot::rtArrow)
        .Field("listRewardMembers", &PageClanDepot::listRewardMembers)
        .Field("rtTextEmpty", &PageClanDepot::rtTextEmpty);
    type.Field("rtRewardCountNumber", &PageClanDepot::rtRewardCountNumber)
        .Field("listNumber", &PageClanDepot::listNumber)
        .Field("textTotalRewardCount", &PageClanDepot::textTotalRewardCount)
        .Field("rtSelectedBackOnDetail", &PageClanDepot::rtSelectedBackOnDetail)
        .Field("textTip", &PageClanDepot::textTip);
    type.Operation("OnClickSort", &PageClanDepot::OnClickSort)
        .Operation("OnClickReward", &PageClanDepot::OnClickReward)
        .Operation("OnClickRewardCountAllPlus", &PageClanDepot::OnClickRewardCountAllPlus)
        .Operation("OnClickRewardCountAllMinus", &PageClanDepot::OnClickRewardCountAllMinus)
        .Operation("OnClickSetRewardCount", &PageClanDepot::OnClickSetRewardCount)
        .Operation("OnCloseRewardCount", &PageClanDepot::OnCloseRewardCount);
}

void PageClanDepot::Open() { ClanShopRequests::ClanDepotList_REQ(); }

void PageClanDepot::OnCreate() {
    Page::OnCreate();
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); });
    // Member rows are built anew for an opened item and for a new order, so the picker callback is
    // attached as a row is finished rather than once here.
    listRewardMembers->callbackBuildComplete = [this](Ref<RectTransform> row) { setCallbackRewardCountNumber(row); };
}

void PageClanDepot::OnBegin() {
    Page::OnBegin();
    textTip->SetText(STR::Get("UI_0279") + "\n" + STR::Get("UI_0280"));
    // A run still waiting for the panel to close is ended first, so that two runs don't both fill
    // the list.
    Stop(itemsRoutine);
    itemsRoutine = Start(updateListItems());
    BroadCaster::OnChangeSort.Add(this, [this](int64_t what) { refreshMembers(what); });
    BroadCaster::OnChangeClanDepotItemCount.Add(this, [this](int64_t remain) { updateDepotItems(remain); });
    // The page keeps its own vector, so sorting it in refreshMembers does not reorder the clan's
    // list in AccountData.
    listUser = AccountData::UsersMyClan();
}

void PageClanDepot::OnDispose() {
    BroadCaster::OnChangeSort.RemoveOwner(this);
    BroadCaster::OnChangeClanDepotItemCount.RemoveOwner(this);
    Page::OnDispose();
}

// An open panel is closed first and given 0.15 seconds to slide shut, because the row it belongs
// to is about to be removed. With no panel open the rebuild goes ahead without that wait.
Routine PageClanDepot::updateListItems() {
    if (const int64_t open = slideMgr->GetDetailTargetID(); open != -1) {
        slideMgr->HideDetail(open);
        co_await Seconds(closeSeconds);
    }
    listItems->RemoveAllElt(/*immediately*/ false);
    const RecordList<VItemInfo>& items = AccountData::DepotItemsMyClan();
    listItems->Set(ListData(std::make_shared<RecordList<VItemInfo>>(items)),
                   [this](int64_t uid) { onSelectItem(uid); });
    rtTextEmpty->SetActive(items.empty());
    slideMgr->Owner()->SetActive(!items.empty());
}

void PageClanDepot::onSelectItem(int64_t uid) { slideMgr->ShowDetail(uid); }

// Relies on OnClickBuy having stored the selected item; without a selection it returns 0 and
// leaves the panel untouched. Otherwise it places the panel, arrow and highlight, rebuilds the
// member rows, starts the total from zero and returns the height to the slide manager.
float PageClanDepot::showPanelFunc(int64_t uid) {
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    if (!selected) return 0;
    const Ref<UIElt> row = listItems->GetElt(uid);
    const Ref<RectTransform> panel = rtDetailBack->Owner()->Parent()->GetRect();
    const float listWidth = listItems->GetRect()->Width();
    UITweenSizeY::Start(rtDetailBack->Owner(), 0, rtDetailBack->AnchoredPosition().y + panelHeight,
                        TWParam::New(closeSeconds));
    const int column = row ? listItems->getColumn(row->GetIdx()) : 0;
    // A column takes half of the width, so column 0 puts the arrow at 0.37 and column 1 at 0.87.
    const Vector2 arrowAnchor{static_cast<float>(column) * 0.5f + arrowInCell, 1};
    rtArrow->SetAnchors(arrowAnchor, arrowAnchor);
    // The pivot sits close to the edge on the chosen cell's side: in a list 500 wide, 0.02 for the
    // left column and 0.98 for the right.
    const float pivotX = column == 0 ? panelInset / listWidth : 1 - panelInset / listWidth;
    PlaceUnderRow(*panel, pivotX, panelPivotY);

    // The highlight repeats the chosen cell where the row lies within the panel.
    const float panelWidth = panel->Width();
    const float cellWidth = listItems->CellSize().x;
    // Lines up the pivot point of the cell with that of the panel. With a panel of 500, a cell of
    // 240 and a pivot of 0.98, x is 0.98 * 260 / 500 = 0.51 and the right edge is 0.99.
    const float x = (pivotX * panelWidth - pivotX * cellWidth) / panelWidth;
    rtSelectedBackOnDetail->Owner()->SetActive(true);
    // Anchors are shares of the panel, with 1 at its top, so a cell 97 high covers the top sixth:
    // 1 - 97 / 582 = 0.83.
    const float bottom = 1 - listItems->CellSize().y / panelHeight;
    rtSelectedBackOnDetail->SetAnchors({x, bottom}, {x + cellWidth / panelWidth, 1});

    listRewardMembers->RemoveAllElt(/*immediately*/ true);
    listRewardMembers->Set(ListData(listUser));
    // The picker is set up once per page, when an item is first opened; its maximum is set anew
    // whenever it is shown for a member.
    if (!isInitRewardCountNumber) {
        isInitRewardCountNumber = true;
        listNumber->Init(0, pickerMost, [this](int64_t n) { updateEltRewardCountNumber(static_cast<int>(n)); });
        rtRewardCountNumber->SetActive(false);
    }
    dicRewardCount.clear();
    totalRewardCount = 0;
    writeTotal(selected->m_nValue);
    return panelHeight;
}

void PageClanDepot::writeTotal(int32_t available) {
    textTotalRewardCount->SetText(TotalText(totalRewardCount, available));
}

void PageClanDepot::setCallbackRewardCountNumber(Ref<RectTransform> row) {
    if (const Ref<UIEltDepotClanUserInfo> member = row ? row->GetComponent<UIEltDepotClanUserInfo>() : nullptr) {
        member->SetCallbackSetNumber([this](int64_t uid) { showRewardCountNumber(uid); });
        // A member list rebuilt by a new order shows the counts already set.
        if (member->Info()) member->setRewardCount(ValueOr(dicRewardCount, member->Info()->m_nAccountUID, 0));
    }
}

void PageClanDepot::showRewardCountNumber(int64_t uid) {
    const Ref<UIEltDepotClanUserInfo> member = listRewardMembers->GetElt(uid).As<UIEltDepotClanUserInfo>();
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    // A second member can't take over the picker while it is open, as the count being edited
    // belongs to the account stored below.
    if (!member || !selected || rtRewardCountNumber->ActiveSelf()) return;
    // Must be stored before the picker gets its number, since the picker's callback writes to this
    // account.
    UIEltDepotClanUserInfo::selectedAccountUID = uid;
    rtRewardCountNumber->SetActive(true);
    // The most this member can get is what is left plus what he already has: with 10 in the depot
    // and 6 given, 2 of them his, that is 10 + 2 - 6 = 6.
    listNumber->SetMax(selected->m_nValue + member->RewardCount() - totalRewardCount);
    listNumber->SetNumber(member->RewardCount());
}

void PageClanDepot::updateEltRewardCountNumber(int number) {
    if (UIEltDepotClanUserInfo::selectedAccountUID == -1) return;
    applyRewardCount(static_cast<int32_t>(UIEltDepotClanUserInfo::selectedAccountUID), number);
}

// Adds the difference to the total, so a member going from 2 to 5 moves a total of 6 to 9. The
// depot's amount is not compared here, so callers have to stay within it. An unknown member or a
// missing selection changes nothing.
void PageClanDepot::applyRewardCount(int32_t account, int number) {
    const Ref<UIEltDepotClanUserInfo> member = listRewardMembers->GetElt(account).As<UIEltDepotClanUserInfo>();
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    if (!member || !selected) return;
    totalRewardCount += number - member->RewardCount();
    member->setRewardCount(number);
    // Members at 0 are dropped, so the map's size is the number of receivers, which OnClickReward
    // uses in its text.
    if (number > 0)
        dicRewardCount[account] = number;
    else
        dicRewardCount.erase(account);
    writeTotal(selected->m_nValue);
}

void PageClanDepot::OnClickSetRewardCount() {
    // If the picker's callback has already set this number, the difference is 0 and the total
    // stays as it is.
    updateEltRewardCountNumber(listNumber->GetNumber());
    rtRewardCountNumber->SetActive(false);
}

void PageClanDepot::OnCloseRewardCount() { rtRewardCountNumber->SetActive(false); }

void PageClanDepot::OnClickRewardCountAllPlus() {
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    if (!selected) return;
    const auto& rows = listRewardMembers->GetEltList();
    // All or nothing: one more for all rows must fit. With 8 members and 3 given, 11 are needed,
    // so a depot of 10 is refused before a count changes.
    if (selected->m_nValue < static_cast<int32_t>(rows.size()) + totalRewardCount) return SystemMsg::Add("UI_0628");
    for (const Ref<UIElt>& row : rows)
        if (const Ref<UIEltDepotClanUserInfo> member = row.As<UIEltDepotClanUserInfo>())
            applyRewardCount(static_cast<int32_t>(member->GetID()), member->RewardCount() + 1);
}

void PageClanDepot::OnClickRewardCountAllMinus() {
    for (const Ref<UIElt>& row : listRewardMembers->GetEltList())
        if (const Ref<UIEltDepotClanUserInfo> member = row.As<UIEltDepotClanUserInfo>())
            applyRewardCount(static_cast<int32_t>(member->GetID()), std::max(0, member->RewardCount() - 1));
}

void PageClanDepot::OnClickSort() {
    if (const Ref<PageSort> sort = PageMgr::Add<PageSort>())
        sort->Set(PageSort::EOrder::EDescending, PageSort::EClanUserItem::EContribute);
}

// The counts set before stay with their members, whose rebuilt rows show them.
void PageClanDepot::refreshMembers(int64_t) {
    // With no item opened the new order is ignored, and listUser keeps the one it had.
    if (slideMgr->GetDetailTargetID() == -1) return;
    const auto order = static_cast<PageSort::EOrder>(PageSort::orderId);
    const auto item = static_cast<PageSort::EClanUserItem>(PageSort::memberId);
    const int64_t selected = listRewardMembers->GetSelectedID();
    listRewardMembers->RemoveAllElt(/*immediately*/ false);
    // The sort is stable, so members who compare equal keep their previous order.
    std::ranges::stable_sort(listUser, [&](const auto& a, const auto& b) {
        return ClanUserExtension::SortByOrder(*a, *b, order, item) < 0;
    });
    listRewardMembers->Set(ListData(listUser), {}, selected);
}

void PageClanDepot::updateDepotItems(int64_t remainCount) {
    // An item used up needs the whole list rebuilt. Otherwise the panel stays open and the counts
    // start over; the member rows clear their own on the same broadcast.
    if (remainCount <= 0) {
        Stop(itemsRoutine);
        itemsRoutine = Start(updateListItems());
        return;
    }
    dicRewardCount.clear();
    totalRewardCount = 0;
    writeTotal(static_cast<int32_t>(remainCount));
}

// Members' nicks are their own words: shown as written.
void PageClanDepot::OnClickReward() {
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    if (totalRewardCount <= 0 || dicRewardCount.empty() || !selected) return;
    std::shared_ptr<VClanUserInfo> highest;
    for (const auto& [account, count] : dicRewardCount) {
        const auto member = std::ranges::find(listUser, account, &VClanUserInfo::m_nAccountUID);
        if (member == listUser.end()) continue;
        // A lower grade number ranks higher here. The strict comparison keeps the first of equals,
        // which by the map's order is the lowest account id.
        if (!highest || (*member)->m_byGrade < highest->m_byGrade) highest = *member;
    }
    if (!highest) return;
    // The item is built with the total over all receivers, not with one member's share.
    const std::string item =
        Data::GetItemName(VItemInfo(selected->m_byType, selected->m_sID, totalRewardCount), false, false);
    const std::string nick = STR::Literal(highest->m_strNick);
    // Three receivers of 7 in total read as the highest member's nick, 2 others and the item with
    // 7. A single receiver gets the text without others.
    const std::string text =
        dicRewardCount.size() == 1
            ? STR::Get("UI_0313", nick, item)
            : STR::Get("UI_0627", nick, STR::Grouped(static_cast<int64_t>(dicRewardCount.size()) - 1), item);
    if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>())
        box->SetYesNo(STR::Get("UI_0267"), text, [this] { rewardRequest(); });
}

void PageClanDepot::rewardRequest() {
    // Read again, because the answer to the box comes later than the click that opened it.
    const std::shared_ptr<VItemInfo> selected = AccountData::SelectedDepotItemMyClan();
    if (!selected) return;
    Dictionary<int32_t, int32_t> counts;
    for (const auto& [account, count] : dicRewardCount) counts.insert_or_assign(account, count);
    // The page's counts are not cleared here; updateDepotItems does that when the broadcast
    // reports that some of the item is left.
    ClanShopRequests::ClanDepotReward_REQ(selected->m_byType, selected->m_sID, counts);
    if (const Ref<Page> box = Page::Obj<PageMsgBox>()) box->ClosePage();
}

// A depot item

void UIEltClanDepotItem::Describe(::Type<UIEltClanDepotItem>& type) {
    type.Field("item", &UIEltClanDepotItem::item)
        .Field("textItem", &UIEltClanDepotItem::textItem)
        .Field("btnBuy", &UIEltClanDepotItem::btnBuy)
        .Field("textButton", &UIEltClanDepotItem::textButton)
        .Operation("OnClickBuy", &UIEltClanDepotItem::OnClickBuy);
}

void UIEltClanDepotItem::OnBegin() {
    UIEltSlide::OnBegin();
    BroadCaster::OnChangeClanDepotItemCount.Add(this, [this](int64_t remain) { updateItemCount(remain); });
}

void UIEltClanDepotItem::OnDispose() {
    BroadCaster::OnChangeClanDepotItemCount.RemoveOwner(this);
    UIEltSlide::OnDispose();
}

// The id is widened to 64 bits before it is multiplied. With types below 256 two different items
// can't share a result: id 3 and type 2 give 770. A row without a record gives -1.
int64_t UIEltClanDepotItem::GetID() const { return info ? int64_t{info->m_sID} * 256 + info->m_byType : -1; }

void UIEltClanDepotItem::SetObj(const ListItem& obj) { info = obj.Record<VItemInfo>(); }

void UIEltClanDepotItem::Set() {
    if (!info) return;
    item->Bind(ListItem(info));
    if (textItem) ShowName(*textItem, Data::GetItemName(*info, false, false));
    UIEnabler::Set(btnBuy, AccountData::hasAuthority(EItemsClanAuthority::EReward), /*exceptButton*/ true);
}

void UIEltClanDepotItem::OnClickBuy() {
    if (!info) return;
    if (!AccountData::hasAuthority(EItemsClanAuthority::EReward)) return SystemMsg::Add("UI_0810");
    // Must come before SelectElt: selecting leads to showPanelFunc, which reads this selection and
    // lays out nothing without it.
    AccountData::SetSelectedDepotItem(info->m_eType(), info->m_sID);
    if (ownerList) ownerList->SelectElt(GetID());
}

// An item used up leaves with every row, before the page rebuilds its list.
void UIEltClanDepotItem::updateItemCount(int64_t remainCount) {
    if (remainCount <= 0) return RemoveElt(GetID());
    Set();
}

// The members

int64_t UIEltClanUserBase::GetID() const { return info ? info->m_nAccountUID : -1; }

void UIEltClanUserBase::SetObj(const ListItem& obj) { info = obj.Record<VClanUserInfo>(); }

// A template whose body stands in this file, so it serves the rows described here. It takes the
// derived class's type object and adds the shared fields to it.
void UIEltClanUserBase::DescribeUser(auto& type) {
    type.Field("imgProfile", &UIEltClanUserBase::imgProfile)
        .Field("flag", &UIEltClanUserBase::flag)
        .Field("textNickName", &UIEltClanUserBase::textNickName)
        .Field("textContribute", &UIEltClanUserBase::textContribute)
        .Field("textConnectedTime", &UIEltClanUserBase::textConnectedTime);
}

// Nicks are the members' own words: shown as written.
void UIEltClanUserBase::SetUser(bool markOwnRow) {
    if (!info) return;
    SetProfile(imgProfile, info->m_strProfile, [image = imgProfile] { Profile2Enable(image); });
    SetNationIcon(flag, info->m_strNationCode);
    // The icon is chosen by the enumerator's name, so renaming a value of EClanGrade changes which
    // icon is asked for.
    SetIcon(EnumName(static_cast<EClanGrade>(info->m_byGrade)));
    SetText(textNickName, STR::Literal(info->m_strNick));
    // Contribution and connection time are optional: a row without these texts skips them.
    if (textContribute)
        SetText(textContribute, Data::GetValueMoney(EItemType::ClanContribute, info->m_nWeekContribute));
    if (!textConnectedTime) return;
    if (markOwnRow && info->m_nAccountUID == AccountData::AccountUID()) {
        SetText(textConnectedTime, STR::Get("UI_0237"));
        SetFontColor(textConnectedTime, ownRowGreen);
    } else {
        SetLastConnect(textConnectedTime, info->m_nConnectTime * 60);
    }
}

void UIEltDepotClanUserInfo::Describe(::Type<UIEltDepotClanUserInfo>& type) {
    DescribeUser(type);
    type.Field("textRewardCount", &UIEltDepotClanUserInfo::textRewardCount)
        .Operation("OnClickRewardCount", &UIEltDepotClanUserInfo::OnClickRewardCount);
}

void UIEltDepotClanUserInfo::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeClanDepotItemCount.Add(this, [this](int64_t remain) { initRewardCount(remain); });
}

void UIEltDepotClanUserInfo::OnDispose() {
    BroadCaster::OnChangeClanDepotItemCount.RemoveOwner(this);
    UIElt::OnDispose();
}

// A fresh row starts at 0, in agreement with an empty hand-out map; after a rebuild the page's
// callback puts a stored count back.
void UIEltDepotClanUserInfo::Set() {
    SetUser(/*markOwnRow*/ true);
    setRewardCount(0);
}

void UIEltDepotClanUserInfo::setRewardCount(int32_t count) {
    rewardCount = count;
    SetText(textRewardCount, STR::Grouped(count));
}

void UIEltDepotClanUserInfo::OnClickRewardCount() {
    if (callbackSetNumber) callbackSetNumber(GetID());
}

// The amount left doesn't matter here: the row goes back to 0, in step with the page, which clears
// its map and total while some of the item is left.
void UIEltDepotClanUserInfo::initRewardCount(int64_t) { setRewardCount(0); }

void UIEltGiftClanUserInfo::Describe(::Type<UIEltGiftClanUserInfo>& type) {
    DescribeUser(type);
    type.Operation("OnClickGift", &UIEltGiftClanUserInfo::OnClickGift);
}

void UIEltGiftClanUserInfo::Set() { SetUser(/*markOwnRow*/ false); }

void UIEltGiftClanUserInfo::OnClickGift() {
    const VDictClanShopInfo* product = Data::Clan().GetShopProductInfo(PageClanShop::GetSelectedGiftProductID());
    if (!product || !info) return;
    // Reaching the limit is enough to refuse: with a limit of 3, a count of 2 still passes and a
    // count of 3 is stopped.
    if (AccountData::GetBuyCountShopItemMyClan(product->m_sProductID) >= product->m_nLimitBuyCnt)
        return SystemMsg::Add("UI_0294");
    if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>())
        box->SetYesNo(
            STR::Get("UI_0295"),
            STR::Get("UI_0297", Data::GetItemName(product->m_vItemInfo, false, false), STR::Literal(info->m_strNick)),
            [this] { giftItem(); });
}

// Runs on yes. The product is read again from the shop page, so the gift is the one selected at
// that moment.
void UIEltGiftClanUserInfo::giftItem() {
    if (!info) return;
    ClanShopRequests::ClanShopGift_REQ(info->m_nAccountUID, PageClanShop::GetSelectedGiftProductID());
    if (const Ref<Page> box = Page::Obj<PageMsgBox>()) box->ClosePage();
}
