#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

class SceneObject;
class SkidMark;

/// A particle effect that cars ask for. It lasts as long as it is asked for every frame, once for each key.
struct CarEffect {
    /// `option` tells apart several of one kind on one car.
    int Key(int carUid, int option) const;
    /// Does nothing in a scene without particles.
    void Show(int carUid, int option, Vector3 position, Quaternion rotation = {}) const;

    std::string_view name;
    int particleId = 0;
};

/// What the race's effects do for the cars. The effects' own folder fills these in before the game starts.
struct CarEffectHooks {
    /// Each of these does nothing in a scene without particles.
    void (*show)(std::string_view name, int key, Vector3 position, Quaternion rotation) = nullptr;
    void (*setAlpha)(int key, float alpha) = nullptr;
    void (*setColor)(int key, Color color) = nullptr;
    void (*sideMessage)(const char* upper, const char* lower, bool isRight) = nullptr;
    /// Nothing in a scene without flares; there, the flare, or an empty one where that preset has none.
    std::optional<Ref<SceneObject>> (*createFlare)(const std::string& flareName, Ref<SceneObject> parent,
                                                   Vector3 localPos, const std::string& reason) = nullptr;
    void (*removeFlare)(const std::string& reason) = nullptr;
    /// False in a scene without skid marks.
    bool (*hasSkidMarks)() = nullptr;
    Ref<SkidMark> (*takeSkidMark)(std::string_view nameOwner) = nullptr;
    void (*releaseSkidMark)(Ref<SkidMark> mark) = nullptr;
    void (*addSkidMark)(Ref<SkidMark> mark, int idxTrk, float meterAbout, Vector3 contactPoint) = nullptr;
};

inline CarEffectHooks carEffectHooks;

namespace CarEffects {

/// The effect's key for one car: the id of its kind, the car's uid and an option that tells apart several on a car.
constexpr int OptionsPerUid = 1000;
constexpr int Key(int particleId, int uid, int option) { return particleId + uid * OptionsPerUid + option; }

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

/// The followed car's flare while its booster burns, after a start boost or any other, and what it is held for.
inline constexpr const char* StartBoostFlare = "aliensun";
inline constexpr const char* BoostFlare = "lastsunset";
inline constexpr const char* BoostFlareReason = "booster";

/// Slides two words across the view.
void ShowSideMessage(const char* upper, const char* lower, bool isRight);
void SetAlpha(int key, float alpha);
void SetColor(int key, Color color);

}  // namespace CarEffects
