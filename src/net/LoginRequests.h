#pragma once

#include <cstdint>
#include <string>

#include "wire/Forward.h"

/// What the launcher and the account's pages ask of the game server: the login, the nickname, the linked accounts,
/// the profile and the withdrawal. Each returns at once; `LoginMessages.cpp` handles the replies.
namespace Tolvenmark::LoginRequests {

void AccountLogin_REQ(const std::string& strUID, ELoginType eLoginType, const std::string& strAccessToken,
                      const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp, const std::string& strIOSSalt);
void NickCreate_REQ(const std::string& strNick, const std::string& strCountryCode);
void LoginCheckExist_REQ(const std::string& strUID, ELoginType eLoginType, const std::string& strAccessToken,
                         const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp, const std::string& strIOSSalt);
void LoginInsertFacebook_REQ(const std::string& strFacbookUID, const std::string& strAccessToken);
void LoginGuestToGoogle_REQ(const std::string& strAccessToken);
void OnLoginGuestToGameCenter_REQ(const std::string& strMail, const std::string& strAccessToken,
                                  const std::string& strIOSPublicKeyUrl, uint64_t ulIOSTimestamp,
                                  const std::string& strIOSSalt);
void FacebookProfileURLChange_REQ(const std::string& strFacebookProfileURL);
void CountryCodeChange_REQ(const std::string& strCountryCode);
void AccountWithdraw_REQ();

}  // namespace Tolvenmark::LoginRequests

namespace Tolvenmark {

/// What the launcher, the account's pages and the platform's services do with these replies. They fill these in; a
/// program without them leaves them empty, and the replies change only the account.
struct LoginScreens {
    /// Whether the launcher is open, which goes on from a login reply of its own and sees to its failures itself.
    bool (*launcherOpen)() = nullptr;
    void (*launcherLoggedIn)() = nullptr;
    /// Tells the attribution service that the player did this for the first time.
    void (*firstTimeExperience)(const std::string& userActivity) = nullptr;
    void (*startPushService)(int32_t accountUID) = nullptr;
    /// The account is linked to that social account, or to none: the platform's sign-in follows it.
    void (*checkSocialLogin)(const std::string& linkedUID) = nullptr;
    /// The nickname is taken: the launcher goes on to the tutorial or the lobby.
    void (*nickCreated)() = nullptr;
    void (*nickRefused)(VError code) = nullptr;
    /// The answers that the linking of accounts awaits.
    void (*accountExists)(VError code, const std::string& nick) = nullptr;
    void (*linked)(VError code) = nullptr;
    void (*facebookLogout)() = nullptr;
    /// The account is gone: once the player has read so, the game starts again from the launcher.
    void (*withdrawn)() = nullptr;
};

inline LoginScreens loginScreens;

}  // namespace Tolvenmark
