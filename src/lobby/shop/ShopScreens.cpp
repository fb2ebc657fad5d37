// What the shop's screens and the store do around the shop's requests.

#include "lobby/shop/PageGrowthPackage.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/ShowPurchaseCar.h"
#include "net/ShopRequests.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
namespace {

// The hooks are filled in as a side effect of initialising this constant, so no function has to be
// called for it. The comma operator drops the result of the assignment and leaves true as the
// constant's value.
const bool filled =
    (shopScreens = {
         .couponChosen = [] { return PagePurchaseConfirm::useCoupon; },
         .closeConfirmation = [] { PageMgr::Remove<PagePurchaseConfirm>(); },
         .reveal =
             [](const VItemList& items) {
                 // The page is added asynchronously, so the items are captured by value: the
                 // reference may no longer be valid when the callback runs. OnPullComplete needs
                 // the page's OnCreate to have set single, which is why it is handed over as the
                 // callback instead of being called here.
                 PageMgr::AddAsync<ShowPurchaseCar>(/*itsPage*/ false,
                                                    [items] { ShowPurchaseCar::OnPullComplete(items); });
             },
         .closeGrowthPackage = [] { PageMgr::Remove<PageGrowthPackage>(); },
         .purchase = [](const std::string& productID,
                        const std::string& purchaseNumber) { TKPlugin::IAP_Purchase(productID, purchaseNumber); },
         .purchaseFinished =
             [](const std::string& productID, const std::string& tranID) {
                 TKPlugin::ReportPurchase(productID, tranID);
                 TKPlugin::ConsumeFinished(tranID);
             },
         .finishRefused = [](VError code) { TKPlugin::OnFinishRefused(code); },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
