#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

class Camera;
class CarDriving;

NAMED_ENUM(CinemaState, int32_t, None = -1, BackWheel, BackEdge, WithinRival, Max);

/// The camera that chases the player's car.
class TrackCamera : public Component {
public:
    bool IsBlending() const;
    bool IsBlending(std::string_view name) const;
    bool IsEnableCinema() const;
    bool TryCinema(CinemaState cinemaState, bool isRight, Ref<SceneObject> trRival);
    void Tag(Ref<CarDriving> next);
    void Quake(Vector3 dir);
    void StartMotionBlur(float distance);
    void SetBlurDistance(float distance);
    void EndMotionBlur();

    Ref<CarDriving> traceCar;
    Ref<CarDriving> subTraceCar;
    Ref<Camera> cameraEmpty;
    int startVisible = -1, endVisible = -1;
    float boostRate = 0;
    float boostingRate = 0;
};
