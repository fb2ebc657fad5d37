#pragma once

#include "engine/math/Shapes.h"

/// The screen's shape as the start-up measured it, for the kit and the race's panels to fit themselves to.
struct ScreenShape {
    static inline int originScreenWidth = 720;
    static inline int originScreenHeight = 1280;
    static inline bool longHeight = false;  ///< Taller than 16:9.
    static inline Rect safeArea{};

    /// Every scene's page manager calls it; the start-up fills it in.
    static inline void (*fit)(bool isRace) = nullptr;
    static void Fit(bool isRace) {
        if (fit) fit(isRace);
    }
};
