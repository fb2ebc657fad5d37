#pragma once

#include <map>

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"

class RawImage;
class Text;
class TextFit;
class UIEltItemSlot;
class UIList;
class UINumberList;

/// The clan's depot: items that officers hand out, as many of each to as many members as there are. An item's button
/// opens the members under it, each with the count he is to get, set by a picker or all at once.
class PageClanDepot : public Page {
public:
    static void Describe(::Type<PageClanDepot>& type);

    /// Asks for the depot's items; the answer opens the page.
    static void Open();

    void OnClickSort();
    void OnClickReward();
    void OnClickRewardCountAllPlus();
    void OnClickRewardCountAllMinus();
    void OnClickSetRewardCount();
    void OnCloseRewardCount();

    int32_t TotalRewardCount() const { return totalRewardCount; }
    const std::map<int32_t, int32_t>& RewardCounts() const { return dicRewardCount; }

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    Routine updateListItems();
    void onSelectItem(int64_t uid);
    float showPanelFunc(int64_t uid);
    void setCallbackRewardCountNumber(Ref<RectTransform> row);
    void showRewardCountNumber(int64_t uid);
    void updateEltRewardCountNumber(int number);
    /// One member's count, and the total and the hand-out map with it.
    void applyRewardCount(int32_t account, int number);
    void writeTotal(int32_t available);
    void refreshMembers(int64_t);
    void updateDepotItems(int64_t remainCount);
    void rewardRequest();

    Ref<UIListSlideManager> slideMgr;
    Ref<UIList> listItems, listRewardMembers;
    Ref<RectTransform> rtDetailBack, rtArrow, rtSelectedBackOnDetail;
    Ref<SceneObject> rtTextEmpty, rtRewardCountNumber;
    Ref<UINumberList> listNumber;
    Ref<Text> textTotalRewardCount;
    Ref<TextFit> textTip;
    std::vector<std::shared_ptr<Tolvenmark::VClanUserInfo>> listUser;
    bool isInitRewardCountNumber = false;
    int32_t totalRewardCount = 0;
    std::map<int32_t, int32_t> dicRewardCount;
    RoutineHandle itemsRoutine;
};

/// A depot item, with the button that hands it out.
class UIEltClanDepotItem : public UIEltSlide {
public:
    static void Describe(::Type<UIEltClanDepotItem>& type);

    /// The item id times 256 plus its type.
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void OnClickBuy();

private:
    void OnBegin() override;
    void OnDispose() override;
    void updateItemCount(int64_t remainCount);

    std::shared_ptr<Tolvenmark::VItemInfo> info;
    Ref<UIEltItemSlot> item;
    Ref<Text> textItem, textButton;
    Ref<SceneObject> btnBuy;
};

/// What a clan member's row shows of him on the depot's and the shop's lists.
class UIEltClanUserBase : public UIElt {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    const std::shared_ptr<Tolvenmark::VClanUserInfo>& Info() const { return info; }

protected:
    static void DescribeUser(auto& type);
    /// Picture, flag, grade, nick and contribution; the last connection unless it is the player's own row.
    void SetUser(bool markOwnRow);

    std::shared_ptr<Tolvenmark::VClanUserInfo> info;
    Ref<RawImage> imgProfile, flag;
    Ref<Text> textNickName, textContribute, textConnectedTime;
};

/// A member on the depot's hand-out list, with the count he is to get.
class UIEltDepotClanUserInfo : public UIEltClanUserBase {
public:
    static void Describe(::Type<UIEltDepotClanUserInfo>& type);

    void Set() override;
    void setRewardCount(int32_t count);
    void SetCallbackSetNumber(Callback onSetNumber) { callbackSetNumber = std::move(onSetNumber); }
    void OnClickRewardCount();
    int32_t RewardCount() const { return rewardCount; }

    /// The member whose count the picker edits, -1 for none.
    static inline int64_t selectedAccountUID = -1;

private:
    void OnBegin() override;
    void OnDispose() override;
    void initRewardCount(int64_t);

    Ref<Text> textRewardCount;
    Callback callbackSetNumber;
    int32_t rewardCount = 1;
};

/// A member on the shop's gift list.
class UIEltGiftClanUserInfo : public UIEltClanUserBase {
public:
    static void Describe(::Type<UIEltGiftClanUserInfo>& type);

    void Set() override;
    void OnClickGift();

private:
    void giftItem();
};
