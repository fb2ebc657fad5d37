#pragma once

#include "account/LevelUpNotices.h"
#include "race/MissionAlarm.h"
#include "wire/MissionRecords.h"

/// Shows, one banner at a time, what a new level has opened and then the account's queue of mission progress.
class MissionAlarmChecker : public Component, public LevelUpNotices {
public:
    static void Describe(Type<MissionAlarmChecker>& type);

    void Alarm(MissionAlarm::Style style, const std::string& message);
    void Alarm(Tolvenmark::EMission mission, const Tolvenmark::VMissionProgressInfo& info);
    /// Drops the queued notices of the mission whose reward was just taken.
    void removeReceivedMission();

private:
    void OnBegin() override;
    void Tick() override;

    Ref<SceneObject> alarmTemplate;
};
