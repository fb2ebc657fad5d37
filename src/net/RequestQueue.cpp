#include "net/RequestQueue.h"

#include <pthread.h>
#include <condition_variable>
#include <deque>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "net/GameTransport.h"

namespace Tolvenmark {
namespace {

using namespace std::chrono_literals;

constexpr auto tick = 50ms;
constexpr auto shutdownGrace = 5000ms;
/// Between a login whose answer was lost and the next: a server that drops every answer is not asked without pause.
constexpr auto loginAgainAfter = 2000ms;

struct WaitingRequest {
    VEvent event;
    BusyScope busy;
};

/// For a request that may have to go more than once: the transport takes what it sends.
VEvent CopyOf(const VEvent& event) {
    VEventBuff nested;
    nested.Put(event.m_vBuff);
    VEvent copy(event.m_eEventID, event.m_nUID);
    nested.Get(copy.m_vBuff);
    return copy;
}

}  // namespace

/// The lock is never held across a socket call.
struct RequestQueue::Shared {
    void SendInTurn(std::deque<WaitingRequest>& batch, std::deque<WaitingRequest>& kept);
    bool HoldsBack(EEventID id);
    void SendLogin(VEvent login);
    Outcome Exchange(VEvent request);
    void Record(Outcome outcome);

    std::mutex m_lockObject;
    std::condition_variable changed;
    bool m_bLoopRun = true;
    bool loopEnded = false;
    std::deque<WaitingRequest> m_queWait;
    std::deque<Outcome> m_queReceiveEvt;
    std::unordered_map<EEventID, EEvtState> m_dictEvtState;
    std::unordered_map<EEventID, bool> reachedServer;
    Endpoint m_ipEndPoint;
    int32_t m_nAccountUID = -1;
    int16_t m_sAuthCode = 0;
    /// A login has its answer, and the code that the answer gives is not yet what requests carry.
    bool loginToApply = false;
    /// A login of a game that holds a code reached the server and lost its answer, and none has been answered since.
    bool loginLost = false;

    GameTransport transport;
    std::thread m_thLoop;
};

RequestQueue::RequestQueue() : shared(std::make_unique<Shared>()) {
    shared->m_thLoop = std::thread(&RequestQueue::Loop, this);
}

RequestQueue::~RequestQueue() { Shutdown(); }

void RequestQueue::Shutdown() {
    std::unique_lock lock(shared->m_lockObject);
    if (!std::exchange(shared->m_bLoopRun, false)) return;
    Log::Info("[NetClient] Shut Down");  // as every run ends
    shared->transport.Stop();
    shared->changed.notify_all();
    if (!shared->changed.wait_for(lock, shutdownGrace, [this] { return shared->loopEnded; })) shared->transport.Abort();
    lock.unlock();
    shared->m_thLoop.join();
}

void RequestQueue::Loop() {
    pthread_setname_np(pthread_self(), "VNetClient");
    Log::Info("VNetClient thread is Started successfuly");
    std::unique_lock lock(shared->m_lockObject);
    while (shared->m_bLoopRun) {
        shared->changed.wait_for(lock, tick, [this] { return !shared->m_bLoopRun; });
        if (shared->loginToApply) continue;
        std::deque<WaitingRequest> m_queProcess;
        m_queProcess.swap(shared->m_queWait);
        lock.unlock();
        std::deque<WaitingRequest> kept;
        try {
            shared->SendInTurn(m_queProcess, kept);
        } catch (const std::exception& error) {
            Log::Error("VNetClient Loop Exception : {}", error.what());
            lock.lock();
            break;
        }
        lock.lock();
        for (auto rest = kept.end(); rest != kept.begin();) shared->m_queWait.push_front(std::move(*--rest));
    }
    shared->loopEnded = true;
    shared->changed.notify_all();
}

// The server gives each login a new code, and refuses the old one: what was asked behind a login waits for its answer.
void RequestQueue::Shared::SendInTurn(std::deque<WaitingRequest>& batch, std::deque<WaitingRequest>& kept) {
    for (WaitingRequest& next : batch) {
        const EEventID id = next.event.m_eEventID;
        if (HoldsBack(id)) {
            kept.push_back(std::move(next));
            continue;
        }
        if (id == EEventID::eAccountLogin_REQ)
            SendLogin(std::move(next.event));
        else
            Record(Exchange(std::move(next.event)));
    }
}

bool RequestQueue::Shared::HoldsBack(EEventID id) {
    const std::lock_guard lock(m_lockObject);
    return loginToApply || (loginLost && id != EEventID::eAccountLogin_REQ);
}

// A login whose answer is lost once it has reached the server may have replaced the code that the game holds, so that
// every request with it would be refused: it goes again, a while later, until it has an answer. Only a game that has
// no code yet, or one whose login never reached the server, is told of the failure.
void RequestQueue::Shared::SendLogin(VEvent login) {
    for (;;) {
        Outcome outcome = Exchange(CopyOf(login));
        std::unique_lock lock(m_lockObject);
        loginLost |= !outcome.reply && transport.Reached() && m_nAccountUID != -1;
        const bool again = !outcome.reply && loginLost && m_bLoopRun;
        if (!again) {
            lock.unlock();
            return Record(std::move(outcome));
        }
        changed.wait_for(lock, loginAgainAfter, [this] { return !m_bLoopRun; });
    }
}

RequestQueue::Outcome RequestQueue::Shared::Exchange(VEvent event) {
    Outcome outcome{event.m_eEventID};
    std::unique_lock lock(m_lockObject);
    const Endpoint server = m_ipEndPoint;
    GameRequest request{std::move(event), m_nAccountUID, m_sAuthCode};
    lock.unlock();

    try {
        if (auto reply = transport.Exchange(server, std::move(request)))
            outcome.reply = std::make_shared<GameReply>(std::move(*reply));
    } catch (const std::exception& error) {
        Log::Error("VNetClient SendEvt Exception : {} | {}", EnumName(outcome.requestID), error.what());
    }

    lock.lock();
    // A request that Shutdown turned away is no fault of the network.
    if (!outcome.reply)
        Log::Write(m_bLoopRun ? LogLevel::Error : LogLevel::Warning,
                   "VNetClient SendEvt Error : " + EnumName(outcome.requestID));
    return outcome;
}

// Only an answer that gives a code settles which one the server holds; a refusal leaves it as it was.
void RequestQueue::Shared::Record(Outcome outcome) {
    const std::lock_guard lock(m_lockObject);
    m_dictEvtState[outcome.requestID] = outcome.reply ? EEvtState::eReceiveComplete : EEvtState::eNetworkError;
    if (outcome.requestID == EEventID::eAccountLogin_REQ) {
        loginToApply |= bool(outcome.reply);
        if (outcome.reply && outcome.reply->event.IsOK()) loginLost = false;
    }
    reachedServer[outcome.requestID] = transport.Reached();
    m_queReceiveEvt.push_back(std::move(outcome));
}

void RequestQueue::SetServer(const Endpoint& server) {
    const std::lock_guard lock(shared->m_lockObject);
    shared->m_ipEndPoint = server;
}

void RequestQueue::SetLogin(int32_t accountUID, int16_t authCode) {
    const std::lock_guard lock(shared->m_lockObject);
    shared->m_nAccountUID = accountUID;
    shared->m_sAuthCode = authCode;
}

void RequestQueue::LoginApplied() {
    const std::lock_guard lock(shared->m_lockObject);
    shared->loginToApply = false;
}

bool RequestQueue::LoginToApply() const {
    const std::lock_guard lock(shared->m_lockObject);
    return shared->loginToApply;
}

bool RequestQueue::LoginLost() const {
    const std::lock_guard lock(shared->m_lockObject);
    return shared->loginLost;
}

int16_t RequestQueue::AuthCode() const {
    const std::lock_guard lock(shared->m_lockObject);
    return shared->m_sAuthCode;
}

void RequestQueue::Push(VEvent request) {
    const std::lock_guard lock(shared->m_lockObject);
    shared->m_dictEvtState[request.m_eEventID] = EEvtState::eSendReq;
    shared->reachedServer[request.m_eEventID] = false;
    shared->m_queWait.push_back({std::move(request)});
}

bool RequestQueue::HasOutcome() const {
    const std::lock_guard lock(shared->m_lockObject);
    return !shared->m_queReceiveEvt.empty();
}

RequestQueue::Outcome RequestQueue::TakeOutcome() {
    const std::lock_guard lock(shared->m_lockObject);
    Outcome oldest = std::move(shared->m_queReceiveEvt.at(0));
    shared->m_queReceiveEvt.pop_front();
    return oldest;
}

RequestQueue::EEvtState RequestQueue::GetEvtState(EEventID id) const {
    const std::lock_guard lock(shared->m_lockObject);
    const auto found = shared->m_dictEvtState.find(id);
    return found == shared->m_dictEvtState.end() ? EEvtState::eReceiveComplete : found->second;
}

void RequestQueue::MarkFailed(EEventID id) {
    const std::lock_guard lock(shared->m_lockObject);
    EEvtState& state = shared->m_dictEvtState[id];
    if (state == EEvtState::eReceiveComplete) state = EEvtState::eNetworkError;
}

bool RequestQueue::Reached(EEventID id) const {
    const std::lock_guard lock(shared->m_lockObject);
    const auto found = shared->reachedServer.find(id);
    return found != shared->reachedServer.end() && found->second;
}

}  // namespace Tolvenmark
