/*
 * Extends the message box into a confirmation for shop purchases. A pull may add a coupon choice,
 * whose toggle swaps the price for the free mark and records the answer in the static `useCoupon`;
 * a store product instead hides the in-game price and shows its store price with warnings.
 * `EnableCoupon` looks at whether the price is visible, so the box's price has to be set up before
 * it is called.
 */
#include "lobby/shop/PagePurchaseConfirm.h"

#include "account/AccountDataProfile.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictRandomBox.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Device.h"
#include "engine/core/Settings.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lobby/shop/ShopRows.h"
#include "startup/AssetMgr.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(PagePurchaseConfirm, PageMsgBox);

namespace {

struct CouponKind {
    const char* textKey;
    const char* icon;
};

// The order is the coupon number taken by `EnableCoupon`: 0 car, 1 part, 2 racer chip. A new kind
// goes at the end, or the numbers that callers pass would change meaning.
constexpr CouponKind couponKinds[] = {
    {"CAR_COUPON", "iconcarcoupon"}, {"PART_COUPON", "iconpartcoupon"}, {"RACERCHIP_COUPON", "iconracerchipcoupon"}};

}  // namespace

void PagePurchaseConfirm::Describe(::Type<PagePurchaseConfirm>& type) {
    type.Field("description", &PagePurchaseConfirm::description)
        .Field("warnning", &PagePurchaseConfirm::warnning)
        .Field("coupon", &PagePurchaseConfirm::coupon)
        .Field("free", &PagePurchaseConfirm::free)
        .Field("tglCoupon", &PagePurchaseConfirm::tglCoupon)
        .Field("imgTglCoupon", &PagePurchaseConfirm::imgTglCoupon)
        .Field("iconCoupon", &PagePurchaseConfirm::iconCoupon)
        .Field("textCouponReq", &PagePurchaseConfirm::textCouponReq)
        .Field("textCouponHave", &PagePurchaseConfirm::textCouponHave)
        .Field("objWarning", &PagePurchaseConfirm::objWarning)
        .Field("textPrice", &PagePurchaseConfirm::textPrice)
        .Operation("UseCoupon", &PagePurchaseConfirm::UseCoupon)
        .Operation("ShowRefundAgreement", &PagePurchaseConfirm::ShowRefundAgreement);
}

bool PagePurchaseConfirm::ConfirmsStorePurchases() {
    std::string country = AccountData::CountryCode();
    // "KR" and "Kr" both become "kr"; an empty code matches nothing. The cast to unsigned char is
    // needed because `tolower` is undefined for negative values other than EOF.
    for (char& letter : country) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return country == "kr";
}

std::string PagePurchaseConfirm::REFUND_AGREEMENT() { return Settings::Current().refundUrl; }

void PagePurchaseConfirm::OnCreate() {
    resizeForMoneyInfo = false;
    // The static outlives the page, so a choice made in an earlier confirmation would otherwise
    // carry over into one that offers no coupon.
    useCoupon = false;
    PageMsgBox::OnCreate();
}

void PagePurchaseConfirm::SetDesc(uint8_t pullIdx) {
    if (const Tolvenmark::VDictPullInfo* pull = Data::RandomBox().GetPullInfo(pullIdx))
        description->SetText(STR::Get("UI_0704", pull->m_strDesc.Text()));
}

// Whoever has the coupons pays with them, unless they switch the choice off.
void PagePurchaseConfirm::EnableCoupon(int couponType, int numRequire, int numOwn) {
    coupon->SetActive(true);
    // Read before `UseCoupon` can hide the price. Read later, it would be false once coupons are
    // chosen, and switching them off would not bring the price back.
    showsPrice = moneyInfo->Owner()->ActiveSelf();
    // A number outside the table leaves the name empty and the icon unchanged instead of reading
    // past the array.
    const bool known = couponType >= 0 && couponType < static_cast<int>(std::size(couponKinds));
    const std::string name = known ? STR::Get(couponKinds[couponType].textKey) : "";
    textCouponReq->SetText(STR::Get("UI_0658", name, STR::Grouped(numRequire)));
    textCouponHave->SetText("(" + STR::Get("UI_0659", STR::Grouped(numOwn)) + ")");
    if (known && AssetMgr::obj) iconCoupon->SetTexture(AssetMgr::obj->GetTexture(couponKinds[couponType].icon));
    // Owning exactly the required number is enough: with 10 needed, 10 passes and 9 does not. On
    // this path `useCoupon` keeps the false from `OnCreate`, and the price stays visible.
    if (numOwn < numRequire) {
        tglCoupon->SetInteractable(false);
        UIEnabler::Set(tglCoupon->Owner()->GetComponent<UIButton>(), false);
        _set_coupon_color(COLOR_NOT_ENOUGH);
        return;
    }
    tglCoupon->SetOn(true);
    // Comes after the toggle is set, since it takes the choice from the toggle and brings the
    // static, the price and the colors into line with it.
    UseCoupon();
}

void PagePurchaseConfirm::UseCoupon() {
    useCoupon = tglCoupon->IsOn();
    free->SetActive(useCoupon);
    // A box that was opened without a price must not gain one when the coupon is switched off.
    if (showsPrice) moneyInfo->Owner()->SetActive(!useCoupon);
    _set_coupon_color(useCoupon ? COLOR_CHOSEN : COLOR_NOT_CHOSEN);
}

void PagePurchaseConfirm::_set_coupon_color(Color color) {
    imgTglCoupon->SetColor(color);
    iconCoupon->SetColor(color);
    textCouponReq->SetColor(color);
    textCouponHave->SetColor(color);
}

void PagePurchaseConfirm::SetCharge(const Tolvenmark::VDictChargeInfo& info, const std::string& strDetail) {
    textPrice->SetText(UIEltProduct::getLocalizedPrice(&info));
    // An empty detail keeps the description that the box already has.
    if (!strDetail.empty()) description->SetText(STR::Get("UI_0704", strDetail));
    moneyInfo->Owner()->SetActive(false);
    objWarning->SetActive(true);
    warnning->SetText(STR::Get("UI_0836") + "\n" + STR::Get("UI_0837"));
    textPrice->Owner()->SetActive(true);
    rtBoard->SetWidth(CHARGE_BOARD_SIZE.x);
    rtBoard->SetHeight(CHARGE_BOARD_SIZE.y);
}

void PagePurchaseConfirm::ShowRefundAgreement() { OpenRefundAgreement(); }

void PagePurchaseConfirm::OpenRefundAgreement() {
    Device::OpenAddress(REFUND_AGREEMENT(), [](bool shown) {
        if (!shown) SystemMsg::Add("UI_SHOP_REFUND_UNSHOWN");
    });
}
