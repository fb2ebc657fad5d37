#pragma once

#include <map>

#include "lobby/ContentBase.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "wire/ItemRecords.h"

class CanvasGroup;
class ScrollArea;
class TextFit;
class UIEltMoneyInfo;
class UIList;
class UIPackageOnShop;
class UITweenGroup;
namespace Tolvenmark {
struct VDictChargeInfo;
}

/// The lobby's shop: one column of the package cards and then the groups of pulls, fuel, blue and gold. Pulls and gold
/// are paid in the game, fuel through the account's own offer, blue and packages through the store. Other screens send
/// the player to a group with `ScrollAndHighlight`.
class ContentShop : public ContentBase {
public:
    static constexpr float HIGHLIGHT_PERIOD = 0.6f;  ///< seconds, one pulse of a group's highlight
    static constexpr int HIGHLIGHT_PULSES = 8;
    static constexpr float DURATION_INIT_TITLE_TWEEN = 0.4f;
    static constexpr float DURATION_STEP_TITLE_TWEEN = 0.1f;
    static constexpr float ENTRANCE_DELAY = 0.25f;
    static constexpr float SCROLL_SECONDS = 0.5f;
    static constexpr float LAYOUT_SECONDS = 0.2f;

    /// A registered group of the column: its frame, and the highlight that pulses when another screen points at it.
    struct ShopElt {
        Ref<RectTransform> rect;
        Ref<SceneObject> highlight;
    };

    static void Describe(::Type<ContentShop>& type);

    /// Nothing without a live shop tab.
    static void ScrollAndHighlight(EShopGroupType type);

    void Set() override;

    // Products
    void OnPull(int64_t pullIdx);
    void OnBuyFuel(int64_t type);
    void OnBuyGold(int64_t count);
    void BuyBlue(int64_t count);
    void FinishBuyBlue(const Tolvenmark::VDictChargeInfo& info);
    void FreeChargeBlue();
    void GoShowRoom();

    // The package area
    void updateLayout();
    void updateLayout(int64_t uidPack);
    void updateLayoutFixPackage(int64_t uidPack);
    void updateLayoutGrowthPackage();
    void removePackageUI(UIPackageOnShop::Type type, int64_t uidPack);
    void removePackageUI(UIPackageOnShop::Type type);
    void removePackageUI(Ref<UIPackageOnShop> card);
    const std::vector<Ref<UIPackageOnShop>>& Cards() const { return listCreatedPackagedAd; }

    static inline Ref<ContentShop> obj;
    /// The package area's last build made a card, so the lobby may look for new packages.
    static inline bool packageUICreated = false;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    void OnAppPause(bool paused) override;

private:
    void AddShop(EShopGroupType type, Ref<RectTransform> rect);
    void AddShop(const std::string& key, Ref<RectTransform> rect);
    void ScrollAndHighlight_(EShopGroupType type);

    void SetMoneyInfo();
    void SetNPVPPoint();
    void SetCarCoupon();
    void SetPartCoupon();
    void SetRacerChipCoupon();
    void SetCoupon(int count, Ref<UIEltMoneyInfo> counter, const std::vector<Ref<SceneObject>>& marks,
                   Tolvenmark::EItemType type);

    Routine ShowContentButton();
    Routine RefreshContentInfo();
    void closedOfferwall() { isOpenOfferWall = false; }

    void createPackages();
    void createTimeLimitPackages(int& added);
    void createGrowthPackage(int& added);
    void createFixPackages(int& added);
    Ref<UIPackageOnShop> NewCard();
    void AddCard(Ref<UIPackageOnShop> card, int idx, const std::string& key);

    Ref<UITweenGroup> tweenGroup;
    Ref<CanvasGroup> cgGroup;
    Ref<UIList> carPullList, partPullList, racerChipPullList, fuelBuyList, blueBuyList, goldBuyList, pointBuyList;
    Ref<ScrollArea> scrollRect;
    Ref<RectTransform> rtContent;
    Ref<UIEltMoneyInfo> pvpPoint, carCoupon, partCoupon, racerchipCoupon;
    Ref<TextFit> freePullRemainTime;
    Ref<SceneObject> freePullNow;
    Ref<CanvasGroup> blueCarPullPrice;
    std::vector<Ref<SceneObject>> objCarCouponFree, objPartCouponFree, objChipCouponFree;

    std::vector<Ref<UIPackageOnShop>> listCreatedPackagedAd;
    /// Where each group of the column sits with no cards above it.
    std::vector<std::pair<Ref<RectTransform>, float>> groupHomes;
    float prevPackagesHeight = 0;
    float posYDefaultFirstItem = 0;
    std::map<std::string, ShopElt> dictShop;
    bool isOpenOfferWall = false;
};
