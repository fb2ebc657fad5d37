#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Enum.h"
#include "net/Endpoint.h"
#include "net/VEvtMapper.h"
#include "wire/VEvent.h"

namespace Tolvenmark {

class GameTransport;
struct GameReply;
struct GameRequest;

/// One simulated player of the load test. It logs in with a test account and then sends requests chosen at random at
/// random intervals, each on a connection of its own made by its own thread, and applies the replies to the account
/// copy that all robots share, so that later requests can pick what they name from it.
///
/// Everything but the sending belongs to the main thread.
class VNetRobot final : public VEvtMapper {
public:
    NESTED_ENUM(BH, int32_t, Login, Dynamic, RaceFinish, WGPFinish, RaceStart, Pull, RaceRank, PostList, CarSell,
                CarUpgrade, GoldCharge, FuelCharge, GPFuelCharge, NPVPFuelCharge, WGPStart, WGPRank, CarUpgradeInit,
                CarportExtend, PartExtend, CarPartSlotExtend, RaceMyRank, WGPMyRank, ClanList, CarOverLimit,
                PartUpgrade, PartSell, RacerChipExtend, RacerChipSell,
                Max);  // Max: no forced follow-up

    /// How long to wait after a behaviour, and what must follow it.
    struct JBehaviorProperty {
        JBehaviorProperty(float minWait, float maxWait, BH next = BH::Max)
            : minWait(minWait), maxWait(maxWait), nextEnabled(next) {}

        /// Engine time plus a wait drawn from the range.
        float GetTimeToWait() const;
        /// The forced follow-up unless told to ignore it, else a behaviour drawn from `listEnable`.
        BH GetNextBehavior(bool ignoreNext) const;

        float minWait, maxWait;
        BH nextEnabled;
    };

    /// The reply to dispatch, or the news that an exchange brought none.
    struct Received {
        EEventID requestID;
        std::shared_ptr<GameReply> reply;  // null when the exchange failed
    };

    // Shared by all robots; set once, before the first robot is made.
    static inline std::string m_strIP;
    static inline uint16_t m_usPort = 0;
    static inline int32_t numLogined = 0;
    static inline float accRecvTime = 0;  // seconds, a moving average over all robots
    static inline std::map<BH, JBehaviorProperty> restTime;
    static inline std::vector<BH> listEnable;
    static inline float timeToAllLogin = 0;  // seconds over which the robots take their first step

    /// Stores the server and the first-step window, and builds the behaviour tables of the run mode.
    static void InitGlobal(const std::string& ip, uint16_t port, float timeToAll);
    static void build_ai();

    /// Throws when the server's address is not numeric; the thread starts only after it has been checked.
    explicit VNetRobot(int32_t id);
    ~VNetRobot() override;

    /// A step of the robot's behaviour; the manager calls it on its turn in the rotation.
    void Update();
    /// Applies at most one queued reply.
    void Dispatch();
    /// Queues a request for the robot's thread.
    void PushSendEvt(VEvent request);
    /// Stops the thread: closes the socket it may be blocked on, then joins it.
    void Shutdown();

    // The requests; each picks its own arguments, and one whose precondition fails declines.
    void AccountLogin_REQ();
    void NickCreate_REQ();
    void AlarmInfoUpdate_REQ();
    void DynamicDataUpdate_REQ();
    void RaceStart_REQ();
    void RaceFinish_REQ();
    void Pull_REQ();
    void RaceRank_REQ();
    void PostList_REQ();
    void CarSell_REQ();
    void CarUpgrade_REQ();
    void CarOverLimit_REQ();
    void GoldCharge_REQ();
    void FuelCharge_REQ();
    void GPFuelCharge_REQ();
    void NPVPFuelCharge_REQ();
    void WGPStart_REQ();
    void WGPFinish_REQ();
    void WGPRank_REQ();
    void CarUpgradeInit_REQ();
    void CarportExtend_REQ();
    void PartExtend_REQ();
    void CarPartSlotExtend_REQ();
    void PartUpgrade_REQ();
    void PartSell_REQ();
    void RacerChipExtend_REQ();
    void RacerChipSell_REQ();
    void ClanList_REQ();
    void OnRaceMyRank_REQ();
    void OnWGPMyRank_REQ();

    int32_t m_nAccountUID = -1;
    int16_t m_sAuthCode = 0;
    int32_t idRobot;  // -1 once the robot has stopped stepping
    bool waiting = false;
    bool ignoreNext = false;
    float timeToReq = 0;
    float timeToWait = -1;
    float timeToDynamic = 0;
    bool completeInjection = false;
    BH nextBehavior = BH::Login;
    int16_t sStartRaceTrackID = -1;
    int64_t nStartRaceCarUID = -1;

private:
    /// The game client's handlers, each of which the robot runs as the game does, with the screens off.
    void InitializeJEvtMapper() override;
    /// What the robot does of its own once the game's handler has taken its login into the account.
    void OnLoggedIn();

    /// Runs the current behaviour's request.
    void Request(BH behaviour);
    /// Nothing goes out; the next decision draws at random.
    void Decline();

    void Loop();
    /// Null when no whole reply came.
    std::shared_ptr<GameReply> SendEvt(GameRequest request);

    struct Waiting {
        VEvent event;
        int32_t accountUID;
        int16_t authCode;
        std::shared_ptr<void> busy;  // the stepped clock runs at real speed while a request is out
    };

    std::mutex m_lockObject;  // guards m_queWait and the swap
    std::condition_variable wake;
    std::deque<Waiting> m_queWait;
    std::mutex receiveLock;  // guards m_queReceiveEvt
    std::deque<Received> m_queReceiveEvt;
    std::atomic<bool> m_bLoopRun = true;
    Endpoint m_ipEndPoint;
    std::unique_ptr<GameTransport> transport;
    std::thread m_thLoop;
    std::mutex endLock;
    std::condition_variable ended;
    bool loopEnded = false;
};

}  // namespace Tolvenmark
