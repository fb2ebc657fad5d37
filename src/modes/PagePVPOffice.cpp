/*
 * Runs the PvP lobby page, from connecting to the server up to asking it for a match.
 * ChangeUIState derives the visible groups and buttons from two sources, the login flag
 * P2PLoggedIn and the room in AccountData::PVPUsers(). Opening connects first and repaints second,
 * while Tick starts a new connection when none is up or under way. A start goes through
 * OnStartMatching, which sees to the tracks, and then StartMatching, which picks cars and sends
 * the request. OnDispose shuts the connection down unless the mini panel or the room page still
 * exists to use it.
 */
#include "modes/PagePVPOffice.h"

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataPvp.h"
#include "account/AccountDataStory.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/Defines.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "modes/AutoRepeater.h"
#include "modes/PagePVPReady.h"
#include "modes/RaceControlType.h"
#include "modes/UIPvpWaitMini.h"
#include "net/VP2PClient.h"
#include "race/RaceInfo.h"
#include "startup/AssetMgr.h"
#include "startup/Audio.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITouchScroll.h"
#include "wire/AccountRecords.h"

REGISTER_COMPONENT(PagePVPOffice, Page);

using Tolvenmark::EItemType;
using Tolvenmark::ERaceType;
using Tolvenmark::VP2PClient;

namespace {

/// A match is found among the tracks that open up to this many levels above the player's.
constexpr int DownloadLevelsAhead = 10;
constexpr float IndicatorWidth = 355;
// Block i, from 1 on, stands at BlockOffset + BlockStep * i from the template: block 1 at 15 + 35
// = 50 and block 8 at 15 + 280 = 295.
constexpr float BlockStep = 35, BlockOffset = 15;
constexpr float SweepSeconds = 3;
// Alpha gained per unscaled second, so a fade from 0 to 1 takes a third of a second.
constexpr float ConnectFadePerSecond = 3;
// The fade is started under this name so that a later connection can stop the earlier fade before
// starting its own.
constexpr std::string_view FadeRoutine = "FadeInConnect";
constexpr float ReconnectSeconds = 2;
constexpr float SceneSoundVolume = 1.2f;
/// Fewer seconds than this, but some, and the wait can no longer be put aside.
constexpr float MinimiseAbove = 6;
// Compared with <= against the stored count before that count is raised, so counts 0, 1 and 2 show
// the box.
constexpr int FriendlyDescShows = 2;
constexpr const char* FriendlyDescKey = "show_friendly_racing_desc_cnt";

ERaceType RaceTypeOf(PagePVPOffice::EPVPType kind) {
    return kind == PagePVPOffice::EPVPType::eTag ? ERaceType::PvPTag : ERaceType::PvP;
}

// Gives -1 when nothing has been stored for this race type and slot.
int64_t StoredCar(ERaceType type, int slot) {
    return LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(type), slot);
}

void StoreCar(ERaceType type, int slot, int64_t uid) {
    LocalSetting::SetLong(LSType::SelectedCar, uid, ToInt(type), slot);
}

/// The normal PvP car is kept without a slot.
constexpr int NormalSlot = -1;

// Replaces a stored car that may not race with the best one and stores that too, so the room page,
// which reads the same setting, opens on the car that was sent. The caller still has to check for
// -1.
int64_t NormalStartCar() {
    int64_t uid = StoredCar(ERaceType::PvP, NormalSlot);
    if (!AccountData::CheckUsableCar(uid)) {
        uid = AccountData::GetBestCarUID();
        StoreCar(ERaceType::PvP, NormalSlot, uid);
    }
    return uid;
}

}  // namespace

void PagePVPOffice::Describe(::Type<PagePVPOffice>& type) {
    type.Field("groupP2PConnect", &PagePVPOffice::groupP2PConnect)
        .Field("cgConnect", &PagePVPOffice::cgConnect)
        .Field("animation", &PagePVPOffice::animation)
        .Field("groupOffice", &PagePVPOffice::groupOffice)
        .Field("uiPVPPoint", &PagePVPOffice::uiPVPPoint)
        .Field("inputCode", &PagePVPOffice::inputCode)
        .Field("controlType", &PagePVPOffice::controlType)
        .Field("btnShop", &PagePVPOffice::btnShop)
        .Field("btnRepeat", &PagePVPOffice::btnRepeat)
        .Field("autoRepeat", &PagePVPOffice::autoRepeat)
        .Field("groupWaiting", &PagePVPOffice::groupWaiting)
        .Field("rtWaitMatching", &PagePVPOffice::rtWaitMatching)
        .Field("rtJoinUser", &PagePVPOffice::rtJoinUser)
        .Field("txtJoinUserCount", &PagePVPOffice::txtJoinUserCount)
        .Field("txtWaitDesc", &PagePVPOffice::txtWaitDesc)
        .Field("btnCancel", &PagePVPOffice::btnCancel)
        .Field("objCloseX", &PagePVPOffice::objCloseX)
        .Field("objCloseHide", &PagePVPOffice::objCloseHide)
        .Field("objMatchingCode", &PagePVPOffice::objMatchingCode);
    type.Operation("OnSelectPVPType", &PagePVPOffice::OnSelectPVPType)
        .Operation("OnStartMatching", &PagePVPOffice::OnStartMatching)
        .Operation("OnMatchCancel", &PagePVPOffice::OnMatchCancel)
        .Operation("ClosePage", &PagePVPOffice::ClosePage)
        .Operation("CheckShowFriendlyRacingDesc", &PagePVPOffice::CheckShowFriendlyRacingDesc)
        .Operation("GoToShop", &PagePVPOffice::GoToShop)
        .Operation("AutoRepeat", &PagePVPOffice::AutoRepeat);
}

// Opening

void PagePVPOffice::OnCreate() {
    Page::OnCreate();
    uiJoinUser = UIJoinUser(rtJoinUser->Owner());
    board->SetHeight(heightOffice);
    // The sweep reads this width back as its end point, so it is set before any wait can be shown.
    rtWaitMatching->SetWidth(IndicatorWidth);
    // The tab index doubles as the EPVPType value: 0 is eNormal and 1 is eTag. Both the object
    // paths and SetActiveType rely on that order.
    for (int kind = 0; kind < std::ssize(pvpTabs); ++kind) {
        const Ref<SceneObject> tab = Any::Child(this, fmt::format("Board/Office/Tabs/Tab{}", kind));
        pvpTabs[kind] = {Any::Child(tab, "Selected"), Any::Child<Text>(tab, "Text"),
                         Any::Child<UIEltMoneyInfo>(this, fmt::format("Board/Office/Fuel/Fuel{}", kind))};
    }
    MakeIndicator();
    UIEnabler::Set(autoRepeat, AccountData::CanUseRaceAutoRepeat(), /*exceptButton*/ false);
}

// Block 0 is the template's; the others and the sweeping marker are copies laid over it.
void PagePVPOffice::MakeIndicator() {
    const Ref<SceneObject> first = Any::Child(rtWaitMatching->Owner(), "Elt");
    const Vector2 origin = first->GetRect()->AnchoredPosition();
    waitingElts[0] = first->GetComponent<Image>();
    for (int i = 1; i < std::ssize(waitingElts); ++i) {
        const Ref<SceneObject> block = Instantiate(first, rtWaitMatching->Owner());
        block->GetRect()->SetAnchoredPosition(origin + Vector2(BlockOffset + BlockStep * static_cast<float>(i), 0));
        waitingElts[i] = block->GetComponent<Image>();
    }
    // Every block starts dark; UpdateIndicator then sets the alphas from the marker's position.
    for (const Ref<Image> block : waitingElts) UIEltBase::SetAlpha(block, 0);
    const Ref<SceneObject> marker = Instantiate(first, rtWaitMatching->Owner());
    marker->SetName("Indicator");
    // The marker is never drawn. It is a moving position only, and being a copy under the same
    // parent it can be compared directly with the blocks' anchored positions.
    marker->GetComponent<Image>()->SetEnabled(false);
    rtIndicator = marker->GetRect();
}

void PagePVPOffice::OnBegin() {
    Page::OnBegin();
    // These three stay subscribed until OnDispose, unlike the room listener, which follows
    // activation.
    BroadCaster::OnChangeNPVPFuel.Add(this, &PagePVPOffice::SetNormalPVPFuel);
    BroadCaster::OnChangeTPVPFuel.Add(this, &PagePVPOffice::SetTagPVPFuel);
    BroadCaster::OnChangeNPVPPoint.Add(this, &PagePVPOffice::SetNPVPPoint);
    SetNormalPVPFuel();
    SetTagPVPFuel();
    SetNPVPPoint();

    auto stored = EPVPType(LocalSetting::GetInt(LSType::SelectedPVPType, 0));
    // A stored tag choice is turned back to normal here, because _OnSelectPVPType would refuse it
    // with a message and leave the page with no kind chosen.
    if (stored == EPVPType::eTag && Tolvenmark::Defines::Defined("DisablePvPTag")) {
        stored = EPVPType::eNormal;
        LocalSetting::SetInt(LSType::SelectedPVPType, ToInt(stored));
    }
    if (curPVPType == EPVPType::eNone) _OnSelectPVPType(stored);
    Start(Opening());
}

// Connecting comes first because ConnectP2PClient calls Init on the room data, which the repaint
// and the code field then read. If Tick has already begun a connection, the awaited call returns
// at once, and that other run repaints when it is done.
Routine PagePVPOffice::Opening() {
    if (!VP2PClient::IsConnected()) co_await ConnectP2PClient();
    if (UIPvpWaitMini::single) UIPvpWaitMini::single->OnMaximize();
    ChangeUIState();
    inputCode->SetText(AccountData::PVPUsers().strCodeMatch);
}

// The room listener is attached only while the page is active, so changes made meanwhile trigger
// no repaint here.
void PagePVPOffice::OnActivate() {
    Page::OnActivate();
    BroadCaster::OnChangePvpUser.Add(this, &PagePVPOffice::ChangeUIState);
}

void PagePVPOffice::OnDeactivate() {
    Page::OnDeactivate();
    BroadCaster::OnChangePvpUser.Remove(this, &PagePVPOffice::ChangeUIState);
}

void PagePVPOffice::OnDispose() {
    Page::OnDispose();
    BroadCaster::OnChangeNPVPFuel.Remove(this, &PagePVPOffice::SetNormalPVPFuel);
    BroadCaster::OnChangeTPVPFuel.Remove(this, &PagePVPOffice::SetTagPVPFuel);
    BroadCaster::OnChangeNPVPPoint.Remove(this, &PagePVPOffice::SetNPVPPoint);
    // The room page and the mini panel both carry on with this connection, so it is shut down only
    // when neither exists.
    if (!Page::Obj<PagePVPReady>() && !UIPvpWaitMini::single) VP2PClient::Obj().Shutdown();
}

// Kinds

void PagePVPOffice::UIPVPTab::SetActiveType(bool active, int kind) const {
    objSelected->SetActive(active);
    text->SetColor(active ? Color::White : Color::Black);
    moneyInfo->Owner()->SetActive(active);
    // An inactive tab's fuel is not refreshed, as its display has just been hidden; it is read
    // when the tab is next chosen.
    if (!active) return;
    if (kind == ToInt(EPVPType::eTag))
        moneyInfo->Set(EItemType::FuelTPVP, AccountData::TPVPFuelInfo().m_sFuel, Data::Static().m_vTPvPFuel.m_sMaxFuel);
    else
        moneyInfo->Set(EItemType::FuelNPVP, AccountData::NPVPFuelInfo().m_sFuel, Data::Static().m_vNPvPFuel.m_sMaxFuel);
}

void PagePVPOffice::_OnSelectPVPType(EPVPType kind) {
    if (kind == EPVPType::eTag && Tolvenmark::Defines::Defined("DisablePvPTag")) return SystemMsg::Add("UI_0885");
    if (kind == EPVPType::eTag && AccountData::Level() < Data::Static().m_sReqLevel_PvPTag)
        return SystemMsg::Add("UI_0882");
    // The eNone test lets a page that opens during a wait still take up its stored kind. Once a
    // kind is set, it can't change until the wait ends.
    if (curPVPType != EPVPType::eNone && AccountData::PVPUsers().isWaiting()) return SystemMsg::Add("UI_0884");
    if (kind == curPVPType) return;

    // Must come before the calls below, since isNormal() reads it.
    curPVPType = kind;
    AccountData::SetPVPType(isNormal());
    pvpTabs[0].SetActiveType(isNormal(), ToInt(EPVPType::eNormal));
    pvpTabs[1].SetActiveType(!isNormal(), ToInt(EPVPType::eTag));
    controlType->SetRaceType(RaceTypeOf(kind));
    LocalSetting::SetInt(LSType::SelectedPVPType, ToInt(kind));
}

// Refreshes the fuel by selecting the tab again. Without the test on moneyInfo, a fuel change
// would also mark the tab that is not chosen as selected.
void PagePVPOffice::SetNormalPVPFuel() {
    if (pvpTabs[0].moneyInfo->Owner()->ActiveSelf()) pvpTabs[0].SetActiveType(true, ToInt(EPVPType::eNormal));
}

void PagePVPOffice::SetTagPVPFuel() {
    if (pvpTabs[1].moneyInfo->Owner()->ActiveSelf()) pvpTabs[1].SetActiveType(true, ToInt(EPVPType::eTag));
}

void PagePVPOffice::SetNPVPPoint() { uiPVPPoint->Set(EItemType::NPVPPoint, AccountData::NPVPPoint()); }

// The connection

Routine PagePVPOffice::ConnectP2PClient() {
    // Both Opening and Tick can start this routine; the flag lets only one of them run the
    // connecting loop.
    if (_onConnectP2PClient) co_return;
    _onConnectP2PClient = true;
    AccountData::PVPUsers().Init();
    // While this is false ChangeUIState treats the page as offline and keeps the connection cover
    // up, even though the socket may be connected. The login's reply sets it.
    P2PLoggedIn = false;
    reconnectWatch.Reset();
    VP2PClient::Obj().Connect();
    Audio::Play("scenein", SceneSoundVolume);
    animation->StartTween(TWTag::TagA);
    groupP2PConnect->SetActive(true);
    Stop(FadeRoutine);
    Start(FadeInConnect(), FadeRoutine);

    while (!VP2PClient::IsConnected()) {
        // Connect is called again after each 2 seconds without success, with no limit on the
        // number of attempts.
        if (reconnectWatch.Elapsed() > ReconnectSeconds) {
            VP2PClient::Obj().Connect();
            reconnectWatch.Reset();
        }
        co_await NextFrame();
    }
    // Cleared before the login, not at the end, so that Tick can start a fresh connection if this
    // one drops while the reply is awaited.
    _onConnectP2PClient = false;
    VP2PClient::Obj().Login();

    while (!P2PLoggedIn) {
        if (!VP2PClient::IsConnected()) co_return;  // Tick starts again
        co_await NextFrame();
    }
    while (animation->IsTweening() || cgConnect->Alpha() < 1) co_await NextFrame();
    // Reached only after the login, the opening tween and the full fade, so a fast reply does not
    // cut the entrance short. The cover goes away in ChangeUIState, after the closing tween.
    Audio::Play("sceneout", SceneSoundVolume);
    animation->StartTween(TWTag::TagB);
    while (animation->IsTweening()) co_await NextFrame();
    ChangeUIState();
}

// Apart from the connection's steps, so that it goes on while the login's reply is awaited.
Routine PagePVPOffice::FadeInConnect() {
    while (cgConnect->Alpha() < 1) {
        // At 60 frames a second each step adds 3 / 60 = 0.05, so 20 frames fill the alpha; min
        // keeps the last step from passing 1. An interrupted fade resumes from the alpha it had
        // reached.
        cgConnect->SetAlpha(std::min(1.f, cgConnect->Alpha() + ConnectFadePerSecond * Time::UnscaledDelta()));
        co_await NextFrame();
    }
}

void PagePVPOffice::Tick() {
    UpdateIndicator();
    uiJoinUser.Update(RemainTime::GetF(RemainTime::Type::PVPMatching));
    if (!_onConnectP2PClient && !VP2PClient::IsConnected()) Start(ConnectP2PClient());
}

// The wait indicator

void PagePVPOffice::resetIndicator() {
    // The marker travels from showBlocks before the strip to showBlocks past its end. With a width
    // of 355 and showBlocks at 288, that is -288 to 643 in 3 seconds, so the light swells in and
    // dies away at the edges.
    UITweenPosX::Start(rtIndicator->Owner(), -showBlocks, rtWaitMatching->Size().x + showBlocks,
                       TWParam::New(SweepSeconds)->Curve(TWCurve::Linear));
}

void PagePVPOffice::UpdateIndicator() {
    if (!groupWaiting->ActiveInHierarchy()) return;
    const float x = rtIndicator->AnchoredPosition().x;
    // The sweep is started again by hand each time the marker arrives at its end.
    if (x >= rtWaitMatching->Size().x + showBlocks) resetIndicator();
    for (const Ref<Image> block : waitingElts) {
        const float distance = std::abs(x - block->GetRect()->AnchoredPosition().x);
        // Brightness falls off linearly with distance: a block 72 units from the marker gets 1 -
        // 72 / 288 = 0.75, and one 288 or more away gets 0.
        UIEltBase::SetAlpha(block, 1 - std::min(1.f, distance / showBlocks));
    }
}

// Matching

bool PagePVPOffice::InputCode() const { return !inputCode->GetText().empty(); }

void PagePVPOffice::OnStartMatching() {
    if (AccountData::PVPUsers().isWaiting()) return;
    // The download may outlast the page, so the callback holds a Ref and tests it before use.
    const auto go = [page = Ref<PagePVPOffice>(this)] {
        if (page) page->StartMatching();
    };
    // A true result means that the start can go ahead now; otherwise go is left with the
    // downloader.
    if (TrackDownloader::ContinueOrDownloadLevel(DownloadLevelsAhead, go)) go();
}

std::array<int64_t, 3> PagePVPOffice::TagStartCars() {
    const int64_t jobCar = AccountData::PartTimeCarUID();
    // Filled with -1 so that isChosen compares only against slots already decided. With 7, 7, 9
    // stored and usable cars sorted 9, 7, 4, slot 0 keeps 7, slot 1 takes 9, and slot 2, whose 9
    // is now taken, gets 4.
    std::array<int64_t, 3> chosen{-1, -1, -1};
    const auto isChosen = [&](int64_t uid) { return std::ranges::count(chosen, uid) > 0; };
    for (int slot = 0; slot < std::ssize(chosen); ++slot) {
        int64_t stored = StoredCar(ERaceType::PvPTag, slot);
        // A car that an earlier slot holds counts as refused: the server takes only three different ones.
        if (isChosen(stored)) stored = -1;
        if (AccountData::CheckUsableCar(stored)) {
            chosen[slot] = stored;
            continue;
        }
        for (const auto& car : AccountData::GetSortedCarList({})) {
            if (car->m_nUID == jobCar || isChosen(car->m_nUID)) continue;
            stored = car->m_nUID;
            break;
        }
        chosen[slot] = stored;
        StoreCar(ERaceType::PvPTag, slot, stored);
    }
    return chosen;
}

void PagePVPOffice::StartMatching() {
    const bool tag = !isNormal();
    if (tag) {
        // A car out on a job can't race, so it is taken off the count: three cars with one on a
        // job leave 2, and the start is refused.
        const auto cars = static_cast<int>(AccountData::CarList().size()) - (AccountData::PartTimeCarUID() != -1);
        if (cars < MIN_PVP_TAG_CAR_COUNT) return SystemMsg::Add("UI_0883");
    }
    std::vector<int64_t> uids;
    if (tag) {
        for (const int64_t uid : TagStartCars())
            if (AccountData::CheckUsableCar(uid)) uids.push_back(uid);
    } else if (const int64_t uid = NormalStartCar(); uid != -1) {
        uids.push_back(uid);
    }

    VP2PClient& server = VP2PClient::Obj();
    // A room-code match branches off before the fuel check, so only open matching needs a unit of
    // fuel here. The code is kept in the room data so that Opening can put it back into the field.
    if (InputCode()) {
        AccountData::PVPUsers().strCodeMatch = inputCode->GetText();
        if (uids.empty()) return Log::Warning("CarUID Data Null");
        return tag ? server.Tag_CodeMatchStart_REQ(uids, inputCode->GetText())
                   : server.Normal_CodeMatchStart_REQ(uids.front(), inputCode->GetText());
    }
    const EItemType fuel = tag ? EItemType::FuelTPVP : EItemType::FuelNPVP;
    if (!AccountData::CheckEnoughMoney(fuel, 1, /*showMsg*/ true)) return;
    if (uids.empty()) return Log::Warning("CarUID Data Null");
    tag ? server.TagMatchStart(uids) : server.NormalMatchStart(uids.front());
}

// Cancelling drops the whole connection. Init has to precede the repaint, which reads the room;
// once IsConnected is false, Tick connects anew.
void PagePVPOffice::OnMatchCancel() {
    Audio::PlayMusic("sunnyday", /*loop*/ true);
    VP2PClient::Obj().Shutdown();
    AccountData::PVPUsers().Init();
    ChangeUIState();
}

// The repaint

bool PagePVPOffice::ShowsOffice() const { return groupOffice->ActiveSelf(); }

void PagePVPOffice::ChangeUIState() {
    const PVPUserManager& room = AccountData::PVPUsers();
    const bool online = VP2PClient::IsConnected() && P2PLoggedIn;
    groupP2PConnect->SetActive(!online);
    if (online) cgConnect->SetAlpha(0);
    groupOffice->SetActive(!room.isWaiting());
    groupWaiting->SetActive(room.isWaiting());
    inputCode->SetInteractable(!room.isWaiting());

    // The groups above follow the room alone, but the wait's details and the hide button also need
    // the login, so during a reconnect the page keeps its plain close button.
    const bool waitingDisplay = online && room.isWaiting();
    if (waitingDisplay) {
        for (const Ref<Image> block : waitingElts) UIEltBase::SetAlpha(block, 0);
        // Each repaint during a wait restarts the sweep from the left, so a user joining does so
        // too.
        resetIndicator();
        uiJoinUser.curUser(room.userCount());
        txtJoinUserCount->SetText(fmt::format("{}<size=40>/{}</size>", room.userCount(), room.maxUserCount()));
        txtWaitDesc->SetText(STR::Get(room.userCount() == room.maxUserCount() ? "UI_0185" : "UI_0184"));
        btnCancel->SetButtonEnable(!room.isReady(), /*changeInteractable*/ true);
    }
    objCloseX->SetActive(!waitingDisplay);
    objMatchingCode->SetActive(!waitingDisplay);
    objCloseHide->SetActive(waitingDisplay);
    // Reads the state set above, so the groups must be switched before the buttons.
    btnShop->SetButtonEnable(!groupWaiting->ActiveSelf(), /*changeInteractable*/ true);
    // Unlocked by the tutorial only: a repaint must not wake the button that creation greyed out.
    btnRepeat->SetButtonEnable(!groupWaiting->ActiveSelf() && AccountData::CanUseRaceAutoRepeat(),
                               /*changeInteractable*/ true);
}

// Leaving

void PagePVPOffice::ClosePage() {
    // What closing does depends on the room: with no wait the page closes, a wait still filling is
    // minimised, and a ready match closes only if the room page is already open, so the match
    // isn't left without a page.
    const PVPUserManager& room = AccountData::PVPUsers();
    if (!room.isWaiting()) return Page::ClosePage();
    if (!room.isReady()) return OnMinimize();
    if (Page::Obj<PagePVPReady>()) Page::ClosePage();
}

void PagePVPOffice::OnMinimize() {
    const float left = RemainTime::GetF(RemainTime::Type::PVPMatching);
    // With 6 seconds left the page stays, with 6.5 it can be minimised, and a value of 0 or less
    // does not block it.
    if (AccountData::PVPUsers().isReady() || (left > 0 && left <= MinimiseAbove)) return;
    const Ref<SceneObject> panel = AssetMgr::obj->InstantiateUI("UIPvpWaitMini");
    if (!panel) return;
    // A kept x of 0 or less counts as no position, and the panel stays where its layout puts it.
    if (const Vector3 last = AccountData::PVPMiniUIPos; last.x > 0)
        if (const auto drag = panel->GetComponentInChildren<UIDragMove>())
            drag->GetRect()->SetAnchoredPosition({last.x, last.y});
    // The panel has to exist before this page goes, or OnDispose would shut down the connection
    // that the wait depends on.
    PageMgr::Remove(this);
}

void PagePVPOffice::CheckShowFriendlyRacingDesc() {
    // Done on each call, ahead of the once-per-launch test, so the typed code is always kept.
    AccountData::PVPUsers().strCodeMatch = inputCode->GetText();
    if (std::exchange(showFriendlyRacingDesc, true)) return;
    showFriendlyRacingDescCnt = Preferences::GetInt(FriendlyDescKey, 0);
    if (showFriendlyRacingDescCnt <= FriendlyDescShows)
        if (const auto box = PageMgr::Add<PageMsgBox>()) box->SetConfirm("UI_0155", "UI_0761");
    Preferences::SetInt(FriendlyDescKey, ++showFriendlyRacingDescCnt);
    Preferences::Save();
}

// Elsewhere

void PagePVPOffice::GoToShop() { Lobby::GoToShop(EShopGroupType::PvPPoint); }

void PagePVPOffice::AutoRepeat() {
    const bool tag = !isNormal();
    if (!AccountData::CheckEnoughMoney(tag ? EItemType::FuelTPVP : EItemType::FuelNPVP, 1, /*showMsg*/ true)) return;
    // Captures the kind and the toggle rather than the page, so repeating can begin even if the
    // page has closed during the download.
    const auto begin = [tag, toggle = controlType] {
        AutoRepeater::Start(tag ? AutoRepeater::Type::Race_PvPTag : AutoRepeater::Type::Race_PvP, toggle);
    };
    if (TrackDownloader::ContinueOrDownloadLevel(DownloadLevelsAhead, begin)) begin();
}
