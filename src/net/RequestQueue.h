#pragma once

#include <cstdint>
#include <memory>

#include "wire/Forward.h"

namespace Tolvenmark {

struct Endpoint;
struct GameReply;

/// The thread behind the game-server client. Every 50 ms it takes the waiting requests and exchanges them one after
/// another, in order; each leaves exactly one outcome for the main thread to take. Those behind an answered login wait
/// until the main thread has handled it; a login of a game that holds a code goes again while its answer is lost.
class RequestQueue {
public:
    enum class EEvtState { eSendReq, eReceiveComplete, eNetworkError };

    struct Outcome {
        EEventID requestID;
        std::shared_ptr<GameReply> reply;  // null when none came, or none that could be read
    };

    RequestQueue();
    ~RequestQueue();
    /// Gives an exchange under way five seconds to end. Nothing is sent afterwards.
    void Shutdown();

    void SetServer(const Endpoint& server);
    /// What every request carries from now on.
    void SetLogin(int32_t accountUID, int16_t authCode);
    int16_t AuthCode() const;
    /// A login's outcome has been handled, its code taken or not: the requests behind it may go.
    void LoginApplied();
    /// A login of a game that holds a code reached the server and its answer never came, nor has any login been
    /// answered since: the server may have given the account a new code, and refuse the one that requests carry. Only
    /// logins go meanwhile, and the login goes again until it has an answer.
    bool LoginLost() const;

    void Push(VEvent request);
    bool HasOutcome() const;
    /// The oldest; there must be one.
    Outcome TakeOutcome();

    /// eReceiveComplete for an id that was never sent.
    EEvtState GetEvtState(EEventID id) const;
    /// For a reply whose body turned out to be unreadable. A newer request of that id keeps its state.
    void MarkFailed(EEventID id);
    /// Whether the last request of that id got as far as the server, which may then have acted on it.
    bool Reached(EEventID id) const;

private:
    struct Shared;

    void Loop();
    bool LoginToApply() const;

    std::unique_ptr<Shared> shared;
};

}  // namespace Tolvenmark
