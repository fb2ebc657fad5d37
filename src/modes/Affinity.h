#pragma once

#include <cstdint>

/// What the character stories share.
class Affinity {
public:
    /// The line at which a story group resumes: 0 for the top, -1 when it is over.
    static int32_t GetStoryTalkInfo(int16_t groupID);
    static bool IsActiveStoryTalk() { return ActiveGroupID != -1; }
    static void ReleaseStoryTalk() { ActiveGroupID = -1; }
    static void UpdateLastSelectedCharacterID();

    /// The story group being played.
    static inline int16_t ActiveGroupID = -1;
    /// The office waits, while this is set, for the reply to a step that it completed.
    static inline bool CheckUpdatableAffinity = false;
};
