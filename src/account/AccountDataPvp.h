#pragma once

// The PvP room that the player is in, the player's id in it, and where its mini window was left.

#include <cstdint>

#include "engine/math/Vector.h"

class PVPUserManager;

namespace AccountData {

/// Where the player left the PvP mini window; all -1 until it has been moved.
inline Vector3 PVPMiniUIPos{-1, -1, -1};
PVPUserManager& PVPUsers();
/// -1 without a PvP client.
int32_t NetHostID();

}  // namespace AccountData
