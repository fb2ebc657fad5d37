#pragma once

#include "lists/UIElt.h"
#include "wire/ItemRecords.h"

class UIEltMoneyInfo;
class UIList;
struct WrapProductAdInfo;
namespace Tolvenmark {
struct VDictAchieveInfo;
struct VDictChargeInfo;
}  // namespace Tolvenmark

/// One product on a package card: its name, its store price, what it gives and how many purchases are left. A sold
/// out product is greyed but still takes a tap, so that the card can say why it cannot be bought.
class UIEltProduct : public UIElt {
public:
    static void Describe(::Type<UIEltProduct>& type);

    /// In dollars, or in won for Korean, whatever the device's own way of writing money.
    static std::string getLocalizedPrice(const Tolvenmark::VDictChargeInfo* dictCharge);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    std::shared_ptr<WrapProductAdInfo> GetProductData() const { return info; }

private:
    void OnBegin() override;
    void OnDispose() override;

    void updateBuyCount(int64_t uidPack);
    void updateBuyCount();
    void _updateBuyCount();

    std::shared_ptr<WrapProductAdInfo> info;
    const Tolvenmark::VDictChargeInfo* dictCharge = nullptr;
    Ref<Text> textTitle, textBuyCount, textPrice;
    Ref<UIList> listItems;
};

/// An amount of gold and its price in blue. Its item is the amount.
class UIEltChargeGold : public UIElt {
public:
    static int32_t PriceInBlue(int32_t gold);

    int64_t GetID() const override { return count; }
    void SetObj(const ListItem& obj) override { count = obj.As<int32_t>(); }
    void Set() override;

private:
    void OnCreate() override;

    Ref<UIEltMoneyInfo> price;
    int32_t count = 0;
};

/// When a growth package pays how much blue. Its item is a shared achievement row.
class UIEltGrowthPackageAddBlue : public UIElt {
public:
    static void Describe(::Type<UIEltGrowthPackageAddBlue>& type);

    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem& obj) override { info = obj.As<std::shared_ptr<const Tolvenmark::VDictAchieveInfo>>(); }
    void Set() override;

private:
    std::shared_ptr<const Tolvenmark::VDictAchieveInfo> info;
    Ref<Text> textAddBlue;
    Ref<UIEltMoneyInfo> eltMoneyInfo;
};
