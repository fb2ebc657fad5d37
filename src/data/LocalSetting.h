#pragma once

#include <optional>
#include <string>

#include "engine/core/Enum.h"

/// A choice that lives only on this device. The names are part of the stored keys.
NAMED_ENUM(LSType, int32_t, GhostType, TrackDiff, ControlType, SelectedCar, SelectedTrack, LogInType, SelectedPVPType,
           AccountOpt_Music = 100, AccountOpt_Sound, AccountOpt_Graphic, AccountOpt_Push, AccountOpt_Language,
           AccountOpt_Booster, AccountOpt_UseKmeter, AccountOpt_Shadow, AccountOpt_RotMinimap, AccountOpt_Bloom,
           Package_Fixed = 200, Package_Growth, Package_TimeLimit, AllCheckAgreement = 300,
           FirstPermission_GET_Accounts, FirstPermission_WRITE_EXTERAL_STORAGE);

/// Preferences by kind and, for most kinds, by the account that is logged in at the time of the call.
/// The two options tell apart entries of one kind (a track, a race type, a slot); -1 means none.
class LocalSetting {
public:
    static std::string GetKey(LSType type, int option1 = -1, int option2 = -1);

    static void SetInt(LSType type, int value, int option1 = -1, int option2 = -1);
    static int GetInt(LSType type, int fallback, int option1 = -1, int option2 = -1);
    static void SetFloat(LSType type, float value, int option1 = -1, int option2 = -1);
    static float GetFloat(LSType type, float fallback, int option1 = -1, int option2 = -1);
    static void SetString(LSType type, std::string value, int option1 = -1, int option2 = -1);
    static std::string GetString(LSType type, const std::string& fallback, int option1 = -1, int option2 = -1);
    static void SetLong(LSType type, int64_t value, int option1 = -1, int option2 = -1);
    static int64_t GetLong(LSType type, int64_t fallback, int option1 = -1, int option2 = -1);

    static void OnAccountLogIn() {}

    /// The uid of the account that is logged in, or nothing; the account sets it.
    static inline std::optional<int32_t> (*loggedInAccount)() = nullptr;
};
