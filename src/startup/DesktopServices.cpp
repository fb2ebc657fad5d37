/*
 * Answers for the store, sign-in, Facebook, attribution and the activity out of plain fields and
 * the preferences. Calls that take a callback mostly pass through Later, which runs the work a
 * frame on as a routine of TKPlugin's object, so that object is needed before the first of them.
 * Such work reads the service's fields when it runs, not when it was asked for. Purchases and
 * signed-in users go through the preferences, while scores and reports live in memory and end with
 * the program.
 */
#include "startup/DesktopServices.h"

#include "data/Data.h"
#include "data/DictCharge.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "startup/TKPlugin.h"
#include "ui/SystemMsg.h"

namespace Platform {
namespace {

constexpr const char* googleAccountKey = "DesktopGoogleAccount";
constexpr const char* facebookUserKey = "DesktopFacebookUser";
constexpr const char* pendingPurchasesKey = "DesktopPendingPurchases";
constexpr double microsPerUnit = 1e6;

/// One purchase a line, its fields parted by tabs, which none of them holds.
std::string Joined(const std::vector<Purchase>& purchases) {
    std::string text;
    for (const Purchase& each : purchases)
        text += each.productID + '\t' + each.token + '\t' + each.orderID + '\t' + each.payload + '\n';
    return text;
}

// The reverse of Joined. A line that does not have exactly four fields is dropped, and an empty
// text gives no purchases.
std::vector<Purchase> Split(const std::string& text) {
    std::vector<Purchase> purchases;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without its line break ends at the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::vector<std::string> fields;
        // The test is `<=` so that an empty last field still counts: with an empty payload the
        // line ends in a tab, `from` comes to equal `end`, and a fourth, empty field is added.
        for (size_t from = start; from <= end;) {
            const size_t tab = std::min(text.find('\t', from), end);
            fields.push_back(text.substr(from, tab - from));
            from = tab + 1;
        }
        if (fields.size() == 4) purchases.push_back({fields[0], fields[1], fields[2], fields[3]});
        start = end + 1;
    }
    return purchases;
}

// `work` is taken by value, so that the routine owns it across the wait.
Routine RunNextFrame(std::function<void()> work) {
    co_await NextFrame();
    work();
}

/// No real service answers inside the call, and callers must not come to rely on it.
void Later(std::function<void()> work) { TKPlugin::Obj()->Start(RunNextFrame(std::move(work))); }

// Tells a missing key from one that holds an empty string.
std::optional<std::string> Stored(const std::string& key) {
    return Preferences::HasKey(key) ? std::optional(Preferences::GetString(key)) : std::nullopt;
}

}  // namespace

DesktopServices& Desktop() {
    static DesktopServices services;
    return services;
}

// Desktop() is completed while this is being built, so at exit it is destroyed after it.
const Services& Current() {
    static const Services services{Desktop().billing, Desktop().gameServices, Desktop().facebook, Desktop().attribution,
                                   Desktop().activity};
    return services;
}

void DesktopBilling::Connect(Answer<std::string> answer) {
    Later([=, this] { answer(connectError); });
}

std::vector<Purchase> DesktopBilling::PendingPurchases() const {
    return Split(Preferences::GetString(pendingPurchasesKey));
}

void DesktopBilling::Keep(const std::vector<Purchase>& purchases) {
    Preferences::SetString(pendingPurchasesKey, Joined(purchases));
    Preferences::Save();  // the store has it at once, whatever becomes of the game
}

void DesktopBilling::Buy(const std::string& productID, const std::string& payload,
                         Answer<std::optional<Purchase>> answer) {
    // The copying capture matters: `productID` and `payload` are references, and the caller's
    // strings may be gone by the next frame.
    Later([=, this] {
        if (!sells) return answer(std::nullopt);
        // With the payload "p7", the first purchase gets the order "DESKTOP.p7.1" and the token
        // "token.DESKTOP.p7.1".
        const std::string order = "DESKTOP." + payload + "." + std::to_string(++purchasesMade);
        const Purchase bought{productID, signsReceipts ? "token." + order : "", order, payload};
        std::vector<Purchase> purchases = PendingPurchases();
        purchases.push_back(bought);
        // Stored before the answer, so a purchase is still pending if the game stops while
        // handling it.
        Keep(purchases);
        answer(bought);
    });
}

// Finds the purchase by its token alone. When `consumes` is off, the stored list is left untouched
// and the answer is false.
void DesktopBilling::Consume(const Purchase& purchase, Answer<bool> answer) {
    Later([=, this] {
        if (consumes) {
            std::vector<Purchase> purchases = PendingPurchases();
            std::erase_if(purchases, [&](const Purchase& each) { return each.token == purchase.token; });
            Keep(purchases);
        }
        answer(consumes);
    });
}

// Looks through the charge table for the in-app ID, and answers nothing for an unknown one. Prices
// are in millionths of a dollar: 4.99 becomes 4990000, rounded because the binary fraction may
// fall just short of it.
std::optional<StoreProduct> DesktopBilling::Product(const std::string& productID) const {
    for (const Tolvenmark::VDictChargeInfo& row : Data::Charge().m_listChargeInfo)
        if (row.m_strInAppID == productID)
            return StoreProduct{row.m_strProductID, std::llround(row.m_fRequirePrice_USD * microsPerUnit), "USD"};
    return std::nullopt;
}

std::optional<std::string> DesktopGameServices::SignedInAccount() const { return Stored(googleAccountKey); }

// With no account to choose, the answer is empty and an account stored earlier stays signed in.
void DesktopGameServices::SignIn(Answer<std::optional<std::string>> answer) {
    Later([=, this] {
        if (accountToChoose) Preferences::SetString(googleAccountKey, *accountToChoose);
        answer(accountToChoose);
    });
}

void DesktopGameServices::SignOut() { Preferences::DeleteKey(googleAccountKey); }

void DesktopGameServices::LoadScore(const std::string& leaderboard, Answer<std::optional<int64_t>> answer) {
    // A leaderboard without a score is entered here with 0, so the answer is 0 and not empty.
    Later([=, this] { answer(scores[leaderboard]); });
}

void DesktopFacebook::Init(Answer<> done, std::function<void(bool)>) { Later(std::move(done)); }

// Made anew from the stored user at each call: "ann" gets the token "token-ann".
std::optional<Facebook::AccessToken> DesktopFacebook::CurrentToken() const {
    const std::optional<std::string> user = Stored(facebookUserKey);
    if (!user) return std::nullopt;
    return AccessToken{*user, "token-" + *user};
}

// Has three outcomes: no user set means that the login is not offered, an empty name means that
// the player cancelled, and any other name is stored, from which CurrentToken then answers.
void DesktopFacebook::LogIn(const std::vector<std::string>&, Answer<Result> answer) {
    Later([=, this] {
        if (!userToChoose) {
            SystemMsg::Add("UI_FACEBOOK_UNOFFERED");
            return answer({.error = "Facebook is not available on a desktop", .unoffered = true});
        }
        if (!userToChoose->empty()) Preferences::SetString(facebookUserKey, *userToChoose);
        answer({.cancelled = userToChoose->empty()});
    });
}

void DesktopFacebook::LogOut() { Preferences::DeleteKey(facebookUserKey); }

void DesktopFacebook::GraphGet(const std::string& path, Answer<Result> answer) {
    // Recorded at once, though the answer comes a frame later.
    lastGraphPath = path;
    Later([=, this] { answer(result); });
}

void DesktopFacebook::AppRequest(const std::string&, const std::string&, Answer<Result> answer) {
    Later([=, this] { answer(result); });
}

void DesktopAttribution::ReportPurchase(const std::string& orderID, const std::string& productID,
                                        const std::string& title, double price, int quantity,
                                        const std::string& currency, const std::string& category) {
    purchaseReports.push_back(
        fmt::format("{} {} {} {} {} {} {}", orderID, productID, title, price, quantity, currency, category));
}

// A desktop has no offers to show, and says so. It stands in for an offerwall all the same, so the shop hears of a
// closing.
void DesktopAttribution::OpenOfferwall(Answer<> closed) {
    offerwallClosed = std::move(closed);
    SystemMsg::Add("UI_SHOP_FREE_GEMS_UNOFFERED");
}

bool DesktopAttribution::CloseOfferwall() {
    if (!offerwallClosed) return false;
    // The field is emptied before the callback runs, so the callback may open the offerwall again
    // without its new one being lost, and a second closing answers false.
    std::exchange(offerwallClosed, nullptr)();
    return true;
}

void DesktopActivity::RequestAdvertisingID(Answer<std::string, bool, std::string> answer) {
    // Switched off, the callback is never called at all, so a caller's handling of silence can be
    // tried.
    if (answersAdvertisingID) Later([=] { answer(Device::UniqueId(), /*tracking*/ false, /*error*/ ""); });
}

void DesktopActivity::Restart() { Application::Restart(); }
std::string DesktopActivity::Product() const { return Device::Current().model; }
std::string DesktopActivity::Board() const { return Device::Current().operatingSystemFamily; }
std::string DesktopActivity::CountryCode() const { return country.value_or(Device::Current().country); }

// No slash is put between the two parts, so `file` must begin with its own.
std::string DesktopActivity::ContentAddress(const std::string& authority, const std::string& file) const {
    return "content://" + authority + file;
}

void DesktopActivity::Start(const ViewIntent& intent) {
    // Throws before anything is recorded, so `started` holds only intents that were accepted.
    if (!hasInstaller) throw std::runtime_error("A desktop has no package installer");
    started.push_back(intent);
}

}  // namespace Platform
