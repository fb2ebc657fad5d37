#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class MeshRenderer;

/// A sheet laid over a box that stands on the ground at its object's origin, as a cover over a car. While enabled it
/// falls and slides as its accelerations pull it: points on a grid, held to their neighbours' distances, kept out of
/// the box and above the ground. It draws through the mesh renderer on its object, whose mesh it makes its own.
class Cloth : public Component {
public:
    static void Describe(Type<Cloth>& type);

    /// Lays the sheet over its box again, at rest.
    void Drape();
    /// The sheet's point nearest to that corner of the grid, in the object's space, for tests.
    Vector3 PointAt(int column, int row) const { return points.at(row * resolution + column); }

    Vector2 size{5, 7};             ///< metres along x and z, laid flat
    int resolution = 16;            ///< points along each side
    Vector3 box{1, 0.7f, 2.2f};     ///< half the box's width, height and length
    Vector3 gravity{0, -9.81f, 0};  ///< metres a second a second
    Vector3 externalAcceleration;
    float damping = 0.02f;  ///< of its speed, each step
    int iterations = 4;

private:
    static constexpr float StepSeconds = 1 / 60.f;
    static constexpr int MaxStepsAFrame = 4;
    static constexpr float Clearance = 0.03f;  ///< between the sheet and what it lies on

    void OnCreate() override;
    void Tick() override;

    void Step();
    void HoldDistances();
    void KeepOut(Vector3& point) const;
    void UpdateMesh();
    Vector3 DrapedPoint(float x, float z) const;

    std::vector<Vector3> points, previous;
    float spacingX = 0, spacingZ = 0;
    float pending = 0;
    MeshPtr mesh;
    Ref<MeshRenderer> renderer;
};
