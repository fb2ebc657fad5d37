#pragma once

// The memory of the tutorial and the story episodes.

#include <cstdint>

#include "wire/Forward.h"

enum class EWorldMapContent : int32_t;

enum class EAffinityStoryType : uint8_t { Talking, MissionStart, MissionEnd };

namespace Tolvenmark {
struct VDictStoryTalkGroup;
}  // namespace Tolvenmark

namespace AccountData {

using Tolvenmark::VDictStoryTalkGroup;

bool CanUseRaceAutoRepeat();
bool CanUseBooster();

/// Which tutorial talk groups, numbered 1 to 128, the player has been through. A group's history index is its
/// number less one. Every change is sent to the server as the whole history.
class Tutorial {
public:
    static bool CheckCompleted(int16_t groupID);
    static void SetComplete(int16_t groupID);
    static void DeleteComplete(int16_t groupID);
    static bool TutoRaceStart();
    static bool TutoRaceEnd();
    static bool onTutorialRace();
    static bool CheckContentTutoComeplte(EWorldMapContent content);
    static void SkipTutoRace();
    /// Reopens the groups after the race's first, without telling the server.
    static void ResetTutoRace();
    static void Reset();

    /// The word that holds the index.
    static uint64_t GetHistory(int16_t index);
    static void SetHistory(int16_t index);
    static void DeleteHistory(int16_t index);
    static void DeleteMemory(int16_t index);
    static void UpdateREQ(int16_t index);
};

/// Starts and closes the story episodes of the characters whose affinity the player raises.
class Story {
public:
    static void StartStory(int16_t groupID, bool forUpdateUnlock);
    /// Goes on with the active story after its race.
    static void CompleteMission();
    static int16_t GetAffinityStep(const VDictStoryTalkGroup& group);
    static bool CheckCompleted(int16_t groupID);
    static EAffinityStoryType getStoryTalkType(const VDictStoryTalkGroup& group);
};

}  // namespace AccountData
