/*
 * Pins down the conventions of the maths helpers with values worked out by hand: angle signs and
 * wrapping, splines, crossings, easing curves and mesh tangents. The two-dimensional spline keeps
 * its control points between calls, so it has to be preset before it is sampled. The last tests
 * need a world, because they search scene objects and let time pass.
 */
#include "wire/MathV.h"

#include "engine/render/Mesh.h"
#include "support/WorldTest.h"
#include "wire/TimeStamp.h"

namespace {

TEST(MathV, HeadingsTurnOppositeWaysInTwoAndThreeDimensions) {
    EXPECT_NEAR(MathV::DirDegree(Vector3::Right), 90, 1e-3);
    EXPECT_NEAR(MathV::DirDegree(Vector3::Back), -180, 1e-3);
    EXPECT_NEAR(MathV::DirDegree(Vector2(1, 0)), -90, 1e-3);
    // The difference wraps into -180 to 180 with both ends kept: 170 - (-170) = 340 becomes -20,
    // and 0 - 1090 becomes -10 after three turns.
    for (const auto [a, b, difference] :
         {std::array{170.f, -170.f, -20.f}, {180, 0, 180}, {0, 180, -180}, {900, 0, 180}, {0, 1090, -10}})
        EXPECT_EQ(MathV::MinusDegree(a, b), difference) << a << " - " << b;
    EXPECT_NEAR(MathV::MinusRadian(-3, 3), 0.2832f, 1e-4);
    // At 1e30 taking away 360 no longer changes a float, so wrapping by repeated subtraction would
    // never end.
    EXPECT_LE(std::abs(MathV::MinusDegree(1e30f, 0)), 180);
}

TEST(MathV, ASplineRunsBetweenItsInnerPoints) {
    MathV::PresetCatmull2({0, 0}, {1, 0}, {2, 4}, {3, 0});
    EXPECT_EQ(MathV::Catmull2FromPreset(0), Vector2(1, 0));
    EXPECT_EQ(MathV::Catmull2FromPreset(0.5f), Vector2(1.5f, 2.25f));  // the weights are -1, 9, 9, -1 sixteenths
    // At 1 the curve is at its third point, whatever the outer two are.
    EXPECT_EQ(MathV::Catmull3({9, 9, 9}, {}, {1, 2, 3}, {7, 7, 7}, 1), Vector3(1, 2, 3));
}

TEST(MathV, LinesCrossBeyondTheirSegments) {
    Vector2 crossing;
    EXPECT_TRUE(MathV::Intersection({0, 0}, {1, 0}, {5, -1}, {5, 1}, crossing));
    EXPECT_EQ(crossing, Vector2(5, 0));
    // Parallel lines also overwrite the output, which still held (5, 0), with zero.
    EXPECT_FALSE(MathV::Intersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, crossing));
    EXPECT_EQ(crossing, Vector2::Zero);
}

TEST(MathV, FindsTheClosestPointsOfSegments) {
    const struct {
        const char* name;
        Vector2 a0, a1, b0, b1, onA, onB;
    } cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}, {1, 1}},
        {"past the end of a", {0, 0}, {1, 0}, {2, 1}, {2, -1}, {1, 0}, {2, 0}},
        {"before the start of b", {0, 0}, {4, 0}, {1, 1}, {2, 3}, {1, 0}, {1, 1}},
        {"past the end of b", {0, 0}, {4, 0}, {2, 3}, {1, 1}, {1, 0}, {1, 1}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 1}},
        {"a is a point", {1, 1}, {1, 1}, {0, 0}, {4, 0}, {1, 1}, {1, 0}},
        {"b is a point", {0, 0}, {4, 0}, {1, 1}, {1, 1}, {0, 0}, {1, 1}},
    };
    // In "before the start of b" the lines meet at x = 0.5, outside b. Clamping b to (1, 1) moves
    // the closest point on a to (1, 0), so a has to be worked out again after the clamp.
    for (const auto& c : cases) {
        Vector2 onA, onB;
        MathV::IntersectionSegments(c.a0, c.a1, c.b0, c.b1, onA, onB);
        EXPECT_LT(Vector2::Distance(onA, c.onA) + Vector2::Distance(onB, c.onB), 1e-5f) << c.name;
    }
}

TEST(MathV, EasesByName) {
    using enum MathV::Alg;
    for (const auto& [curve, atAThird] :
         {std::pair{Lin, 0.3333f}, {Inc, 0.134f}, {Dec, 0.5f}, {Bnc, 0.25f}, {Set, 0.f}}) {
        EXPECT_NEAR(MathV::RATE(curve, 1.f / 3), atAThird, 1e-3) << EnumName(curve);
        // Each curve ends at 1, even Set, which is still 0 at a third.
        EXPECT_NEAR(MathV::RATE(curve, 1), 1, 1e-6) << EnumName(curve);
    }
    EXPECT_THROW(MathV::RATE(MathV::Alg{5}, 0), std::out_of_range);
}

TEST(MathV, TangentsFollowTheTexture) {
    MeshData quad;
    quad.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    // Normals of length 2 show that the tangents come out as unit vectors regardless.
    quad.normals.assign(4, {0, 2, 0});
    quad.subMeshes = {{0, 1, 2}, {0, 2, 3}};
    quad.uv[0] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    MathV::CalcTangent(quad);
    // The tangent follows u along x. Normal cross tangent points to -z while v grows along +z,
    // hence the -1 in w.
    EXPECT_EQ(quad.tangents, std::vector(4, Vector4(1, 0, 0, -1)));

    quad.uv[0].assign(4, {});
    MathV::CalcTangent(quad);
    EXPECT_FLOAT_EQ(quad.tangents[0].XYZ().Length(), 1) << "no texture area";
    // Four vertices make 3 the last valid index.
    quad.subMeshes[1][2] = 4;
    EXPECT_THROW(MathV::CalcTangent(quad), std::out_of_range);
}

using WireWorld = WorldTest;

TEST_F(WireWorld, FindDeepGoesDepthFirst) {
    const auto root = SceneObject::Create("Car");
    const auto deep = SceneObject::Create("Wheel", SceneObject::Create("Axle", root));
    SceneObject::Create("Wheel", root);
    // Axle was created first, so its whole branch is searched before the Wheel directly under the
    // root.
    EXPECT_TRUE(MathV::FindDeep(root, "Wheel") == deep);
    EXPECT_FALSE(MathV::FindDeep(root, "Wing"));
}

TEST_F(WireWorld, OnlyARealTimeStampRunsThroughAPause) {
    TimeStamp game(true), real(false);
    real.AddTime(-5);
    Time::SetScale(0);
    Step(90);
    EXPECT_EQ(game.Elapsed(), 0);
    // Ninety steps make 1.5 seconds, and adding -5 raises the elapsed time by 5.
    EXPECT_EQ(real.ElapsedStr("0.00"), "6.50");
}

}  // namespace
