/*
 * Lists the kinds of pickup, with None as -1 before Gold.
 */
#pragma once

#include "engine/core/Enum.h"

NAMED_ENUM(DropItemType, int32_t, None = -1, Gold, GoldX4, GoldX16, Blue, Fuel, Thunder, GoldRich);
