#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "wire/VError.h"

namespace Platform {
struct Purchase;
}

/// The game's one way to the platform: store billing, Google sign-in and game services, Facebook, attribution and
/// the guest id. It lives on a persistent object that is made on first use, and talks to `PlatformServices`.
///
/// Every sign-in ends in `PageLauncher::EndExternLogin` or `RetryLogin`. Answers come in a later frame.
class TKPlugin : public Component {
public:
    static constexpr int FRIEND_LIMIT_COUNT = 20;
    static constexpr int PICTURE_SIZE = 64;
    /// What `GetGuestID` gives until the device has answered.
    static constexpr std::string_view unansweredGuestID = "-";

    static Ref<TKPlugin> Create();
    static Ref<TKPlugin> Obj() { return Create(); }
    static std::string GetGuestID();

    /// `strPayload` is the game server's authorisation number for this purchase.
    static void IAP_Purchase(const std::string& strProductID, const std::string& strPayload);
    /// Sends the finish of each purchase that the store holds unconsumed: the game ended before its finish was
    /// answered. Once a run, from the lobby.
    static void FinishPendingPurchases();
    /// The game server has the purchase of that store order, so the store may let go of it.
    static void ConsumeFinished(const std::string& orderID);
    /// A finish that the game server refused: one it had already is let go of, any other is tried again next time.
    static void OnFinishRefused(Tolvenmark::VError code);
    /// Tells the attribution service what was bought, when the store knows the product.
    static void ReportPurchase(const std::string& productID, const std::string& orderID);
    /// Forgets the pending purchases that this launch has tried, the finishes it awaits and the consumption under
    /// way, as a new launch does.
    static void ForgetLaunch();

    static void OpenOfferwall(std::function<void()> closed);

    static bool GS_IsConnected();
    static void GS_Login();
    static void GS_Logout();
    static void CompleteExternAchievement(const std::string& id);
    /// Adds to the player's score.
    static void SubmitLeaderBoardScore(int32_t score);

    static bool FB_IsLoggedIn();
    static std::string FB_UserID();
    static void FB_Login();
    static void FB_Logout();
    static void FB_MyPicture(bool forceChange);
    /// Answers only if Facebook names a picture of the player.
    static void FB_FindPicture(std::function<void(const std::string& address)> onFound);
    static void FB_Friend();
    static void FB_PreviousFriend();
    static void FB_NextFriend();
    static void FB_Invite();

    static void FirstTimeExperience(const std::string& userActivity);
    static void OnAdSdkPushService(bool isOn);
    static void SetAttributionUser(const std::string& userID);
    static void StartPushService();
    static void SetNotificationIconStyle(const std::string& smallIcon, const std::string& largeIcon,
                                         const std::string& background);
    /// The four texts of a stacked notification stay empty.
    static void SetNotificationStacking(bool stack, bool useTitle);

    static void AppRestart();
    static std::string GetSystemProduct();
    static std::string GetSystemBoard();

    bool finishIAP = false;  ///< billing has connected
    bool finishFB = false;   ///< the Facebook SDK has initialised

private:
    void OnCreate() override;
    void OnAppPause(bool paused) override;

    void OnAdvertisingID(const std::string& advertisingId, bool trackingEnabled, const std::string& error);
    void IAP_Init();
    void FB_Init();
    static void Finish(const std::string& strProductID, const Platform::Purchase& purchase);
    static Routine Consume(Platform::Purchase purchase);

    static inline Ref<TKPlugin> m_jInstance;
    static inline bool completeConsume = false;
    static inline bool triedPendingPurchases = false;
    static inline bool consuming = false;
    /// The store orders whose finish has been sent and not yet answered, oldest first, as the answers come.
    static inline std::deque<std::string> finishing;

    std::string m_strAdvertID{unansweredGuestID};
};
