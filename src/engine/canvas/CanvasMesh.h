#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/math/Vector.h"

struct CanvasVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    float z = 0;
};

/// One side of a line. Meshes are cut by these for masks and for partly filled images.
struct ClipEdge {
    Vector2 inward;  ///< unit length
    float offset = 0;
    float softness = 0;  ///< width of the band over which the cut fades; 0 cuts hard

    /// Keeps what lies to the right of the way from `from` to `to`: the inside of a clockwise outline.
    static ClipEdge Along(Vector2 from, Vector2 to, float softness);
    float DistanceTo(Vector2 point) const { return inward.x * point.x + inward.y * point.y - offset; }
    bool operator==(const ClipEdge&) const = default;
};

/// Whether a point lies within a convex, clockwise outline.
bool Encloses(std::span<const Vector2> outline, Vector2 point);

/// The triangles of one graphic.
struct CanvasMesh {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear();
    bool IsEmpty() const { return indices.empty(); }
    Rect Bounds() const;

    /// The vertices run bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    /// Joins four existing vertices.
    void JoinQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void AddConvex(std::span<const CanvasVertex> corners);
    void Add(const CanvasMesh& other);
    /// Adds what of `other` lies inside every edge.
    void AddClipped(const CanvasMesh& other, std::span<const ClipEdge> edges);
};
