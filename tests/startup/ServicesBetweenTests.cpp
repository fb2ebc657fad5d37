#include "account/AccountData.h"
#include "account/AccountDataLogin.h"
#include "account/AffinityStory.h"
#include "data/Data.h"
#include "data/Dict.h"
#include "data/Languages.h"
#include "data/STR.h"
#include "fx/ShaderReplacer.h"
#include "lobby/MainMenu.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarEvolutionPanel.h"
#include "lobby/shop/ContentShop.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "modes/AutoRepeater.h"
#include "modes/PageItemList.h"
#include "modes/PagePVPOffice.h"
#include "modes/PagePVPReady.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "race/MissionAlarm.h"
#include "race/TutoHandle.h"
#include "social/ChatBoard.h"
#include "startup/AppSetting.h"
#include "startup/AssetMgr.h"
#include "startup/DesktopServices.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "support/WorldTest.h"
#include "ui/ScreenShape.h"

namespace {

// In the game the asset registry starts the process-wide services and its end forgets them. Many tests start one
// of them without the registry, and tests of tables and stand-ins have no world at all; each test ends without them,
// so that the next test never finds the texts, tables, account, login, clients, language, desktop services, the
// registry's packs, the screen's settings or what a screen keeps for a launch (the lobby's last tab, the store's
// purchases that it has tried to finish) that the last one left.
const BetweenTests forgetServices([] {
    STR::Destroy();
    Data::Destroy();
    Tolvenmark::Dict::asyncLoad = true;
    AccountData::Destroy();
    AccountData::LoginUID.clear();
    Tolvenmark::VNetClient::Clear();
    Tolvenmark::VChatClient::Clear();
    Tolvenmark::VP2PClient::Clear();
    Languages::curNatCode = Languages::DEFAULT_NAT_CODE;
    Languages::initComplete = false;
    Platform::Desktop() = {};
    AssetMgr::useBundle = false;
    AssetMgr::ClearBundle();
    AppSetting::alreadyInit = AppSetting::lowCPU = AppSetting::lowMemory = AppSetting::highMemory = false;
    AppSetting::isFirstAppRun = false;
    ShaderReplacer::Forget();  // what the settings' start found
    AppSetting::resolutionLevel = ResolutionLevel::High;
    PagePVPOffice::showFriendlyRacingDesc = false;
    PagePVPReady::isAutoPlayForPVP = false;
    PageItemList::gainItemList = {};
    PageMain::ForgetLaunch();
    MainMenu::InitLastInfo();
    TKPlugin::ForgetLaunch();
    AffinityStory::CheckUpdatableAffinity = false;
    AffinityStory::ReleaseStoryTalk();
    AffinityStory::LastSelectedCharacterID = -1;
    AutoRepeater::autoSelectNewTrack = false;
    CarEvolutionPanel::isEvolutionMode = true;
    ChatBoard::IsOpen = false;
    ContentShop::packageUICreated = false;
    MissionAlarm::exist = false;
    PagePurchaseConfirm::useCoupon = false;
    SceneChanger::allowFadeOut = SceneChanger::fadeoutCompleted = true;
    SceneChanger::fadeoutStarted = false;
    ScreenShape::longHeight = false;
    TutoHandle::Input::Reset();
});

}  // namespace
