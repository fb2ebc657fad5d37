#pragma once

#include <string>

/// Shows the lobby's banners about mission progress and about what a new level has opened.
class MissionAlarmChecker {
public:
    /// Written at each level-up; an empty text means no banner.
    static inline std::string goldCarMsg;
    static inline std::string trackOpenMsg;
    static inline std::string contentsOpenMsg;
};
