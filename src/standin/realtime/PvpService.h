#pragma once

#include <chrono>
#include <list>
#include <map>

#include "standin/Realm.h"
#include "standin/realtime/PvpTimings.h"
#include "standin/realtime/RealTimeService.h"
#include "wire/PvpRecords.h"

namespace StandIn {

/// Matches players into rooms, starts their race at one instant, relays what they do and pays the result.
/// A tag match has the messages of a normal one under other ids, so the rules are written in the normal ids.
class PvpService : public RealTimeService {
public:
    PvpService(Realm& realm, PvpTimings timings) : realm(realm), timings(timings) {}

    void OnEvent(Peer& peer, Tolvenmark::VEvent& event) override;
    void OnLeave(Peer& peer) override;
    void Tick() override;

private:
    using Instant = Realm::Instant;
    struct Room;

    struct Racer {
        Peer* peer = nullptr;
        int32_t accountUID = -1;
        int32_t hostID = -1;
        Room* room = nullptr;
        std::shared_ptr<Tolvenmark::VPVPUserInfo> entry;
        bool asleep = false;
    };

    struct Room {
        Tolvenmark::EEventID Id(Tolvenmark::EEventID normalId) const;
        Tolvenmark::EItemType Fuel() const {
            return tag ? Tolvenmark::EItemType::FuelTPVP : Tolvenmark::EItemType::FuelNPVP;
        }
        int16_t SecondsLeft(Instant now) const;
        Tolvenmark::VPVPRoom Describe(Instant now) const;
        /// Keeps the admin while he is here and awake.
        void ElectAdmin();

        template <class... Field>
        void TellAll(Tolvenmark::EEventID normalId, const Field&... fields) const {
            for (const Racer* member : members) member->peer->Send(Id(normalId), fields...);
        }

        int32_t uid = 0;
        bool tag = false;
        Tolvenmark::VPVPRoom info;  ///< but for its members and its time
        std::vector<Racer*> members;
        Instant deadline;
    };

    void LogIn(Peer& peer, Tolvenmark::VEventBuff& request);
    void OnRoomEvent(Racer& racer, Tolvenmark::EEventID normalId, Tolvenmark::VEvent& event);

    void Match(Racer& racer, bool tag, bool byCode, Tolvenmark::VEventBuff& request);
    Room& FindRoom(bool tag, const std::string& code);
    void ChangeCars(Racer& racer, Tolvenmark::VEventBuff& request);
    void Leave(Racer& racer);

    void Advance(Room& room);
    void FixMap(Room& room);
    void StartWhenLoaded(Room& room);
    void Relay(const Racer& sender, Tolvenmark::VEvent& event);
    void SetAsleep(Racer& racer, bool asleep);
    void Finish(Racer& admin, Tolvenmark::PvpResultMap results);
    void Pay(const Room& room, Tolvenmark::PvpResultMap results);

    Realm& realm;
    const PvpTimings timings;
    std::map<Peer*, Racer> racers;
    std::list<Room> rooms;
    int32_t lastHostID = 0;
    int32_t lastRoomUID = 0;
};

}  // namespace StandIn
