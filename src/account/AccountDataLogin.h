#pragma once

// How the player logged in. The login values outlive the instance and are never written to disk.

#include <cstdint>
#include <string>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::ELoginType;

inline std::string LoginUID;
inline std::string LoginAccessToken;
inline std::string LoginPublicKeyURL;
inline std::string LoginSALT;
inline int64_t LoginTimeStamp = -1;
inline int32_t idRobot = -1;
ELoginType LoginType();
void SetLoginType(ELoginType type);
bool LoggedIn();

}  // namespace AccountData
