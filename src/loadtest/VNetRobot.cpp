// The robot's own thread, which sends its requests one after another, and the dispatch of their replies.

#include "loadtest/VNetRobot.h"

#include <pthread.h>
#include <asio/ip/address.hpp>

#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "data/STR.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "loadtest/RobotMgr.h"
#include "net/GameReplies.h"
#include "net/GameTransport.h"
#include "wire/Packets.h"

namespace Tolvenmark {
namespace {

using namespace std::chrono_literals;

constexpr auto tick = 50ms;
constexpr auto shutdownGrace = 5000ms;
constexpr auto abortGrace = 1000ms;
/// How much of each new reply time the average takes in.
constexpr float averageWeight = 0.05f;

/// Throws, before any thread starts, when the settings name no numeric address.
Endpoint NumericEndpoint(const std::string& address, uint16_t port) {
    asio::error_code error;
    const auto parsed = asio::ip::make_address(address, error);
    if (error) throw std::invalid_argument(fmt::format("\"{}\" is not a numeric IP address", address));
    return {parsed.to_string(), port};
}

}  // namespace

VNetRobot::VNetRobot(int32_t id)
    : idRobot(id), m_ipEndPoint(NumericEndpoint(m_strIP, m_usPort)), transport(std::make_unique<GameTransport>()) {
    InitializeJEvtMapper();
    m_thLoop = std::thread(&VNetRobot::Loop, this);
}

VNetRobot::~VNetRobot() { Shutdown(); }

void VNetRobot::PushSendEvt(VEvent request) {
    Log::Info("Robot[{}] - [SEND] {}", idRobot, STR::WHITE(EnumName(request.m_eEventID)));
    const std::lock_guard lock(m_lockObject);
    m_queWait.push_back({std::move(request), m_nAccountUID, m_sAuthCode, std::make_shared<BusyScope>()});
}

void VNetRobot::Loop() {
    pthread_setname_np(pthread_self(), "VNetRobot");
    Log::Info("VNetRobot thread is Started successfuly");
    try {
        std::unique_lock lock(m_lockObject);
        while (m_bLoopRun) {
            wake.wait_for(lock, tick, [this] { return !m_bLoopRun; });
            std::deque<Waiting> m_queProcess;
            m_queProcess.swap(m_queWait);
            lock.unlock();
            for (Waiting& request : m_queProcess) {
                const EEventID id = request.event.m_eEventID;
                std::shared_ptr<GameReply> reply;
                try {
                    reply = SendEvt({std::move(request.event), request.accountUID, request.authCode});
                } catch (const std::exception& error) {
                    Log::Error("VNetRobot SendEvt Exception : {} | {}", EnumName(id), error.what());
                }
                if (!reply)
                    Log::Write(m_bLoopRun ? LogLevel::Error : LogLevel::Warning,
                               "VNetRobot SendEvt Error : " + EnumName(id));
                {
                    // A failed exchange is news too: the main thread stops waiting for it.
                    const std::lock_guard received(receiveLock);
                    m_queReceiveEvt.push_back({id, std::move(reply)});
                }
                request.busy.reset();
            }
            lock.lock();
        }
    } catch (const std::exception& error) {
        Log::Error("VNetRobot Loop Exception : {}", error.what());
    }
    const std::lock_guard lock(endLock);
    loopEnded = true;
    ended.notify_all();
}

std::shared_ptr<GameReply> VNetRobot::SendEvt(GameRequest request) {
    std::optional<GameReply> reply = transport->Exchange(m_ipEndPoint, std::move(request));
    return reply ? std::make_shared<GameReply>(std::move(*reply)) : nullptr;
}

void VNetRobot::Shutdown() {
    if (m_bLoopRun.exchange(false)) Log::Info("{}", STR::RED("[VNetRobot] Shut Down"));
    if (!m_thLoop.joinable()) return;
    transport->Stop();
    {
        const std::lock_guard lock(m_lockObject);
        wake.notify_all();
    }
    std::unique_lock lock(endLock);
    if (!ended.wait_for(lock, shutdownGrace, [this] { return loopEnded; })) {
        // Blocked in a socket call: closing the socket ends it.
        transport->Abort();
        ended.wait_for(lock, abortGrace, [this] { return loopEnded; });
    }
    lock.unlock();
    m_thLoop.join();
}

void VNetRobot::Dispatch() {
    Received received;
    {
        const std::lock_guard lock(receiveLock);
        if (m_queReceiveEvt.empty()) return;
        received = std::move(m_queReceiveEvt.front());
        m_queReceiveEvt.pop_front();
    }
    // The thread has logged why nothing came; a robot that went on waiting would drop out of the load.
    if (!received.reply) {
        waiting = false;
        return;
    }
    GameReply& reply = *received.reply;
    VEvent& event = reply.event;
    if (!reply.progress.empty()) AccountData::SetProgressMissionInfo(reply.progress);
    Log::Info("Robot[{}] - [RECV] {}", idRobot, STR::WHITE(EnumName(event.m_eEventID)));
    if (!event.IsOK()) {
        waiting = false;
        Log::Error("Dispatch Error: {} {}", EnumName(event.m_eRetValue), EnumName(event.m_eEventID));
        return;
    }
    AccountData::idRobot = idRobot - RobotMgr::idStart;
    const EvtFun* handler = GetEvtHandler(event.m_eEventID);
    waiting = false;
    accRecvTime += (Time::Scaled() - timeToReq - accRecvTime) * averageWeight;
    if (!handler) {
        Log::Error("VNetRobot DispatchEvent Error : {}", EnumName(event.m_eEventID));
        return;
    }
    replyOfGameClient = false;
    RunHandler(*handler, event);
    replyOfGameClient = true;
}

}  // namespace Tolvenmark
