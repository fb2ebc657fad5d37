#pragma once

#include "engine/scene/Component.h"

/// The platform's services: store, sign-in, social network and attribution.
class TKPlugin : public Component {
public:
    static bool FB_IsLoggedIn();
    static std::string FB_UserID();
    static void FB_Logout();
    static void FB_MyPicture(bool force);

    static void AppRestart();
    static std::string GetSystemProduct();
    static std::string GetSystemBoard();
    /// Adds to the player's score.
    static void SubmitLeaderBoardScore(int32_t score);
    static void FirstTimeExperience(const std::string& userActivity);
    static void SetAttributionUser(const std::string& userID);
    static void StartPushService();
    static void SetNotificationIconStyle(const std::string& smallIcon, const std::string& largeIcon,
                                         const std::string& background);
    /// The four texts of a stacked notification stay empty.
    static void SetNotificationStacking(bool stack, bool useTitle);
};
