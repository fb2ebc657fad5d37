/*
 * Switches between the lobby's tabs by sliding a strip on which their panels lie side by side.
 * Selections pass through OnSelect to SwitchTo, which keeps curType and prevType, and a slide
 * leaves its old panel in reservedDisableType to be hidden at its end. OpenPage and GoToShop build
 * on this by selecting a tab, waiting, and then opening or scrolling to something in it. OnAddPage
 * notes which mode or page was entered, and EnterLobby uses these notes to bring the player back
 * there.
 */
#include "lobby/MainMenu.h"

#include "account/AccountDataClanRaces.h"
#include "account/AffinityStory.h"
#include "engine/canvas/Layout.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lobby/ContentClan.h"
#include "lobby/ContentOffice.h"
#include "lobby/ContentRace.h"
#include "lobby/ContentWorldMap.h"
#include "lobby/MainMenuElt.h"
#include "lobby/shop/ContentShop.h"
#include "modes/PageRank.h"
#include "net/ClanRaceRequests.h"
#include "startup/Audio.h"
#include "startup/SceneChanger.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(MainMenu, Component);

namespace {

// Tabs from index 6 on get a panel but no button, and are reached through code alone.
constexpr int ButtonCount = 6;
constexpr int TabCount = static_cast<int>(MainMenu::Type::Max);
constexpr float SlideSeconds = 0.9f;
constexpr float ShakeSeconds = 0.3f;
constexpr float ShakeDistance = 6;
constexpr float OpenPageDelaySeconds = 0.5f;
constexpr float ShopScrollDelaySeconds = 0.2f;

/// The page through which a world-map content is asked for by name.
EWorldMapContent ContentOfPage(std::string_view pageName) {
    if (pageName == "PagePVPOffice") return EWorldMapContent::PvP;
    if (pageName == "PageGrandPrix") return EWorldMapContent::GrandPrix;
    if (pageName == "PageWorldGrandPrix") return EWorldMapContent::WorldGrandPrix;
    if (pageName == "PageSupportPolice") return EWorldMapContent::SupportPolice;
    return EWorldMapContent::None;
}

/// The content that a page's races return to. PvP counts from its room on, not from its lobby.
EWorldMapContent ContentToReturnTo(std::string_view pageName) {
    if (pageName == "PagePVPReady") return EWorldMapContent::PvP;
    return pageName == "PagePVPOffice" ? EWorldMapContent::None : ContentOfPage(pageName);
}

}  // namespace

void MainMenu::Describe(::Type<MainMenu>& type) {
    type.Field("contentRoot", &MainMenu::contentRoot).Field("icons", &MainMenu::icons).Field("shake", &MainMenu::shake);
}

void MainMenu::OnCreate() {
    obj = this;
    // The buttons share the bar's width equally: a bar 720 wide gives cells of 120.
    const Vector2 cellSize{GetRect()->Width() / ButtonCount, GetRect()->Height()};
    Any::Child<GridLayout>(this, "Buttons")->SetCellSize(cellSize);

    for (int index = 0; index < TabCount; ++index) {
        const auto type = static_cast<Type>(index);
        if (index < ButtonCount) {
            const auto button = Any::Child<MainMenuElt>(this, fmt::format("Buttons/Button{}", index + 1));
            // The icons list needs an entry for each button, as at() throws for a missing one.
            button->Set(type, this, cellSize, icons.at(index));
            button->AddCurtainTag(fmt::format("{}{}", UITag::MAIN_MENU, EnumName(type)));
            listMenuElt.push_back(button);
        }
        const auto content = Any::Child<ContentBase>(contentRoot, fmt::format("Content{}", EnumName(type)));
        content->Owner()->SetAsLastSibling();
        content->Owner()->SetActive(false);
        content->SetMenuType(type);
        // Each panel has its fixed place on the strip, so tab t is brought into view by moving the
        // strip to -CalcPosX(t).
        content->GetRect()->SetAnchoredPosition({CalcPosX(type), 0});
        // Panel indexes this list by the enum's value, so the tabs must be added in that order
        // with none left out.
        listContent.push_back(content);
    }
}

Ref<SceneObject> MainMenu::Panel(Type type) const { return listContent.at(static_cast<size_t>(type))->Owner(); }

Routine MainMenu::EnterLobby() {
    // Each tab builds itself now, behind the loading screen, rather than in the middle of its first slide.
    const Ref<RectTransform> strip = contentRoot->GetRect();
    for (int index = 0; index < TabCount; ++index) {
        const auto type = static_cast<Type>(index);
        // The tab to be opened needs no such turn, since OnSelect activates it below.
        if (type == lastType) continue;
        Panel(type)->SetActive(true);
        strip->SetAnchoredPosition({-CalcPosX(type), strip->AnchoredPosition().y});
        co_await NextFrame();
        Panel(type)->SetActive(false);
    }

    // Decided before the selection, so that a return from PvP lands on the world map, where
    // ReopenLastPage will open it.
    if (lastContentType == EWorldMapContent::PvP) lastType = Type::WorldMap;
    OnSelect(lastType);
    co_await NextFrame();
    ReopenLastPage();
    co_await NextFrame();
    // Comes last, so that the warming up of the tabs and the reopening of the page stay behind the
    // loading screen.
    SceneChanger::allowFadeOut = true;
}

void MainMenu::ReopenLastPage() {
    // A remembered page takes precedence; the world map's content counts only when there is none.
    if (lastPageType.empty()) {
        if (lastContentType == EWorldMapContent::None) return;
        ContentWorldMap::obj->FastShow();
        ContentWorldMap::OpenPage(lastContentType);
    } else if (lastPageType == "PageRank") {
        // Without a saved ranking to restore, the ranking of the track chosen in the race tab is
        // requested.
        if (!PageRank::OpenLastState()) ContentRace::obj->OnShowRaceRank();
    } else if (lastPageType == "PageClanGrandPrix") {
        ContentClan::OnShowClanGrandPrix();
    } else if (lastPageType == "PageAffinity") {
        ContentOffice::OnShowAffinityPage();
        // Forgotten once reopened, so the next entry to the lobby does not open it again.
        lastPageType.clear();
    }
}

void MainMenu::Select(Type type) {
    if (obj) obj->OnSelect(type);
}

void MainMenu::OnSelect(Type type) {
    // Choosing the open tab again just shakes its panel.
    if (type == curType) {
        const float home = CalcPosX(type);
        UITweenPosX::Start(Panel(type), home, home + ShakeDistance, TWParam::New(ShakeSeconds)->Curve(shake));
        return;
    }
    Start(SwitchTo(type));
}

Routine MainMenu::SwitchTo(Type type) {
    Audio::Play("wipe", 1);
    // If an earlier slide is still under way, its old panel is hidden now, before the reservation
    // can be replaced.
    DisablePrevContent();
    prevType = std::exchange(curType, type);
    lastType = type;
    Panel(curType)->SetActive(true);
    listContent[static_cast<size_t>(curType)]->StartPage();

    // The first tab after loading has nothing to slide from, so the strip jumps to it; this also
    // undoes the shifts made by EnterLobby.
    if (prevType == Type::None) {
        contentRoot->GetRect()->SetAnchoredPosition({-CalcPosX(curType), 0});
    } else {
        co_await SlideFromPrevious();
    }
    // Reached as the slide begins, not when it ends. Comparing with curType marks the latest
    // choice, even if that changed during the wait.
    for (const Ref<MainMenuElt> button : listMenuElt) button->SetState(button->menutype == curType);
}

Routine MainMenu::SlideFromPrevious() {
    // Copied because prevType is replaced below by the neighbour.
    const Type left = prevType;
    listContent[static_cast<size_t>(left)]->EndPage();

    // A far tab is reached from its neighbour, so that every slide is equally long.
    const int target = static_cast<int>(curType);
    // Going from tab 0 to tab 4 clamps 0 to the range 3 to 5, so the slide starts from 3; from tab
    // 5 it starts from 5 itself.
    const auto from = static_cast<Type>(std::clamp(static_cast<int>(left), target - 1, target + 1));
    prevType = from;
    Panel(from)->SetActive(true);
    co_await NextFrame();
    co_await NextFrame();

    // Another tab may have been chosen in those frames.
    if (left != from && left != curType) Panel(left)->SetActive(false);
    // If the tab chosen meanwhile is the neighbour itself, it must not be reserved for hiding, as
    // it is now the current one.
    if (from == curType) co_return;
    // Clears any older reservation first; overwriting it would leave that panel active.
    DisablePrevContent();
    reservedDisableType = from;
    UITweenPosX::Start(contentRoot, -CalcPosX(from), -CalcPosX(curType),
                       TWParam::New(SlideSeconds)->Curve(TWCurve::CurveLevel6))
        ->AddCallback([this] { DisablePrevContent(); });
}

void MainMenu::DisablePrevContent() {
    // The reservation is taken and emptied in one step, so a second call, such as the slide's
    // callback after a new switch, finds nothing to hide.
    const Type reserved = std::exchange(reservedDisableType, Type::None);
    if (reserved != Type::None) Panel(reserved)->SetActive(false);
}

void MainMenu::OpenPage(Type type, const std::string& strPageName) {
    // Does nothing when the tab is already current. Type::None opens the page without changing the
    // tab.
    if (obj && type != obj->curType) obj->Start(obj->OnOpenPage(type, strPageName));
}

// The name is taken by value because the routine goes on after the caller's string may be gone.
Routine MainMenu::OnOpenPage(Type type, std::string strPageName) {
    if (type != Type::None) {
        OnSelect(type);
        co_await Seconds(OpenPageDelaySeconds);
    }
    if (strPageName.empty()) co_return;

    if (type == Type::WorldMap) {
        ContentWorldMap::OpenPage(ContentOfPage(strPageName));
    } else if (strPageName == "PageCustomer") {
        if (ContentBase::CheckScreen(strPageName)) PageMgr::Add(strPageName);
    } else if (strPageName == "PageClanGrandPrix") {
        if (AccountData::IsOpenCGP()) Tolvenmark::ClanRaceRequests::CGPList_REQ();
    } else if (strPageName == "PageClanBattle") {
        AccountData::CheckOpenClanBattle();
    }
}

void MainMenu::GoToShop(EShopGroupType type) {
    if (obj) obj->Start(obj->OnGoToShop(type));
}

Routine MainMenu::OnGoToShop(EShopGroupType type) {
    while (PageMgr::GetPageCount() > 0) {
        PageMgr::GoBack();
        // Pages are closed one per frame, and the count is read anew each time.
        co_await NextFrame();
    }
    if (curType != Type::Shop) {
        OnSelect(Type::Shop);
        co_await Seconds(ShopScrollDelaySeconds);
    }
    ContentShop::ScrollAndHighlight(type);
}

bool MainMenu::onChangeType() {
    // Before the first switch completes its bookkeeping there is no previous tab to be leaving, so
    // this answers false while no tab is current.
    if (!obj || obj->curType == Type::None || obj->curType == obj->prevType) return false;
    // Two visible panels mean a change in progress. ActiveInHierarchy leaves out panels under a
    // hidden parent, whereas IsSliding counts them through ActiveSelf.
    return std::ranges::count_if(obj->listContent, [](auto tab) { return tab->Owner()->ActiveInHierarchy(); }) >= 2;
}

bool MainMenu::IsSliding() {
    return obj && std::ranges::count_if(obj->listContent, [](auto tab) { return tab->Owner()->ActiveSelf(); }) >= 2;
}

void MainMenu::InitLastInfo() {
    lastType = Type::Office;
    lastContentType = EWorldMapContent::None;
    lastPageType.clear();
}

void MainMenu::OnAddPage(const std::string& pageName) {
    if (const EWorldMapContent content = ContentToReturnTo(pageName); content != EWorldMapContent::None) {
        lastContentType = content;
        // An empty page name lets ReopenLastPage go by the content.
        lastPageType.clear();
    } else if (pageName == "PageRank" || pageName == "PageAffinity" || pageName == "PageClanGrandPrix") {
        lastPageType = pageName;
    } else if (pageName == "PageSelectCar") {
        // Choosing a car drops the world-map content to return to. The page is kept when the
        // choice came with the ranking open or during a story talk, so the player returns there
        // after the race.
        lastContentType = EWorldMapContent::None;
        if (!Page::Obj<PageRank>() && !AffinityStory::IsActiveStoryTalk()) lastPageType.clear();
    }
}
