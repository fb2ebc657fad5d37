// Lends the tab bar and the main page to the folders below the lobby.

#include "engine/scene/World.h"
#include "lobby/ContentWorldMap.h"
#include "lobby/MainMenu.h"
#include "lobby/PageMain.h"
#include "lobby/Topbar.h"
#include "social/ChatBoard.h"
#include "ui/LobbyHooks.h"

namespace {

const bool hooked = (lobbyHooks = {
                         .select = [](LobbyTab tab) { MainMenu::Select(tab); },
                         .openPage = [](LobbyTab tab, const std::string& page) { MainMenu::OpenPage(tab, page); },
                         .goToShop = [](EShopGroupType group) { MainMenu::GoToShop(group); },
                         .currentTab = [] { return MainMenu::GetCurType(); },
                         .initLastInfo = [] { MainMenu::InitLastInfo(); },
                         .onAddPage = [](const std::string& page) { MainMenu::OnAddPage(page); },
                         .reservePage = [](const std::string& page) { PageMain::ReservePage(page); },
                         .shown = [] { return bool(Page::Obj<PageMain>()); },
                         .fuelIcon = []() -> TexturePtr {
                             const auto lobby = Page::Obj<PageMain>();
                             return lobby ? lobby->fuelIcon : nullptr;
                         },
                         .chatOpen = [] { return ChatBoard::IsOpen; },
                         .worldMapReady = [] { return !ContentWorldMap::obj || ContentWorldMap::obj->ready(); },
                         .topBar = []() -> Ref<SceneObject> {
                             const Ref<Topbar> bar = World::FindFirst<Topbar>();
                             return bar ? bar->Owner() : nullptr;
                         },
                     },
                     true);

}  // namespace
