#pragma once

#include <string>

#include "engine/core/Enum.h"

NAMED_ENUM(EShopGroupType, int32_t, Car, Part, RacerChip, PvPPoint, Fuel, Gold, Blue);

/// The lobby's tab bar.
class MainMenu {
public:
    static void OnAddPage(const std::string& pageName);
    NESTED_ENUM(Type, int32_t, None = -1, Office, Car, Race, WorldMap, Clan, Shop, ShowRoom, Max);

    /// Switches to the tab and, given a name, opens that page there.
    static void OpenPage(Type type, const std::string& strPageName);
    static Type GetCurType();
    static void GoToShop(EShopGroupType type);
};
