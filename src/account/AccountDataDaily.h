#pragma once

// The server's day: attendance, the world grand prix and the difficulty cleared on each track.

#include <cstdint>

#include "data/TableEnums.h"
#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::ETrackDifficulty;
using Tolvenmark::VDailyInitInfo;

void SetDailyInfo(const VDailyInitInfo& info);
int16_t RankEventTrackID();
ETrackDifficulty RankEventTrackDiff();
bool WGPOpen();
/// The running world grand prix, or the last one while none runs.
int16_t WGPID();
ETrackDifficulty WGPTrackDiff();
int16_t WGPTrackID();
bool IsWGPRaceWithAllMyCars();
/// Plays left today.
uint8_t WGPPlayCnt();
void SetWGPPlayCount(uint8_t byWGPPlayCnt);
void WGPFinish();
bool IsAttendedToday();
bool IsFirstAttend();
uint8_t AttendDay();
void AttendToday(bool onError);
/// The highest difficulty cleared; 0 for none.
uint8_t GetTrackDiff(int32_t trackID);
int32_t GetTrackDiffForPlay(int32_t trackID);
void SetTrackDiff(int32_t trackID, uint8_t diff);

}  // namespace AccountData
