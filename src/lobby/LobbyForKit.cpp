// Lends the tab bar, the main page and the tabs to the folders below the lobby and to the screens beside it.

#include "engine/scene/World.h"
#include "lobby/ContentBase.h"
#include "lobby/ContentClan.h"
#include "lobby/ContentRace.h"
#include "lobby/ContentWorldMap.h"
#include "lobby/MainMenu.h"
#include "lobby/PageMain.h"
#include "lobby/Topbar.h"
#include "lobby/UIAlarm.h"
#include "lobby/garage/ContentCar.h"
#include "ui/LobbyHooks.h"

namespace {

// The assignment is a side effect of initialising this constant: the comma operator discards its
// result and yields true. The hooks are thus filled without an explicit call. The lambdas capture
// nothing and look up the page, menu or tab when they are called, so they can be installed before
// any of these exist.
const bool hooked =
    (lobbyHooks = {
         .select = [](LobbyTab tab) { MainMenu::Select(tab); },
         .openPage = [](LobbyTab tab, const std::string& page) { MainMenu::OpenPage(tab, page); },
         .goToShop = [](EShopGroupType group) { MainMenu::GoToShop(group); },
         .currentTab = [] { return MainMenu::GetCurType(); },
         .initLastInfo = [] { MainMenu::InitLastInfo(); },
         .onAddPage = [](const std::string& page) { MainMenu::OnAddPage(page); },
         .reservePage = [](const std::string& page) { PageMain::ReservePage(page); },
         .shown = [] { return bool(Page::Obj<PageMain>()); },
         .fuelIcon = []() -> TexturePtr {
             // The main page may not be open, in which case the caller gets a null texture.
             const auto lobby = Page::Obj<PageMain>();
             return lobby ? lobby->fuelIcon : nullptr;
         },
         .worldMapReady = [] { return !ContentWorldMap::obj || ContentWorldMap::obj->ready(); },
         .topBar = []() -> Ref<SceneObject> {
             // Searched for at each call, so no reference to an old bar is kept.
             const Ref<Topbar> bar = World::FindFirst<Topbar>();
             return bar ? bar->Owner() : nullptr;
         },
         .changingTab = [] { return MainMenu::onChangeType(); },
         .sliding = [] { return MainMenu::IsSliding(); },
         .tabHolding = [](Ref<SceneObject> object) -> std::optional<LobbyTab> {
             // Looks upwards from the object; one that lies outside the tabs gives no value.
             const Ref<ContentBase> tab = object->GetComponentInParent<ContentBase>();
             if (!tab) return std::nullopt;
             return tab->GetMenuType();
         },
         .garageList = [] { return ContentCar::GetCurSelectTab(); },
         .raceTrack = [] { return ContentRace::CurTrackID; },
         .chooseCarForRace =
             [] {
                 // False means that nothing was started, because there is no race tab or its
                 // chosen track is not on the device. With the track present, OnSelectCar is
                 // called and the answer is true.
                 if (!ContentRace::obj || !ContentRace::obj->EnableTrackData()) return false;
                 ContentRace::obj->OnSelectCar();
                 return true;
             },
         .openPvpOffice = [] { ContentWorldMap::OpenPage(EWorldMapContent::PvP); },
         .openClanGrandPrix = [] { ContentClan::OnShowClanGrandPrix(); },
         .showPvpWaiting = [](int16_t players,
                              int16_t tagPlayers) { UIAlarm::ShowPVPMatchingInfo(players, tagPlayers); },
     },
     true);

}  // namespace
