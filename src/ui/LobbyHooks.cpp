/*
 * Forwards each lobby call through the function pointer of the same purpose in the shared
 * lobbyHooks, so a caller needs only this header and none of the lobby's own classes. The pointer
 * is tested before every call. With a hook unset an operation does nothing and a query gives a
 * fixed answer, which callers cannot tell from a real one.
 */
#include "ui/LobbyHooks.h"

#include "engine/scene/SceneObject.h"

void Lobby::Select(LobbyTab tab) {
    if (lobbyHooks.select) lobbyHooks.select(tab);
}

void Lobby::OpenPage(LobbyTab tab, const std::string& page) {
    if (lobbyHooks.openPage) lobbyHooks.openPage(tab, page);
}

void Lobby::GoToShop(EShopGroupType group) {
    if (lobbyHooks.goToShop) lobbyHooks.goToShop(group);
}

// None is -1, so the result must be checked before it serves as a place on the strip.
LobbyTab Lobby::CurrentTab() { return lobbyHooks.currentTab ? lobbyHooks.currentTab() : LobbyTab::None; }

void Lobby::InitLastInfo() {
    if (lobbyHooks.initLastInfo) lobbyHooks.initLastInfo();
}

void Lobby::OnAddPage(const std::string& page) {
    if (lobbyHooks.onAddPage) lobbyHooks.onAddPage(page);
}

void Lobby::ReservePage(const std::string& page) {
    if (lobbyHooks.reservePage) lobbyHooks.reservePage(page);
}

bool Lobby::Shown() { return lobbyHooks.shown && lobbyHooks.shown(); }

TexturePtr Lobby::FuelIcon() { return lobbyHooks.fuelIcon ? lobbyHooks.fuelIcon() : nullptr; }

// Unlike the other bool queries here, this is true with its hook unset, so a wait for the map ends
// where there is none.
bool Lobby::WorldMapReady() { return !lobbyHooks.worldMapReady || lobbyHooks.worldMapReady(); }

Ref<SceneObject> Lobby::TopBar() { return lobbyHooks.topBar ? lobbyHooks.topBar() : nullptr; }

bool Lobby::ChangingTab() { return lobbyHooks.changingTab && lobbyHooks.changingTab(); }

bool Lobby::Sliding() { return lobbyHooks.sliding && lobbyHooks.sliding(); }

std::optional<LobbyTab> Lobby::TabHolding(Ref<SceneObject> object) {
    return lobbyHooks.tabHolding ? lobbyHooks.tabHolding(object) : std::nullopt;
}

std::optional<EInvenType> Lobby::GarageList() { return lobbyHooks.garageList ? lobbyHooks.garageList() : std::nullopt; }

// The typed -1 keeps both branches int16_t; a plain -1 would make the expression an int.
int16_t Lobby::RaceTrack() { return lobbyHooks.raceTrack ? lobbyHooks.raceTrack() : int16_t{-1}; }

bool Lobby::ChooseCarForRace() { return lobbyHooks.chooseCarForRace && lobbyHooks.chooseCarForRace(); }

void Lobby::OpenPvpOffice() {
    if (lobbyHooks.openPvpOffice) lobbyHooks.openPvpOffice();
}

void Lobby::OpenClanGrandPrix() {
    if (lobbyHooks.openClanGrandPrix) lobbyHooks.openClanGrandPrix();
}

void Lobby::ShowPvpWaiting(int16_t players, int16_t tagPlayers) {
    if (lobbyHooks.showPvpWaiting) lobbyHooks.showPvpWaiting(players, tagPlayers);
}
