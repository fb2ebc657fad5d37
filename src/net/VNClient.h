#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/VEvtMapper.h"

namespace Tolvenmark {

/// The base of the chat and the PvP client: one lasting TCP connection and, once the server names a port, a UDP channel
/// beside it. Reliable events then go over both, numbered, and the first copy to arrive counts. A heartbeat measures
/// the ping and keeps an estimate of the server's clock.
///
/// The sockets have their own thread, and handlers run in Dispatch. Only OnConnect and OnDisconnect may run off the
/// main thread. Reconnecting is the owner's business.
class VNClient : public VEvtMapper {
public:
    enum class ENetType { eDB = 0, eChat = 1, ePVP = 2, eUser = 99 };

    ~VNClient() override;

    /// Blocks while a host name is looked up, and throws when the address is no good.
    void SetServerIPPort(const std::string& strIP, std::uint16_t usPort);
    /// Returns at once. Ignored during an attempt; an open connection is closed first.
    void Connect();
    /// Closes both channels. Events that were not dispatched yet are lost.
    void Shutdown();
    bool isConnected() const;
    bool isTryingConnect() const;

    /// Dropped when the channel that it needs is not up.
    void SendEvt(VEvent event);
    /// One copy over one channel, under a number of the caller's choosing.
    void TCPSendEvt(VEvent& event, std::int32_t number);
    void UDPSendEvt(VEvent& event, std::int32_t number);
    /// Whether nobody waits for an answer to that event.
    static bool IsDontWait(EEventID id);
    /// Call every frame: sends the heartbeat when it is due.
    void Loop();
    /// Handles one received event; true when more are waiting.
    bool Dispatch();

    /// In milliseconds.
    int Ping() const;
    bool HasServerTime() const;
    /// Milliseconds since 1601; 0 until the server has answered a heartbeat.
    std::int64_t GetServerTimeMs() const;
    ENetType netType() const { return m_eNetType; }

    /// Whether the PvP server fills its rooms by this game's own stepped clock, as the stand-ins that a script starts
    /// do. A stepped clock may then run ahead while a room fills, but not while a request awaits its reply, and keeps
    /// to real speed from `HoldRealTime` on.
    static inline std::atomic<bool> serverKeepsSteppedClock = false;

protected:
    VNClient(std::string className, ENetType type, double heartbeatSeconds, std::uint16_t defaultPort);

    void InitializeJEvtMapper() override;
    /// Runs inside Connect: the moment to copy whatever OnConnect needs from the main thread.
    virtual void OnConnectStart() {}
    virtual void OnConnect(bool bSuccess) = 0;
    virtual void OnDisconnect();
    /// An event that came with an error code, after its message has been shown; its handler does not run.
    virtual void OnRefused(const VEvent&) {}

    /// Shuts down and ends the sockets' thread. A subclass calls it from its destructor, while its hooks still exist.
    void Finalize();
    void ConnectForLogin();
    /// From here until the connection ends a stepped clock keeps to real speed, and the server's clock is measured
    /// afresh: a match starts at an instant of the server's wall clock.
    void HoldRealTime();
    void LogFailedConnect(std::string_view tag) const;
    std::string AddressText() const;

private:
    class Session;

    void OnStartUDP_NOT(VEvent& notice);

    const std::string className;
    const ENetType m_eNetType;
    const double HEART_BIT_GAP;
    std::unique_ptr<Session> session;
};

}  // namespace Tolvenmark
