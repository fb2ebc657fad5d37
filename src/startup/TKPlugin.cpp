/*
 * Carries a store purchase from buying to consumption, and passes sign-in, scores, attribution and
 * device questions on to the platform. A bought order waits in `finishing` while the game server
 * is asked to accept it; the answer leads to ConsumeFinished or OnFinishRefused, and an accepted
 * order is then consumed by a coroutine, one at a time. The queue and the flags are static, so
 * they do not belong to one component, and ForgetLaunch resets them. Because a refusal names no
 * order, the queue must keep the order in which the finishes were sent.
 */
#include "startup/TKPlugin.h"

#include "account/AccountDataLogin.h"
#include "account/AccountDataShop.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "engine/scene/Reflection.h"
#include "startup/PageLauncher.h"
#include "startup/PlatformServices.h"
#include "startup/TKPluginAndroid.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "wire/NetEnums.h"

REGISTER_COMPONENT(TKPlugin, Component);

namespace {

constexpr const char* strExternLeaderBoardID = "gold_spent";
// How long Consume waits for the store's answer before it lets the next purchase have its turn.
constexpr float consumePatienceSeconds = 10;

Platform::Billing& Billing() { return Platform::Current().billing; }
Platform::GameServices& GameServices() { return Platform::Current().gameServices; }
Platform::Attribution& Attribution() { return Platform::Current().attribution; }

// ReportPurchase ignores an order id that is empty or a single character.
constexpr size_t minimumOrderIDLength = 2;

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The shared end of a purchase that did not go through: the product is unknown, the store returned
// no purchase, or the finish could not be sent. The waiting page is taken away before the player
// is told.
void FailPurchase() {
    PageMgr::Remove<PageWaiting>();
    SystemMsg::Add("UI_0801");
}

// An empty text tells the launcher that the sign-in succeeded, so the account is stored before
// that call. Without an account LoginUID keeps its old value and the launcher gets nobodySignedIn.
void EndGoogleLogin(const std::optional<std::string>& account) {
    if (account) AccountData::LoginUID = *account;
    PageLauncher::EndExternLogin(account ? "" : std::string(PageLauncher::nobodySignedIn));
}

}  // namespace

Ref<TKPlugin> TKPlugin::Create() {
    return m_jInstance ? m_jInstance : SceneObject::Create("TKPlugin")->AddComponent<TKPlugin>();
}

void TKPlugin::OnCreate() {
    // A second component removes its own object and returns before the set-up below, so billing,
    // Facebook and attribution are started only by the first.
    if (m_jInstance) return Destroy(Owner());
    m_jInstance = this;
    Owner()->KeepAcrossScenes();
    // The callback is bound to this component, which therefore has to outlive the answer; keeping
    // its object across scenes serves that.
    Platform::Current().activity.RequestAdvertisingID(std::bind_front(&TKPlugin::OnAdvertisingID, this));
    IAP_Init();
    FB_Init();
    Attribution().Init();
}

void TKPlugin::OnAppPause(bool paused) {
    Log::Info("go to {}", paused ? "Background" : "Foreground");
    if (paused) return Attribution().EndUse();
    Attribution().StartUse();
    Attribution().ResumePush();
}

void TKPlugin::OnAdvertisingID(const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
    m_strAdvertID = advertisingId;  // a guest's only credential, so it stays out of the log
    Log::Info("Advertising id received (tracking: {}) {}", TrueOrFalse(trackingEnabled), error);
}

// Obj makes the plugin if there is none, so even the first call starts the request for the id.
std::string TKPlugin::GetGuestID() { return Obj()->m_strAdvertID; }

void TKPlugin::IAP_Init() {
    // An empty error means that billing connected; otherwise finishIAP stays false and the reason
    // is logged. The cast to void gives both arms of the conditional the same type.
    Billing().Connect(
        [this](const std::string& error) { error.empty() ? void(finishIAP = true) : Log::Warning("{}", error); });
}

// The game's product id is translated into the store's id through the charge table, and an unknown
// one fails before the store is asked. The callback copies what it uses, because the references
// may be gone by the time the store answers.
void TKPlugin::IAP_Purchase(const std::string& strProductID, const std::string& strPayload) {
    const Tolvenmark::VDictChargeInfo* charge = Data::Charge().GetChargeInfo(strProductID);
    if (!charge) return FailPurchase();

    Log::Info("strProductID: {}, InAppID: {}", strProductID, charge->m_strInAppID);
    Billing().Buy(charge->m_strInAppID, strPayload, [=](const std::optional<Platform::Purchase>& bought) {
        if (!bought) return FailPurchase();
        Log::Info("The purchase of {} has finished", strProductID);
        Finish(strProductID, *bought);
    });
}

// Nothing sent leaves the purchase with the store, to be finished at the next start.
void TKPlugin::Finish(const std::string& strProductID, const Platform::Purchase& purchase) {
    // The order is queued before the finish is sent, so that it is already there when the answer
    // comes. If nothing was sent no answer will follow, and the entry just added is taken off the
    // back again; left there, it would be mistaken for the order of a later refusal.
    finishing.push_back(purchase.orderID);
    if (AccountData::CheckChargeFinish(strProductID, purchase.payload, purchase.token, purchase.productID,
                                       purchase.orderID, static_cast<uint8_t>(Tolvenmark::EMarketType::PlayStore)))
        return;
    finishing.pop_back();
    FailPurchase();
}

// The shop's memory of the package is gone with the game that bought it, but the product names its package.
void TKPlugin::FinishPendingPurchases() {
    // The exchange sets the flag and tests its old value in one step, so a second call returns at
    // once until ForgetLaunch clears it.
    if (std::exchange(triedPendingPurchases, true)) return;
    for (const Platform::Purchase& pending : Billing().PendingPurchases()) {
        // The reverse of the lookup in IAP_Purchase: a pending purchase carries the store's
        // product id, from which the game's own row is found. One without a row is skipped and
        // stays with the store.
        const auto row = std::ranges::find(Data::Charge().m_listChargeInfo, pending.productID,
                                           &Tolvenmark::VDictChargeInfo::m_strInAppID);
        if (row == Data::Charge().m_listChargeInfo.end()) {
            Log::Warning("The store holds a purchase of {}, which the game does not sell", pending.productID);
            continue;
        }
        Log::Info("Finishing the purchase of {} that the store still holds", row->m_strProductID);
        AccountData::RememberPackageOf(row->m_strProductID);
        // With several pending purchases the queue grows in the order of sending. An entry whose
        // finish was not sent is removed at once, so the others still match their answers.
        finishing.push_back(pending.orderID);
        if (!AccountData::CheckChargeFinish(row->m_strProductID, pending.payload, pending.token, pending.productID,
                                            pending.orderID, static_cast<uint8_t>(Tolvenmark::EMarketType::PlayStore)))
            finishing.pop_back();
    }
}

void TKPlugin::ForgetLaunch() {
    triedPendingPurchases = consuming = completeConsume = false;
    finishing.clear();
}

void TKPlugin::ConsumeFinished(const std::string& orderID) {
    // Only the order id is known here, so the full purchase is looked up again among those the
    // store still holds. An id that is no longer queued or no longer pending does no harm: nothing
    // is erased or started for it.
    std::erase(finishing, orderID);
    for (const Platform::Purchase& pending : Billing().PendingPurchases())
        if (pending.orderID == orderID) Obj()->Start(Consume(pending));
}

void TKPlugin::OnFinishRefused(Tolvenmark::VError code) {
    if (finishing.empty()) return;
    // The refusal does not say which order it concerns, so it is taken to be the oldest: with A
    // and B queued, the first refusal belongs to A. If the server already has that order it is
    // consumed; with another code it leaves the queue but stays unconsumed in the store.
    const std::string orderID = finishing.front();
    finishing.pop_front();
    if (code == Tolvenmark::VError::eFRET_CHARGE_BLUE_AUTH_NUM_EXISTS) ConsumeFinished(orderID);
}

// One at a time, and each with a limit, so that one which cannot be consumed does not hold up the next.
Routine TKPlugin::Consume(Platform::Purchase purchase) {
    // The purchase is taken by value because the coroutine lives on after the caller's loop has
    // ended. Whoever passes this wait sets the flag before suspending again, so the others keep
    // waiting.
    co_await Until([] { return !consuming; });
    consuming = true;
    Log::Info("Try Consume Product {}", purchase.productID);
    // Cleared before the store is called, since clearing it afterwards could wipe out an answer
    // that came at once.
    completeConsume = false;
    Billing().Consume(purchase, [product = purchase.productID](bool consumed) {
        Log::Info("{} Consume = {}", product, TrueOrFalse(consumed));
        // Means that the store has answered, not that it consumed the purchase, so a failure also
        // ends the wait.
        completeConsume = true;
    });
    // Started at 100 seconds, the wait ends with the answer or once the clock has passed 110.
    const auto giveUpAt = Time::Real() + consumePatienceSeconds;
    co_await Until([=] { return completeConsume || Time::Real() > giveUpAt; });
    consuming = false;
}

void TKPlugin::ReportPurchase(const std::string& productID, const std::string& orderID) {
    const Tolvenmark::VDictChargeInfo* charge = Data::Charge().GetChargeInfo(productID);
    // A report is made only if the charge table knows the product, the order id is long enough
    // and, below, the store can describe the product; otherwise the call ends silently.
    if (!charge || orderID.size() < minimumOrderIDLength) return;
    const std::optional<Platform::StoreProduct> product = Billing().Product(charge->m_strInAppID);
    if (!product) return;
    Attribution().ReportPurchase(Quoted(orderID), Quoted(productID), Quoted(product->title),
                                 static_cast<double>(product->priceMicros), 1, Quoted(product->currency),
                                 Quoted("cat1"));
}

void TKPlugin::OpenOfferwall(std::function<void()> closed) { Attribution().OpenOfferwall(std::move(closed)); }

bool TKPlugin::GS_IsConnected() { return GameServices().SignedInAccount().has_value(); }

void TKPlugin::GS_Login() {
    // An outdated service is dealt with first: the player is sent to its store page and the
    // launcher is told to retry. An account that is already signed in ends the login at once, and
    // only otherwise is a sign-in started, with the same function receiving its result.
    if (GameServices().CheckAvailability() == Platform::GameServices::Availability::NeedsUpdate) {
        SystemMsg::Add("UI_0503");
        GameServices().OpenOwnStorePage();
        PageLauncher::RetryLogin();
    } else if (GS_IsConnected()) {
        EndGoogleLogin(GameServices().SignedInAccount());
    } else {
        GameServices().SignIn(EndGoogleLogin);
    }
}

void TKPlugin::GS_Logout() { GameServices().SignOut(); }

void TKPlugin::CompleteExternAchievement(const std::string& id) {
    if (GS_IsConnected()) GameServices().UnlockAchievement(id);
}

void TKPlugin::SubmitLeaderBoardScore(int32_t score) {
    if (!GS_IsConnected()) return;
    // The new total is built from the stored score, so that has to be loaded first. With 120
    // stored and 30 to add, 150 is submitted; a stored value below zero counts as zero and gives
    // 30. If no score could be loaded nothing is submitted, and the sum is made in 64 bits.
    GameServices().LoadScore(strExternLeaderBoardID, [score](const std::optional<int64_t>& current) {
        if (current) GameServices().SubmitScore(strExternLeaderBoardID, std::max<int64_t>(*current, 0) + score);
    });
}

void TKPlugin::FirstTimeExperience(const std::string& userActivity) { Attribution().FirstTimeEvent(userActivity); }
void TKPlugin::SetAttributionUser(const std::string& userID) { Attribution().SetUser(userID); }
void TKPlugin::StartPushService() { Attribution().StartPush(); }

void TKPlugin::OnAdSdkPushService(bool isOn) {
    Attribution().EnablePush(isOn);
    Log::Info("Push Message: {}", TrueOrFalse(isOn));
}

void TKPlugin::SetNotificationIconStyle(const std::string& smallIcon, const std::string& largeIcon,
                                        const std::string& background) {
    Attribution().SetNotificationIcons(smallIcon, largeIcon, background);
}

void TKPlugin::SetNotificationStacking(bool stack, bool useTitle) {
    Attribution().SetNotificationStacking(stack, useTitle);
}

void TKPlugin::AppRestart() { TKPluginAndroid::Obj()->AN_AppRestart(); }
std::string TKPlugin::GetSystemProduct() { return TKPluginAndroid::Obj()->AN_GetSystemProduct(); }
std::string TKPlugin::GetSystemBoard() { return TKPluginAndroid::Obj()->AN_GetSystemBoard(); }
