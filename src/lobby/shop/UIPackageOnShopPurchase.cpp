// Starting a package's purchase, and the register of what the shop offers, by which the lobby tells what is new.

#include "account/AccountDataLogin.h"
#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "lobby/MainMenu.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "lobby/shop/WrapProductAdInfo.h"
#include "net/ShopRequests.h"
#include "startup/BundlePath.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace {

// The separator goes in once some text is there, so parts are expected to be non-empty: {"1", "3"}
// gives "1,3", but an empty first part would leave no trace.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

// Keeps empty pieces: "1,,3" gives "1", "" and "3", and an empty text gives one empty piece. The
// pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + separator.size();
    }
}

// One package of the register: key 7 with products 1 and 3 becomes "7-1,3".
std::string Entry(int32_t key, const std::vector<std::string>& products) {
    return fmt::format("{}-{}", key, Joined(products, UIPackageOnShop::SPLIT_PRODUCT[0]));
}

}  // namespace

// Purchases

void UIPackageOnShop::ChargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct) {
    // A guest is first asked through a message box, whose two answers lead to PageCustomer or on
    // with the purchase. The lambda holds its own shared pointer, so the product stays alive while
    // the box is open, whatever becomes of the card.
    if (AccountData::LoginType() != ELoginType::Guest) return chargePackStart(dataProduct);
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetYesNo("TEXT_CINDER_VAULT", "UI_0601", movePageConnectOtherAccount,
                      [dataProduct] { chargePackGuest(dataProduct); });
}

void UIPackageOnShop::movePageConnectOtherAccount() {
    // An answer counts only while the box is still open; once it is gone, the call does nothing.
    if (!Page::Obj<PageMsgBox>()) return;
    PageMgr::Remove<PageMsgBox>();
    MainMenu::OpenPage(MainMenu::Type::None, "PageCustomer");
}

void UIPackageOnShop::chargePackGuest(std::shared_ptr<WrapProductAdInfo> dataProduct) {
    if (!Page::Obj<PageMsgBox>()) return;
    PageMgr::Remove<PageMsgBox>();
    chargePackStart(dataProduct);
}

// The growth package page shows its own warnings.
void UIPackageOnShop::chargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct) {
    // Without a confirmation the charge table is not consulted here, and the request goes out
    // directly.
    if (!PagePurchaseConfirm::ConfirmsStorePurchases() || dataProduct->type == Type::GrowthPackage)
        return finishChargePackStart(dataProduct);
    const auto& rows = Data::Charge().m_listChargeInfo;
    const auto row = std::ranges::find(rows, dataProduct->strProductID, &VDictChargeInfo::m_strProductID);
    // A product without a charge row has no name or price to confirm, so the purchase ends here
    // with a log entry and nothing is sent.
    if (row == rows.end()) return Log::Error("There is no charge row for {}", dataProduct->strProductID);
    if (const auto box = PageMgr::Add<PagePurchaseConfirm>()) {
        box->SetYesNo("UI_0295", STR::Get("UI_0551", row->m_strName.Text()),
                      [dataProduct] { finishChargePackStart(dataProduct); });
        box->SetCharge(*row, dataProduct->strProductName);
    }
}

void UIPackageOnShop::finishChargePackStart(std::shared_ptr<WrapProductAdInfo> dataProduct) {
    // Noted before the request goes out, so that the package is already known when an answer
    // arrives. For a growth product this is -1.
    AccountData::purchagePackUID = dataProduct->uidPack;
    const EStore store = BundlePath::eSTORE;
    // Also reached without a confirmation page, when nothing had to be confirmed. The waiting page
    // goes up before the request is sent.
    PageMgr::Remove<PagePurchaseConfirm>();
    PageMgr::Add<PageWaiting>();
    switch (dataProduct->type) {
        // The group goes out as 16 bits; uidPack was filled from the product's m_sProductGroupID,
        // and packType from its m_sProductNum.
        case Type::FixPackage:
            return ShopRequests::OnChargeFixPackStart_REQ(
                dataProduct->strProductID, static_cast<int16_t>(dataProduct->uidPack), dataProduct->packType);
        case Type::GrowthPackage: return ShopRequests::ChargeGrowthPackStart_REQ(dataProduct->strProductID);
        case Type::TimeLimitPackage:
            // Every store but iOS is reported as PlayStore.
            return ShopRequests::OnChargePackStart_REQ(dataProduct->strProductID,
                                                       store == EStore::IOS ? EMarketType::IOS : EMarketType::PlayStore,
                                                       dataProduct->uidPack, dataProduct->packType);
        // No request goes out for another type, so no answer would come to end the wait, and the
        // page is taken down at once.
        default: PageMgr::Remove<PageWaiting>();
    }
}

// The register

std::string UIPackageOnShop::GetPackageRegister(Type kind) {
    // Fixed and time-limited packages are written as "key-products", joined by ";", as in
    // "3-1,2;5-1". A package with no product to show is left out, so that it does not count as
    // being on offer. Type::None gives an empty text.
    std::vector<std::string> entries;
    if (kind == Type::FixPackage) {
        for (const auto& package : AccountData::PackFixList()) {
            std::vector<std::string> products;
            for (const auto& product : package->m_listFixProductIDReward)
                if (AccountData::IsShowProduct(package->m_sProductGroupID, *product))
                    products.push_back(std::to_string(product->m_sProductNum));
            if (!products.empty()) entries.push_back(Entry(package->m_sProductGroupID, products));
        }
    } else if (kind == Type::TimeLimitPackage) {
        // Here the key is the package's uid and a product is known by its m_byPackType, where a
        // fixed package uses its group and m_sProductNum. The keys of the two kinds must therefore
        // not be compared with each other.
        for (const auto& package : AccountData::PackADList()) {
            std::vector<std::string> products;
            for (const auto& product : package->m_listProductIDReward)
                if (AccountData::IsShowProduct(package->m_byBuyLimitCnt, *product))
                    products.push_back(std::to_string(product->m_byPackType));
            if (!products.empty()) entries.push_back(Entry(package->m_nPackUID, products));
        }
    } else if (kind == Type::GrowthPackage) {
        std::vector<std::string> products;
        for (const GrowthPackage::TypeGrowthProduct product : GrowthPackage::GetShowProducts())
            products.push_back(std::to_string(ToInt(product)));
        // Growth products belong to no package, so their entry has no key and no dash: "1,2". The
        // parser files such an entry under key 0.
        if (!products.empty()) entries.push_back(Joined(products, SPLIT_PRODUCT[0]));
    }
    return Joined(entries, SPLIT_PACKAGE[0]);
}

// Stored text may have been edited. Rather than throw at the lobby, such a text is no register, and the lobby stores
// a fresh one after comparing.
std::optional<UIPackageOnShop::Register> UIPackageOnShop::convertRegisteredPackageToDic(
    const std::string& strRegisteredPackage) {
    if (strRegisteredPackage.empty()) return std::nullopt;
    Register parsed;
    for (const std::string_view part : Split(strRegisteredPackage, SPLIT_PACKAGE[0])) {
        const size_t dash = part.find('-');
        // Key 0 stands for an entry without a dash: "2,3" is read as key 0 with products 2 and 3,
        // while "7-1,3" is read as key 7 with 1 and 3.
        std::optional<int32_t> key = 0;
        if (dash != std::string_view::npos) key = TextTools::ToNumber<int32_t>(part.substr(0, dash));
        if (!key) return std::nullopt;
        // A key that occurs twice gathers its products in one set, and a repeated product counts
        // once.
        std::set<int32_t>& products = parsed[*key];
        const std::string_view rest = dash == std::string_view::npos ? part : part.substr(dash + 1);
        for (const std::string_view piece : Split(rest, SPLIT_PRODUCT[0])) {
            // An empty piece is passed over, so "7-1,,3" reads like "7-1,3"; a piece that is no
            // number rejects the whole text.
            if (piece.empty()) continue;
            const auto number = TextTools::ToNumber<int32_t>(piece);
            if (!number) return std::nullopt;
            products.insert(*number);
        }
    }
    return parsed;
}

// Only what is there now counts: a package that went away is no news.
bool UIPackageOnShop::CheckNewPackageInShop(const std::string& strPrev, const std::string& strNow) {
    const auto now = convertRegisteredPackageToDic(strNow);
    const auto prev = convertRegisteredPackageToDic(strPrev);
    // With nothing readable on offer there is no news. With no readable earlier register, whatever
    // is on offer now counts as new.
    if (!now) return false;
    if (!prev) return !now->empty();
    for (const auto& [key, products] : *now) {
        const auto before = prev->find(key);
        if (before == prev->end()) return true;
        // The includes algorithm needs both ranges sorted, which std::set provides. After "7-1,2",
        // a text of "7-1,2,3" is news because of product 3, while "7-1" is not.
        if (!std::ranges::includes(before->second, products)) return true;
    }
    return false;
}
