#include "startup/DesktopServices.h"

#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "startup/TKPlugin.h"

namespace Platform {
namespace {

constexpr const char* googleAccountKey = "DesktopGoogleAccount";
constexpr const char* facebookUserKey = "DesktopFacebookUser";

Routine RunNextFrame(std::function<void()> work) {
    co_await NextFrame();
    work();
}

/// No real service answers inside the call, and callers must not come to rely on it.
void Later(std::function<void()> work) { TKPlugin::Obj()->Start(RunNextFrame(std::move(work))); }

std::optional<std::string> Stored(const std::string& key) {
    return Preferences::HasKey(key) ? std::optional(Preferences::GetString(key)) : std::nullopt;
}

}  // namespace

DesktopServices& Desktop() {
    static DesktopServices services;
    return services;
}

const Services& Current() {
    static const Services services{Desktop().billing, Desktop().gameServices, Desktop().facebook, Desktop().attribution,
                                   Desktop().activity};
    return services;
}

void DesktopBilling::Connect(Answer<std::string> answer) {
    Later([=, this] { answer(connectError); });
}

void DesktopBilling::Buy(const std::string& productID, const std::string& payload,
                         Answer<std::optional<Purchase>> answer) {
    Later([=, this] {
        if (!sells) return answer(std::nullopt);
        pending.push_back({productID, "token-" + payload, "order-" + payload});
        answer(pending.back());
    });
}

void DesktopBilling::Consume(const Purchase& purchase, Answer<bool> answer) {
    Later([=, this] {
        if (consumes) std::erase_if(pending, [&](const Purchase& each) { return each.token == purchase.token; });
        answer(consumes);
    });
}

std::optional<std::string> DesktopGameServices::SignedInAccount() const { return Stored(googleAccountKey); }

void DesktopGameServices::SignIn(Answer<std::optional<std::string>> answer) {
    Later([=, this] {
        if (accountToChoose) Preferences::SetString(googleAccountKey, *accountToChoose);
        answer(accountToChoose);
    });
}

void DesktopGameServices::SignOut() { Preferences::DeleteKey(googleAccountKey); }

void DesktopGameServices::LoadScore(const std::string& leaderboard, Answer<std::optional<int64_t>> answer) {
    Later([=, this] { answer(scores[leaderboard]); });
}

void DesktopFacebook::Init(Answer<> done, std::function<void(bool)>) { Later(std::move(done)); }

std::optional<Facebook::AccessToken> DesktopFacebook::CurrentToken() const {
    const std::optional<std::string> user = Stored(facebookUserKey);
    if (!user) return std::nullopt;
    return AccessToken{*user, "token-" + *user};
}

void DesktopFacebook::LogIn(const std::vector<std::string>&, Answer<Result> answer) {
    Later([=, this] {
        if (!userToChoose) return answer({.error = "Facebook is not available on a desktop"});
        if (!userToChoose->empty()) Preferences::SetString(facebookUserKey, *userToChoose);
        answer({.cancelled = userToChoose->empty()});
    });
}

void DesktopFacebook::LogOut() { Preferences::DeleteKey(facebookUserKey); }

void DesktopFacebook::GraphGet(const std::string& path, Answer<Result> answer) {
    lastGraphPath = path;
    Later([=, this] { answer(result); });
}

void DesktopFacebook::AppRequest(const std::string&, const std::string&, Answer<Result> answer) {
    Later([=, this] { answer(result); });
}

void DesktopActivity::RequestAdvertisingID(Answer<std::string, bool, std::string> answer) {
    if (answersAdvertisingID) Later([=] { answer(Device::UniqueId(), /*tracking*/ false, /*error*/ ""); });
}

void DesktopActivity::Restart() { Application::Restart(); }
std::string DesktopActivity::Product() const { return Device::Current().model; }
std::string DesktopActivity::Board() const { return Device::Current().operatingSystemFamily; }
std::string DesktopActivity::CountryCode() const { return Device::Current().country; }

std::string DesktopActivity::ContentAddress(const std::string& authority, const std::string& file) const {
    return "content://" + authority + file;
}

void DesktopActivity::Start(const ViewIntent& intent) {
    if (!hasInstaller) throw std::runtime_error("A desktop has no package installer");
    started.push_back(intent);
}

}  // namespace Platform
