#pragma once

// The red dots: which alarms are on, each a parent of those it sums up.

#include "account/AccountData.h"

namespace AccountData {

using Tolvenmark::VAlarmInfo;

void SetAlarm(EAlarmType type, bool isOn);
bool GetAlarm(EAlarmType type);
void Insert(const VAlarmInfo& info);
void CheckNewContentOpen();

}  // namespace AccountData
