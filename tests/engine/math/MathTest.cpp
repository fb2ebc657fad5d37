/*
 * Pins down the conventions and edge cases of the maths types with values that can be worked out
 * by hand. Vectors are compared by distance through Near, scalars exactly wherever the result must
 * be exact. Random numbers are checked against a second stream with the same seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Curve.h"
#include "engine/math/Ease.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Shapes.h"

namespace {

// Returning an AssertionResult makes a failure print the actual vector, not just false.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if (Vector3::Distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
}

}  // namespace

TEST(Rotations, AreLeftHandedAndComposeRollPitchYaw) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward, Vector3::Down));
    // This result depends on the order: roll takes Right to Up, pitch takes Up to Forward, and yaw
    // takes Forward back to Right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 90) * Vector3::Right, Vector3::Right));
    // The axis is not of unit length and must be normalized.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 7, 0}) * Vector3::Forward, Vector3::Right));
    EXPECT_TRUE(Near(Quaternion::Euler(-20, 250, 35).EulerAngles(), {340, 250, 35}));
    // Looking straight down, yaw and roll turn about the same line, so only their difference of 50
    // - 20 = 30 can be told. It is given as yaw, with a roll of 0.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 50, 20).EulerAngles(), {90, 30, 0}));

    // Scale comes first, then rotation, then translation: Forward becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 2, 3).
    const Matrix4 matrix = Matrix4::Compose({1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 2});
    EXPECT_TRUE(Near(matrix.TransformPoint(Vector3::Forward), {3, 2, 3}));
    EXPECT_TRUE(Near(matrix.Inverse().TransformPoint({3, 2, 3}), Vector3::Forward));
}

TEST(Rotations, SurviveZeroAndParallelInput) {
    EXPECT_EQ(Vector3().Normalized(), Vector3());
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity);
    EXPECT_EQ(Quaternion::FromToRotation({}, Vector3::Up), Quaternion::Identity);
    // Up and Down are parallel to the usual up vector, which leaves LookRotation no sideways
    // direction. Opposite vectors give FromToRotation no single axis to turn about, so it has to
    // choose one.
    for (const Vector3 direction : {Vector3::Up, Vector3::Down, Vector3::Back, Vector3(0.6f, 0, -0.8f)}) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(direction * 3) * Vector3::Forward, direction));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(-direction, direction) * -direction, direction));
    }
}

TEST(Scalars, RoundTiesToEvenClampLerpAndNeverOvershoot) {
    EXPECT_EQ(
        (std::array{Math::RoundToInt(0.5f), Math::RoundToInt(1.5f), Math::RoundToInt(-2.5f), Math::RoundToInt(NAN)}),
        (std::array{0, 2, -2, 0}));
    EXPECT_EQ(Math::Lerp(2, 4, 2), 4);
    EXPECT_EQ(Math::LerpUnclamped(2, 4, 2), 6);
    // The short way leads across 0, not back by 340.
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);

    // At 500 a second, one step of 0.02 seconds would cover the whole distance of 10, so the first
    // frame already tries to overshoot.
    float position = 0, velocity = 500;
    for (int frame = 0; frame < 60; ++frame)
        EXPECT_LE(position = Math::SmoothDamp(position, 10, velocity, 0.2f, 0.02f), 10);
    EXPECT_NEAR(position, 10, 0.01f);
}

TEST(Curves, AndEasesHitTheirKnownValues) {
    // A key is time, value, slope in and slope out. Halfway, the slopes of 2 and -2 over a span of
    // 2 give (4 + 4) / 8 = 1, though both ends are 0.
    const Curve arc{{{0, 0, 0, 2}, {2, 0, -2, 0}}};
    EXPECT_FLOAT_EQ(arc.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    EXPECT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(9), 20);

    EXPECT_FLOAT_EQ(Eased(Ease::easeOutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Eased(Ease::easeInOutQuad, 0.25f), 0.125f);
    EXPECT_GT(Eased(Ease::easeOutBack, 0.6f), 1.09f);
    for (const Ease ease : EnumValues<Ease>()) {
        EXPECT_EQ(Eased(ease, 0), 0) << EnumName(ease);
        // Punch and shake swing about the start and come back to it; the others end at 1.
        EXPECT_EQ(Eased(ease, 1), ease == Ease::punch || ease == Ease::shake ? 0 : 1) << EnumName(ease);
    }
}

TEST(Shapes, RaysMeetBoxesFromOutsideAndInside) {
    // Around takes the centre and the full size, so the box runs from z = 8 to 12 and the first
    // ray meets it at 8. A start inside counts as distance 0.
    const Bounds box = Bounds::Around({0, 0, 10}, {2, 2, 4});
    EXPECT_EQ(box.Intersect({{}, Vector3::Forward}), 8);
    EXPECT_EQ(box.Intersect({{0, 0, 10}, Vector3::Up}), 0);
    EXPECT_FALSE(box.Intersect({{}, Vector3::Back}));
    EXPECT_FALSE(box.Intersect({{2, 0, 0}, Vector3::Forward}));
    EXPECT_TRUE(Near(box.Transformed(Matrix4::Compose({}, Quaternion::Euler(0, 90, 0), Vector3::One)).max, {12, 1, 1}));
}

TEST(RandomNumbers, RepeatWithTheSeedAndExcludeTheTop) {
    RandomStream a(7), b(7);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        const int drawn = a.Range(-1, 2);
        // The second stream is drawn once in each round too, or the two would fall out of step.
        EXPECT_EQ(b.Range(-1, 2), drawn);
        ++counts[drawn];
    }
    EXPECT_EQ(counts.size(), 3u);
    for (const int value : {-1, 0, 1}) EXPECT_NEAR(counts[value], 1000, 100);
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(4, 4), 4);
}
