/*
 * Carries the start-up through one chain of routines, from the opening flash to the start button.
 * StartLauncher awaits one stage after another and tests stopLauncher between them, so a stage
 * ends the start-up by setting that flag and returning. The logo, skip and version routines that
 * OnBegin starts run beside the chain and meet it through videoStarted, the movie's position and
 * the progress box. OnCreate must have chosen the language and settled noVideo before any of them
 * starts.
 */
#include "startup/PageLauncher.h"

#include "account/AccountDataServers.h"
#include "data/Data.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/PackFetch.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/effects/MoviePlayer.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "lists/UIEltBase.h"
#include "startup/AssetMgr.h"
#include "startup/TKPlugin.h"
#include "startup/VersionUpdater.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/UICamera.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(PageLauncher, PageMgr);

namespace {

constexpr int launcherFrameRate = 30;
// The shift is done in 64 bits: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
constexpr int64_t packCacheBytes = int64_t{2} << 30;
constexpr float whiteFlashSeconds = 0.3f;
// This and the next value are positions in the movie, not waiting times. IsVideoBefore compares
// them, and without a playing movie both count as passed.
constexpr int loadingFromMilliseconds = 9500;
constexpr int startScreenFromMilliseconds = 15000;
constexpr float platformPatienceSeconds = 15;
constexpr float startFadeSeconds = 0.6f;
constexpr float smallestInsetRate = 0.01f;

}  // namespace

// Both fields are inherited from LauncherLoc; curLangAsset looks an entry up by the same natCode.
void PageLauncher::Language::Describe(::Type<Language>& type) {
    type.Field("natCode", &Language::natCode).Field("textAsset", &Language::textAsset);
}

void PageLauncher::Describe(::Type<PageLauncher>& type) {
    type.Field("scrMedia", &PageLauncher::scrMedia)
        .Field("videoRenderer", &PageLauncher::videoRenderer)
        .Field("logo", &PageLauncher::logo)
        .Field("taDafultLang", &PageLauncher::taDafultLang)
        .Field("txExtraLangs", &PageLauncher::txExtraLangs)
        .Field("uiTemplates", &PageLauncher::uiTemplates)
        .Field("startUI", &PageLauncher::startUI)
        .Field("serverName", &PageLauncher::serverName)
        .Field("background", &PageLauncher::background)
        .Field("pauseImage", &PageLauncher::pauseImage)
        .Field("progressBox", &PageLauncher::progressBox)
        .Field("remaining", &PageLauncher::remaining)
        .Field("version", &PageLauncher::version)
        .Field("externLoginUI", &PageLauncher::externLoginUI)
        .Field("googleLogin", &PageLauncher::googleLogin)
        .Field("gameCenterLogin", &PageLauncher::gameCenterLogin)
        .Field("alarmTwinkle", &PageLauncher::alarmTwinkle)
        .Field("alarmTwinkleTime", &PageLauncher::alarmTwinkleTime);
    // ShowProgress sets the flag that ExternLogin waits for, and StartLauncher too when there is
    // something to download, so the chain stands still until this operation has been called.
    type.Operation("ShowProgress", &PageLauncher::ShowProgress)
        .Operation("LoginGoogle", &PageLauncher::LoginGoogle)
        .Operation("LoginFacebook", &PageLauncher::LoginFacebook)
        .Operation("LoginGameCenter", &PageLauncher::LoginGameCenter)
        .Operation("LoginGuest", &PageLauncher::LoginGuest)
        .Operation("ShowServerList", &PageLauncher::ShowServerList)
        .Operation("SendAccountLogin", &PageLauncher::SendAccountLogin);
}

void PageLauncher::OnCreate() {
    // On the first entry the exchange returns true and noVideo becomes false; on later ones it
    // returns false, so the movie is left out and Reload runs.
    noVideo = !std::exchange(first, false);
    // Has to come before the test of VersionUpdater::obj below: the old updater is destroyed here,
    // and an earlier test would still find it and load no new scene.
    if (noVideo) Reload();
    // Low while the movie plays. The logo routines raise it to High when they are through, and
    // OnDispose puts it back to Normal.
    VersionUpdater::wwwPriority = WebRequest::Priority::Low;
    if (!VersionUpdater::obj) Scenes::Load("VersionUpdater", SceneMode::Additive);

    // Sets the code that curLangAsset searches for, so it precedes the loading of the texts.
    Languages::InitNatCode();
    Start(STR::Init(/*asyncLoad*/ false, {curLangAsset()}, nullptr, nullptr, /*fillColorMapper*/ false));
    STR::forLauncher = true;

    PageMgr::OnCreate();
    Application::SetTargetFrameRate(launcherFrameRate);
    PackCache::SetMaxBytes(packCacheBytes);
    // Input stays off until ShowStartScreen or the sign-in chooser switches it on again.
    raycaster.SetEnabled(false);
    for (const Ref<SceneObject> hidden : {startUI, externLoginUI, version->Owner(), gameCenterLogin})
        hidden->SetActive(false);
    googleLogin->SetActive(true);

    RemainTime::InitRepeatTpye();
    TKPlugin::Create();
    UIEltBase::alarmTwinkle = alarmTwinkle;
    UIEltBase::alarmTwinkleTime = alarmTwinkleTime;
}

// Clears what an earlier pass left behind: the updater, the asset registry, the game service's
// session and the lobby's last state. The objects are destroyed immediately, because OnCreate goes
// on to create their successors in the same call.
void PageLauncher::Reload() {
    if (VersionUpdater::obj) DestroyImmediate(VersionUpdater::obj->Owner());
    if (AssetMgr::obj) DestroyImmediate(AssetMgr::obj->Owner());
    if (TKPlugin::GS_IsConnected()) {
        TKPlugin::GS_Logout();
        Log::Info("Reload() Google SignOut");
    }
    Lobby::InitLastInfo();
}

// Falls back to the default texts when no entry has the current code; among entries with the same
// code the first wins.
std::shared_ptr<TextAsset> PageLauncher::curLangAsset() const {
    const auto language = std::ranges::find(txExtraLangs, Languages::curNatCode, &LauncherLoc::natCode);
    return language == txExtraLangs.end() ? taDafultLang : language->textAsset;
}

// The movie is loaded first because StartLogo and FlashAndStartVideo use its state. StartLogo and
// CheckSkip are started only with a movie: both wait for videoStarted, which stays false on the
// path without one.
void PageLauncher::OnBegin() {
    PageMgr::OnBegin();
    if (!noVideo) LoadVideo();
    Start(SetVersion());
    Start(StartLauncher());
    Start(noVideo ? StartLogoNoVideo() : StartLogo());
    if (!noVideo) Start(CheckSkip());
    BroadCaster::OnChangeServer.Add(this, &PageLauncher::SetServerName);
    if (const float inset = UICameraIPhoneFit::GetBottomRate(); inset > smallestInsetRate) Start(_SafeAreaFit(inset));
}

// The movie may be gone already, since StartLogo releases it at its end; ReleaseVideo then does
// nothing.
void PageLauncher::OnDispose() {
    ReleaseVideo();
    VersionUpdater::wwwPriority = WebRequest::Priority::Normal;
    PageMgr::OnDispose();
}

Ref<SceneObject> PageLauncher::InstantiateUI(const std::string& name) {
    // The registry has a few frames of empty shelves, and is no help when its loading has failed.
    if (AssetMgr::obj && Data::loadFinish) return PageMgr::InstantiateUI(name);
    // Searched from the back, so the last of several templates with the same name is used.
    const auto source = std::find_if(uiTemplates.rbegin(), uiTemplates.rend(),
                                     [&](Ref<SceneObject> each) { return each->Name() == name; });
    if (source == uiTemplates.rend()) return PageMgr::InstantiateUI(name);
    const Ref<SceneObject> copy = Instantiate(*source);
    copy->SetName(name);
    return copy;
}

// The order matters: the updates come before the asset scene, the tables before the sign-in, and
// the server list after it because its request carries the login id. The flag is tested anew
// before the later stages, as it may have been set while the previous one was awaited.
Routine PageLauncher::StartLauncher() {
    co_await FlashAndStartVideo();
    co_await CheckService();
    if (stopLauncher) co_return progressBox.root->SetActive(false);

    // With nothing to download the chain goes straight on; otherwise it waits until the progress
    // box may be shown.
    co_await Until([this] { return !VersionUpdater::ExistDownload() || progressBox.showProgress; });
    co_await VersionUpdater::obj->CheckNewApk(&progressBox);
    if (!stopLauncher) co_await VersionUpdater::obj->CheckNewBundle(&progressBox);
    if (!stopLauncher) co_await LoadAssetMgr();
    if (!stopLauncher) co_await WaitForPlatform();
    if (!stopLauncher) co_await WaitAssetMgrLoading();
    if (!stopLauncher) co_await ExternLogin();
    if (!stopLauncher) co_await GetServerList();
    if (!stopLauncher) co_await CheckTablesLoaded();
    if (!stopLauncher) co_await ShowStartScreen();
}

Routine PageLauncher::FlashAndStartVideo() {
    const Ref<PageMsgBox> flash = PageMgr::Add<PageMsgBox>();
    flash->CreateWhitePanel();
    co_await RealSeconds(whiteFlashSeconds);
    PageMgr::Remove(flash);
    Log::Info("StartLauncher {}", EnumName(scrMedia->State()));

    if (noVideo) {
        co_await RealSeconds(1);
        co_return;
    }
    // A movie that could not be loaded never plays, so everything that waits on its position goes straight on.
    scrMedia->Play();
    videoRenderer->SetEnabled(scrMedia->State() == MovieState::Playing);
    // Set even when the movie failed to play, because StartLogo and CheckSkip wait for it and
    // would otherwise never go on.
    videoStarted = true;
    co_await Until([this] { return !IsVideoBefore(loadingFromMilliseconds); });
}

Routine PageLauncher::CheckService() {
    // The answers read below are asked for only once the updater reports itself ready.
    co_await Until(VersionUpdater::ready);
    // Shown before the server-off test, so the report can be read even when the service is down.
    if (VersionUpdater::IsAdminPass()) co_await ShowAdminBox();
    if (VersionUpdater::IsServerOff()) {
        // The box is not awaited. The flag is what halts the chain, while the box stays open with
        // quitting as its confirm action.
        stopLauncher = true;
        ShowServiceBox(VersionUpdater::serverOffMsg() + "\n" + STR::Get("LAUNCHER_11"),
                       VersionUpdater::ApplicationQuit);
    } else {
        co_await VersionUpdater::obj->CheckBlockApp();
    }
}

// Goes through InstantiateUI, so the box can come from uiTemplates while the asset registry does
// not exist yet.
Ref<PageMsgBox> PageLauncher::ShowServiceBox(const std::string& content, std::function<void()> confirm) {
    const Ref<PageMsgBox> box = InstantiateUI("PageMsgBox")->GetComponent<PageMsgBox>();
    box->SetConfirm("LAUNCHER_12", content, std::move(confirm), /*important*/ true);
    return box;
}

Routine PageLauncher::ShowAdminBox() {
    constexpr float boardHeight = 600, textHeight = 460, fontSize = 20;
    const Ref<PageMsgBox> box = ShowServiceBox(VersionUpdater::adminLogStr(), {});
    // The report is written in the log's colours, which need a dark ground.
    box->board->Owner()->Find("MsgBoxBaseSet/Sheet")->GetComponent<Image>()->SetColor(Color::Black);
    box->board->SetHeight(boardHeight);
    box->textContent->GetRect()->SetHeight(textHeight);
    box->textContent->SetBestFit(false);
    box->textContent->SetFontSize(fontSize);
    box->textContent->SetAlignment(Alignment::MiddleLeft);
    // The reference tests false once the box has been destroyed, which is how the routine learns
    // that it was closed.
    co_await Until([=] { return !box; });
}

Routine PageLauncher::LoadAssetMgr() {
    // Set before the load begins, so that it already holds when the objects of the scene come up.
    AssetMgr::useBundle = true;
    // This part is 0.1 of the bar and the tables' part 0.9, so the two together fill it; change
    // one rate and the other must follow.
    progressBox.NewPart(LOAD_ASSET_SCENE_RATE);
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync("BundleAssetMgr", SceneMode::Additive);
    progressBox.UpdateProgress("LAUNCHER_03", 0);
    co_await Until([=] { return load->IsDone(); });
    if (load->Failed()) co_return VersionUpdater::StopMsgBox(STR::Get("LAUNCHER_15", "BundleAssetMgr"));
    progressBox.UpdateProgress("LAUNCHER_03", 1);
    // Leaves the full part on screen for a frame before the next part begins.
    co_await NextFrame();
}

/// The game can be played without the store or Facebook, so they are not waited for beyond reason.
Routine PageLauncher::WaitForPlatform() {
    const auto isReady = [] { return TKPlugin::Obj()->finishFB && TKPlugin::Obj()->finishIAP; };
    // Real time, so the limit holds whatever the game's time scale is. When it passes, the player
    // gets a message and the chain continues.
    const float giveUpAt = Time::Real() + platformPatienceSeconds;
    co_await Until([&] { return isReady() || Time::Real() > giveUpAt; });
    if (!isReady()) SystemMsg::Add("LAUNCHER_14");
}

Routine PageLauncher::WaitAssetMgrLoading() {
    const auto show = [this](float value) {
        progressBox.UpdateProgress(STR::forLauncher ? "LAUNCHER_10" : "UI_0009", value);
    };
    progressBox.NewPart(LOAD_DICT_RATE);
    for (;;) {
        // Looked at before the progress, which might never reach 1 after an error.
        if (!Data::loadError.empty()) co_return StopAtTableError();
        // Until the table loader exists, progress counts as 0.
        const float value = Data::single ? Data::GetProgress() : 0;
        if (value >= 1) break;
        show(value);
        co_await NextFrame();
    }
    // The loop leaves without drawing the last value, so a jump from 0.8 to 1 would otherwise
    // leave the bar at 0.8.
    show(1);
    co_await NextFrame();
}

/// The sign-in goes on once the last table's rows are read, and the tables finish a frame or two later; one that
/// fails there must still keep the player from a start screen that leads nowhere.
Routine PageLauncher::CheckTablesLoaded() {
    // Either outcome ends the wait. If both hold, loadFinish wins and the chain goes on.
    co_await Until([] { return Data::loadFinish || !Data::loadError.empty(); });
    if (!Data::loadFinish) StopAtTableError();
}

void PageLauncher::StopAtTableError() { VersionUpdater::StopMsgBox(STR::Get("LAUNCHER_15", Data::loadError)); }

Routine PageLauncher::ShowStartScreen() {
    TKPlugin::FirstTimeExperience("ShowServerList");
    // Needs the list that GetServerList stored, which is why this stage follows it.
    SetServerName(AccountData::SelectedServer());
    raycaster.SetEnabled(true);
    UITweenAlpha::Start(progressBox.root, 0, TWParam::New(startFadeSeconds)->DisableOnFinish());
    // After a skip the movie stands at 13199, so about 1.8 seconds remain until 15000. Without a
    // movie the wait ends at once.
    co_await Until([this] { return !IsVideoBefore(startScreenFromMilliseconds); });
    UITweenAlpha::Start(startUI, 0, 1, TWParam::New(startFadeSeconds, /*delay*/ 0.1f));
}
