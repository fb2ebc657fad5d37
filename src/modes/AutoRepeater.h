#pragma once

/// Runs race after race without the player.
class AutoRepeater {
public:
    static void Stop();
    static bool IsRunning();

    static inline bool autoSelectNewTrack = false;
};
