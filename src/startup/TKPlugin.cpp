#include "startup/TKPlugin.h"

bool TKPlugin::FB_IsLoggedIn() {
    Unbuilt("TKPlugin::FB_IsLoggedIn");
    return {};
}

std::string TKPlugin::FB_UserID() {
    Unbuilt("TKPlugin::FB_UserID");
    return {};
}

void TKPlugin::FB_Logout() { Unbuilt("TKPlugin::FB_Logout"); }

void TKPlugin::FB_MyPicture(bool) { Unbuilt("TKPlugin::FB_MyPicture"); }

void TKPlugin::FirstTimeExperience(const std::string&) { Unbuilt("TKPlugin::FirstTimeExperience"); }

void TKPlugin::SetAttributionUser(const std::string&) { Unbuilt("TKPlugin::SetAttributionUser"); }

void TKPlugin::StartPushService() { Unbuilt("TKPlugin::StartPushService"); }

void TKPlugin::SetNotificationIconStyle(const std::string&, const std::string&, const std::string&) {
    Unbuilt("TKPlugin::SetNotificationIconStyle");
}

void TKPlugin::SetNotificationStacking(bool, bool) { Unbuilt("TKPlugin::SetNotificationStacking"); }
void TKPlugin::AppRestart() { Unbuilt("TKPlugin::AppRestart"); }
void TKPlugin::SubmitLeaderBoardScore(int32_t) { Unbuilt("TKPlugin::SubmitLeaderBoardScore"); }

std::string TKPlugin::GetSystemProduct() {
    Unbuilt("TKPlugin::GetSystemProduct");
    return {};
}

std::string TKPlugin::GetSystemBoard() {
    Unbuilt("TKPlugin::GetSystemBoard");
    return {};
}

void TKPlugin::OnCreate() { Unbuilt("TKPlugin::OnCreate"); }
void TKPlugin::OnAppPause(bool) { Unbuilt("TKPlugin::OnAppPause"); }
