#pragma once

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"

namespace Tolvenmark {
struct VDictClanShopInfo;
}
class Text;
class UIEltItemSlot;
class UIEltMoneyInfo;
class UIList;

/// A detail panel hangs from its row, a cell of a wider grid: anchored across where it is pivoted, it spans the grid
/// from the row's side, left for the first column and right for the others.
void PlaceUnderRow(RectTransform& panel, float pivotX, float pivotY);

/// The clan's shop: a tab for each shop type, whose products the members buy with clan coins, give to another member,
/// or, in the master's tab, buy with the clan's gold. A gift opens the clan's members under its product.
class PageClanShop : public Page {
public:
    static void Describe(::Type<PageClanShop>& type);

    /// Asks for the clan's purchase counts; the answer opens the page.
    static void Open();
    /// The product of the gift panel opened last, -1 before any.
    static int16_t GetSelectedGiftProductID() { return selectedGiftProductID; }

    void OnSelectTab(int64_t idx);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    void updateBlue();
    void updateClanCoin();
    /// The currency of the selected tab's shop type.
    void showHeader();
    Routine updateListItems();
    void onSelectItem(int64_t uid);
    float showPanelFunc(int64_t uid);

    Ref<UIList> listTab, listItems, listGiftMembers;
    Ref<UIListSlideManager> slideMgr;
    Ref<RectTransform> rtDetailBack, rtArrow, rtSelectedBackOnDetail;
    Ref<SceneObject> rtTextEmpty;
    Ref<UIEltMoneyInfo> itemCoin;
    const std::vector<const Tolvenmark::VDictClanShopInfo*>* listShopItems = nullptr;
    int64_t selectedTab = -1;
    RoutineHandle rebinding;

    static inline int16_t selectedGiftProductID = -1;
};

/// A product of the clan's shop: the item, its price, how many more may be bought, and an overlay once it may not.
class UIEltClanShopItem : public UIEltSlide {
public:
    static void Describe(::Type<UIEltClanShopItem>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void refreshBuyCount();
    void refreshBuyCount(int64_t productID);
    void OnClickBuy();

private:
    void OnBegin() override;
    void OnDispose() override;
    /// Needs nothing of the row, which may have slid away with its page under the question that asks for it.
    static void buyProduct(const Tolvenmark::VDictClanShopInfo& product);

    const Tolvenmark::VDictClanShopInfo* info = nullptr;
    Ref<UIEltItemSlot> item;
    Ref<UIEltMoneyInfo> price;
    Ref<Text> textItem, textLimitBuyDaily, textBtnBuy, textLimitBuy;
    Ref<SceneObject> block;
    bool isBuyAll = false;
};
