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

bool Lobby::WorldMapReady() { return !lobbyHooks.worldMapReady || lobbyHooks.worldMapReady(); }

bool Lobby::ChatOpen() { return lobbyHooks.chatOpen && lobbyHooks.chatOpen(); }

Ref<SceneObject> Lobby::TopBar() { return lobbyHooks.topBar ? lobbyHooks.topBar() : nullptr; }
