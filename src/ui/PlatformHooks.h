#pragma once

#include <cstdint>
#include <string>

/// The platform's services, for the folders below the one that talks to them, which fills these in. Until then each
/// does nothing, and no one is signed in to Facebook.
struct PlatformHooks {
    /// Tells the attribution service that the player did this for the first time.
    void (*firstTimeExperience)(const std::string& userActivity) = nullptr;
    /// Adds to the player's score on the game service's leader board.
    void (*submitLeaderBoardScore)(int32_t score) = nullptr;
    bool (*facebookLoggedIn)() = nullptr;
    void (*appRestart)() = nullptr;
};

inline PlatformHooks platformHooks;

namespace OnPlatform {

void FirstTimeExperience(const std::string& userActivity);
void SubmitLeaderBoardScore(int32_t score);
bool FacebookLoggedIn();
void AppRestart();

}  // namespace OnPlatform
