/*
 * Keeps the running account and double-reward events and works out how long each has left. Both
 * Insert overloads first drop the events of their own kind that the answer leaves out, then file
 * the records and pass each to Store, which builds the row for the event page, stamps its arrival
 * and raises the detail event. The rows, the stamps and the records share one uid as key, and a
 * VEventInfoClient finds its records by that uid through AccountData::EventMgr().
 */
#include "account/EventManager.h"

#include "account/AccountDataAlarms.h"
#include "account/AccountDataServices.h"
#include "account/RecordLists.h"
#include "data/RemainTime.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

namespace {

bool IsReached(const VEventInfo& step) { return step.m_nCurValue >= step.m_nGoalValue; }

}  // namespace

VEventInfoClient::VEventInfoClient(const VEventInfo& step)
    : m_nUID(step.GetUID()),
      m_eType(EType::Account),
      m_fRemainStart(step.m_fRemainStart),
      m_fRemainFin(step.m_fRemainFinish) {}

VEventInfoClient::VEventInfoClient(const VEventDoubleInfo& event)
    : m_nUID(event.GetUID()),
      m_eType(EType::Double),
      m_fRemainStart(event.m_fRemainStart),
      m_fRemainFin(event.m_fRemainFinish) {}

std::shared_ptr<VEventInfo> VEventInfoClient::GetAccountEvent() const {
    const auto steps = m_eType == EType::Account ? AccountData::EventMgr().GetAccountEvents(m_nUID) : nullptr;
    if (!steps || steps->empty()) return nullptr;
    // A step counts as done once its goal is reached, even while its reward still waits. With
    // goals of 10, 20 and 30 and a value of 12 on each, the step with goal 20 is returned; at 30
    // none is open, so the last one is.
    for (const auto& step : *steps)
        if (!step->m_bReward && !IsReached(*step)) return step;
    return steps->back();
}

std::shared_ptr<VEventDoubleInfo> VEventInfoClient::m_vDouble() const {
    return m_eType == EType::Double ? AccountData::EventMgr().GetDoubleEvent(m_nUID) : nullptr;
}

template <class Known, class Listed>
void EventManager::RemoveUnlisted(Known& known, const Listed& listed) {
    // An empty answer removes every event of this kind. Row and stamp must go with the record, or
    // GetList would still offer an event whose records are gone.
    std::erase_if(known, [&](const auto& entry) {
        if (FindBy(listed, &VEventBase::GetUID, entry.first)) return false;
        dicEventInfo.erase(entry.first);
        receiveTime.erase(entry.first);
        return true;
    });
}

void EventManager::Store(const VEventInfoClient& event) {
    dicEventInfo[event.m_nUID] = std::make_shared<VEventInfoClient>(event);
    // Stamped before the event is raised, because the row's seconds count from this moment. The
    // row is a new object each time: one fetched earlier keeps its old seconds, so fetch it again
    // after an answer.
    receiveTime.insert_or_assign(event.m_nUID, TimeStamp(/*isGameTime*/ false));
    BroadCaster::OnShowEventDetail.Raise(event.m_nUID);
}

void EventManager::Insert(const Steps& steps) {
    RemoveUnlisted(dicAccountEvents, steps);
    for (const auto& step : steps) {
        auto& known = dicAccountEvents[step->GetUID()];
        if (!known) known = std::make_shared<Steps>();
        // A held step is updated in place, so whoever shares the pointer sees the new progress;
        // its other fields stay as they first came.
        if (const auto held = FindBy(*known, &VEventInfo::m_byStep, step->m_byStep)) {
            held->m_nCurValue = step->m_nCurValue;
            held->m_bReward = step->m_bReward;
        } else {
            known->push_back(step);
        }
        Store(VEventInfoClient(*step));
    }
    RefreshEventAlarm();
}

void EventManager::Insert(const RecordList<VEventDoubleInfo>& events) {
    RemoveUnlisted(dicDoubleEvents, events);
    for (const auto& event : events) {
        dicDoubleEvents[event->GetUID()] = event;
        Store(VEventInfoClient(*event));
    }
}

void EventManager::ReceiveReward(int16_t groupID, uint8_t missionType, uint8_t step) {
    const auto record = GetAccountEvent(groupID, missionType, step);
    if (!record) return;
    record->m_bReward = true;
    RefreshEventAlarm();
}

void EventManager::RefreshEventAlarm() const {
    bool rewardWaits = false;
    for (const auto& [uid, steps] : dicAccountEvents)
        for (const auto& step : *steps) rewardWaits |= IsReached(*step) && !step->m_bReward;
    AccountData::SetAlarm(EAlarmType::Event, rewardWaits);
}

int32_t EventManager::GetRemainStart(const VEventInfoClient& event) const {
    return SecondsLeft(event.m_nUID, event.m_fRemainStart);
}
int32_t EventManager::GetRemainFin(const VEventInfoClient& event) const {
    return SecondsLeft(event.m_nUID, event.m_fRemainFin);
}

int32_t EventManager::SecondsLeft(int64_t uid, float secondsOnArrival) const {
    // With 100 seconds on arrival and 30 elapsed since the stamp, 70 remain. An event without a
    // stamp is treated as just arrived.
    const auto stamp = receiveTime.find(uid);
    return RemainTime::WholeSeconds(secondsOnArrival - (stamp == receiveTime.end() ? 0 : stamp->second.Elapsed()));
}

RecordList<VEventInfoClient> EventManager::GetList() const {
    RecordList<VEventInfoClient> events;
    for (const auto& [uid, event] : dicEventInfo) events.push_back(event);
    return events;
}

std::shared_ptr<VEventInfoClient> EventManager::GetEvent(int64_t uid) const { return FindIn(dicEventInfo, uid); }
std::shared_ptr<EventManager::Steps> EventManager::GetAccountEvents(int64_t uid) const {
    return FindIn(dicAccountEvents, uid);
}
std::shared_ptr<VEventDoubleInfo> EventManager::GetDoubleEvent(int64_t uid) const {
    return FindIn(dicDoubleEvents, uid);
}

std::shared_ptr<VEventInfo> EventManager::GetAccountEvent(int16_t groupID, uint8_t missionType, uint8_t step) const {
    const auto steps = GetAccountEvents(VEventInfo::GenerateUID(groupID, missionType));
    return steps ? FindBy(*steps, &VEventInfo::m_byStep, step) : nullptr;
}
