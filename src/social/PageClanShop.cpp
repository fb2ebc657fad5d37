/*
 * Fills a shop page whose tabs list the products of one shop type each, and runs a product row
 * from its price to the purchase request. Selecting a tab looks up its products, rewrites the
 * currency header and starts a routine that closes an open detail panel before it binds the list
 * anew. A gift is chosen through the list's selection, which reaches showPanelFunc by way of the
 * slide manager; the other two types ask in a message box and then send. Rows and header follow
 * BroadCaster events, so a changed balance or purchase count shows without rebuilding the page.
 */
#include "social/PageClanShop.h"

#include "account/AccountDataClan.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/ButtonRows.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIList.h"
#include "net/ClanShopRequests.h"
#include "social/PageClanDepot.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanShop, Page);
REGISTER_COMPONENT(UIEltClanShopItem, UIEltSlide);

namespace {

// The height serves three places that must agree: the opening tween, the height returned to the
// slide manager and the highlight's share of the panel. The time likewise serves both the opening
// tween and the wait after a panel is hidden.
constexpr float panelHeight = 600;
constexpr float closeSeconds = 0.15f;
/// The pointer's place in a cell, and the panel's inset from the grid's edge.
constexpr float arrowInCell = 0.37f, panelInset = 10;

// Tabs count from 0 and shop types from 1, so tab 0 gives type 1 and tab 2 gives type 3. The order
// of the tabs must therefore follow the enum's.
EClanShopType ShopTypeOfTab(int64_t tab) { return static_cast<EClanShopType>(tab + 1); }

}  // namespace

void PlaceUnderRow(RectTransform& panel, float pivotX, float pivotY) {
    // Both anchors are the same point on the parent's top edge, so the panel keeps its own size
    // instead of stretching with the parent. Using pivotX for anchor and pivot alike keeps the
    // panel within the parent's sides when the two are equally wide.
    panel.SetAnchors({pivotX, 1}, {pivotX, 1});
    panel.SetPivot({pivotX, pivotY});
}

void PageClanShop::Describe(::Type<PageClanShop>& type) {
    type.Field("listTab", &PageClanShop::listTab)
        .Field("listItems", &PageClanShop::listItems)
        .Field("slideMgr", &PageClanShop::slideMgr)
        .Field("rtDetailBack", &PageClanShop::rtDetailBack)
        .Field("rtArrow", &PageClanShop::rtArrow)
        .Field("listGiftMembers", &PageClanShop::listGiftMembers);
    type.Field("rtTextEmpty", &PageClanShop::rtTextEmpty)
        .Field("itemCoin", &PageClanShop::itemCoin)
        .Field("rtSelectedBackOnDetail", &PageClanShop::rtSelectedBackOnDetail);
}

void PageClanShop::Open() { ClanShopRequests::ClanShopList_REQ(); }

void PageClanShop::OnCreate() {
    Page::OnCreate();
    // The slide manager calls back with the product's id when a panel opens, and takes the
    // returned height for it.
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); });
    for (const Ref<UIElt>& tab : listTab->GetEltList())
        if (const Ref<UIEltIconButton> button = tab.As<UIEltIconButton>()) button->SetIconTextActiveColor(Color::White);
}

void PageClanShop::OnBegin() {
    Page::OnBegin();
    listTab->SetBuiltIn([this](int64_t idx) { OnSelectTab(idx); });
    BroadCaster::OnChangeBlue.Add(this, &PageClanShop::updateBlue);
    BroadCaster::OnChangeClanCoin.Add(this, &PageClanShop::updateClanCoin);
}

void PageClanShop::OnDispose() {
    BroadCaster::OnChangeBlue.RemoveOwner(this);
    BroadCaster::OnChangeClanCoin.RemoveOwner(this);
    Page::OnDispose();
}

void PageClanShop::OnSelectTab(int64_t idx) {
    selectedTab = idx;
    const auto& shops = Data::Clan().m_dicClanShop;
    const auto products = shops.find(static_cast<uint8_t>(ShopTypeOfTab(idx)));
    // A shop type without products leaves a null pointer, which updateListItems treats like an
    // empty list. Otherwise the pointer refers to the vector inside the data table, without a
    // copy.
    listShopItems = products == shops.end() ? nullptr : &products->second;
    showHeader();
    // A run for the tab chosen before may still be waiting for its panel to close. Left alone, it
    // would wake as well and fill the list a second time.
    Stop(rebinding);
    rebinding = Start(updateListItems());
}

// The header shows the selected tab's currency: clan coins on the member's tab, blue on the others.
void PageClanShop::showHeader() {
    if (selectedTab == 0)
        itemCoin->Set(EItemType::ClanCoin, AccountData::ClanCoin());
    else
        itemCoin->Set(EItemType::Blue, AccountData::Blue());
}

void PageClanShop::updateBlue() {
    // The header holds one currency at a time, so a change of blue is ignored while tab 0 shows
    // the clan coins.
    if (selectedTab != 0) showHeader();
}

// A change of clan coins rewrites the header only where it shows them.
void PageClanShop::updateClanCoin() {
    if (selectedTab == 0) showHeader();
}

Routine PageClanShop::updateListItems() {
    // The panel belongs to a product of the list about to go, so it is closed first and given its
    // time to slide shut. With no panel open the id is -1 and the list changes without a wait.
    if (const int64_t open = slideMgr->GetDetailTargetID(); open != -1) {
        slideMgr->HideDetail(open);
        co_await Seconds(closeSeconds);
    }
    listItems->RemoveAllElt(/*immediately*/ false);
    const bool any = listShopItems && !listShopItems->empty();
    if (listShopItems) listItems->Set(ListData(*listShopItems), [this](int64_t uid) { onSelectItem(uid); });
    rtTextEmpty->SetActive(!any);
    slideMgr->Owner()->SetActive(any);
}

void PageClanShop::onSelectItem(int64_t uid) { slideMgr->ShowDetail(uid); }

float PageClanShop::showPanelFunc(int64_t uid) {
    const Ref<UIElt> row = listItems->GetElt(uid);
    const Ref<RectTransform> panel = rtDetailBack->Owner()->Parent()->GetRect();
    const Ref<RectTransform> grid = listItems->GetRect();
    UITweenSizeY::Start(rtDetailBack->Owner(), 0, rtDetailBack->AnchoredPosition().y + panelHeight,
                        TWParam::New(closeSeconds));
    // A row that the list does not find counts as the first column.
    const int column = row ? listItems->getColumn(row->GetIdx()) : 0;
    const float gridWidth = grid->Width();
    // Two columns share the width, half each: the arrow stands at 0.37 for column 0 and at 0.5 +
    // 0.37 = 0.87 for column 1.
    const Vector2 arrowAnchor{static_cast<float>(column) * 0.5f + arrowInCell, 1};
    rtArrow->SetAnchors(arrowAnchor, arrowAnchor);
    // The inset as a share of the grid's width: with a grid 500 wide, 10 / 500 puts the pivot at
    // 0.02 for the first column and at 0.98 for the second.
    const float pivotX = column == 0 ? panelInset / gridWidth : 1 - panelInset / gridWidth;
    PlaceUnderRow(*panel, pivotX, 1);

    // The highlight repeats the chosen cell where the row lies within the panel.
    const float panelWidth = panel->Width();
    const float cellWidth = listItems->CellSize().x;
    // Anchors are shares of the panel. With a panel 500 wide, a cell of 240 and a pivot of 0.98, x
    // is 0.98 * (500 - 240) / 500, about 0.51, and the right edge about 0.99. A cell 150 high puts
    // the bottom at 1 - 150 / 600 = 0.75.
    const float x = (pivotX * panelWidth - pivotX * cellWidth) / panelWidth;
    rtSelectedBackOnDetail->Owner()->SetActive(true);
    const float bottom = 1 - listItems->CellSize().y / panelHeight;
    rtSelectedBackOnDetail->SetAnchors({x, bottom}, {x + cellWidth / panelWidth, 1});

    listGiftMembers->RemoveAllElt(/*immediately*/ true);
    listGiftMembers->Set(ListData(AccountData::UsersMyClanExceptMe()));
    selectedGiftProductID = static_cast<int16_t>(uid);
    return panelHeight;
}

// A product

void UIEltClanShopItem::Describe(::Type<UIEltClanShopItem>& type) {
    type.Field("item", &UIEltClanShopItem::item)
        .Field("price", &UIEltClanShopItem::price)
        .Field("textItem", &UIEltClanShopItem::textItem)
        .Field("textLimitBuyDaily", &UIEltClanShopItem::textLimitBuyDaily)
        .Field("textBtnBuy", &UIEltClanShopItem::textBtnBuy);
    type.Field("block", &UIEltClanShopItem::block)
        .Field("textLimitBuy", &UIEltClanShopItem::textLimitBuy)
        .Operation("OnClickBuy", &UIEltClanShopItem::OnClickBuy);
}

void UIEltClanShopItem::OnBegin() {
    UIEltSlide::OnBegin();
    // A lambda picks the overload that takes the product's id; the name alone would be ambiguous.
    BroadCaster::OnChangeClanShopItem.Add(this, [this](int64_t productID) { refreshBuyCount(productID); });
}

void UIEltClanShopItem::OnDispose() {
    BroadCaster::OnChangeClanShopItem.RemoveOwner(this);
    UIEltSlide::OnDispose();
}

int64_t UIEltClanShopItem::GetID() const { return info ? info->m_sProductID : -1; }

// The row keeps a pointer to the product's record, so the record has to outlive the row.
void UIEltClanShopItem::SetObj(const ListItem& obj) { info = obj.As<const VDictClanShopInfo*>(); }

void UIEltClanShopItem::Set() {
    if (!info) return;
    item->Bind(ListItem(std::make_shared<VItemInfo>(info->m_vItemInfo)));
    price->Set(info->m_vUseItemInfo);
    SetText(textItem, Data::GetItemName(info->m_vItemInfo, false, false));
    const bool gift = info->m_byShopType == static_cast<uint8_t>(EClanShopType::ClanGift);
    SetText(textBtnBuy, STR::Get(gift ? "UI_0291" : "UI_0290"));
    // This comes before the clan level is looked at, because it sets isBuyAll. A sold-out product
    // keeps the overlay and text it has just been given; for the others the level decides, which
    // also takes off an overlay left from earlier.
    refreshBuyCount();
    if (isBuyAll) return;
    const bool locked = AccountData::LevelMyClan() < info->m_byLimitClanLv;
    block->SetActive(locked);
    SetText(textLimitBuy, STR::Get("UI_0292", info->m_byLimitClanLv));
}

void UIEltClanShopItem::refreshBuyCount() {
    if (!info) return;
    // A negative count is read as nothing bought. With a limit of 5 and 3 bought, the text ends in
    // 2/5; at 5 bought, left is 0 and the product is sold out.
    const int32_t bought = std::max(0, AccountData::GetBuyCountShopItemMyClan(info->m_sProductID));
    const int32_t left = info->m_nLimitBuyCnt - bought;
    SetText(textLimitBuyDaily,
            fmt::format("{} {}/{}", STR::Get("UI_0289"), STR::Grouped(left), STR::Grouped(info->m_nLimitBuyCnt)));
    isBuyAll = left < 1;
    if (left > 0) return;
    block->SetActive(true);
    SetText(textLimitBuy, STR::Get("UI_0294"));
    // A gift sold out closes its open panel; one that was sold out before opens none.
    const bool panelOpen = slideMgr && slideMgr->GetDetailTargetID() == GetID();
    if (info->m_byShopType == static_cast<uint8_t>(EClanShopType::ClanGift) && ownerList && panelOpen)
        ownerList->SelectElt(GetID());
}

void UIEltClanShopItem::refreshBuyCount(int64_t productID) {
    // The event reaches all the rows, and the id is narrowed to the width of m_sProductID before
    // it is compared.
    if (info && static_cast<int16_t>(productID) == info->m_sProductID) refreshBuyCount();
}

void UIEltClanShopItem::OnClickBuy() {
    if (!info) return;
    if (isBuyAll) return SystemMsg::Add("UI_0578");
    if (!AccountData::CheckEnoughMoney(info->m_vUseItemInfo, /*showMsg*/ true)) return;
    switch (static_cast<EClanShopType>(info->m_byShopType)) {
        case EClanShopType::ClanGift:
            // Nothing is bought yet: the selection opens the panel with the clan's members, and
            // showPanelFunc records the product for the gift.
            if (ownerList) ownerList->SelectElt(GetID());
            return;
        case EClanShopType::ClanUser:
        case EClanShopType::ClanMaster:
            if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>())
                box->SetYesNo(STR::Get("UI_0295"),
                              STR::Get("UI_0296", Data::GetItemName(info->m_vItemInfo, false, false)),
                              [product = info] { buyProduct(*product); });
            return;
        default: return;
    }
}

void UIEltClanShopItem::buyProduct(const VDictClanShopInfo& product) {
    // The master's products have a request of their own. The question closes once the request is
    // sent, without waiting for the answer.
    if (product.m_byShopType == static_cast<uint8_t>(EClanShopType::ClanMaster))
        ClanShopRequests::ClanMasterShopBuy_REQ(product.m_sProductID);
    else
        ClanShopRequests::ClanShopBuy_REQ(product.m_sProductID);
    if (const Ref<Page> box = Page::Obj<PageMsgBox>()) box->ClosePage();
}
