#pragma once

// The red dots: which alarms are on, each a parent of those it sums up.

#include <cstdint>

#include "engine/core/Enum.h"
#include "wire/Forward.h"

/// A red dot. Values below 100 are leaves, which light the tab (Main_) or button (Chat_) they belong to.
/// The Content_ values are only announced, never stored.
NAMED_ENUM(EAlarmType, int32_t, Post = 0, Mission, Affinity, Event, ClanAttend, FreePullBlueCar, Achieve,
           MissionAndAchieve, PartTime, ClanAchieve, Friend, ClanMatch, Main_Office = 100, Main_Car, Main_Race,
           Main_WorldMap, Main_Clan, Main_Shop, Content_Multiplay = 200, Content_Parttime, Content_Grandprix,
           Content_Police, Content_WorldGP, Content_MAX, Chat_Friend = 300, MAX);

namespace AccountData {

using Tolvenmark::VAlarmInfo;

void SetAlarm(EAlarmType type, bool isOn);
bool GetAlarm(EAlarmType type);
void Insert(const VAlarmInfo& info);
void CheckNewContentOpen();

}  // namespace AccountData
