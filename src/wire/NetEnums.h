#pragma once

#include "engine/core/Enum.h"

namespace Tolvenmark {

/// Whose ghosts a normal race brings.
NAMED_ENUM(EGhostType, uint8_t, Off, On, OnlySocialMember);

/// What hitting the bonus cars of a normal race pays.
NAMED_ENUM(ERaceBonusType, uint8_t, None, LvUpGold, Fuel, Max);

NAMED_ENUM(EMarketType, uint8_t, None = 0, PlayStore = 1, IOS = 10);

}  // namespace Tolvenmark
