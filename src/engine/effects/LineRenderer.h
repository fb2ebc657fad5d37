#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A ribbon through a list of points that turns its flat side to each camera. Width, colour and the texture's x run
/// from the first point to the last, by length. The object's scale moves the points but leaves the width alone.
class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;
    /// Lays by room for so many points and their ribbon, for a line that grows and shrinks as it is drawn.
    void Reserve(size_t pointCount);

    std::vector<Vector3> points;
    bool worldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White;
    Color endColor = Color::White;

private:
    /// Wraps around on a loop, and stays at the ends otherwise.
    Vector3 WorldPoint(int index) const;

    Mesh mesh;
};
