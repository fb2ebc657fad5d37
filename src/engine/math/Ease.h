#pragma once

#include "engine/core/Enum.h"

// clang-format off
NAMED_ENUM(Ease, int,
    easeInSine, easeOutSine, easeInOutSine,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    easeInBounce, easeOutBounce, easeInOutBounce,
    linear, spring, punch, shake);
// clang-format on

/// Maps 0..1 to 0..1, overshooting where the ease does. `punch` and `shake` swing and come back to 0.
float Eased(Ease ease, float t);
