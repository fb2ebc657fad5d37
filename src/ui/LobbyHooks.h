#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

class SceneObject;

NAMED_ENUM(EShopGroupType, int32_t, Car, Part, RacerChip, PvPPoint, Fuel, Gold, Blue);
/// The lobby's tabs, each also its place on the tab bar's strip. The show room has no button.
NAMED_ENUM(LobbyTab, int32_t, None = -1, Office, Car, Race, WorldMap, Clan, Shop, ShowRoom, Max);

/// The lobby's tab bar and main page, for the folders below the lobby, which fills these in. Outside the lobby they do
/// nothing, as the tab bar's own operations do.
struct LobbyHooks {
    void (*select)(LobbyTab tab) = nullptr;
    /// Switches to the tab and, given a name, opens that page there.
    void (*openPage)(LobbyTab tab, const std::string& page) = nullptr;
    /// Closes every page on the way.
    void (*goToShop)(EShopGroupType group) = nullptr;
    LobbyTab (*currentTab)() = nullptr;
    /// Forgets where the player was, for a new sign-in.
    void (*initLastInfo)() = nullptr;
    /// Notes the pages that are opened again on the next return to the lobby.
    void (*onAddPage)(const std::string& page) = nullptr;
    /// A page that the lobby opens when it is next idle.
    void (*reservePage)(const std::string& page) = nullptr;
    bool (*shown)() = nullptr;
    /// The fuel's picture that the lobby's page carries, if it is shown and has one.
    TexturePtr (*fuelIcon)() = nullptr;
    /// Whether the chat board is open over the lobby.
    bool (*chatOpen)() = nullptr;
    /// Whether the world map has laid out its buttons; true without one.
    bool (*worldMapReady)() = nullptr;
    /// The top bar's object, if there is one.
    Ref<SceneObject> (*topBar)() = nullptr;
};

inline LobbyHooks lobbyHooks;

namespace Lobby {

void Select(LobbyTab tab);
void OpenPage(LobbyTab tab, const std::string& page);
void GoToShop(EShopGroupType group);
LobbyTab CurrentTab();
void InitLastInfo();
void OnAddPage(const std::string& page);
void ReservePage(const std::string& page);
bool Shown();
TexturePtr FuelIcon();
Ref<SceneObject> TopBar();
bool WorldMapReady();
bool ChatOpen();

}  // namespace Lobby
