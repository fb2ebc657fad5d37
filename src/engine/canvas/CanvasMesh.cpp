/*
 * Builds the triangle lists of graphics and cuts them along straight edges, hard or fading.
 * AddClipped sends each triangle of another mesh through AddInside, which splits it at the first
 * edge that touches it, passes the kept pieces on to the remaining edges, and hands what survives
 * to AddConvex. The signed distance of ClipEdge, positive on the kept side, decides both these
 * cuts and the test in Encloses.
 */
#include "engine/canvas/CanvasMesh.h"

namespace {

/// A triangle on its way through the edges. Each cut adds at most one corner.
struct Polygon {
    static constexpr size_t Capacity = 64;

    void Add(const CanvasVertex& corner) {
        // Further corners are dropped rather than written past the array. A triangle leaves room
        // for 61 cuts, and a soft edge takes two.
        if (count < Capacity) corners[count++] = corner;
    }
    std::span<CanvasVertex> Corners() { return {corners, count}; }

    union {
        CanvasVertex corners[Capacity];  // left uninitialised: one of these is made for every cut
    };
    size_t count = 0;

    // Written out because CanvasVertex has a default for z, which leaves a class with such a union
    // no implicit default constructor. Only corners below count hold values.
    Polygon() {}
};

CanvasVertex Between(const CanvasVertex& a, const CanvasVertex& b, float t) {
    const auto mix = [t](auto from, auto to) { return from + (to - from) * t; };
    return {mix(a.position, b.position), mix(a.uv, b.uv), mix(a.color, b.color), mix(a.z, b.z)};
}

/// Parts a convex polygon where it stands `level` inside the edge.
void Split(std::span<const CanvasVertex> corners, const ClipEdge& edge, float level, Polygon& inside,
           Polygon& outside) {
    // Corners and crossings are added in outline order, so both parts stay convex and keep the
    // winding.
    for (size_t i = 0; i < corners.size(); ++i) {
        const CanvasVertex& from = corners[i];
        const CanvasVertex& to = corners[(i + 1) % corners.size()];
        const float fromDepth = edge.DistanceTo(from.position) - level;
        const float toDepth = edge.DistanceTo(to.position) - level;
        (fromDepth >= 0 ? inside : outside).Add(from);
        if ((fromDepth >= 0) == (toDepth >= 0)) continue;
        // The depths have different signs here, so the divisor is never zero. Depths of 3 and -1
        // put the crossing at 3 / 4 of the way.
        const CanvasVertex crossing = Between(from, to, fromDepth / (fromDepth - toDepth));
        inside.Add(crossing);
        outside.Add(crossing);
    }
}

void AddInside(CanvasMesh& mesh, std::span<const CanvasVertex> corners, std::span<const ClipEdge> edges) {
    // Ends the recursion for a side of a split that came out empty.
    if (corners.size() < 3) return;
    // Edges before the one found hold the whole polygon at full strength, and so any piece of it;
    // only those after it still need trying.
    const auto cutting = std::ranges::find_if(edges, [&](const ClipEdge& edge) {
        return std::ranges::any_of(
            corners, [&](const CanvasVertex& corner) { return edge.DistanceTo(corner.position) < edge.softness / 2; });
    });
    if (cutting == edges.end()) return mesh.AddConvex(corners);

    const ClipEdge& edge = *cutting;
    const std::span<const ClipEdge> remaining(cutting + 1, edges.end());
    Polygon solid, rest;
    Split(corners, edge, edge.softness / 2, solid, rest);
    AddInside(mesh, solid.Corners(), remaining);
    // Beyond a hard edge nothing is kept; leaving here also avoids dividing by a softness of 0.
    if (edge.softness == 0) return;

    Polygon band, lost;
    // With a softness of 4, what lies from 2 to -2 is the band, and alpha there is scaled by 1 at
    // 2, 0.5 at 0 and 0 at -2. Multiplying lets the fades of several edges combine.
    Split(rest.Corners(), edge, -edge.softness / 2, band, lost);
    for (CanvasVertex& corner : band.Corners())
        corner.color.a *= std::clamp(edge.DistanceTo(corner.position) / edge.softness + 0.5f, 0.f, 1.f);
    AddInside(mesh, band.Corners(), remaining);
}

}  // namespace

ClipEdge ClipEdge::Along(Vector2 from, Vector2 to, float softness) {
    const Vector2 way = to - from;
    const float length = way.Length();
    // Corners that all but coincide give no reliable direction: such an edge keeps everything.
    constexpr float Shortest = 0.01f;
    // With a zero normal and an offset of -1, the distance is 1 for every point.
    if (length < Shortest) return {{0, 0}, -1, 0};
    // The way turned a quarter clockwise: going up, (0, 1), gives (1, 0), to the right.
    const Vector2 inward{way.y / length, -way.x / length};
    return {inward, inward.x * from.x + inward.y * from.y, softness};
}

// A point on a side counts as within, and an empty outline encloses every point.
bool Encloses(std::span<const Vector2> outline, Vector2 point) {
    for (size_t i = 0; i < outline.size(); ++i)
        if (ClipEdge::Along(outline[i], outline[(i + 1) % outline.size()], 0).DistanceTo(point) < 0) return false;
    return true;
}

void CanvasMesh::Clear() {
    vertices.clear();
    indices.clear();
}

Rect CanvasMesh::Bounds() const {
    if (vertices.empty()) return {};
    // Starting from a vertex rather than from zero keeps the origin out of the bounds.
    Vector2 low = vertices[0].position, high = low;
    for (const CanvasVertex& vertex : vertices) {
        low = Vector2::Min(low, vertex.position);
        high = Vector2::Max(high, vertex.position);
    }
    return Rect::FromCorners(low, high);
}

void CanvasMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        vertices.push_back({{rect.x + rect.width * corner.x, rect.y + rect.height * corner.y},
                            {uv.x + uv.width * corner.x, uv.y + uv.height * corner.y},
                            color});
    JoinQuad(first, first + 1, first + 2, first + 3);
}

void CanvasMesh::JoinQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Corners must be given in order around the quad; both triangles share the diagonal from a to
    // c and wind the same way.
    indices.insert(indices.end(), {a, b, c, c, d, a});
}

void CanvasMesh::AddConvex(std::span<const CanvasVertex> corners) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // A fan around the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4.
    for (uint32_t i = 2; i < corners.size(); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

// The other mesh must not be this one, since its vectors are read while these grow. Its indices
// shift by the vertices already here: after 4 vertices, index 2 becomes 6.
void CanvasMesh::Add(const CanvasMesh& other) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const uint32_t index : other.indices) indices.push_back(first + index);
}

void CanvasMesh::AddClipped(const CanvasMesh& other, std::span<const ClipEdge> edges) {
    // Adding 2 to i, rather than taking it from the unsigned size, keeps an empty mesh from
    // wrapping around.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const CanvasVertex triangle[] = {other.vertices[other.indices[i]], other.vertices[other.indices[i + 1]],
                                         other.vertices[other.indices[i + 2]]};
        AddInside(*this, triangle, edges);
    }
}
