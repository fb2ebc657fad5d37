#pragma once

// The player's level and experience.

#include <cstdint>

namespace AccountData {

/// 1 until there is an account.
int16_t Level();
int32_t Exp();
float LevelRatio();

}  // namespace AccountData
