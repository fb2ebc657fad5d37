#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "fx/Plane.h"

class LineRenderer;
class CarCamera;

/// A lamp's glow: a quad that faces each camera, and fades as the lamp is seen from the side.
class CarLight : public Plane, public DrawListener {
public:
    static void Describe(Type<CarLight>& type);

    void OnWillDraw(const Camera& camera) override;

private:
    void OnBegin() override;

    bool useParentUp = false;
    bool useParentBack = false;
    MaterialPtr material;
    Color col;
};

/// The streak that a back light leaves on the screen. The flare camera draws it, so it follows the lamp's path over
/// the picture and not through the world.
class LightTail : public Component {
public:
    static constexpr float MAX_TIME = 0.1f;  ///< Real seconds.

    static void Describe(Type<LightTail>& type);

private:
    void OnBegin() override;
    void LateTick() override;
    void OnDeactivate() override;

    void Sample();

    float size = 0.1f;
    Ref<LineRenderer> line;
    Ref<Camera> mainCamera, flareCamera;
    Ref<CarCamera> trkCamera;
    float nearClip = 0;
    float near2farClip = 1;
    std::vector<float> times;  ///< The level time of each of the line's points.
};

/// For authoring: makes the cone of a head light's beam, opaque at the lamp and clear at the far end.
class VolumetricSpot : public Component {
public:
    static void Describe(Type<VolumetricSpot>& type);

    void OnEditorSelected();

    float minRadius = 0;
    float maxRadius = 1;
    float distance = 1;
    int circleQuality = 4;
    int distanceQuality = 4;

private:
    /// A template without a mesh gets its cone here.
    void OnCreate() override { OnEditorSelected(); }
    MeshPtr BuildCone() const;

    std::string generateKey;
};
