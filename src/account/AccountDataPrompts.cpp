/*
 * Checks whether the player can pay a price and, if not, leads on to more of that currency. The
 * yes button of the box that CheckEnoughMoney shows calls OnBuyItem, which goes to the shop or
 * puts a RefillOffer into the purchase box. An offer has a price of its own that passes through
 * CheckEnoughMoney again, so being short of clan grand prix plays can lead on to being short of
 * blue.
 */
#include "account/AccountDataPrompts.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataCurrencies.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PlatformHooks.h"
#include "ui/SystemMsg.h"
#include "wire/ItemRecords.h"

using namespace Tolvenmark;

namespace {

/// The shop's own message box for a purchase, opened by its name as a button would: the shop is a screen above.
constexpr std::string_view PurchaseConfirm = "PagePurchaseConfirm";

// Null if the page could not be added, so the caller tests the result.
Ref<PageMsgBox> PurchaseConfirmBox() {
    const Ref<SceneObject> page = PageMgr::Add(PurchaseConfirm);
    return page ? page->GetComponent<PageMsgBox>() : nullptr;
}

// What a refill gives, what it costs and what runs when the player agrees.
struct RefillOffer {
    int amount;
    VItemInfo price;
    std::function<void()> buy;
};

// The amount is the tank's maximum, whatever is left in it. The callback holds its own copies of
// the request and amount, as it runs after this call has ended.
RefillOffer FullTank(const VDictFuelInfo& fuel, void (*request)(int16_t)) {
    const int16_t amount = fuel.m_sMaxFuel;
    return {amount, fuel.GetPriceInfo(amount), [request, amount] { SendRequest(request, amount); }};
}

// The price covers the whole bundle: 5 plays at 10 each would cost 50.
RefillOffer ClanGrandPrixPlays() {
    const int amount = Data::Static().m_byCGPChargePlayCountBuyOnce;
    return {amount, VItemInfo(EItemType::Blue, -1, Data::Static().m_nCGPPlayBuyPrice * amount),
            [] { SendRequest(networkHooks.CGPPlayCntBuy_REQ); }};
}

// Refuses with a message of its own and returns no offer, so no box opens. The text differs
// between a player who has joined outside the battle state and one who has not joined.
std::optional<RefillOffer> ClanBattleFuel() {
    if (!AccountData::JoinClanBattle() || AccountData::ClanBattleState() != EClanBattleState::ClanBattle) {
        SystemMsg::Add(AccountData::JoinClanBattle() ? "UI_0879" : "UI_0888");
        return std::nullopt;
    }
    return RefillOffer{1, VItemInfo(EItemType::ClanCoin, -1, Data::Static().m_sClanMatchFuelBuyCoin),
                       [] { SendRequest(networkHooks.OnClanBattleFuelCharge_REQ); }};
}

std::optional<RefillOffer> OfferFor(EItemType type) {
    const VDictStaticInfo& settings = Data::Static();
    switch (type) {
        case EItemType::Fuel: return FullTank(settings.m_vRaceFuel, networkHooks.FuelCharge_REQ);
        case EItemType::FuelGP: return FullTank(settings.m_vGPFuel, networkHooks.GPFuelCharge_REQ);
        case EItemType::FuelNPVP: return FullTank(settings.m_vNPvPFuel, networkHooks.NPVPFuelCharge_REQ);
        case EItemType::FuelTPVP: return FullTank(settings.m_vTPvPFuel, networkHooks.TPVPFuelCharge_REQ);
        case EItemType::FuelCGP: return ClanGrandPrixPlays();
        case EItemType::ClanBattleFuel: return ClanBattleFuel();
        default: return std::nullopt;
    }
}

// Must name gold, blue and the types that OfferFor handles: a type listed here alone would get a
// box whose yes button does nothing. Clan coins are absent, so a lack of them is just reported.
bool CanBeBought(EItemType type) {
    using enum EItemType;
    return Contains(std::array{Gold, Blue, Fuel, FuelGP, FuelNPVP, FuelCGP, ClanBattleFuel, FuelTPVP}, type);
}

}  // namespace

void AccountData::AppRestartMessage(const std::string& title, const std::string& content) {
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm(title, content, [] { OnPlatform::AppRestart(); }, /*important*/ true);
}

bool AccountData::CheckEnoughMoney(const VItemInfo& price, bool showMsg) {
    return CheckEnoughMoney(price.m_eType(), price.m_nValue, showMsg);
}

// Open boxes are closed even if no message is wanted and the purse suffices. Holding exactly the
// required amount is enough.
bool AccountData::CheckEnoughMoney(EItemType type, int32_t required, bool showMsg) {
    PageMgr::Remove<PageMsgBox>();
    if (const Ref<Page> confirm = Page::Obj(PurchaseConfirm)) PageMgr::Remove(confirm);
    const bool enough = GetItemCount(type) >= required;
    if (enough || !showMsg) return enough;

    const std::string name = Data::GetItemTypeName(type);
    if (CanBeBought(type)) {
        if (const auto box = PageMgr::Add<PageMsgBox>())
            box->SetYesNo(
                STR::Get("UI_0742", name), STR::Get("UI_0743", name), [type] { OnBuyItem(type); }, nullptr,
                /*important*/ false);
    } else {
        SystemMsg::Add("UI_0181", name);
    }
    return false;
}

// Gold and blue go straight to the shop; a type without an offer ends here with the message box
// closed.
void AccountData::OnBuyItem(EItemType type) {
    PageMgr::Remove<PageMsgBox>();
    if (type == EItemType::Gold) return Lobby::GoToShop(EShopGroupType::Gold);
    if (type == EItemType::Blue) return Lobby::GoToShop(EShopGroupType::Blue);

    std::optional<RefillOffer> offer = OfferFor(type);
    if (!offer) return;
    // The check closes the purchase box, so it has to run before that box is opened below. If the
    // purse is short the offer is still shown, but agreeing to it explains the missing currency
    // instead of sending the request.
    if (!CheckEnoughMoney(offer->price, false)) offer->buy = [price = offer->price] { CheckEnoughMoney(price, true); };

    const std::string name = Data::GetItemTypeName(type);
    if (const auto box = PurchaseConfirmBox())
        box->SetYesNo(STR::Get("UI_0295", name), STR::Get("UI_0377", name, STR::Grouped(offer->amount)), &offer->price,
                      /*gain*/ false, offer->buy, nullptr, /*important*/ false);
}
