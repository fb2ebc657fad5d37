#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What `TKPlugin` needs of the device and of outside parties. Every answer comes once, on the main thread.
namespace Platform {

template <class... Result>
using Answer = std::function<void(const Result&...)>;

struct Purchase {
    std::string productID;  ///< the store's
    std::string token;
    std::string orderID;
    std::string payload;  ///< what the game gave with the purchase
};

/// A product as the store describes it.
struct StoreProduct {
    std::string title;
    int64_t priceMicros = 0;  ///< millionths of the currency
    std::string currency;
};

class Billing {
public:
    virtual ~Billing() = default;

    /// Answers with an error message, or an empty one.
    virtual void Connect(Answer<std::string> answer) = 0;
    /// Bought and not yet consumed.
    virtual std::vector<Purchase> PendingPurchases() const = 0;
    virtual void Buy(const std::string& productID, const std::string& payload,
                     Answer<std::optional<Purchase>> answer) = 0;
    virtual void Consume(const Purchase& purchase, Answer<bool> answer) = 0;
    /// Nothing for a product that the store does not sell.
    virtual std::optional<StoreProduct> Product(const std::string& productID) const = 0;
};

/// Google sign-in, achievements and leaderboards.
class GameServices {
public:
    enum class Availability { Ready, Missing, NeedsUpdate };
    enum class Screen { Achievements, Leaderboards };

    virtual ~GameServices() = default;

    virtual Availability CheckAvailability() const = 0;
    virtual void OpenOwnStorePage() = 0;
    virtual std::optional<std::string> SignedInAccount() const = 0;
    /// Asks for the account id and the games scope, and answers with the id.
    virtual void SignIn(Answer<std::optional<std::string>> answer) = 0;
    virtual void SignOut() = 0;

    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void LoadScore(const std::string& leaderboard, Answer<std::optional<int64_t>> answer) = 0;
    virtual void SubmitScore(const std::string& leaderboard, int64_t score) = 0;

    /// Answers with an error message, or an empty one when the screen can be shown.
    virtual void PrepareScreen(Screen screen, Answer<std::string> answer) = 0;
    virtual void ShowScreen(Screen screen, Answer<> closed) = 0;
};

class Facebook {
public:
    struct AccessToken {
        std::string userID;
        std::string text;
    };

    struct Result {
        std::string error;
        bool cancelled = false;
        /// This device has no Facebook, and has told the player so.
        bool unoffered = false;
        std::string json;
    };

    virtual ~Facebook() = default;

    virtual void Init(Answer<> done, std::function<void(bool gameShowing)> onHide) = 0;
    virtual void ActivateApp() = 0;
    /// Nothing while logged out.
    virtual std::optional<AccessToken> CurrentToken() const = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions, Answer<Result> answer) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& path, Answer<Result> answer) = 0;
    virtual void AppRequest(const std::string& message, const std::string& title, Answer<Result> answer) = 0;
};

/// Advertising attribution, push messages and the offerwall.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Init() = 0;
    virtual void StartUse() = 0;
    virtual void EndUse() = 0;
    virtual void SetUser(const std::string& userID) = 0;
    virtual void FirstTimeEvent(const std::string& name) = 0;
    /// Each text comes wrapped in double quotes.
    virtual void ReportPurchase(const std::string& orderID, const std::string& productID, const std::string& title,
                                double price, int quantity, const std::string& currency,
                                const std::string& category) = 0;

    virtual void StartPush() = 0;
    virtual void ResumePush() = 0;
    virtual void EnablePush(bool on) = 0;
    virtual void SetNotificationIcons(const std::string& small, const std::string& large,
                                      const std::string& background) = 0;
    virtual void SetNotificationStacking(bool stack, bool useTitle) = 0;

    /// `closed` comes when the player leaves it; what was earned there is the game server's to tell.
    virtual void OpenOfferwall(Answer<> closed) = 0;
};

/// A wish to have another application show a file.
struct ViewIntent {
    std::string address;
    std::string type;
    bool newTask = false;
    bool grantReadPermission = false;
    std::string package, activity;  ///< Empty lets the system choose.
};

/// The application's own activity. Any call may throw.
class Activity {
public:
    virtual ~Activity() = default;

    /// Answers with the id, whether tracking is allowed, and an error text.
    virtual void RequestAdvertisingID(Answer<std::string, bool, std::string> answer) = 0;
    virtual void Restart() = 0;
    virtual std::string Product() const = 0;
    virtual std::string Board() const = 0;
    virtual std::string CountryCode() const = 0;
    virtual int32_t ApiLevel() const = 0;
    virtual std::string PackageName() const = 0;
    virtual std::string OwnCertificate() const = 0;
    /// Nothing for a package that is not validly signed.
    virtual std::optional<std::string> CertificateOf(const std::string& packageFile) const = 0;
    virtual std::string ContentAddress(const std::string& authority, const std::string& file) const = 0;
    virtual void Start(const ViewIntent& intent) = 0;
};

struct Services {
    Billing& billing;
    GameServices& gameServices;
    Facebook& facebook;
    Attribution& attribution;
    Activity& activity;
};

/// Those of the platform that the game was built for.
const Services& Current();

}  // namespace Platform
