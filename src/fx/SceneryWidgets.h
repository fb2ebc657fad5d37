#pragma once

#include "engine/render/Renderer.h"

class LensFlare;

/// Turns any object's forward axis away from the camera that is about to draw it.
class BillBoard : public Component, public DrawListener {
public:
    void OnWillDraw(const Camera& camera) override;
};

/// Makes the flare beside it flicker, the faster the nearer it is to the side of the screen.
class FlareTwinkle : public Component {
public:
    static constexpr float FLARE_MIN_TIME = 0.01f;
    static constexpr float FLARE_MAX_TIME = 0.1f;

private:
    void OnBegin() override;
    void Tick() override;

    Ref<LensFlare> flare;
    Ref<Camera> cam;
    float timeFlareTwinkle = 0;
};

/// Holds its object at one local rotation while a scene is laid out.
class FixRotation : public Component {
public:
    static void Describe(Type<FixRotation>& type);

    Vector3 fixEulerAngle() const { return _fixEulerAngle; }
    void SetFixEulerAngle(Vector3 angles);
    /// For a tool that has moved the object.
    void OnSelected() { SetFixEulerAngle(_fixEulerAngle); }

private:
    Vector3 _fixEulerAngle;
};

/// A sagging cable, built when a scene is laid out.
class ElectricLine : public Component {
public:
    static constexpr float WIDTH = 0.03f;
    static constexpr uint32_t MAX_VERTEX = 10;

    /// From this object to that point of the world.
    void Build(Vector3 pos, MaterialPtr mat);
    bool MakeNormal();
};
