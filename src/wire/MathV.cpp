/*
 * Computes segment and line intersections, angle wrapping, easing and mesh tangents. Both
 * IntersectionSegments overloads run one template, which carries the positions along the segments
 * as fractions until the end. CalcTangent works in two passes: it sums texture directions over the
 * triangles of each vertex, then turns each sum into a tangent perpendicular to the normal.
 */
#include "wire/MathV.h"

#include <array>
#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace {

/// A share of a segment's length, kept as a fraction so that it can be clamped before any division.
struct Share {
    // A numerator near zero gives 0 without dividing, which covers the 0/0 that a segment of no
    // length produces.
    float Value() const { return std::abs(numerator) < MathV::SMALL_NUM ? 0 : numerator / denominator; }

    float numerator, denominator;
};

// Solves for the closest points of the endless lines, clamps s to the first segment, then clamps t
// and fits s to it again. With a from (0,0) to (10,0) and b from (5,3) to (5,8), s is 1250/2500
// and t is -1500/2500. So t becomes 0, s is refitted to 50/100, and the points are (5,0) and
// (5,3).
template <class Vector>
void ClosestPoints(Vector a0, Vector a1, Vector b0, Vector b1, Vector& ax, Vector& bx) {
    const Vector u = a1 - a0, v = b1 - b0, w = a0 - b0;
    const float uu = Vector::Dot(u, u), uv = Vector::Dot(u, v), vv = Vector::Dot(v, v);
    const float uw = Vector::Dot(u, w), vw = Vector::Dot(v, w);
    const float determinant = uu * vv - uv * uv;

    Share s{uv * vw - vv * uw, determinant}, t{uu * vw - uv * uw, determinant};
    // The determinant vanishes for parallel segments and for one of no length. Any s would then
    // do, so s starts at a0 and t is the projection of a0 onto b.
    if (determinant < MathV::SMALL_NUM) {
        s = {0, 1};
        t = {vw, vv};
    } else if (s.numerator < 0) {
        s.numerator = 0;
        t = {vw, vv};
    } else if (s.numerator > s.denominator) {
        s.numerator = s.denominator;
        // With s held at 1, t is the projection of a1 onto b, hence the extra uv.
        t = {vw + uv, vv};
    }

    const auto projectOntoFirst = [&](float along) {
        // The denominator of s is by now either 1 or at least SMALL_NUM, so dividing it by itself
        // gives 1 and Value does not round it down to 0.
        s = along < 0 ? Share{0, 1} : along > uu ? Share{s.denominator, s.denominator} : Share{along, uu};
    };
    if (t.numerator < 0) {
        t.numerator = 0;
        projectOntoFirst(-uw);
    } else if (t.numerator > t.denominator) {
        t.numerator = t.denominator;
        projectOntoFirst(uv - uw);
    }
    ax = a0 + s.Value() * u;
    bx = b0 + t.Value() * v;
}

/// The directions in which the two texture coordinates grow, summed over a vertex's triangles.
struct TextureAxes {
    Vector3 s, t;
};

void AddTriangle(const MeshData& mesh, const std::array<uint32_t, 3>& corners, std::vector<TextureAxes>& axes) {
    const auto [i1, i2, i3] = corners;
    // The at() calls reject a bad index before the unchecked reads of uv and axes, which
    // CalcTangent has made as long as positions.
    const Vector3 e1 = mesh.positions.at(i2) - mesh.positions.at(i1), e2 = mesh.positions.at(i3) - mesh.positions[i1];
    const Vector2 w1 = mesh.uv[0][i2] - mesh.uv[0][i1], w2 = mesh.uv[0][i3] - mesh.uv[0][i1];
    const float r = 1 / MathV::Cross2(w1, w2);
    if (!std::isfinite(r)) return;  // a triangle with no texture area says nothing about direction
    for (const uint32_t corner : corners) {
        // Inverts the 2x2 matrix of texture edges. With w1 = (1,0) and w2 = (0,1), r is 1 and the
        // corners gain e1 in s and e2 in t.
        axes[corner].s += (e1 * w2.y - e2 * w1.y) * r;
        axes[corner].t += (e2 * w1.x - e1 * w2.x) * r;
    }
}

Vector4 TangentOf(Vector3 normal, const TextureAxes& axes) {
    normal = normal.Normalized();
    Vector3 tangent = (axes.s - MathV::ALIVE(normal, axes.s)).Normalized();
    if (tangent == Vector3::Zero) {
        // Reached when no usable triangle touches the vertex, for example. The chosen axis is at
        // least 30 degrees away from a unit normal, so removing the part along the normal cannot
        // leave zero.
        const Vector3 any = std::abs(normal.x) < 0.5f ? Vector3::Right : Vector3::Forward;
        tangent = (any - MathV::ALIVE(normal, any)).Normalized();
    }
    // The fourth component is the handedness: -1 where the texture is mirrored, so that normal x
    // tangent times it points along t.
    return {tangent, Vector3::Dot(Vector3::Cross(normal, tangent), axes.t) < 0 ? -1.f : 1.f};
}

}  // namespace

// The result lies within one half turn either way, both ends included. With halfTurn 180, 340
// becomes -20, 725 becomes 5, and 180 stays 180.
float MathV::Wrap(float angle, float halfTurn) {
    const float turn = 2 * halfTurn;
    // Stepping alone would never end for an angle so large that a turn no longer changes it.
    if (std::abs(angle) > turn) angle = std::fmod(angle, turn);
    if (angle > halfTurn) return angle - turn;
    return angle < -halfTurn ? angle + turn : angle;
}

bool MathV::Intersection(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& x) {
    const Vector2 u = a1 - a0, v = b1 - b0;
    const float cross = Cross2(u, v);
    const bool parallel = std::abs(cross) < SMALL_NUM;
    // For (0,0)-(2,2) and (0,2)-(2,0), cross is -8 and the other product -4, so x lies at half of
    // u, (1,1).
    x = parallel ? Vector2::Zero : a0 + Cross2(b0 - a0, v) / cross * u;
    return !parallel;
}

void MathV::IntersectionSegments(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& ax, Vector2& bx) {
    ClosestPoints(a0, a1, b0, b1, ax, bx);
}

void MathV::IntersectionSegments(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, Vector3& ax, Vector3& bx) {
    ClosestPoints(a0, a1, b0, b1, ax, bx);
}

float MathV::RATE(Alg alg, float rate) {
    // Indexed by Alg, so the entries must keep the order of its enumerators. A value outside the
    // table makes at() throw.
    static constexpr std::array rateFuncs{RATE_LIN, RATE_INC, RATE_DEC, RATE_BNC, RATE_SET};
    return rateFuncs.at(ToInt(alg))(rate);
}

void MathV::CalcTangent(MeshData& mesh) {
    const std::size_t vertices = mesh.positions.size();
    if (mesh.normals.size() != vertices || mesh.uv[0].size() != vertices)
        throw std::invalid_argument("Tangents need a normal and a texture coordinate for every vertex");

    std::vector<TextureAxes> axes(vertices);
    for (const auto& indices : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            AddTriangle(mesh, {indices[i], indices[i + 1], indices[i + 2]}, axes);

    // Nothing is written to the mesh until every triangle has passed its index checks.
    mesh.tangents.resize(vertices);
    for (std::size_t i = 0; i < vertices; ++i) mesh.tangents[i] = TangentOf(mesh.normals[i], axes[i]);
}

void MathV::CalcTangent(Mesh& mesh) { CalcTangent(mesh.Edit()); }

Ref<SceneObject> MathV::FindDeep(Ref<SceneObject> tr, std::string_view name) {
    if (tr->Name() == name) return tr;
    for (int i = 0; i < tr->ChildCount(); ++i)
        if (const Ref<SceneObject> found = FindDeep(tr->Child(i), name)) return found;
    // An empty reference tests false in the caller's loop, which then moves on to the next
    // sibling.
    return {};
}
