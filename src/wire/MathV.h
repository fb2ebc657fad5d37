#pragma once

#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class Mesh;
class SceneObject;
struct MeshData;

/// One Catmull-Rom segment as a cubic, from its second control point (rate 0) to its third (rate 1).
template <class Vector>
struct CatmullSegment {
    Vector Get(float rate) const { return ((c4 * rate + c3) * rate + c2) * rate + c1; }

    Vector c1, c2, c3, c4;
};

using Catmull2 = CatmullSegment<Vector2>;
using Catmull3 = CatmullSegment<Vector3>;

/// The game's shared maths: headings, splines, projections, intersections and easing. The ground plane is x-z.
class MathV {
public:
    NESTED_ENUM(Alg, std::int32_t, Lin, Inc, Dec, Bnc, Set);

    static constexpr float SMALL_NUM = 0.00001f;

    /// The Catmull-Rom basis, already halved: row n holds the control points' shares of coefficient n.
    static constexpr float M11 = 0, M12 = 1, M13 = 0, M14 = 0;
    static constexpr float M21 = -0.5f, M22 = 0, M23 = 0.5f, M24 = 0;
    static constexpr float M31 = 1, M32 = -2.5f, M33 = 2, M34 = -0.5f;
    static constexpr float M41 = -0.5f, M42 = 1.5f, M43 = -1.5f, M44 = 0.5f;

    /// The integral constants of the easing curves, which the roll-over uses.
    static constexpr float DEC_INTERGRAL = 0.7854f;
    static constexpr float DEC_HALF_INTERGRAL = 0.654f;
    static constexpr float INC_INTERGRAL = 0.2146f;

    static constexpr float sec2Hour = 1.f / 3600;
    static constexpr float sec2Min = 1.f / 60;
    static constexpr float sec2Mil = 100;  // hundredths

    /// The heading of a unit direction: 0 is +z, and positive turns towards +x.
    static float DirRadian(Vector3 dir) { return dir.x > 0 ? std::acos(dir.z) : -std::acos(dir.z); }
    static float DirDegree(Vector3 dir) { return DirRadian(dir) * Math::RadToDeg; }
    /// 0 is +y, and positive turns towards -x: the other way round.
    static float DirRadian(Vector2 dir) { return dir.x < 0 ? std::acos(dir.y) : -std::acos(dir.y); }
    static float DirDegree(Vector2 dir) { return DirRadian(dir) * Math::RadToDeg; }
    /// a - b, the short way round.
    static float MinusRadian(float a, float b) { return Wrap(a - b, Math::Pi); }
    static float MinusDegree(float a, float b) { return Wrap(a - b, 180); }

    static ::Catmull2 CreateCatmull2(Vector2 v0, Vector2 v1, Vector2 v2, Vector2 v3) { return Fit(v0, v1, v2, v3); }
    static ::Catmull3 CreateCatmull3(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3) { return Fit(v0, v1, v2, v3); }
    static Vector2 Catmull2(Vector2 v0, Vector2 v1, Vector2 v2, Vector2 v3, float rate) {
        return Fit(v0, v1, v2, v3).Get(rate);
    }
    static Vector3 Catmull3(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, float rate) {
        return Fit(v0, v1, v2, v3).Get(rate);
    }
    /// One preset of each dimension is shared by all callers, on the main thread.
    static void PresetCatmull2(Vector2 v0, Vector2 v1, Vector2 v2, Vector2 v3) { preset2 = Fit(v0, v1, v2, v3); }
    static void PresetCatmull3(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3) { preset3 = Fit(v0, v1, v2, v3); }
    static Vector2 Catmull2FromPreset(float rate) { return preset2.Get(rate); }
    static Vector3 Catmull3FromPreset(float rate) { return preset3.Get(rate); }

    /// The y component of a x b.
    static float Crossy(Vector3 a, Vector3 b) { return a.z * b.x - a.x * b.z; }
    static float Crossy(Vector2 a, Vector2 b) { return a.y * b.x - a.x * b.y; }
    static float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

    /// Where two endless lines cross; false, and zero, when they are parallel.
    static bool Intersection(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& x);
    /// The points where two segments come closest.
    static void IntersectionSegments(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& ax, Vector2& bx);
    static void IntersectionSegments(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, Vector3& ax, Vector3& bx);

    static Vector2 PLANE(Vector3 p) { return p.XZ(); }
    static Vector3 PLANE3(Vector3 p) { return p.WithY(0); }
    /// The part of dir along a unit axis.
    static Vector3 ALIVE(Vector3 axis, Vector3 dir) { return axis * Vector3::Dot(axis, dir); }
    static float ALIVY(Vector3 axis, Vector3 dir) { return axis.y * Vector3::Dot(axis, dir); }
    static Vector2 ALIVE2(Vector2 axis, Vector2 dir) { return axis * Vector2::Dot(axis, dir); }

    /// None of the curves clamps its rate.
    static float RATE(Alg alg, float rate);
    static float RATE_LIN(float rate) { return rate; }
    static float RATE_INC(float rate) { return 1 - std::cos(rate * Math::Pi * 0.5f); }
    static float RATE_DEC(float rate) { return std::sin(rate * Math::Pi * 0.5f); }
    static float RATE_DEC_HALF(float rate) { return std::sin(rate * Math::Pi * 0.3333f); }
    static float RATE_BNC(float rate) { return 0.5f - 0.5f * std::cos(rate * Math::Pi); }
    static float RATE_SET(float rate) { return rate < 1 ? 0.f : 1.f; }

    /// Throws, and stores nothing, without normals and texture coordinates or with an index out of range.
    static void CalcTangent(MeshData& mesh);
    static void CalcTangent(Mesh& mesh);

    /// The first object of that name, depth first, beginning with `tr` itself.
    static Ref<SceneObject> FindDeep(Ref<SceneObject> tr, std::string_view name);

private:
    static float Wrap(float angle, float halfTurn);

    template <class Vector>
    static CatmullSegment<Vector> Fit(Vector v0, Vector v1, Vector v2, Vector v3) {
        return {v1, M21 * v0 + M23 * v2, M31 * v0 + M32 * v1 + M33 * v2 + M34 * v3,
                M41 * v0 + M42 * v1 + M43 * v2 + M44 * v3};
    }

    static inline ::Catmull2 preset2;
    static inline ::Catmull3 preset3;
};
