#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Shapes.h"
#include "ui/ScreenShape.h"

NAMED_ENUM(ResolutionLevel, int32_t, Low, Medium, High);

/// Classifies the device once a run, lowers the stored graphics options to what it can carry, and sets the
/// resolution and the frame rate.
class AppSetting : public ScreenShape {
public:
    static constexpr int FPS_RACE = 60;
    static constexpr int FPS_UI = 45;
    static constexpr int HEIGHT_LOW = 640;
    static constexpr int HEIGHT_MID = 960;
    static constexpr int HEIGHT_BEST = 1280;

    /// Every scene's page manager calls it.
    static void Init(bool isRace);
    /// Draws at that height, or at the display's if that is less.
    static void SetResolution(int height);
    static void SetTargetFrameRate(bool isRace);

    static inline bool alreadyInit = false;
    static inline ResolutionLevel resolutionLevel = ResolutionLevel::High;
    static inline bool lowCPU = false;
    static inline bool lowMemory = false;
    static inline bool highMemory = false;
    static inline bool isFirstAppRun = false;

private:
    static void RecordScreen();
    static void _Analysis();
    static bool _CheckVirtualDevice();
    static void FitOptionsToDevice();
};
