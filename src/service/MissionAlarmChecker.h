#pragma once

#include "service/MissionAlarm.h"
#include "wire/MissionRecords.h"

/// Shows, one banner at a time, what a new level has opened and then the account's queue of mission progress.
class MissionAlarmChecker : public Component {
public:
    static void Describe(Type<MissionAlarmChecker>& type);

    void Alarm(MissionAlarm::Style style, const std::string& message);
    void Alarm(Tolvenmark::EMission mission, const Tolvenmark::VMissionProgressInfo& info);
    /// Drops the queued notices of the mission whose reward was just taken.
    void removeReceivedMission();

    /// Written at each level-up; an empty text means no banner.
    static inline std::string goldCarMsg;
    static inline std::string trackOpenMsg;
    static inline std::string contentsOpenMsg;

private:
    void OnBegin() override;
    void Tick() override;

    Ref<SceneObject> alarmTemplate;
};
