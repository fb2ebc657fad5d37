#pragma once

#include <string>

/// What a new level has opened, written at each level-up for the mission banners to show; an empty text means no
/// banner.
struct LevelUpNotices {
    static inline std::string goldCarMsg;
    static inline std::string trackOpenMsg;
    static inline std::string contentsOpenMsg;
};
