// The package area at the top of the shop: a card for each package on offer, stacked above the shop's groups, and
// taken away when its products are sold out or its time is up.

#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/STR.h"
#include "engine/scene/RectTransform.h"
#include "lobby/shop/ContentShop.h"
#include "lobby/shop/PackageInfo.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "startup/AssetMgr.h"
#include "story/PageTalkPlayer.h"
#include "ui/Any.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/UITween.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace {

constexpr const char* cardTemplate = "UIPackageOnShop";

// Matches by reference equality and leaves the group's other tweens alone; a tween that is not in
// the list changes nothing.
void RemoveFrom(std::vector<Ref<UITween>>& tweens, const Ref<UITween>& tween) {
    std::erase_if(tweens, [&](const Ref<UITween>& each) { return each == tween; });
}

}  // namespace

// Building

void ContentShop::createPackages() {
    // Cleared before the early return below, so a build that is skipped reports no new cards
    // instead of the result of the build before it.
    packageUICreated = false;
    if (Page::Obj<PageTalkPlayer>() || !rtContent) return;
    int added = 0;
    createTimeLimitPackages(added);
    createGrowthPackage(added);
    createFixPackages(added);
    packageUICreated = added > 0;
    // Runs even when no card was added: with an empty card list the sum is 0, and the groups go to
    // their homes.
    updateLayout();
}

// Null without an asset manager, without an instance of the template, or when the instance lacks
// the component; the callers then pass over that package. It uses `rtContent` unchecked, so it
// relies on the check in `createPackages`.
Ref<UIPackageOnShop> ContentShop::NewCard() {
    const Ref<SceneObject> card =
        AssetMgr::obj ? AssetMgr::obj->InstantiateUI(cardTemplate, rtContent->Owner()) : nullptr;
    return card ? card->GetComponent<UIPackageOnShop>() : nullptr;
}

// The package's show flag is left to the count-down, which hides it as soon as it has ended.
void ContentShop::createTimeLimitPackages(int& added) {
    int idx = 0;
    for (const auto& package : AccountData::PackADList()) {
        // Counted before any of the skips, so a package without a card still uses up its index. If
        // the first of three is skipped, the second is added with index 1.
        const int i = idx++;
        const Ref<UIPackageOnShop> card = NewCard();
        if (!card) continue;
        PackageInfo parsed;
        if (!UIPackageOnShop::ParseStr(package.get(), parsed)) {
            Log::Info("{}", STR::RED(fmt::format("{}, PackAD UID : {}", "Invalid string on parsing Package Ad",
                                                 package->m_nPackUID)));
            // Destroyed at once, because `updateLayout` walks the column's children at the end of
            // this same build and would otherwise find the rejected card among them.
            DestroyImmediate(card->Owner());
            continue;
        }
        if (AccountData::CheckBuyAllProduct(package.get())) {
            DestroyImmediate(card->Owner());
            continue;
        }
        card->Set(*package, parsed);
        AddCard(card, i, fmt::format("Package{}", package->m_nPackUID));
        ++added;
    }
}

// One card holds all the growth products on show, so this adds at most one card per build.
void ContentShop::createGrowthPackage(int& added) {
    const std::vector<GrowthPackage::TypeGrowthProduct> products = GrowthPackage::GetShowProducts();
    if (products.empty()) return;
    const Ref<UIPackageOnShop> card = NewCard();
    if (!card) return;
    PackageInfo info;
    info.Set(products);
    card->Set(products, info);
    AddCard(card, 0, "GrowthPackage");
    ++added;
}

void ContentShop::createFixPackages(int& added) {
    int idx = 0;
    for (const auto& package : AccountData::PackFixList()) {
        const int i = idx++;
        const Ref<UIPackageOnShop> card = NewCard();
        if (!card) continue;
        const RowList<VDictFixChargeInfo>* rows = Data::Charge().GetFixChargeInfo(package->m_sProductGroupID);
        // The rows supply the card's title, content and product names, so a group without rows
        // gets no card.
        if (!rows || rows->empty()) {
            Log::Info("{}", STR::RED("Can not found fix charge package, group id : " +
                                     std::to_string(package->m_sProductGroupID)));
            DestroyImmediate(card->Owner());
            continue;
        }
        if (AccountData::CheckBuyAllProduct(package.get())) {
            DestroyImmediate(card->Owner());
            continue;
        }
        PackageInfo info;
        info.Set(*rows);
        card->Set(*package, info);
        AddCard(card, i, fmt::format("FixPackage{}", package->m_sProductGroupID));
        ++added;
    }
}

// Cards stay the first children of the column, in the order in which they were added.
void ContentShop::AddCard(Ref<UIPackageOnShop> card, int idx, const std::string& key) {
    const Ref<RectTransform> rect = card->GetRect();
    rect->Owner()->SetParent(rtContent->Owner());
    // The list's size before the push at the end is the number of cards already placed, so the new
    // card lands right after them and ahead of the groups. `updateLayout` tells cards from groups
    // by this position alone.
    rect->Owner()->SetSiblingIndex(static_cast<int>(listCreatedPackagedAd.size()));
    AnyStatic::InitTransform(rect);
    rect->SetWidth(rtContent->Width());
    AddShop(key, rect);
    if (const Ref<UITweenSizeX> width = card->GetSizeTween()) {
        // Later cards take longer: index 0 gives 0.4 s, index 2 gives 0.4 + 0.1 * 2 = 0.6 s. The
        // index counts within one kind of package, until `updateLayout` sets the titles by their
        // place in the whole column.
        width->param->duration = DURATION_INIT_TITLE_TWEEN + DURATION_STEP_TITLE_TWEEN * static_cast<float>(idx);
        tweenGroup->tweens.push_back(width);
    }
    for (const Ref<UITweenCustom>& product : card->GetProductTweens()) tweenGroup->tweens.push_back(product);
    listCreatedPackagedAd.push_back(card);
}

// Layout

// Each group goes to where it sits with no cards, less the cards' height: a delta from a position that may be
// mid-tween would leave a gap after two quick removals.
void ContentShop::updateLayout() {
    if (!rtContent) return;
    // The sum is the height of the cards passed so far. With the first position at 0 and cards 300
    // and 200 high, the cards go to 0 and -300, and a group whose home is -100 goes to -600.
    float sum = 0;
    const std::vector<Ref<SceneObject>> children = rtContent->Owner()->Children();
    const auto cardCount = listCreatedPackagedAd.size();
    for (size_t k = 0; k < children.size(); ++k) {
        const Ref<RectTransform> child = children[k]->GetRect();
        if (k < cardCount) {
            UITweenPosY::Start(child->Owner(), posYDefaultFirstItem - sum, TWParam::New(LAYOUT_SECONDS));
            sum += child->Height();
        } else {
            const auto home = std::ranges::find(groupHomes, child, &std::pair<Ref<RectTransform>, float>::first);
            const float homeY = home != groupHomes.end() ? home->second : child->AnchoredPosition().y;
            UITweenPosY::Start(child->Owner(), homeY - sum, TWParam::New(LAYOUT_SECONDS));
        }
        // The error log is off because a child without a title is acceptable here; it just keeps
        // its timing.
        if (const auto title = Any::Child<UITweenSizeX>(child->Owner(), "Title", /*showErrorLog*/ false))
            title->param->duration = DURATION_INIT_TITLE_TWEEN + DURATION_STEP_TITLE_TWEEN * static_cast<float>(k);
    }
    // The height of the previous layout is swapped for the new one, so repeated calls do not add
    // up. A column of 2000 grows to 2500 with 500 of cards, and after a card of 200 goes it
    // becomes 2500 + 300 - 500 = 2300.
    rtContent->SetHeight(rtContent->Height() + sum - prevPackagesHeight);
    prevPackagesHeight = sum;
}

void ContentShop::updateLayout(int64_t uidPack) {
    const auto package = AccountData::GetPackageAd(static_cast<int32_t>(uidPack));
    // The card goes when the account no longer has the package, when all its products are bought,
    // or when its show flag is off. Otherwise the layout stays untouched.
    if (!package || AccountData::CheckBuyAllProduct(package.get()) || !package->m_bShow)
        removePackageUI(UIPackageOnShop::Type::TimeLimitPackage, uidPack);
}

void ContentShop::updateLayoutFixPackage(int64_t uidPack) {
    const auto package = AccountData::GetFixPackage(static_cast<int16_t>(uidPack));
    // Unlike a time-limited package, a fixed one is not tested for a show flag; it leaves when it
    // is gone from the account or bought out.
    if (!package || AccountData::CheckBuyAllProduct(package.get()))
        removePackageUI(UIPackageOnShop::Type::FixPackage, uidPack);
}

void ContentShop::updateLayoutGrowthPackage() {
    if (GrowthPackage::GetShowProducts().empty()) removePackageUI(UIPackageOnShop::Type::GrowthPackage);
}

// A fixed group and a time-limited package may share a number, so a card is known by its kind and its number.
void ContentShop::removePackageUI(UIPackageOnShop::Type type, int64_t uidPack) {
    const auto card = std::ranges::find_if(listCreatedPackagedAd, [&](const Ref<UIPackageOnShop>& each) {
        return each && each->GetType() == type && each->GetPackUID() == uidPack;
    });
    if (card != listCreatedPackagedAd.end()) removePackageUI(*card);
}

// The kind alone is enough for the growth package, whose single card stands for all its products.
// With several cards of a kind, the first would go.
void ContentShop::removePackageUI(UIPackageOnShop::Type type) {
    const auto card = std::ranges::find_if(
        listCreatedPackagedAd, [&](const Ref<UIPackageOnShop>& each) { return each && each->GetType() == type; });
    if (card != listCreatedPackagedAd.end()) removePackageUI(*card);
}

// Taken by value on purpose: the callers pass an element of the very list that is erased from
// next, and a reference to it would no longer name this card afterwards.
void ContentShop::removePackageUI(Ref<UIPackageOnShop> card) {
    std::erase(listCreatedPackagedAd, card);
    // The tweens leave the shared group while the card still exists to be searched; otherwise the
    // group would keep tweens of a destroyed card.
    if (const auto width = card->Owner()->GetComponentInChildren<UITweenSizeX>(/*includeInactive*/ true))
        RemoveFrom(tweenGroup->tweens, width);
    for (const Ref<UITweenCustom>& product : card->Owner()->GetComponentsInChildren<UITweenCustom>(true))
        RemoveFrom(tweenGroup->tweens, product);
    // Must be immediate and come before the layout: the list is already one shorter, and a card
    // still among the children would shift the line between cards and groups.
    DestroyImmediate(card->Owner());
    updateLayout();
}
