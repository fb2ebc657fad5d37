/*
 * Fills a shop card for one of three kinds of package and handles taps on its products. Each
 * public Set records the kind in type, wraps its products as WrapProductAdInfo and ends in the
 * shared Set, which writes the texts, sizes the card and fills the list. Time-limited packages
 * also run a countdown while the card is active, reading the finish time from infoPack. OnCreate
 * has to run before any Set, as it records the normal row height.
 */
#include "lobby/shop/UIPackageOnShop.h"

#include "account/AccountDataShop.h"
#include "data/Parse.h"
#include "data/STR.h"
#include "data/StrReader.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "lobby/shop/PackageInfo.h"
#include "lobby/shop/PageGrowthPackage.h"
#include "lobby/shop/ShopRows.h"
#include "lobby/shop/WrapProductAdInfo.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIPackageOnShop, Component);

void UIPackageOnShop::Describe(::Type<UIPackageOnShop>& type) {
    type.Field("textPackageName", &UIPackageOnShop::textPackageName)
        .Field("textRemainTime", &UIPackageOnShop::textRemainTime)
        .Field("textPackageContent", &UIPackageOnShop::textPackageContent)
        .Field("imgDesc", &UIPackageOnShop::imgDesc)
        .Field("listProducts", &UIPackageOnShop::listProducts)
        .Field("tweenSizeX", &UIPackageOnShop::tweenSizeX)
        .Field("growthCellHeight", &UIPackageOnShop::growthCellHeight);
}

void UIPackageOnShop::OnCreate() {
    listProducts->callbackBuildComplete = [this](Ref<RectTransform> row) { addTweenCustom(row); };
    if (!imgDesc) imgDesc = Any::Child<RawImage>(Owner(), "Desc");
    // Remembered here because the shared Set overwrites the list's cell size; read later, it could
    // be the growth package's height.
    cellHeight = listProducts->CellSize().y;
}

// Stopping first keeps a single countdown running, since Set may call this on a card that is
// already active. For other kinds of package the routine ends at once.
void UIPackageOnShop::OnActivate() {
    Stop("updateRemainTime");
    Start(updateRemainTime(), "updateRemainTime");
}

void UIPackageOnShop::OnDeactivate() { Stop("updateRemainTime"); }

// Filling

void UIPackageOnShop::Set(const VPackAdInfo& info, const PackageInfo& infoParsing) {
    // type has to be set before the shared Set, which picks the row height by it, and before the
    // countdown starts, which ends at once for any other type.
    type = Type::TimeLimitPackage;
    infoPack = std::make_shared<VPackAdInfo>(info);
    SetRemainTime(getRemainSecondsFromKoreanTime(info.m_dtFinish));
    Products products;
    for (const auto& entry : info.m_listProductIDReward) {
        auto product = std::make_shared<WrapProductAdInfo>(*entry);
        // A product whose ID has no parsed text keeps the name it got from its own record.
        if (const auto name = infoParsing.dicProduct.find(entry->m_strProductID); name != infoParsing.dicProduct.end())
            product->strProductName = name->second;
        products.push_back(std::move(product));
    }
    Set(infoParsing, products);
    // Filled after it became active, it starts counting now rather than at its next activation.
    if (Owner()->ActiveInHierarchy()) OnActivate();
}

void UIPackageOnShop::Set(const VPackFixInfo& info, const PackageInfo& infoPack) {
    infoFixPack = std::make_shared<VPackFixInfo>(info);
    type = Type::FixPackage;
    // This kind has no countdown, so the whole block around the time text is hidden, not just the
    // text.
    textRemainTime->Owner()->Parent()->SetActive(false);
    Products products;
    for (const auto& entry : info.m_listFixProductIDReward) {
        auto product = std::make_shared<WrapProductAdInfo>(*entry);
        if (const auto name = infoPack.dicProduct.find(entry->m_strProductID); name != infoPack.dicProduct.end())
            product->strProductName = name->second;
        products.push_back(std::move(product));
    }
    Set(infoPack, products);
}

void UIPackageOnShop::Set(const std::vector<GrowthPackage::TypeGrowthProduct>& listGrowthProducts,
                          const PackageInfo& infoPack) {
    type = Type::GrowthPackage;
    textRemainTime->Owner()->Parent()->SetActive(false);
    Products products;
    for (const GrowthPackage::TypeGrowthProduct growth : listGrowthProducts)
        products.push_back(std::make_shared<WrapProductAdInfo>(growth, infoPack));
    Set(infoPack, products);
}

// The card is as tall as its rows, its heading and its picture; the picture shows the top of its texture.
void UIPackageOnShop::Set(const PackageInfo& info, const Products& listProductInfo) {
    textPackageName->SetText(info.strTitle);
    textPackageContent->SetText(info.strContent);

    const auto n = static_cast<float>(listProductInfo.size());
    // A growthCellHeight of 0 or less means none was set, and the normal height is used.
    const float cellH = type == Type::GrowthPackage && growthCellHeight > 0 ? growthCellHeight : cellHeight;
    listProducts->SetCellSize({listProducts->CellSize().x, cellH});
    const float spacingY = listProducts->Spacing().y;
    const float padV = listProducts->GetPadding().Along(1);
    const float descH = imgDesc ? imgDesc->GetRect()->Height() : 0;
    const float texH = imgDesc && imgDesc->GetTexture() ? static_cast<float>(imgDesc->GetTexture()->Height()) : 0;
    if (imgDesc && texH > 0) {
        // With a texture exactly HEIGHT_DESC_TEX tall and a picture half that height, v = 0 + 0.5,
        // so the range from 0.5 to 1 is shown. The cap at 1 keeps the shown height, 1 - v, from
        // going negative.
        const float v = std::min(1.f, (1 - HEIGHT_DESC_TEX / texH) + (1 - descH / HEIGHT_DESC_TEX));
        imgDesc->SetUvRect({0, v, 1, 1 - v});
    }
    // Spacing lies only between rows: three rows of 100 with a spacing of 10 and padding of 20
    // take 300 + 20 + 20 = 340, before the heading and picture are added.
    GetRect()->SetHeight(n * cellH + (n - 1) * spacingY + padV + HEIGHT_TITLE + descH);
    listProducts->Set(listProductInfo, [this](int64_t id) { OnSelectProduct(id); }, -1);
}

// The number comes from a different record for each kind; growth packages have none and give -1,
// as does a card not yet filled.
int32_t UIPackageOnShop::GetPackUID() const {
    if (type == Type::FixPackage && infoFixPack) return infoFixPack->m_sProductGroupID;
    if (type == Type::TimeLimitPackage && infoPack) return infoPack->m_nPackUID;
    return -1;
}

// Time left

int32_t UIPackageOnShop::getRemainSecondsFromKoreanTime(const DateTime& finish) {
    // Both times are in UTC before the subtraction. The cast drops fractions towards zero, so 0.9
    // s left and 0.9 s overdue both give 0, and a negative result appears only from a full second
    // past the end.
    const auto left = finish.ToUniversalTime() - DateTime::UtcNow();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
}

void UIPackageOnShop::SetRemainTime(int32_t seconds) {
    textRemainTime->SetText(STR::Get("UI_0577", STR::TIME(seconds, 1, true)));
}

// Once the package has ended, the account stops showing it, and so the shop takes the card away.
Routine UIPackageOnShop::updateRemainTime() {
    if (!infoPack || type != Type::TimeLimitPackage) co_return;
    while (true) {
        const int32_t seconds = getRemainSecondsFromKoreanTime(infoPack->m_dtFinish);
        // Ends as soon as less than one whole second is left. Returning right after telling the
        // account means it is told once per run.
        if (seconds < 1) {
            AccountData::DontShowPackageAd(infoPack->m_nPackUID);
            co_return;
        }
        SetRemainTime(seconds);
        co_await NextFrame();
    }
}

void UIPackageOnShop::addTweenCustom(Ref<RectTransform> rtNewElt) {
    if (const auto tween = rtNewElt->Owner()->GetComponent<UITweenCustom>()) listTweenProduct.push_back(tween);
}

// A tap

void UIPackageOnShop::OnSelectProduct(int64_t idx) {
    const Ref<UIEltProduct> row = listProducts->GetElt(idx).As<UIEltProduct>();
    if (!row) return;
    const std::shared_ptr<WrapProductAdInfo> data = row->GetProductData();
    // The order of the checks decides which message appears: an ended package is reported before a
    // used-up limit. The kind comes from the tapped product, not from the card.
    if (data->type == Type::TimeLimitPackage && infoPack && getRemainSecondsFromKoreanTime(infoPack->m_dtFinish) < 0)
        return SystemMsg::Add("UI_0626");
    // With a limit of 2, a product bought once may be bought again and one bought twice is
    // refused. Growth packages pass this check too, before their page opens.
    if (data->buyCount >= data->limitBuyCount) return SystemMsg::Add("UI_0578");
    if (data->type == Type::GrowthPackage) return openPagePurchaseGrowthPackage(data);
    ChargePackStart(data);
}

void UIPackageOnShop::openPagePurchaseGrowthPackage(std::shared_ptr<WrapProductAdInfo> dataProduct) {
    if (const auto page = PageMgr::Add<PageGrowthPackage>()) page->Set(dataProduct);
}

// The texts of a time-limited package: Title{..} in its title, and Content{..} followed by a block for each product,
// in the order of its products, in its content.
bool UIPackageOnShop::ParseStr(const VPackAdInfo* info, PackageInfo& parse) {
    // Cleared first, so texts from an earlier package cannot remain. After a false result it may
    // still hold the parts read before the failure.
    parse = PackageInfo();
    if (!info) return false;
    std::string title = Parse::GetStringByNatLanguage(info->m_strTitle);
    if (!StrReader::Load_Keyword(title, parse.strTitle, "Title{", "}", /*checklimit*/ false)) return false;
    std::string content = Parse::GetStringByNatLanguage(info->m_strContent);
    if (!StrReader::Load_Keyword(content, parse.strContent, "Content{", "}", false)) return false;
    for (const auto& product : info->m_listProductIDReward) {
        std::string name;
        // For an ID "p1" the text is read from "p1{Small}", and Set later finds "Small" under the
        // same ID. One product without its block fails the whole parse.
        if (!StrReader::Load_Keyword(content, name, product->m_strProductID + "{", "}", false)) return false;
        parse.dicProduct[product->m_strProductID] = name;
    }
    return true;
}
