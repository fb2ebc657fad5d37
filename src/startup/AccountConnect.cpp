/*
 * Links the player to a Facebook, Google or Game Center login in one coroutine,
 * `_accountConnecting`: consent, platform sign-in, a check with the server, then the link request.
 * The steps pass their verdict on in `receiveError`, and anything but `eFRET_OK` stops the chain.
 * A step that waits for an answer first calls `ExpectAnswer`; `receivePacket` then ends the wait,
 * whether a box, a server answer or the flow itself calls it. Signing in can overwrite the login
 * values in `AccountData`, so they are saved before it and put back when no link comes about.
 */
#include "startup/AccountConnect.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataProfile.h"
#include "net/LoginRequests.h"

#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Reflection.h"
#include "net/RequestState.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/AccountRecords.h"
#include "wire/EEventID.h"
#include "wire/VError.h"

REGISTER_COMPONENT(AccountConnect, Component);

using namespace Tolvenmark;
using enum VError;

/// The login values when a flow began. The boxes take copies, since they may outlive the component.
struct AccountConnect::LoginBackup {
    void Restore() const {
        AccountData::SetLoginType(type);
        AccountData::LoginUID = loginUID;
        AccountData::LoginAccessToken = accessToken;
        AccountData::SetFacebookUID(facebookUID);
        AccountData::LoginPublicKeyURL = publicKeyURL;
        AccountData::LoginTimeStamp = timeStamp;
        AccountData::LoginSALT = salt;
    }

    // These initialisers read `AccountData` when the object is made, so the place where a backup
    // is declared decides what it holds.
    ELoginType type = AccountData::LoginType();
    std::string loginUID = AccountData::LoginUID;
    std::string accessToken = AccountData::LoginAccessToken;
    std::string facebookUID = AccountData::FacebookUID();
    std::string publicKeyURL = AccountData::LoginPublicKeyURL;
    int64_t timeStamp = AccountData::LoginTimeStamp;
    std::string salt = AccountData::LoginSALT;
};

namespace {

using Action = PageMsgBox::Action;

constexpr const char* boxTitle = "TEXT_CINDER_VAULT";

bool IsGuest() { return AccountData::LoginType() == ELoginType::Guest; }
void RememberLoginType(ELoginType type) { LocalSetting::SetInt(LSType::LogInType, static_cast<int>(type)); }
void RestartApp() { AccountConnect::Restart(/*requireAppRestart*/ true); }
std::string FirstLinkRewardText() { return STR::Get("UI_0528") + " " + STR::Get("UI_0596"); }

void CloseLinkagePage() {
    if (const Ref<Page> page = Page::Obj("PageFacebookLinkage")) PageMgr::Remove(page);
}

/// In place of any box that is open.
void Announce(const std::string& content, Action confirm = {}) {
    // Removing the open box first lets the confirm action of one announcement open the next.
    PageMgr::Remove<PageMsgBox>();
    PageMgr::Add<PageMsgBox>()->SetConfirm(boxTitle, content, std::move(confirm), /*important*/ true);
}

void AskToSwitchAccounts(Action yes, Action no) {
    PageMgr::Add<PageMsgBox>()->SetYesNo(boxTitle, "UI_0701", std::move(yes), std::move(no), /*important*/ true);
}

// Makes no link: it only stores Facebook as the login type to find after the restart.
void ChangeFacebookAccountYesFunc() {
    PageMgr::Remove<PageMsgBox>();
    const ELoginType current = AccountData::LoginType();
    if (current == ELoginType::Google || current == ELoginType::GameCenter) TKPlugin::GS_Logout();
    RememberLoginType(ELoginType::Facebook);
    RestartApp();
}

// Signs out of the Facebook login made in this flow. Removing the box ends the wait in
// `LoginCheckExist`, and the flow then restores the login values, because `receiveError` is
// `eFRET_FACEBOOKUID_EXISTS`.
void ChangeFacebookAccountNoFunc() {
    PageMgr::Remove<PageMsgBox>();
    TKPlugin::FB_Logout();
}

void requestFBMyPicture() {
    PageMgr::Remove<PageMsgBox>();
    TKPlugin::FB_MyPicture(/*forceChange*/ true);
}

}  // namespace

void AccountConnect::Set(ELoginType newType, std::string newMsgLogin, std::string newAddMsg, bool newPassCheckType) {
    // `obj` is static, so a flow running in one component also holds back `Set` on another.
    if (obj && obj->flow.IsRunning()) return;
    obj = this;
    type = newType;
    msgLogin = std::move(newMsgLogin);
    addMsg = std::move(newAddMsg);
    passCheckType = newPassCheckType;
    isConnectingAccount = false;
    flow = Start(_accountConnecting());
}

void AccountConnect::receivePacket(VError error) {
    receiveAck = true;
    receiveError = error;
}

void AccountConnect::receivePacketAndAccountExist(VError error, const std::string& strExistNick) {
    existAccountNick = strExistNick;
    receivePacket(error);
}

void AccountConnect::SetFBLoginResult(std::string facebookUID, std::string accessToken) {
    accessFBUID = std::move(facebookUID);
    accessFBToken = std::move(accessToken);
}

void AccountConnect::Restart(bool requireAppRestart) {
    // Makes `IsConnectingAccount` false at once, even if the flow is still suspended somewhere.
    if (obj) obj->isConnectingAccount = false;
    if (requireAppRestart) return SceneChanger::RestartApp();
    Preferences::Save();
    PageMgr::LoadScene("Launcher");
}

Routine AccountConnect::_accountConnecting() {
    // A Google player who picks Game Center stops here unless `passCheckType` is set. With it he
    // gets as far as the sign-in, but `LoginCheckExist` then fails the flow, so no link request is
    // sent.
    if (!passCheckType && !IsGuest() && type != ELoginType::Facebook) co_return;
    co_await checkAcceptAccountConnect();
    if (receiveError != eFRET_OK) co_return;

    isConnectingAccount = true;
    // Must stand before `externLogin`, or it would save the new login instead of the old one.
    const LoginBackup backup;
    co_await externLogin();
    if (receiveError == eFRET_OK) co_await LoginCheckExist(backup);
    if (receiveError == eFRET_OK)
        co_await accountConnect(backup);
    else
        backup.Restore();  // a Google sign-in has replaced the login id

    isConnectingAccount = false;
    CloseLinkagePage();
    Log::Info("AccountConnecting End");
}

// Has to run before the request is sent. An acknowledgement left from the step before would end
// the next wait at once.
void AccountConnect::ExpectAnswer() {
    receiveAck = false;
    receiveError = eFRET_OK;
}

// Ends on an answer or on a network error of this very request, and sets no time limit of its own.
// If both have happened, the answer counts; a lost request becomes `eFRET_FAILED`.
Routine AccountConnect::WaitForServer(EEventID request) {
    const auto isLost = [request] {
        return RequestState::GetEvtState(request) == RequestState::EEvtState::eNetworkError;
    };
    co_await Until([&] { return receiveAck || isLost(); });
    if (!receiveAck) receivePacket(eFRET_FAILED);
}

Routine AccountConnect::checkAcceptAccountConnect() {
    ExpectAnswer();
    std::string content = STR::Get("UI_0699", msgLogin);
    // The exchange empties `addMsg`, so the extra line is shown once.
    if (!addMsg.empty()) content = std::exchange(addMsg, {}) + "\n" + content;

    const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>();
    const auto acceptAccountLink = [self = Ref<AccountConnect>(this), box] {
        // The answer is recorded before the box goes, since a box that vanishes without one counts
        // as a refusal below.
        if (self) self->receivePacket(eFRET_OK);
        PageMgr::Remove(box);
    };
    box->SetYesNo("UI_0698", content, acceptAccountLink);
    co_await Until([&] { return receiveAck || !box; });
    if (!receiveAck) receivePacket(eFRET_FAILED);
}

Routine AccountConnect::externLogin() {
    accessFBUID = accessFBToken = existAccountNick = "";
    isEnableFBInstallReward = false;
    // Raised before the plugin is called, so that a sign-in finishing inside the call is not
    // waited for forever.
    PageLauncher::waitExternLogin = true;
    PageLauncher::retryLogin = false;
    PageLauncher::externLoginError.clear();

    type == ELoginType::Facebook ? TKPlugin::FB_Login() : TKPlugin::GS_Login();
    co_await Until([] { return !PageLauncher::waitExternLogin; });

    // Facebook needs both values: an id without a token fails like no id at all.
    if (type == ELoginType::Facebook && (accessFBUID.empty() || accessFBToken.empty()))
        PageLauncher::externLoginError = "Failed Access Facebook User ID or token";
    // A sign-in that asks to be tried again has signed nobody in: the login id is still the old one.
    const bool unfinished = std::exchange(PageLauncher::retryLogin, false);
    receiveError = unfinished || !PageLauncher::externLoginError.empty() ? eFRET_FAILED : eFRET_OK;
}

// `eFRET_OK` lets the link go ahead. For a login already taken, a guest is offered the other
// account, while a Facebook addition goes on only if the account found is the player's own.
Routine AccountConnect::LoginCheckExist(LoginBackup backup) {
    const bool facebook = type == ELoginType::Facebook;
    if (!IsGuest() && !facebook) co_return receivePacket(eFRET_FAILED);

    ExpectAnswer();
    LoginRequests::LoginCheckExist_REQ(
        facebook ? accessFBUID : AccountData::LoginUID, type, facebook ? accessFBToken : AccountData::LoginAccessToken,
        AccountData::LoginPublicKeyURL, AccountData::LoginTimeStamp, AccountData::LoginSALT);
    co_await WaitForServer(EEventID::eLoginCheckExist_REQ);
    // Computed before the verdict is changed below. A Facebook login that already exists thus
    // earns no reward, even when it turns out to be the player's own.
    isEnableFBInstallReward = facebook && AccountData::FacebookUID().empty() && receiveError == eFRET_OK;
    if (receiveError != eFRET_ACCOUNT_ALREADY_EXIST) co_return;
    // `receiveError` stays `eFRET_ACCOUNT_ALREADY_EXIST`, so the flow restores the login and ends
    // while the box is still open.
    if (IsGuest()) co_return OfferGuestTheOtherAccount(backup);

    // An empty nick in the answer proves nothing, so it is not allowed to match a player whose own
    // nick is empty.
    const bool isOwnAccount = !existAccountNick.empty() && existAccountNick == AccountData::Nick();
    receiveError = isOwnAccount ? eFRET_OK : eFRET_FACEBOOKUID_EXISTS;
    if (!isOwnAccount) AskToSwitchAccounts(ChangeFacebookAccountYesFunc, ChangeFacebookAccountNoFunc);
    // Keeps the flow running while the question is open, which also makes `Set` do nothing until
    // then.
    co_await Until([] { return !Page::Obj<PageMsgBox>(); });
}

// Yes stores the chosen type and restarts, leaving the guest account unlinked. No goes back to the
// guest login and signs out of the platform.
void AccountConnect::OfferGuestTheOtherAccount(const LoginBackup& backup) const {
    const auto alreadyAccountExist = [type = type] {
        RememberLoginType(type);
        RestartApp();
    };
    const auto cancelAccountConnect = [type = type, backup] {
        PageMgr::Remove<PageMsgBox>();
        backup.Restore();
        type == ELoginType::Facebook ? TKPlugin::FB_Logout() : TKPlugin::GS_Logout();
        CloseLinkagePage();
    };
    AskToSwitchAccounts(alreadyAccountExist, cancelAccountConnect);
}

Routine AccountConnect::accountConnect(LoginBackup backup) {
    ExpectAnswer();
    // The request is sent while the argument is evaluated, so `ExpectAnswer` has to be a statement
    // before it.
    co_await WaitForServer(SendLinkRequest());
    if (receiveError != eFRET_OK) {
        backup.Restore();
        Announce("UI_0702");
    } else {
        // `IsGuest` must be asked before `BecomeLinkedPlayer` changes the login type it reads.
        IsGuest() ? BecomeLinkedPlayer() : AnnounceAddedFacebook();
    }
}

// Returns the id of the request it sent, which `WaitForServer` watches for a network error.
// Facebook uses one request for guests and other players alike; the other two are reached by
// guests only.
EEventID AccountConnect::SendLinkRequest() const {
    if (type == ELoginType::Facebook) {
        LoginRequests::LoginInsertFacebook_REQ(accessFBUID, accessFBToken);
        return EEventID::eLoginInsertFacebook_REQ;
    }
    if (type == ELoginType::Google) {
        LoginRequests::LoginGuestToGoogle_REQ(AccountData::LoginAccessToken);
        return EEventID::eLoginGuestToGoogle_REQ;
    }
    LoginRequests::OnLoginGuestToGameCenter_REQ(AccountData::LoginUID, AccountData::LoginAccessToken,
                                                AccountData::LoginPublicKeyURL, AccountData::LoginTimeStamp,
                                                AccountData::LoginSALT);
    return EEventID::eLoginGuestToGameCenter_REQ;
}

void AccountConnect::BecomeLinkedPlayer() const {
    AccountData::SetLoginType(type);
    RememberLoginType(type);
    // The Facebook sign-in leaves its id and token in this component, so they are copied over now
    // that the link stands.
    if (type == ELoginType::Facebook) {
        AccountData::LoginUID = accessFBUID;
        AccountData::LoginAccessToken = accessFBToken;
    }
    const auto announceRestart = [] { Announce("UI_0700", RestartApp); };
    // With a reward there are two boxes in a row: confirming the first opens the restart notice.
    isEnableFBInstallReward ? Announce(FirstLinkRewardText(), announceRestart) : announceRestart();
}

// The player keeps his login type and needs no restart. The picture is requested after the last
// box: the second with a reward, the first without.
void AccountConnect::AnnounceAddedFacebook() const {
    const Action announceReward = [] { Announce(FirstLinkRewardText(), requestFBMyPicture); };
    Announce(STR::Get("UI_0745", STR::Get("UI_0528")), isEnableFBInstallReward ? announceReward : requestFBMyPicture);
}
