/*
 * Handles signing in, creating the nickname, linking a guest to a social account, and withdrawing
 * the account. The login reply is the centre: it gives the send queue its identity, fills
 * AccountData and then runs the start-up steps, unless the account was merely being read again.
 * The existence check and the linking replies report to AccountConnect if it exists. A new
 * player's path goes on through OnNickCreate_ACK, which closes the nickname page and leads on to
 * the main scene.
 */
#include "net/AccountRequests.h"
#include "net/VNetClient.h"

#include "account/AccountData.h"
#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/core/Utf8.h"
#include "service/PageCreateNick.h"
#include "startup/AccountConnect.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
/// The names of the players who invited this one, by account uid.
using Inviters = Dictionary<int32_t, std::string>;

constexpr uint8_t loginMarketType = ToInt(EMarketType::PlayStore);  // the same on every platform
constexpr int countryCodeLength = 2;

void StartPushService(int32_t accountUID) {
    // The user id joins the database index and the account uid, so index 3 and uid 1042 give
    // "3|1042".
    TKPlugin::SetAttributionUser(fmt::format("{}|{}", AccountData::DBIdx(), accountUID));
    TKPlugin::StartPushService();
    TKPlugin::SetNotificationIconStyle("cindervault_push", "app_icon", "00000000");
    TKPlugin::SetNotificationStacking(/*stack*/ true, /*useTitle*/ false);
}

void CheckSocialLogin(const std::string& linkedUID) {
    // Compares the Facebook session on this device with the one linked to the account just logged
    // in. On a match the picture is fetched; a session that belongs to someone else is logged out,
    // so that it is not used with this account.
    if (!TKPlugin::FB_IsLoggedIn()) return;
    if (linkedUID == TKPlugin::FB_UserID())
        TKPlugin::FB_MyPicture(/*force*/ false);
    else
        TKPlugin::FB_Logout();
}

/// A new player has no country yet; the nickname page decides for him.
void DecideSpeedUnit(const VAccountInfo& account) {
    AccountOption* option = AccountData::Option();
    // A unit already decided is left alone, so this choice is made once and later logins do not
    // override it.
    if (!option || option->IsDeterminUseKMeter() || account.m_strNick.empty()) return;
    std::string country = account.m_strCountryCode;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& letter : country) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // "US" and "us" both turn kilometres off; any other code, "DE" for example, turns them on.
    option->SetValue(AccountOption::EType::UseKmeter, country == "us" ? AccountOption::OFF : AccountOption::ON);
}

void ReportLinked() {
    // The linking replies may arrive after the connecting object has gone; then there is nobody to
    // tell.
    if (AccountConnect::obj) AccountConnect::obj->receivePacket(VError::eFRET_OK);
}

}  // namespace

void VNetClient::RegisterLoginHandlers() {
    Register(eAccountLogin_ACK, &VNetClient::OnAccountLogin_ACK);
    Register(eNickCreate_ACK, &VNetClient::OnNickCreate_ACK);
    Register(eLoginCheckExist_ACK, &VNetClient::OnLoginCheckExist_ACK);
    Register(eLoginInsertFacebook_ACK, &VNetClient::OnLoginInsertFacebook_ACK);
    Register(eLoginGuestToGoogle_ACK, &VNetClient::OnLoginGuestToGoogle_ACK);
    Register(eLoginGuestToGameCenter_ACK, &VNetClient::OnLoginGuestToGameCenter_ACK);
    Register(eFacebookProfileURLChange_ACK, &VNetClient::OnFacebookProfileURLChange_ACK);
    Register(eCountryCodeChange_ACK, &VNetClient::OnCountryCodeChange_ACK);
    Register(eAccountWithdraw_ACK, &VNetClient::OnAccountWithdraw_ACK);
}

void VNetClient::AccountLogin_REQ(const std::string& strUID, ELoginType eLoginType, const std::string& strAccessToken,
                                  const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp,
                                  const std::string& strIOSSalt) {
    // Carries the market type, which the otherwise similar LoginCheckExist_REQ does not send.
    PushSendEvt(VEvent::Of(eAccountLogin_REQ, strUID, eLoginType, strAccessToken, loginMarketType, strIOSPublicKeyUrl,
                           ulIOSTimestamp, strIOSSalt));
}

void VNetClient::OnAccountLogin_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto account = body.Take<VAccountInfo>();
    const auto daily = body.Take<VDailyInitInfo>();
    const auto showCouponButton = body.Take<bool>();
    const auto inviters = body.Take<Inviters>();

    // The queue receives the account uid and the authentication code first, before any step below
    // sends a further request such as AlarmInfoUpdate_REQ.
    queue.SetLogin(account.m_nAccountUID, account.m_sAuthCode);
    AccountData::SetAccountInfo(account);
    AccountData::SetDailyInfo(daily);
    AccountData::SetShowCouponBtn_IOS(showCouponButton);
    AccountData::SetInvitedToMeFBFriend(inviters);
    loggedIn = true;
    // Reads the flag and clears it in one step. A reread stops here with the account data
    // refreshed, so the launcher, push service and first-time steps do not run again; the next
    // login reply counts as a normal one unless the flag is set anew.
    if (std::exchange(rereadingAccount, false)) return OnAccountReread();

    if (const auto launcher = Page::Obj<PageLauncher>()) launcher->RecvAccountLogin();
    LocalSetting::OnAccountLogIn();
    TKPlugin::FirstTimeExperience("OnAccountLogin");
    // Comes after SetAccountInfo because the attribution id is built from AccountData as well as
    // from the uid passed here.
    StartPushService(account.m_nAccountUID);
    AccountRequests::AlarmInfoUpdate_REQ();
    CheckSocialLogin(account.m_strFacebookUID);
    DecideSpeedUnit(account);
}

void VNetClient::NickCreate_REQ(const std::string& strNick, const std::string& strCountryCode) {
    // Only a code that is present and at most two characters long is sent on: "KR" goes as it is,
    // while "KOR" or no code at all becomes "US". The length is all that is checked, not whether
    // such a country exists.
    const bool usable = !strCountryCode.empty() && Utf8::Length(strCountryCode) <= countryCodeLength;
    PushSendEvt(VEvent::Of(eNickCreate_REQ, strNick, usable ? strCountryCode : "US"));
}

void VNetClient::OnNickCreate_ACK(VEvent& reply) {
    const auto nick = reply.Read().Take<std::string>();
    // The country that the server kept, which may be the default it was sent in place of none: the flags beside
    // the player's own name show this one, as those of the rankings do.
    auto country = reply.Read().Take<std::string>();

    // Nick and country are stored before the page closes and the player moves on, so the scenes
    // that follow find both.
    AccountData::SetNick(nick);
    AccountData::SetCountryCode(std::move(country));
    PageMgr::Remove<PageCreateNick>();
    PageLauncher::CheckTutoAndGoMain();
    TKPlugin::FirstTimeExperience("OnNickCreate");
}

void VNetClient::LoginCheckExist_REQ(const std::string& strUID, ELoginType eLoginType,
                                     const std::string& strAccessToken, const std::string& strIOSPublicKeyUrl,
                                     uint64_t ulIOSTimestamp, const std::string& strIOSSalt) {
    PushSendEvt(VEvent::Of(eLoginCheckExist_REQ, strUID, eLoginType, strAccessToken, strIOSPublicKeyUrl, ulIOSTimestamp,
                           strIOSSalt));
}

void VNetClient::OnLoginCheckExist_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto exists = body.Take<bool>();
    const auto nick = body.Take<std::string>();
    // Not used here; it is taken only to consume the field.
    body.Take<int16_t>();

    if (AccountConnect::obj)
        AccountConnect::obj->receivePacketAndAccountExist(
            exists ? VError::eFRET_ACCOUNT_ALREADY_EXIST : VError::eFRET_OK, nick);
}

void VNetClient::LoginInsertFacebook_REQ(const std::string& strFacbookUID, const std::string& strAccessToken) {
    PushSendEvt(VEvent::Of(eLoginInsertFacebook_REQ, strFacbookUID, strAccessToken));
}

void VNetClient::OnLoginInsertFacebook_ACK(VEvent& reply) {
    const auto socialUID = reply.Read().Take<std::string>();
    const auto inviters = reply.Read().Take<Inviters>();

    // Linking can bring in new inviters, so their list is replaced along with the linked uid
    // before success is reported.
    AccountData::SetFacebookUID(socialUID);
    AccountData::SetInvitedToMeFBFriend(inviters);
    ReportLinked();
}

void VNetClient::LoginGuestToGoogle_REQ(const std::string& strAccessToken) {
    PushSendEvt(VEvent::Of(eLoginGuestToGoogle_REQ, strAccessToken));
}

void VNetClient::OnLoginGuestToGoogle_ACK(VEvent& reply) {
    // The login uid changes with the link, and it is stored before AccountConnect hears of the
    // success.
    AccountData::LoginUID = reply.Read().Take<std::string>();
    ReportLinked();
}

// Despite the On prefix this sends the request; the handler for its reply is the _ACK method
// below.
void VNetClient::OnLoginGuestToGameCenter_REQ(const std::string& strMail, const std::string& strAccessToken,
                                              const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp,
                                              const std::string& strIOSSalt) {
    PushSendEvt(VEvent::Of(eLoginGuestToGameCenter_REQ, strMail, strAccessToken, strIOSPublicKeyUrl, ulIOSTimestamp,
                           strIOSSalt));
}

// The reply has the same single field, the new login uid, and needs the same steps.
void VNetClient::OnLoginGuestToGameCenter_ACK(VEvent& reply) { OnLoginGuestToGoogle_ACK(reply); }

void VNetClient::FacebookProfileURLChange_REQ(const std::string& strFacebookProfileURL) {
    PushSendEvt(VEvent::Of(eFacebookProfileURLChange_REQ, strFacebookProfileURL));
}

void VNetClient::OnFacebookProfileURLChange_ACK(VEvent& reply) {
    AccountData::SetProfileURL(reply.Read().Take<std::string>());
}

void VNetClient::CountryCodeChange_REQ(const std::string& strCountryCode) {
    PushSendEvt(VEvent::Of(eCountryCodeChange_REQ, strCountryCode));
}

void VNetClient::OnCountryCodeChange_ACK(VEvent& reply) { reply.Read().Take<std::string>(); }

void VNetClient::AccountWithdraw_REQ() { PushSendEvt(VEvent(eAccountWithdraw_REQ)); }

void VNetClient::OnAccountWithdraw_ACK(VEvent&) {
    // Runs only when the player confirms the box. It captures nothing, so it may outlive this
    // handler, and it logs out before restarting so that the app does not start again in the old
    // session.
    const auto startOver = [] {
        PageLauncher::ExternLogOut();
        SceneChanger::RestartApp();
    };
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm("TEXT_CINDER_VAULT", "UI_0603", startOver, /*important*/ true);
}

}  // namespace Tolvenmark
