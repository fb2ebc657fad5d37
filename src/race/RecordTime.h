#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "wire/TimeStamp.h"

/// The race clock.
class RecordTime : public Component {
public:
    /// 0 before the start.
    float GetElapsed() const { return stamp ? stamp->Elapsed() + offset : 0; }
    void AddLapTime(int laps);

    std::optional<TimeStamp> stamp;
    float offset = 0;
};
