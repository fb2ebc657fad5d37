/*
 * Signs the player in with the remembered platform, offers a chooser until one succeeds, and later
 * leads from the start button to the nickname page, the tutorial or the main scene. SignIn raises
 * waitExternLogin and sleeps until EndExternLogin or RetryLogin lowers it; ExternLogin then reads
 * the outcome from the static flags. The chooser's buttons pass their choice on through the stored
 * login type, not through an argument.
 */
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataStory.h"
#include "data/DictTalkBox.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "net/LoginRequests.h"
#include "race/Race.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PageHooks.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

constexpr size_t signInIcon = 2;
constexpr float chooserFadeSeconds = 0.2f;
constexpr float guestIDPatienceSeconds = 10;

/// Kept at once: a game killed before the next save would otherwise sign in with another identity on its next launch.
void Remember(ELoginType type) {
    LocalSetting::SetInt(LSType::LogInType, ToInt(type));
    Preferences::Save();
}

// Without a stored type this gives AutoSelect, which SignIn treats as Google. After a logout it
// gives None, which fails at once and so brings up the chooser.
ELoginType Remembered() {
    return static_cast<ELoginType>(LocalSetting::GetInt(LSType::LogInType, ToInt(ELoginType::AutoSelect)));
}

}  // namespace

Routine PageLauncher::ExternLogin() {
    co_await Until([this] { return progressBox.showProgress; });
    TKPlugin::FirstTimeExperience("StartExternLogin");
    progressBox.ShowIcon(signInIcon);
    progressBox.UpdateProgress("UI_0480", 1);
    for (;;) {
        // Gives a chooser opened at the end of the previous pass a frame to become active; without
        // it the next test could pass too early and repeat the old sign-in.
        co_await NextFrame();
        // SetLoginType stores the choice before the chooser fades out, so the type read after this
        // wait is the new one.
        co_await Until([this] { return !externLoginUI->ActiveSelf(); });
        co_await SignIn(Remembered());
        // Services that need an update have opened their store page; trying again unasked would open it every frame.
        if (!retryLogin && externLoginError.empty()) break;
        ShowExternLoginUI();
    }
    // Stores the type really used: AutoSelect has become Google by now.
    Remember(AccountData::LoginType());
}

Routine PageLauncher::SignIn(ELoginType type) {
    // The flags are reset before the platform is called. A sign-in that ends within the call would
    // otherwise have its result overwritten, and the wait below would not end.
    waitExternLogin = true;
    retryLogin = false;
    externLoginError.clear();
    switch (type) {
        case ELoginType::AutoSelect:
        case ELoginType::Google:
        case ELoginType::GameCenter:
            AccountData::SetLoginType(type == ELoginType::AutoSelect ? ELoginType::Google : type);
            TKPlugin::GS_Login();
            break;
        case ELoginType::Facebook:
            AccountData::SetLoginType(type);
            TKPlugin::FB_Login();
            break;
        // GuestLogin has already called EndExternLogin when it returns, so the wait after the
        // switch passes at once.
        case ELoginType::Guest: co_await GuestLogin(); break;
        default: EndExternLogin("Failed Login, Login type is none");
    }
    co_await Until([] { return !waitExternLogin; });
}

Routine PageLauncher::GuestLogin() {
    AccountData::SetLoginType(ELoginType::Guest);
    // An empty id and the placeholder for an unanswered request both count as no id yet.
    const auto hasID = [] {
        return !TKPlugin::GetGuestID().empty() && TKPlugin::GetGuestID() != TKPlugin::unansweredGuestID;
    };
    const float giveUpAt = Time::Real() + guestIDPatienceSeconds;
    co_await Until([&] { return hasID() || Time::Real() > giveUpAt; });
    if (!hasID()) {
        SystemMsg::Add("UI_0526", GetLoginTypeStr(ELoginType::Guest));
    } else {
        AccountData::LoginUID = TKPlugin::GetGuestID();
        // Without it the player would find his progress gone with no word of why.
        if (Device::IdWasSetAside()) SystemMsg::Add("UI_DEVICE_ID_SET_ASIDE");
    }
    // With an error text ExternLogin opens the chooser again, so a device without an id leaves the
    // player free to pick another platform.
    EndExternLogin(hasID() ? "" : "The device gave no guest id");
}

void PageLauncher::ShowExternLoginUI() {
    // Input has been off since OnCreate, and the buttons could not be pressed without this.
    raycaster.SetEnabled(true);
    UITweenAlpha::Start(externLoginUI, 0, 1, TWParam::New(chooserFadeSeconds));
}

// Also closes the guest question, if that is where the choice came from. The type is stored before
// the fade starts, because ExternLogin reads it as soon as the chooser is inactive.
void PageLauncher::SetLoginType(ELoginType type) {
    PageMgr::Remove<PageMsgBox>();
    Remember(type);
    UITweenAlpha::Start(externLoginUI, 0, TWParam::New(chooserFadeSeconds)->DisableOnFinish());
}

void PageLauncher::LoginGoogle() { SetLoginType(ELoginType::Google); }
void PageLauncher::LoginFacebook() { SetLoginType(ELoginType::Facebook); }
void PageLauncher::LoginGameCenter() { SetLoginType(ELoginType::GameCenter); }

// The one choice that is confirmed first; answering no leaves the chooser open and the stored type
// unchanged.
void PageLauncher::LoginGuest() {
    PageMgr::Add<PageMsgBox>()->SetYesNo("TEXT_CINDER_VAULT", "UI_0530", [this] { SetLoginType(ELoginType::Guest); });
}

void PageLauncher::ExternLogOut() {
    const ELoginType type = AccountData::LoginType();
    // Changes only the stored setting, so the next ExternLogin shows the chooser instead of
    // signing in again by itself.
    Remember(ELoginType::None);
    Log::Info("Logout Type = {}", EnumName(type));
    const bool gameService = type == ELoginType::Google || type == ELoginType::GameCenter;
    if (gameService) TKPlugin::GS_Logout();
    if (type == ELoginType::Facebook) TKPlugin::FB_Logout();
    // Relies on the order of ELoginType: for Guest and the types after it the flag becomes true
    // for a game service and false otherwise, and for types before Guest it keeps its value.
    if (type >= ELoginType::Guest) waitDisconnect = gameService;
}

// The result is kept in externLoginError, and clearing waitExternLogin lets SignIn go on to it.
// The two expected refusals are logged plainly, without the colour of an error.
void PageLauncher::EndExternLogin(const std::string& error) {
    waitExternLogin = false;
    retryLogin = false;
    externLoginError = error;

    const std::string type = EnumName(AccountData::LoginType());
    if (error.empty())
        Log::Info("{}", STR::GREEN(type + " Login Success"));
    else if (error == nobodySignedIn || error == unofferedHere)
        Log::Info("{} Login : {}", type, error);  // the chooser comes next, as it does for a new player
    else
        Log::Info("{}", STR::RED(type + " Login Error : " + error));
    // A box left over from the sign-in is closed with it, except one that the player has to close
    // himself.
    if (const Ref<PageMsgBox> box = Obj<PageMsgBox>(); box && !box->mustUserClose) PageMgr::Remove(box);
}

// Leaves the error empty as SignIn set it; retryLogin alone sends ExternLogin back to the chooser.
void PageLauncher::RetryLogin() {
    waitExternLogin = false;
    retryLogin = true;
}

std::string PageLauncher::GetLoginTypeStr(ELoginType type) {
    switch (type) {
        case ELoginType::Guest: return STR::Get("UI_0529");
        case ELoginType::Google: return STR::Get("UI_0527");
        case ELoginType::Facebook: return STR::Get("UI_0528");
        case ELoginType::GameCenter: return STR::Get("UI_0710");
        default: return {};
    }
}

// Sends the id, type and token that the sign-in left in AccountData, so it must come after
// ExternLogin.
void PageLauncher::SendAccountLogin() {
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, AccountData::LoginType(), AccountData::LoginAccessToken, "-",
                                    0, "-");
}

void PageLauncher::RecvAccountLogin() {
    UITagStatic::AddTag(Owner(), UITag::TUTORIAL_START);
    // While a talk is shown the way into the game is not taken from here.
    if (PageOf::TalkShown()) return;
    if (AccountData::Nick().empty())
        PageMgr::Add("PageCreateNick");
    else
        CheckTutoAndGoMain();
}

void PageLauncher::CheckTutoAndGoMain() {
    if (Obj("PageTalkPlayer")) return;
    // A player who is not in the middle of the tutorial race goes straight to the main scene;
    // otherwise yes restarts the race and no skips it.
    if (!AccountData::Tutorial::onTutorialRace()) return GoMain();
    PageMgr::Add<PageMsgBox>()->SetYesNo("TEXT_CINDER_VAULT", "UI_0114", RestartTutoRace, SkipTutoRace,
                                         /*important*/ true);
}

void PageLauncher::RestartTutoRace() {
    // The reset comes first, so that it cannot undo the step marked complete on the next line.
    AccountData::Tutorial::ResetTutoRace();
    AccountData::Tutorial::SetComplete(DictTalkBox::idTutorialRaceStart);
    Race::StartTutorial();
}

void PageLauncher::SkipTutoRace() {
    AccountData::Tutorial::SkipTutoRace();
    GoMain();
}

// The scene changer may not exist, so the bridge flag is set only when there is one.
void PageLauncher::GoMain() {
    PageMgr::LoadScene("Main");
    if (SceneChanger::single) SceneChanger::single->useFirstBridge = true;
}
