#pragma once

#include <map>

#include "data/SimpleLog.h"
#include "wire/MissionRecords.h"
#include "wire/TimeStamp.h"

/// A running event of either kind, as the event page lists it.
struct VEventInfoClient {
    enum class EType : int32_t { Account, Double };

    explicit VEventInfoClient(const Tolvenmark::VEventInfo& step);
    explicit VEventInfoClient(const Tolvenmark::VEventDoubleInfo& event);

    /// The first step that is still being worked on, else the last. Null for a double-reward event.
    std::shared_ptr<Tolvenmark::VEventInfo> GetAccountEvent() const;
    /// Null for an account event.
    std::shared_ptr<Tolvenmark::VEventDoubleInfo> m_vDouble() const;

    int64_t m_nUID;
    EType m_eType;
    float m_fRemainStart;
    float m_fRemainFin;
};

/// The events that the server has announced: account events, whose steps each pay a reward, and double-reward events.
/// An event stays, even past its end, until an answer of its kind leaves it out.
class EventManager : public SimpleLog {
public:
    using Steps = Tolvenmark::RecordList<Tolvenmark::VEventInfo>;

    void Insert(const Steps& steps);
    void Insert(const Tolvenmark::RecordList<Tolvenmark::VEventDoubleInfo>& events);
    void ReceiveReward(int16_t groupID, uint8_t missionType, uint8_t step);
    void RefreshEventAlarm() const;

    /// In seconds, never negative.
    int32_t GetRemainStart(const VEventInfoClient& event) const;
    int32_t GetRemainFin(const VEventInfoClient& event) const;

    // Lookups answer null for "none".
    Tolvenmark::RecordList<VEventInfoClient> GetList() const;
    std::shared_ptr<VEventInfoClient> GetEvent(int64_t uid) const;
    std::shared_ptr<Steps> GetAccountEvents(int64_t uid) const;
    std::shared_ptr<Tolvenmark::VEventInfo> GetAccountEvent(int16_t groupID, uint8_t missionType, uint8_t step) const;
    std::shared_ptr<Tolvenmark::VEventDoubleInfo> GetDoubleEvent(int64_t uid) const;

    /// Sent with each dynamic-data request. It stays 0, so that every answer lists all double-reward events: one
    /// that is left out would be dropped.
    int32_t maxDoubleEventUID = 0;

private:
    template <class Known, class Listed>
    void RemoveUnlisted(Known& known, const Listed& listed);
    void Store(const VEventInfoClient& event);
    int32_t SecondsLeft(int64_t uid, float secondsOnArrival) const;

    std::map<int64_t, TimeStamp> receiveTime;
    Tolvenmark::Dictionary<int64_t, std::shared_ptr<VEventInfoClient>> dicEventInfo;
    std::map<int64_t, std::shared_ptr<Steps>> dicAccountEvents;
    std::map<int64_t, std::shared_ptr<Tolvenmark::VEventDoubleInfo>> dicDoubleEvents;
};
