#pragma once

#include <span>

#include "engine/math/Matrix4.h"
#include "engine/render/Mesh.h"

/// Builds low-polygon geometry shape by shape. Each shape takes the placement, colour, shading and sub-mesh that
/// are set at the time. Solids are centred on the origin; a mirroring placement keeps their fronts outside.
class MeshBuilder {
public:
    using Ring = std::vector<Vector3>;

    /// A flat face, convex or not, clockwise as seen from its front. Its picture is stretched over its bounds.
    void Polygon(std::span<const Vector3> corners);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { Polygon(std::array{a, b, c, d}); }

    /// A skin over closed rings of equally many points, which run clockwise as seen from beyond the last ring.
    void Loft(std::span<const Ring> rings, bool withEnds = true);
    /// Turns a profile of (radius, height) about the y axis. Going up, the front is outside.
    void Lathe(std::span<const Vector2> profile, int sides);
    /// Gives an outline in the xy plane a depth along z. `bevel` cuts the edges of both ends.
    void Extrude(std::span<const Vector2> outline, float depth, float bevel = 0);

    void Box(Vector3 size, float bevel = 0);
    /// A cone when `topRadius` is 0.
    void Cylinder(float bottomRadius, float topRadius, float height, int sides);
    void Sphere(float radius, int sides);
    void Torus(float radius, float tubeRadius, int sides, int tubeSides);

    /// Another mesh, placed and tinted. Its sub-meshes are counted on from the current one.
    void Append(const MeshData& other);

    MeshData& Data() { return data; }

    Matrix4 placement;
    Color color = Color::White;
    /// Whether lofts and lathes are shaded as round.
    bool smooth = false;
    int subMesh = 0;

private:
    struct Corner {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };

    void Skin(std::span<const Ring> rings);
    void AddFace(std::span<const Corner> corners, std::span<const uint32_t> indices);
    void AddVertex(const Corner& corner, Color tint);
    void AddTriangles(int target, uint32_t firstVertex, std::span<const uint32_t> indices);

    bool Mirrors() const;

    MeshData data;
};
