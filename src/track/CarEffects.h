#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"

/// A particle effect that cars ask for. It lasts as long as it is asked for every frame, once for each key.
struct CarEffect {
    /// `option` tells apart several of one kind on one car.
    int Key(int carUid, int option) const;
    /// Does nothing in a scene without particles.
    void Show(int carUid, int option, Vector3 position, Quaternion rotation = {}) const;

    std::string_view name;
    int particleId = 0;
};

namespace CarEffects {

inline constexpr CarEffect Spark{"spark", 1000000};
inline constexpr CarEffect GlassSpark{"sparkglass", 2000000};
inline constexpr CarEffect LandingSpark{"sparkshort", 3000000};
inline constexpr CarEffect Dust{"smokedust", 4000000};
inline constexpr CarEffect Smoke{"smokedrift", 5000000};
inline constexpr CarEffect Flame{"booster01", 6000000};
inline constexpr CarEffect StartFlame{"booster02", 6000000};

/// Options for an effect that a car has only once: in full, or in its cheaper form.
inline constexpr int Full = 999;
inline constexpr int Reduced = 998;

inline constexpr float MagmaScrollPerSecond = 0.1f;

/// Slides two words across the view.
void ShowSideMessage(const char* upper, const char* lower, bool isRight);

}  // namespace CarEffects
