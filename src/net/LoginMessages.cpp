// The login, the nickname, the linked accounts, the profile and the withdrawal.

#include "account/AccountDataDaily.h"
#include "account/AccountDataFriends.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataProfile.h"
#include "account/AccountDataRecord.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "net/AccountRequests.h"
#include "net/GameReplies.h"
#include "net/LoginRequests.h"
#include "net/VNetClient.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
/// The names of the players who invited this one, by account uid.
using Inviters = Dictionary<int32_t, std::string>;

// Only AccountLogin_REQ sends this; LoginCheckExist_REQ carries the same sign-in values without
// it.
constexpr uint8_t loginMarketType = ToInt(EMarketType::PlayStore);  // the same on every platform
// An upper bound, not an exact length: NickCreate_REQ lets a code of one letter through as well.
constexpr int countryCodeLength = 2;

// The event is taken by value and moved on, so the functions below build a temporary, hand it over
// and keep nothing of it.
void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

/// A new player has no country yet; the nickname page decides for him.
void DecideSpeedUnit(const VAccountInfo& account) {
    // A unit that is already determined is left alone, so a later login does not overturn it.
    // Without options or without a nickname nothing is set either.
    AccountOption* option = AccountData::Option();
    if (!option || option->IsDeterminUseKMeter() || account.m_strNick.empty()) return;
    // The comparison works on a lowercased copy: "US" becomes "us" and turns kilometres off, while
    // "KR" or an empty code turns them on. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values, which a plain char can hold.
    std::string country = account.m_strCountryCode;
    for (char& letter : country) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    option->SetValue(AccountOption::EType::UseKmeter, country == "us" ? AccountOption::OFF : AccountOption::ON);
}

// The success half of the answer that the linking of accounts awaits; OnLinkRefused gives the
// failure through the same callback.
void ReportLinked() { ShowOnScreen(loginScreens.linked, VError::eFRET_OK); }

// Each Take reads the next value of the body, so the order of these lines is the layout of the
// reply and must not change. All four values are read before the first is stored.
void OnAccountLogin_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto account = body.Take<VAccountInfo>();
    const auto daily = body.Take<VDailyInitInfo>();
    const auto showCouponButton = body.Take<bool>();
    const auto inviters = body.Take<Inviters>();

    // A reply to a robot must not touch the game client's own login. The uid and code have to be
    // set before LoggedIn is asked below.
    if (replyOfGameClient) VNetClient::Obj().SetLogin(account.m_nAccountUID, account.m_sAuthCode);
    AccountData::SetAccountInfo(account);
    AccountData::SetDailyInfo(daily);
    AccountData::SetShowCouponBtn_IOS(showCouponButton);
    AccountData::SetInvitedToMeFBFriend(inviters);
    // If the client does not count as logged in even now, the launcher is not told and no further
    // request goes out, though the account data above is already stored. A robot passes this test,
    // since its login was not set here.
    if (replyOfGameClient && !VNetClient::Obj().LoggedIn()) return;

    ShowOnScreen(loginScreens.launcherLoggedIn);
    LocalSetting::OnAccountLogIn();
    // A robot of the load test keeps the login for its own requests and asks for the alarms itself, and it reads no
    // speedometer.
    if (!replyOfGameClient) return;
    ShowOnScreen(loginScreens.firstTimeExperience, "OnAccountLogin");
    ShowOnScreen(loginScreens.startPushService, account.m_nAccountUID);
    AccountRequests::AlarmInfoUpdate_REQ();
    ShowOnScreen(loginScreens.checkSocialLogin, account.m_strFacebookUID);
    // Works on the reply's own record. For a player who has no nickname yet it changes nothing.
    DecideSpeedUnit(account);
}

void OnNickCreate_ACK(VEvent& reply) {
    const auto nick = reply.Read().Take<std::string>();
    // The country that the server kept, which may be the default it was sent in place of none: the flags beside
    // the player's own name show this one, as those of the rankings do.
    auto country = reply.Read().Take<std::string>();

    // Name and country are stored before the screens are told, because the launcher moves on from
    // that call and what it opens may read them.
    AccountData::SetNick(nick);
    AccountData::SetCountryCode(std::move(country));
    ShowOnScreen(loginScreens.nickCreated);
    ShowOnScreen(loginScreens.firstTimeExperience, "OnNickCreate");
}

// A found account is reported as an error code, not as a flag: true gives
// eFRET_ACCOUNT_ALREADY_EXIST along with that account's nickname, false gives eFRET_OK. A refused
// check does not come this way; the refusal table sends it to OnLinkRefused, and so to the linked
// callback.
void OnLoginCheckExist_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto exists = body.Take<bool>();
    const auto nick = body.Take<std::string>();
    // The last value is read and dropped; nothing here uses it.
    body.Take<int16_t>();

    ShowOnScreen(loginScreens.accountExists, exists ? VError::eFRET_ACCOUNT_ALREADY_EXIST : VError::eFRET_OK, nick);
}

// The reply also brings the inviters, so they are replaced together with the social uid, both
// before the waiting page hears of the link.
void OnLoginInsertFacebook_ACK(VEvent& reply) {
    const auto socialUID = reply.Read().Take<std::string>();
    const auto inviters = reply.Read().Take<Inviters>();

    AccountData::SetFacebookUID(socialUID);
    AccountData::SetInvitedToMeFBFriend(inviters);
    ReportLinked();
}

void OnLoginGuestToGoogle_ACK(VEvent& reply) {
    AccountData::LoginUID = reply.Read().Take<std::string>();
    ReportLinked();
}

// Both replies consist of one string that becomes the LoginUID, so a change to the Google handler
// changes this one too.
void OnLoginGuestToGameCenter_ACK(VEvent& reply) { OnLoginGuestToGoogle_ACK(reply); }

void OnFacebookProfileURLChange_ACK(VEvent& reply) { AccountData::SetProfileURL(reply.Read().Take<std::string>()); }

// The string is read and dropped, and the account is left as it is. The country from
// OnNickCreate_ACK, by contrast, is stored.
void OnCountryCodeChange_ACK(VEvent& reply) { reply.Read().Take<std::string>(); }

void OnAccountWithdraw_ACK(VEvent&) { ShowOnScreen(loginScreens.withdrawn); }

void OnLinkRefused(VError code) { ShowOnScreen(loginScreens.linked, code); }

void OnNickRefused(VError code) { ShowOnScreen(loginScreens.nickRefused, code); }

// Whichever request met it: the social account belongs to another player, so its sign-in here ends.
void OnSocialAccountTaken(VError code) {
    Log::Info("Facebook Error : {} Facebook Logout Start", EnumName(code));
    // The callback takes no code, so only the log line tells which of the two errors it was.
    ShowOnScreen(loginScreens.facebookLogout);
}

// The handlers sit in an unnamed namespace, so this table is what makes them reachable from
// outside the file. A new handler needs its row here.
const GameReplies loginReplies{
    {eAccountLogin_ACK, OnAccountLogin_ACK},
    {eNickCreate_ACK, OnNickCreate_ACK},
    {eLoginCheckExist_ACK, OnLoginCheckExist_ACK},
    {eLoginInsertFacebook_ACK, OnLoginInsertFacebook_ACK},
    {eLoginGuestToGoogle_ACK, OnLoginGuestToGoogle_ACK},
    {eLoginGuestToGameCenter_ACK, OnLoginGuestToGameCenter_ACK},
    {eFacebookProfileURLChange_ACK, OnFacebookProfileURLChange_ACK},
    {eCountryCodeChange_ACK, OnCountryCodeChange_ACK},
    {eAccountWithdraw_ACK, OnAccountWithdraw_ACK},
};

// Rows have two sorts of key: the reply that was refused, or the error itself whatever the request
// was. Both sorts lead to handlers that receive the error code.
const GameRefusals loginRefusals{
    {eLoginInsertFacebook_ACK, OnLinkRefused},
    {eLoginGuestToGoogle_ACK, OnLinkRefused},
    {eLoginCheckExist_ACK, OnLinkRefused},
    {eLoginGuestToGameCenter_ACK, OnLinkRefused},
    {eNickCreate_ACK, OnNickRefused},
    {VError::eFRET_FACEBOOKUID_EXISTS, OnSocialAccountTaken},
    {VError::eFRET_FACEBOOKUID_DIFFERENT, OnSocialAccountTaken},
};

}  // namespace

// The order of the arguments is the layout of the request. The market type stands between the
// access token and the key URL, which is where this request differs from LoginCheckExist_REQ.
void LoginRequests::AccountLogin_REQ(const std::string& strUID, ELoginType eLoginType,
                                     const std::string& strAccessToken, const std::string& strIOSPublicKeyUrl,
                                     uint64_t ulIOSTimestamp, const std::string& strIOSSalt) {
    Send(VEvent::Of(eAccountLogin_REQ, strUID, eLoginType, strAccessToken, loginMarketType, strIOSPublicKeyUrl,
                    ulIOSTimestamp, strIOSSalt));
}

void LoginRequests::NickCreate_REQ(const std::string& strNick, const std::string& strCountryCode) {
    // An empty code or one longer than two is replaced by "US": "KR" is sent as it is, "KOR" goes
    // out as "US". The reply then brings back the country that was kept.
    const bool usable = !strCountryCode.empty() && Utf8::Length(strCountryCode) <= countryCodeLength;
    Send(VEvent::Of(eNickCreate_REQ, strNick, usable ? strCountryCode : "US"));
}

void LoginRequests::LoginCheckExist_REQ(const std::string& strUID, ELoginType eLoginType,
                                        const std::string& strAccessToken, const std::string& strIOSPublicKeyUrl,
                                        uint64_t ulIOSTimestamp, const std::string& strIOSSalt) {
    Send(VEvent::Of(eLoginCheckExist_REQ, strUID, eLoginType, strAccessToken, strIOSPublicKeyUrl, ulIOSTimestamp,
                    strIOSSalt));
}

void LoginRequests::LoginInsertFacebook_REQ(const std::string& strFacbookUID, const std::string& strAccessToken) {
    Send(VEvent::Of(eLoginInsertFacebook_REQ, strFacbookUID, strAccessToken));
}

void LoginRequests::LoginGuestToGoogle_REQ(const std::string& strAccessToken) {
    Send(VEvent::Of(eLoginGuestToGoogle_REQ, strAccessToken));
}

// A request in spite of the "On" in its name; its answer arrives in OnLoginGuestToGameCenter_ACK.
void LoginRequests::OnLoginGuestToGameCenter_REQ(const std::string& strMail, const std::string& strAccessToken,
                                                 const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp,
                                                 const std::string& strIOSSalt) {
    Send(VEvent::Of(eLoginGuestToGameCenter_REQ, strMail, strAccessToken, strIOSPublicKeyUrl, ulIOSTimestamp,
                    strIOSSalt));
}

void LoginRequests::FacebookProfileURLChange_REQ(const std::string& strFacebookProfileURL) {
    Send(VEvent::Of(eFacebookProfileURLChange_REQ, strFacebookProfileURL));
}

// The code goes out as given; the fallback to "US" belongs to NickCreate_REQ alone.
void LoginRequests::CountryCodeChange_REQ(const std::string& strCountryCode) {
    Send(VEvent::Of(eCountryCodeChange_REQ, strCountryCode));
}

void LoginRequests::AccountWithdraw_REQ() { Send(VEvent(eAccountWithdraw_REQ)); }

}  // namespace Tolvenmark
