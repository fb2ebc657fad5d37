#pragma once

#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "track/DropItemType.h"

/// The shells drawn over a car: a pickup's flash, the booster's lava, a ghost's shimmer. A higher one outranks a lower.
NAMED_ENUM(CoverType, int32_t, None = -1, Inchant, Magma, InchantInfinity, Max);

// What a car's driving and physics ask of the parts that show and sound it. The looks' own folder makes the parts.

/// A car's look: its driving lays its shadow and lights its covers, its physics wets its wheels.
class CarLook : public Component {
public:
    virtual void OnVisualSection() = 0;
    virtual void AddSiren() = 0;
    virtual void MakeRainyWheels() = 0;
    virtual void RefreshWheelsRainy(bool forceRemove) = 0;
    // The setters act on the running cover's material.
    virtual void StartCoverEffect(CoverType type) = 0;
    virtual void EndCoverEffect() = 0;
    virtual void SetAlpha(std::string_view key, float alpha) = 0;
    virtual void SetFloat(std::string_view key, float val) = 0;

    Color inputColor;
    Ref<SceneObject> trShadow;  ///< Not a child of the car: the driver lays it on the road.
    CoverType coverType = CoverType::None;
    /// A pickup sets these three before it starts its flash: the shell's tint, the body's, and where it touched.
    Color coverColor = Color::White;
    Color coverCarColor = Color::White;
    Vector3 coverVector;
    bool isBlueMagma = false;
};

/// A car's engine, tyres, siren and crashes.
class CarVoice : public Component {
public:
    /// `spdRate` is the share of the top speed.
    virtual void State(float spdRate, bool accel, bool drift, float driftRate) = 0;
    virtual void Play3D(const std::string& asset, float volume) = 0;
    virtual void Play2D(const std::string& asset, float volume) = 0;
    virtual void AddSiren() = 0;

    /// Gives a car its sound.
    static inline Ref<CarVoice> (*addTo)(SceneObject& car) = nullptr;
};

/// Makes a car see-through while it is enabled.
class CarFade : public Component {
public:
    virtual void SetAlpha(float alpha) = 0;
    /// Makes what a fade shows while the car is still solid, so that a fade in the middle of a race makes nothing.
    virtual void Prepare() = 0;

    static inline Ref<CarFade> (*addTo)(SceneObject& car) = nullptr;
};

/// The pickup on top of a bonus car.
class CarriedItem : public Component {
public:
    DropItemType ladenType = DropItemType::GoldRich;
};
