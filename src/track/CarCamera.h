#pragma once

#include <string_view>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class Camera;
class CarDriving;

NAMED_ENUM(CinemaState, int32_t, None = -1, BackWheel, BackEdge, WithinRival, Max);

/// The camera that chases the traced car, as the cars see it: they shake it, blur it with their booster, ask it for a
/// shot and hand it over at a tag. The race's camera is one.
class CarCamera : public Component {
public:
    /// The vector's length is the shake's size in metres.
    virtual void Quake(Vector3 dir) = 0;
    virtual void StartMotionBlur(float distance) = 0;
    virtual void SetBlurDistance(float distance) = 0;
    virtual void EndMotionBlur() = 0;
    /// Whether a scripted shot is running; the second, one of that name.
    virtual bool IsBlending() const = 0;
    virtual bool IsBlending(std::string_view name) const = 0;
    virtual bool IsEnableCinema() const = 0;
    virtual bool TryCinema(CinemaState cinemaState, bool isRight, Ref<SceneObject> trRival) = 0;
    /// Hands the view over to the next car of the team.
    virtual void Tag(Ref<CarDriving> next) = 0;

    Ref<Camera> cameraEmpty;  ///< Keeps the plain follow pose, for the steering to measure against.
    Ref<CarDriving> traceCar;
    Ref<CarDriving> subTraceCar;  ///< A second car to keep in view.
    /// The track samples near enough to be drawn.
    int startVisible = -1, endVisible = -1;
    /// The weights of the booster's presets, which the car's booster writes.
    float boostRate = 0;
    float boostingRate = 0;
};
