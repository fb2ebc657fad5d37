#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "engine/core/Ref.h"
#include "net/RequestQueue.h"
#include "net/VEvtMapper.h"
#include "wire/NetEnums.h"

class Race;

namespace Tolvenmark {

/// The game server's client. A builder queues its request and returns; a thread sends the requests one by one, each on
/// a connection of its own; Dispatch runs each reply's handler on the main thread, to which all of this class belongs.
///
/// This is the transport, the requests' state and the account's reading again. Each topic declares its builders in a
/// request header of its own, and lists its replies and refusals at file scope beside them (`GameReplies`,
/// `GameRefusals`); the client takes them all when it is made.
class VNetClient final : public VEvtMapper {
public:
    using EEvtState = RequestQueue::EEvtState;

    static VNetClient& Obj();
    /// The next Obj makes a new client, which is not logged in.
    static void Clear();
    ~VNetClient() override;
    void Shutdown() { queue.Shutdown(); }

    /// Points all three clients at the servers of that database.
    void SetServer(int64_t DBIdx);
    /// Blocks while a host name is looked up, and throws when the address is no good.
    void SetServerIPPort(const std::string& strIP, uint16_t nPort);

    /// Queues a request and, unless it is exempt, holds the waiting page open until it is answered.
    void PushSendEvt(VEvent request);
    /// Of the last request of that id. It can change a frame before the reply's handler has run.
    EEvtState GetEvtState(EEventID id) const { return queue.GetEvtState(id); }
    static bool ShowWaitingPage(EEventID id);
    /// Whether the server may change the account for it, so that its lost reply leaves the game's copy in doubt.
    static bool ChangesAccount(EEventID id);
    /// True when such a request's failure makes the game read the account again, which the waiting page then awaits.
    bool RereadsAfterFailure(EEventID id) const;
    /// Handles one reply; true when more are waiting.
    bool Dispatch();

    int16_t AuthCode() const { return queue.AuthCode(); }
    /// The login reply has named the account, which later requests carry.
    void SetLogin(int32_t accountUID, int16_t authCode) { queue.SetLogin(accountUID, authCode); }
    /// The login reply has been read into the account. False when the client itself read the account again, and has
    /// finished with the reply.
    bool LoggedIn();
    /// While a finish reply is handled: its race, which `RaceResults` hands to the result's page.
    Ref<Race>& FinishingRace() { return finishingRace; }

private:
    VNetClient();

    void InitializeJEvtMapper() override;
    /// The replies that topics list at file scope, as `GameReplies`.
    void RegisterListedReplies();

    /// False when the handler found the reply unreadable.
    bool HandleReply(EEventID requestID, GameReply& reply);
    void AfterLostReply(EEventID requestID);
    /// Whether the account is read again around such a request once the game may be wrong about it.
    bool KeepsAccountSure(EEventID id) const;
    /// The login again, which brings the whole account.
    void RereadAccount();
    void SayLoginGoesAgain();
    void TellRereadToCome();
    void OnAccountReread();
    void ErrorProcess(EEventID id, VError ret);
    void OfferWayOutOfRace(const std::string& textKey);

    RequestQueue queue;
    bool m_bShowEvtLog = true;
    bool loggedIn = false;
    /// A request that changes the account went unanswered, and the account has not been read since.
    bool accountInDoubt = false;
    bool rereadingAccount = false;
    /// The reading was asked for at the box that says it is to come.
    bool rereadingAtBox = false;
    /// A race's finish went unanswered: its way out waits for the account to be read, so that the lobby shows what the
    /// server holds.
    bool wayOutAwaitsReading = false;
    /// The race that was running when each unanswered finish request was made, oldest first.
    std::vector<Ref<Race>> racesAwaitingResult;
    /// While a finish reply is handled: its race, unless the player has left it or it has its result.
    Ref<Race> finishingRace;
};

}  // namespace Tolvenmark
