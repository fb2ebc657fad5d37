#pragma once

#include <optional>
#include <string>

#include "data/TableEnums.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

class SceneObject;

NAMED_ENUM(EShopGroupType, int32_t, Car, Part, RacerChip, PvPPoint, Fuel, Gold, Blue);
/// The lobby's tabs, each also its place on the tab bar's strip. The show room has no button.
NAMED_ENUM(LobbyTab, int32_t, None = -1, Office, Car, Race, WorldMap, Clan, Shop, ShowRoom, Max);

/// The lobby's tab bar, main page and tabs, for the folders below the lobby and the screens beside it, which the lobby
/// fills in. Outside the lobby they do nothing, as the tab bar's own operations do.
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
    /// Whether the world map has laid out its buttons; true without one.
    bool (*worldMapReady)() = nullptr;
    /// The top bar's object, if there is one.
    Ref<SceneObject> (*topBar)() = nullptr;
    /// Whether the tab bar is on its way to a new tab, with the old one still shown beside it.
    bool (*changingTab)() = nullptr;
    /// Whether more than one tab is still switched on, as until a slide has hidden the tab that it left.
    bool (*sliding)() = nullptr;
    /// The tab under which the object lies; none outside the tabs.
    std::optional<LobbyTab> (*tabHolding)(Ref<SceneObject> object) = nullptr;
    /// The garage's open list of cars, parts or racer chips, while the garage shows one.
    std::optional<EInvenType> (*garageList)() = nullptr;
    /// The track chosen on the race tab; -1 before one is.
    int16_t (*raceTrack)() = nullptr;
    /// Opens the car choice for the race tab's track, as the tab's own button does; false when that track cannot be
    /// raced.
    bool (*chooseCarForRace)() = nullptr;
    /// Opens the PvP office from the world map.
    void (*openPvpOffice)() = nullptr;
    /// Opens the clan grand prix from the clan tab.
    void (*openClanGrandPrix)() = nullptr;
    /// Tells, beside the world map's tab, how many players wait for a PvP race and for a tag race.
    void (*showPvpWaiting)(int16_t players, int16_t tagPlayers) = nullptr;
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
bool ChangingTab();
bool Sliding();
std::optional<LobbyTab> TabHolding(Ref<SceneObject> object);
std::optional<EInvenType> GarageList();
int16_t RaceTrack();
bool ChooseCarForRace();
void OpenPvpOffice();
void OpenClanGrandPrix();
void ShowPvpWaiting(int16_t players, int16_t tagPlayers);

}  // namespace Lobby
