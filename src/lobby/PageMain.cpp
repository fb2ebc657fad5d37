/*
 * Does the lobby's work frame by frame: it sends the due requests, lets fuel recover, keeps the
 * free pull alarm right and, in idle frames, takes one step through the pages to show. The
 * reserved pages, the steps already taken and the review's state are static, so they outlive a
 * single page manager. The review's state is also kept in the preferences, from which OnBegin
 * loads it. An app pause shuts a P2P connection down, and a later resume closes the PVP pages and
 * reports the loss.
 */
#include "lobby/PageMain.h"

#include "account/AccountDataAlarms.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataServices.h"
#include "account/EventManager.h"
#include "data/Data.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "lists/balloons/AlarmBalloon.h"
#include "lobby/ContentBase.h"
#include "lobby/UIAlarm.h"
#include "lobby/shop/ContentShop.h"
#include "lobby/shop/ShowPurchaseCar.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "modes/PageItemList.h"
#include "modes/PagePVPOffice.h"
#include "modes/PagePVPReady.h"
#include "net/AccountRequests.h"
#include "net/VP2PClient.h"
#include "service/PageAttend.h"
#include "service/PageNotice.h"
#include "startup/AccountConnect.h"
#include "startup/Audio.h"
#include "startup/BundlePath.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "startup/VersionUpdater.h"
#include "story/PageTalkPlayer.h"
#include "ui/BroadCaster.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/ScreenHooks.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageMain, PageMgr);

namespace {

using Timer = RemainTime::Type;

constexpr float MusicDelaySeconds = 0.5f;
constexpr const char* ReviewPreference = "check_review";
constexpr const char* IosStoreLink = "https://cindervault.example/store/ios";
constexpr const char* AndroidStoreLink = "https://cindervault.example/store/android";

bool IsIosStore() { return BundlePath::eSTORE == EStore::IOS; }

void RefreshFreePullAlarm() {
    const bool isFree =
        RemainTime::Get(Timer::FreePullBlueCar) <= 0 && AccountData::Level() >= Data::Static().m_sFreeCarPullLimitLv;
    // The check runs on each tick, but the alarm is written only when its value differs.
    if (isFree != AccountData::GetAlarm(EAlarmType::FreePullBlueCar))
        AccountData::SetAlarm(EAlarmType::FreePullBlueCar, isFree);
}

/// Between the server's updates, fuel comes back by the client's own clock.
void Recover(VFuelInfo& fuel, const VDictFuelInfo& limits, Timer timer, const Event<>& changed) {
    if (fuel.m_sFuel >= limits.m_sMaxFuel) return;
    const int periods = RemainTime::GetLoop(timer);
    if (periods <= 0) return;
    // With 8 of 10 and 5 periods gone, min(13, 10) gives 10. The sum is an int and is capped
    // before it is narrowed to int16_t.
    fuel.m_sFuel = static_cast<int16_t>(std::min<int>(fuel.m_sFuel + periods, limits.m_sMaxFuel));
    changed.Raise();
}

void RecoverFuels() {
    const VDictStaticInfo& table = Data::Static();
    Recover(AccountData::FuelInfo(), table.m_vRaceFuel, Timer::Loop_RecFuel, BroadCaster::OnChangeFuel);
    Recover(AccountData::GPFuelInfo(), table.m_vGPFuel, Timer::Loop_RecGPFuel, BroadCaster::OnChangeGPFuel);
    Recover(AccountData::NPVPFuelInfo(), table.m_vNPvPFuel, Timer::Loop_RecNPVPFuel, BroadCaster::OnChangeNPVPFuel);
}

/// Whether the shop shows a package that it did not at the last look, which this is.
bool TakeNewPackages() {
    using enum UIPackageOnShop::Type;
    bool isNew = false;
    for (const auto& [kind, setting] : {std::pair{FixPackage, LSType::Package_Fixed},
                                        {TimeLimitPackage, LSType::Package_TimeLimit},
                                        {GrowthPackage, LSType::Package_Growth}}) {
        const std::string current = UIPackageOnShop::GetPackageRegister(kind);
        // The saved register must be compared before the next line overwrites it. With |= the
        // check still runs once isNew is true, so one look takes in and saves all three kinds.
        isNew |= UIPackageOnShop::CheckNewPackageInShop(LocalSetting::GetString(setting, ""), current);
        LocalSetting::SetString(setting, current);
    }
    return isNew;
}

}  // namespace

// The stored preference stays as it is, so the next OnBegin brings back a review that is still
// due.
void PageMain::ForgetLaunch() {
    listReservedPage.clear();
    stateMoveReview = Review::NotDue;
    alreadyShow.clear();
}

void PageMain::Describe(::Type<PageMain>& type) { type.Field("fuelIcon", &PageMain::fuelIcon); }

void PageMain::ReservePage(const std::string& pageName) {
    // A name already waiting is not added twice. Once RunIdleStep has taken the list, the same
    // page can be reserved again.
    if (std::ranges::find(listReservedPage, pageName) == listReservedPage.end()) listReservedPage.push_back(pageName);
}

void PageMain::OnBegin() {
    PageMgr::OnBegin();
    TKPlugin::FirstTimeExperience("StartMain");
    TKPlugin::FinishPendingPurchases();
    Audio::PlayMusicDelayed(MusicDelaySeconds, "sunnyday", /*loop*/ true);
    // The stored number is the enumerator's position: 0 NotDue, 1 Due, 2 Answered. Reordering
    // Review would change what saved values mean.
    stateMoveReview = static_cast<Review>(Preferences::GetInt(ReviewPreference));
}

void PageMain::Tick() {
    PageMgr::Tick();
    SendPeriodicRequests();
    RefreshFreePullAlarm();
    RecoverFuels();
    if (!SceneChanger::single) PageItemList::CheckShowPage();
    // Asked last, so a page that the calls above have opened already counts and holds the idle
    // step back.
    if (IsIdle()) RunIdleStep();
}

void PageMain::SendPeriodicRequests() {
    if (!SceneChanger::single && RemainTime::Check(Timer::Repeat_CheckNewVersion) && VersionUpdater::obj)
        Start(VersionUpdater::obj->CheckNewVersion());
    if (RemainTime::Check(Timer::Repeat_DynamicDataUpdate))
        AccountRequests::DynamicDataUpdate_REQ(AccountData::EventMgr().maxDoubleEventUID);
    if (RemainTime::Check(Timer::Repeat_AlarmInfoUpdate)) AccountRequests::AlarmInfoUpdate_REQ();
    if (RemainTime::Get(Timer::DailyInit) <= 0) AccountRequests::DailyInitInfo_REQ();
}

bool PageMain::IsIdle() {
    return !SceneChanger::single && !ShowPurchaseCar::single && !Obj<PageWaiting>() && !Obj<PageTalkPlayer>() &&
           GetPageCount() == 0;
}

void PageMain::RunIdleStep() {
    // Takes one branch a frame. The insertion succeeds only once until ForgetLaunch, so this
    // branch uses up a single idle frame, on iOS without sending a request.
    if (alreadyShow.insert("Notice").second) {
        if (!IsIosStore()) AccountRequests::OnNoticeGet_REQ();
    } else if (!alreadyShow.contains("PackageAD") && !Obj<PageNotice>() && AlarmBalloon::ready() &&
               ContentShop::packageUICreated && !Screens::ChatOpen()) {
        // The shop's news waits for the chat board to close, which covers the tab bar it points at.
        if (TakeNewPackages()) UIAlarm::ShopNewPackage();
        // Marked only once the look has been taken. Until the conditions hold, the branches below
        // get their turn.
        alreadyShow.insert("PackageAD");
    } else if (!AccountData::IsAttendedToday() && ContentBase::HasScreen("PageAttend")) {
        // While open, the page ends the idle state. If it closes with attendance still missing, a
        // later idle frame opens it again.
        Add<PageAttend>();
    } else if (stateMoveReview == Review::Due) {
        AskForReview();
    } else {
        // The list is emptied before the pages open, so a page reserved meanwhile lands in the
        // fresh list and not in the one being walked. A name without a screen is dropped.
        for (const std::string& pageName : std::exchange(listReservedPage, {}))
            if (ContentBase::HasScreen(pageName)) Add(pageName);
    }
}

void PageMain::AskForReview() {
    const auto openStore = [] {
        // The answer is saved before the store opens, so it holds even if the player does not come
        // back to the game.
        AnswerReview();
        Device::OpenAddress(IsIosStore() ? IosStoreLink : AndroidStoreLink);
    };
    const auto box = Add<PageMsgBox>();
    box->SetYesNo("TEXT_CINDER_VAULT", "UI_0834", openStore, AnswerReview);
    box->SetYesNoText("UI_0835", "TEXT_CANCEL");
}

void PageMain::AnswerReview() {
    stateMoveReview = Review::Answered;
    Preferences::SetInt(ReviewPreference, static_cast<int>(stateMoveReview));
    Remove<PageMsgBox>();
}

void PageMain::OnAppPause(bool paused) {
    if (paused) {
        if (!VP2PClient::IsConnected()) return;
        VP2PClient::Obj().Shutdown();
        // Kept until a resume can tell the player, and cleared there, so the loss is reported
        // once. A resume in the midst of an account link leaves it set for the next one.
        onP2PDisconnected = true;
        return;
    }
    // A link to a platform login leaves the game for that platform's own screen.
    if (AccountConnect::obj && AccountConnect::obj->IsConnectingAccount()) return;
    Remove<PagePVPOffice>();
    Remove<PagePVPReady>();
    if (std::exchange(onP2PDisconnected, false))
        Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0691", GoBack, /*important*/ true);
}
