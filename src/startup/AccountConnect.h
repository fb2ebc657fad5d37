#pragma once

#include "engine/scene/Component.h"
#include "wire/Forward.h"

/// Binds a guest's account to a platform login, or adds Facebook to another: confirmation, sign-in, a check whether
/// the login is taken, the link, and a restart. A screen adds it to its own object and calls `Set`.
class AccountConnect : public Component {
public:
    /// `addMsg` is a first line for the confirmation. `passCheckType` lets a player who is no guest just sign in.
    /// Does nothing while a flow runs.
    void Set(Tolvenmark::ELoginType type, std::string msgLogin, std::string addMsg = {}, bool passCheckType = false);
    bool IsConnectingAccount() const { return isConnectingAccount && flow.IsRunning(); }

    void receivePacket(Tolvenmark::VError receiveError);
    void receivePacketAndAccountExist(Tolvenmark::VError receiveError, const std::string& strExistNick);
    void SetFBLoginResult(std::string facebookUID, std::string accessToken);

    static void Restart(bool requireAppRestart);

    /// The one whose flow runs or ran last; the servers' answers go to it.
    static inline Ref<AccountConnect> obj;

private:
    struct LoginBackup;

    Routine _accountConnecting();
    Routine checkAcceptAccountConnect();
    Routine externLogin();
    Routine LoginCheckExist(LoginBackup backup);
    Routine accountConnect(LoginBackup backup);

    void ExpectAnswer();
    Routine WaitForServer(Tolvenmark::EEventID request);
    Tolvenmark::EEventID SendLinkRequest() const;
    void OfferGuestTheOtherAccount(const LoginBackup& backup) const;
    void BecomeLinkedPlayer() const;
    void AnnounceAddedFacebook() const;

    RoutineHandle flow;
    bool receiveAck = false;
    Tolvenmark::VError receiveError{};
    bool isConnectingAccount = false;
    bool isEnableFBInstallReward = false;

    Tolvenmark::ELoginType type{};
    std::string msgLogin;
    std::string addMsg;
    bool passCheckType = false;

    std::string accessFBUID;
    std::string accessFBToken;
    std::string existAccountNick;
};
