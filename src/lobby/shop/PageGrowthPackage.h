#pragma once

#include "ui/Page.h"

class Text;
class UIList;
struct WrapProductAdInfo;
namespace Tolvenmark {
struct VDictChargeInfo;
}

/// The offer of a growth package: what it costs, all the blue it pays in the end, and when it pays how much.
/// Buying goes back to the shop's own way of starting a purchase.
class PageGrowthPackage : public Page {
public:
    static constexpr int32_t DEFAULT_CONDITION = -1;  ///< of the payment made at the purchase
    static constexpr float KOREAN_BOARD_HEIGHT = 850;

    static void Describe(::Type<PageGrowthPackage>& type);

    /// Leaves the page as it is for a product of any other kind.
    void Set(std::shared_ptr<WrapProductAdInfo> info);
    void OnClickBuyPurchase();
    void ShowRefundAgreement();

private:
    Ref<Text> textProduct, textProductDetail;
    Ref<SceneObject> objWarning;
    Ref<Text> warning;
    Ref<RectTransform> rtBoard;
    Ref<UIList> listReward;
    std::shared_ptr<WrapProductAdInfo> info;
    const Tolvenmark::VDictChargeInfo* dictCharge = nullptr;
};
