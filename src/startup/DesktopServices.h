#pragma once

#include <map>

#include "startup/PlatformServices.h"

// A desktop has no store, no sign-in and no installer. These services report ready and decline everything, until a
// test or a script fills in their fields. Who is signed in is kept in the preferences, so it outlasts a restart.
namespace Platform {

/// Its purchases wait in the preferences until they are consumed, as a store keeps them over a crash of the game.
class DesktopBilling : public Billing {
public:
    void Connect(Answer<std::string> answer) override;
    std::vector<Purchase> PendingPurchases() const override;
    void Buy(const std::string& productID, const std::string& payload, Answer<std::optional<Purchase>> answer) override;
    void Consume(const Purchase& purchase, Answer<bool> answer) override;
    /// Every product of the charge table, priced in dollars.
    std::optional<StoreProduct> Product(const std::string& productID) const override;

    std::string connectError;
    bool sells = false;
    /// Off, a purchase comes without the token that lets the game server verify it.
    bool signsReceipts = true;
    bool consumes = true;
    int purchasesMade = 0;

private:
    void Keep(const std::vector<Purchase>& purchases);
};

class DesktopGameServices : public GameServices {
public:
    Availability CheckAvailability() const override { return availability; }
    void OpenOwnStorePage() override { ++storePagesOpened; }
    std::optional<std::string> SignedInAccount() const override;
    void SignIn(Answer<std::optional<std::string>> answer) override;
    void SignOut() override;
    void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
    void LoadScore(const std::string& leaderboard, Answer<std::optional<int64_t>> answer) override;
    void SubmitScore(const std::string& leaderboard, int64_t score) override { scores[leaderboard] = score; }
    void PrepareScreen(Screen, Answer<std::string> answer) override { answer("a desktop has no such screen"); }
    void ShowScreen(Screen, Answer<> closed) override { closed(); }

    Availability availability = Availability::Missing;
    std::optional<std::string> accountToChoose;
    int storePagesOpened = 0;
    std::vector<std::string> achievements;
    std::map<std::string, int64_t> scores;
};

class DesktopFacebook : public Facebook {
public:
    void Init(Answer<> done, std::function<void(bool)> onHide) override;
    void ActivateApp() override {}
    std::optional<AccessToken> CurrentToken() const override;
    void LogIn(const std::vector<std::string>& readPermissions, Answer<Result> answer) override;
    void LogOut() override;
    void GraphGet(const std::string& path, Answer<Result> answer) override;
    void AppRequest(const std::string& message, const std::string& title, Answer<Result> answer) override;

    /// Empty for a player who cancels.
    std::optional<std::string> userToChoose;
    /// Of every graph and app request.
    Result result{.error = "Facebook cannot be reached from a desktop"};
    std::string lastGraphPath;
};

class DesktopAttribution : public Attribution {
public:
    void Init() override {}
    void StartUse() override {}
    void EndUse() override {}
    void SetUser(const std::string&) override {}
    void FirstTimeEvent(const std::string& name) override { events.push_back(name); }
    void ReportPurchase(const std::string& orderID, const std::string& productID, const std::string& title,
                        double price, int quantity, const std::string& currency, const std::string& category) override;
    void StartPush() override {}
    void ResumePush() override {}
    void EnablePush(bool) override {}
    void SetNotificationIcons(const std::string&, const std::string&, const std::string&) override {}
    void SetNotificationStacking(bool, bool) override {}
    void OpenOfferwall(Answer<> closed) override;
    /// What a player does who leaves the offerwall; false when it is not open.
    bool CloseOfferwall();

    std::vector<std::string> events;
    std::vector<std::string> purchaseReports;

private:
    std::function<void()> offerwallClosed;
};

class DesktopActivity : public Activity {
public:
    void RequestAdvertisingID(Answer<std::string, bool, std::string> answer) override;
    void Restart() override;
    std::string Product() const override;
    std::string Board() const override;
    std::string CountryCode() const override;
    int32_t ApiLevel() const override { return apiLevel; }
    std::string PackageName() const override { return "com.tolvenmark.cindervault"; }
    std::string OwnCertificate() const override { return "desktop"; }
    std::optional<std::string> CertificateOf(const std::string&) const override { return packageCertificate; }
    std::string ContentAddress(const std::string& authority, const std::string& file) const override;
    void Start(const ViewIntent& intent) override;

    int32_t apiLevel = 28;
    bool answersAdvertisingID = true;
    bool hasInstaller = false;
    std::optional<std::string> packageCertificate;
    std::vector<ViewIntent> started;
    /// In place of the device's own.
    std::optional<std::string> country;
};

struct DesktopServices {
    DesktopBilling billing;
    DesktopGameServices gameServices;
    DesktopFacebook facebook;
    DesktopAttribution attribution;
    DesktopActivity activity;
};

DesktopServices& Desktop();

}  // namespace Platform
