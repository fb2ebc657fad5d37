#pragma once

#include "engine/math/Color.h"
#include "ui/PageMsgBox.h"

class Toggle;
namespace Tolvenmark {
struct VDictChargeInfo;
}

/// Asks before something is bought in the shop: a pull, which may be paid with coupons, gold, or a store product,
/// which shows its price in the store's money, the warnings and the way to the refund policy.
class PagePurchaseConfirm : public PageMsgBox {
public:
    static constexpr Color COLOR_CHOSEN{0.67f, 0.87f, 0, 1};
    static constexpr Color COLOR_NOT_CHOSEN{1, 1, 1, 1};
    static constexpr Color COLOR_NOT_ENOUGH{0.5f, 0.5f, 0.5f, 1};
    static constexpr Vector2 CHARGE_BOARD_SIZE{720, 430};

    static void Describe(::Type<PagePurchaseConfirm>& type);

    /// Only players in Korea are asked before a store purchase, whatever the letter case of their country code.
    static bool ConfirmsStorePurchases();
    /// The refund policy's address, which the growth package page opens too.
    static std::string REFUND_AGREEMENT();
    /// In the browser, or says that this device cannot show it.
    static void OpenRefundAgreement();

    void SetDesc(uint8_t pullIdx);
    /// 0 car, 1 part and 2 racer-chip coupons.
    void EnableCoupon(int couponType, int numRequire, int numOwn);
    void UseCoupon();
    void SetCharge(const Tolvenmark::VDictChargeInfo& info, const std::string& strDetail = "");
    void ShowRefundAgreement();

    /// The coupon of the open confirmation is chosen. It keeps its value after the page has gone, until the next
    /// confirmation is made.
    static inline bool useCoupon = false;

private:
    void OnCreate() override;
    void _set_coupon_color(Color color);

    Ref<Text> description, warnning;
    Ref<SceneObject> coupon, free;
    Ref<Toggle> tglCoupon;
    Ref<RawImage> imgTglCoupon, iconCoupon;
    Ref<Text> textCouponReq, textCouponHave;
    Ref<SceneObject> objWarning;
    Ref<Text> textPrice;
    bool showsPrice = false;  ///< The box was given a price, which the chosen coupons pay in its place.
};
