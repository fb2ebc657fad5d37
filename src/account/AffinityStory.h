#pragma once

#include <cstdint>

/// The character's story being told, which the account's story steps and the affinity screens share.
struct AffinityStory {
    /// The line at which a story group is to be played, or -1 when nothing is left to play in it.
    static int32_t GetStoryTalkInfo(int16_t sGroupID);
    static void ReleaseStoryTalk() {
        ActiveGroupID = -1;
        ActiveIdxOnGroup = 0;
    }

    /// Remembers the character of the story being told, for the affinity page to show after its race.
    static void UpdateLastSelectedCharacterID();

    static bool IsActiveStoryTalk() { return ActiveGroupID != -1; }

    /// The office waits, while this is set, for the reply to a step that it completed.
    static inline bool CheckUpdatableAffinity = false;

    /// The story group being told.
    static inline int16_t ActiveGroupID = -1;
    /// Where the story race's line lies in that group, once the race has been accepted.
    static inline int16_t ActiveIdxOnGroup = 0;
    static inline int16_t LastSelectedCharacterID = -1;
};
