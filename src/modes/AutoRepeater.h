#pragma once

#include "engine/core/Ref.h"

class RaceControlType;

/// Runs race after race without the player.
class AutoRepeater {
public:
    enum class Type { Race_Normal };

    static void Start(Type type, Ref<RaceControlType> controlType);
    static void Stop();
    static bool IsRunning();

    static inline bool autoSelectNewTrack = false;
};
