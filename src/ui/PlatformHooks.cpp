/*
 * Each function forwards to its entry in platformHooks and tests it for null at every call, so the
 * entries may be filled in at any time.
 */
#include "ui/PlatformHooks.h"

void OnPlatform::FirstTimeExperience(const std::string& userActivity) {
    if (platformHooks.firstTimeExperience) platformHooks.firstTimeExperience(userActivity);
}

void OnPlatform::SubmitLeaderBoardScore(int32_t score) {
    if (platformHooks.submitLeaderBoardScore) platformHooks.submitLeaderBoardScore(score);
}

bool OnPlatform::FacebookLoggedIn() { return platformHooks.facebookLoggedIn && platformHooks.facebookLoggedIn(); }

void OnPlatform::AppRestart() {
    if (platformHooks.appRestart) platformHooks.appRestart();
}
