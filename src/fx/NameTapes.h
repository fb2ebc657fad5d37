#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class CarDriving;
class RawImage;
class CarCamera;

/// What the labels that float above cars have in common.
namespace CarLabel {

/// A point just above the roof, in the car's frame.
Vector3 AnchorOf(const CarDriving& car);
/// The shorter way round the lap; negative when `car` is behind.
float MetresAhead(const CarDriving& car, const CarDriving& of);
/// A frame's step of fading in, while the car is `inner` and drawn, or else out.
float Faded(float alpha, Ref<CarDriving> car, bool inner);
/// Shows a player's picture once it has arrived. False for a built-in portrait, which a race does not show.
bool LoadPicture(Ref<RawImage> picture, const std::string& profile);

}  // namespace CarLabel

/// One name tag.
class Tape {
public:
    Tape(Ref<SceneObject> object, const std::string& name, Ref<CarDriving> car, const std::string& urlProfile,
         const std::string& nationCode, bool isGreen);

    void Update(const CarDriving& traceCar, const SceneObject& camera);

    Ref<SceneObject> gameObject;
    float z = -1;  ///< Metres in front of the camera; -1 while hidden.

private:
    Ref<CarDriving> car;
    Ref<CanvasGroup> cgAlpha;
    float alpha = 0;
    Vector3 offsetCar;
};

/// The name tags above the cars that have a person behind them. Disabled until the start signal.
class NameTapes : public Component {
public:
    static void Describe(Type<NameTapes>& type);

    /// Refused, with null, once the tags have started.
    Tape* Register(const std::string& name, Ref<CarDriving> car, const std::string& urlProfile,
                   const std::string& nationCode, bool isGreen);
    void EnableIfExist() { SetEnabled(!tapes.empty()); }

    Ref<CarCamera> camera;

private:
    void OnActivate() override;
    void LateTick() override;
    void SwapOnePair();

    Ref<SceneObject> example;
    std::vector<std::unique_ptr<Tape>> tapes;  ///< In drawing order.
};
