#pragma once

#include <map>
#include <optional>
#include <set>

#include "account/GrowthPackage.h"
#include "engine/scene/Component.h"
#include "wire/DateTime.h"

class RawImage;
class Text;
class TextFit;
class UIList;
class UITweenCustom;
class UITweenSizeX;
struct PackageInfo;
struct WrapProductAdInfo;
namespace Tolvenmark {
struct VPackAdInfo;
struct VPackFixInfo;
}  // namespace Tolvenmark

/// A package's card at the top of the shop: its title, picture and products, and for a time-limited package the time
/// left, at whose end it takes itself away. Its statics start a package's purchase and describe what is on offer.
class UIPackageOnShop : public Component {
public:
    NESTED_ENUM(Type, int32_t, None, FixPackage, TimeLimitPackage, GrowthPackage);
    using Products = std::vector<std::shared_ptr<WrapProductAdInfo>>;
    using Register = std::map<int32_t, std::set<int32_t>>;

    static constexpr float HEIGHT_DESC_TEX = 90;  ///< units, and the picture's pixels
    /// Around the product rows, above them: the title and the count-down.
    static constexpr float HEIGHT_TITLE = 72;
    static constexpr std::string_view SPLIT_PACKAGE[] = {";"};
    static constexpr std::string_view SPLIT_PRODUCT[] = {","};

    static void Describe(::Type<UIPackageOnShop>& type);

    void Set(const Tolvenmark::VPackAdInfo& info, const PackageInfo& infoParsing);
    void Set(const Tolvenmark::VPackFixInfo& info, const PackageInfo& infoPack);
    void Set(const std::vector<GrowthPackage::TypeGrowthProduct>& listGrowthProducts, const PackageInfo& infoPack);
    /// A fixed card's group, a time-limited card's uid; -1 for the growth card.
    int32_t GetPackUID() const;
    Type GetType() const { return type; }
    Ref<UITweenSizeX> GetSizeTween() const { return tweenSizeX; }
    const std::vector<Ref<UITweenCustom>>& GetProductTweens() const { return listTweenProduct; }

    /// Whole seconds until then, negative once it has passed. A time not marked as universal is the device's own.
    static int32_t getRemainSecondsFromKoreanTime(const Tolvenmark::DateTime& finish);
    /// Reads a time-limited package's title, content and product names in the current language.
    static bool ParseStr(const Tolvenmark::VPackAdInfo* info, PackageInfo& parse);

    // Purchases

    static void ChargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct);
    /// After a restart the shop has forgotten which package a pending purchase came from; its product tells.

    // What is on offer, for the lobby to tell whether something is new

    static std::string GetPackageRegister(Type type);
    static bool CheckNewPackageInShop(const std::string& strPrev, const std::string& strNow);
    /// Nothing for an empty text, and for one with a piece that is no number: no text makes it throw.
    static std::optional<Register> convertRegisteredPackageToDic(const std::string& strRegisteredPackage);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void Set(const PackageInfo& infoPack, const Products& listProductInfo);
    void SetRemainTime(int32_t seconds);
    Routine updateRemainTime();
    void addTweenCustom(Ref<RectTransform> rtNewElt);
    void OnSelectProduct(int64_t idx);
    void openPagePurchaseGrowthPackage(std::shared_ptr<WrapProductAdInfo> dataProduct);

    static void chargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct);
    static void finishChargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct);
    static void chargePackGuest(std::shared_ptr<WrapProductAdInfo> dataProduct);
    static void movePageConnectOtherAccount();

    Ref<Text> textPackageName;
    Ref<TextFit> textRemainTime;
    Ref<TextFit> textPackageContent;
    Ref<RawImage> imgDesc;
    Ref<UIList> listProducts;
    /// A growth product's name carries the pack's whole gems, and takes a second line in a row this tall.
    float growthCellHeight = 0;
    float cellHeight = 0;
    Ref<UITweenSizeX> tweenSizeX;
    std::vector<Ref<UITweenCustom>> listTweenProduct;
    std::shared_ptr<Tolvenmark::VPackAdInfo> infoPack;
    std::shared_ptr<Tolvenmark::VPackFixInfo> infoFixPack;
    Type type = Type::None;
};
