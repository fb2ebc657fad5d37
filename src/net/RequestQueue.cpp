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

struct WaitingRequest {
    VEvent event;
    BusyScope busy;
};

}  // namespace

/// The lock is never held across a socket call.
struct RequestQueue::Shared {
    void SendEvt(VEvent request);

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
        auto next = m_queProcess.begin();
        try {
            for (; next != m_queProcess.end() && !LoginToApply(); ++next) shared->SendEvt(std::move(next->event));
        } catch (const std::exception& error) {
            Log::Error("VNetClient Loop Exception : {}", error.what());
            lock.lock();
            break;
        }
        lock.lock();
        // The server gives each login a new code, and refuses the old one: what was asked behind a login waits for it.
        for (auto rest = m_queProcess.end(); rest != next;) shared->m_queWait.push_front(std::move(*--rest));
    }
    shared->loopEnded = true;
    shared->changed.notify_all();
}

void RequestQueue::Shared::SendEvt(VEvent event) {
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
    m_dictEvtState[outcome.requestID] = outcome.reply ? EEvtState::eReceiveComplete : EEvtState::eNetworkError;
    loginToApply |= outcome.reply && outcome.requestID == EEventID::eAccountLogin_REQ;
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
