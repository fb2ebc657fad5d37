#pragma once

#include <cstdint>
#include <memory>

namespace Tolvenmark {
struct VCarInfo;
}

/// What a race asks of the screens above it, which fill these in at file scope, and the flags that it leaves them.
/// Until a screen fills one in, that step does nothing.
struct RaceScreenHooks {
    using Car = std::shared_ptr<Tolvenmark::VCarInfo>;

    /// Set when a clan battle starts; the clan tab asks for the battle's state when it next opens, and clears it.
    static inline bool lastClanBattle = false;
    /// The debug page's switch for the frame counter over the race.
    static inline bool showFPS = false;

    /// Sends the same race's start again, as the car choice does.
    static inline void (*startAgain)(int16_t trackID, int32_t difficulty) = nullptr;
    /// The result of a race that no server judges: a story's, or a chase outside the police's mode.
    static inline void (*showLocalResult)(int rank, Car car, float recordSec) = nullptr;
    static inline void (*showChaseResult)(uint8_t stars, Car car, float recordSec) = nullptr;
};
