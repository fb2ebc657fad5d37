#include "startup/TKPlugin.h"

#include "account/AccountData.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "engine/scene/Reflection.h"
#include "net/NetEnums.h"
#include "startup/PageLauncher.h"
#include "startup/PlatformServices.h"
#include "startup/TKPluginAndroid.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(TKPlugin, Component);

namespace {

constexpr const char* strExternLeaderBoardID = "gold_spent";
constexpr float consumePatienceSeconds = 10;

Platform::Billing& Billing() { return Platform::Current().billing; }
Platform::GameServices& GameServices() { return Platform::Current().gameServices; }
Platform::Attribution& Attribution() { return Platform::Current().attribution; }

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

void FailPurchase() {
    PageMgr::Remove<PageWaiting>();
    SystemMsg::Add("UI_0801");
}

void EndGoogleLogin(const std::optional<std::string>& account) {
    if (account) AccountData::LoginUID = *account;
    PageLauncher::EndExternLogin(account ? "" : "GS_Player Login fail");
}

}  // namespace

Ref<TKPlugin> TKPlugin::Create() {
    return m_jInstance ? m_jInstance : SceneObject::Create("TKPlugin")->AddComponent<TKPlugin>();
}

void TKPlugin::OnCreate() {
    if (m_jInstance) return Destroy(Owner());
    m_jInstance = this;
    Owner()->KeepAcrossScenes();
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

std::string TKPlugin::GetGuestID() { return Obj()->m_strAdvertID; }

void TKPlugin::IAP_Init() {
    Billing().Connect(
        [this](const std::string& error) { error.empty() ? void(finishIAP = true) : Log::Warning("{}", error); });
}

void TKPlugin::IAP_Purchase(const std::string& strProductID, const std::string& strPayload) {
    Obj()->Start(Purchase(strProductID, strPayload));
}

Routine TKPlugin::Purchase(std::string strProductID, std::string strPayload) {
    co_await ConsumeAllProduct();
    const Tolvenmark::VDictChargeInfo* charge = Data::Charge().GetChargeInfo(strProductID);
    if (!charge) co_return FailPurchase();

    Log::Info("strProductID: {}, InAppID: {}", strProductID, charge->m_strInAppID);
    Billing().Buy(charge->m_strInAppID, strPayload, [=](const std::optional<Platform::Purchase>& bought) {
        if (!bought) return FailPurchase();
        Log::Info("The purchase of {} has finished", strProductID);
        AccountData::CheckChargeFinish(strProductID, strPayload, bought->token, bought->productID, bought->orderID,
                                       static_cast<uint8_t>(Tolvenmark::EMarketType::PlayStore));
    });
}

// Each purchase is tried once, so that one which cannot be consumed does not hold up the new one for ever.
Routine TKPlugin::ConsumeAllProduct() {
    for (const Platform::Purchase& pending : Billing().PendingPurchases()) {
        Log::Info("Try Consume Product {}", pending.productID);
        completeConsume = false;
        Billing().Consume(pending, [product = pending.productID](bool consumed) {
            Log::Info("{} Consume = {}", product, TrueOrFalse(consumed));
            completeConsume = true;
        });
        const auto giveUpAt = Time::Real() + consumePatienceSeconds;
        co_await Until([=] { return completeConsume || Time::Real() > giveUpAt; });
    }
}

bool TKPlugin::GS_IsConnected() { return GameServices().SignedInAccount().has_value(); }

void TKPlugin::GS_Login() {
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
