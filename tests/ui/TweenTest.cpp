/*
 * Starts tweens on spawned objects, steps the clock and compares the value reached with the one
 * the curve should give. The cases cover what happens at the edges of a run: delays, exact ends,
 * restarts from a callback, and chains and groups that start other tweens. The counting test skips
 * the clock and sets the time directly.
 */
#include "data/Languages.h"
#include "engine/canvas/Text.h"
#include "support/Kept.h"
#include "support/WorldTest.h"
#include "ui/tween/Tweens.h"

using UITweens = WorldTest;

TEST_F(UITweens, StartFromThePresentValueAndFinishExactlyOnce) {
    const auto object = Spawn("A: {scale: 3}");
    int finishes = 0;
    // One second of movement after a delay of 0.5, so the check at 1 s falls halfway. The curve
    // has then covered three quarters of the way, and 3 - 0.75 * 2 = 1.5.
    UITweenScale::Start(object, 1, TWParam::New(1, 0.5f)->Curve(TWCurve::CurveLevel2)->DisableOnFinish())
        ->AddCallback([&] { ++finishes; });
    StepSeconds(1);
    EXPECT_NEAR(object->LocalScale().x, 1.5f, 0.01f);
    StepSeconds(0.6f);
    EXPECT_EQ(object->LocalScale(), Vector3::One);
    EXPECT_FALSE(object->ActiveSelf());

    // A new start switches the object on again and inherits neither the callback nor the switching
    // off of the first run.
    UITweenScale::Start(object, 2, TWParam::New(0.1f));
    StepSeconds(0.2f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(finishes, 1);
}

TEST_F(UITweens, AFadeEndsOnItsExactAlphaFromAnyStart) {
    const auto shadow = Spawn("Shadow: {+Image: {}}");
    // Interpolating in floats can miss the end by a rounding error that depends on the start, so
    // 140 starts are tried and the end is compared exactly.
    for (int thousandths = 60; thousandths < 200; ++thousandths) {
        UITweenAlpha::Start(shadow, thousandths / 1000.f, 0.7f, TWParam::New(0.01f));
        Step(2);
        ASSERT_EQ(shadow->GetComponent<Graphic>()->GetColor().a, 0.7f) << "from " << thousandths << " thousandths";
    }
}

TEST_F(UITweens, OneThatIsRestartedByItsOwnCallbackRunsToItsNewEnd) {
    const auto object = Spawn("A: {}");
    // The first run ends at 0.1 s on 5 and its callback starts one towards 9. At 0.6 s that one is
    // halfway, at 7, and by 1.2 s it has finished and destroyed the object.
    UITweenPosX::Start(object, 5, TWParam::New(0.1f))->AddCallback([=] {
        UITweenPosX::Start(object, 9, TWParam::New(1)->DestroyOnFinish());
    });
    StepSeconds(0.6f);
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->LocalPosition().x, 7, 0.1f);
    StepSeconds(0.6f);
    EXPECT_FALSE(object);
}

TEST_F(UITweens, AGroupStartsItsTagAndAChainWaitsForItsHead) {
    const auto top = Spawn(R"(
Top:
  +UITweenGroup: {tweens: [A, B], param: {delay: 0.5}}
  A: {+UITweenPosX: {end: 10}}
  Tail: {+UITweenPosX: {end: 10, autoStart: true}}
  B: {+UITweenPosX: {end: 10, startTag: TagB, next: ../Tail}})");
    const auto x = [&](const char* name) { return Math::RoundToInt(top->Find(name)->LocalPosition().x); };
    top->GetComponent<UITweenGroup>()->StartTween(TWTag::TagB);
    StepSeconds(1);
    // Only B carries the started tag. After the group's delay of 0.5 it is halfway at 1 s and done
    // at 1.5 s. Tail waits for that in spite of its autoStart, and so is halfway at 2 s.
    EXPECT_EQ((std::array{x("A"), x("B"), x("Tail")}), (std::array{0, 5, 0}));
    StepSeconds(1);
    EXPECT_EQ((std::array{x("A"), x("B"), x("Tail")}), (std::array{0, 10, 5}));
}

// A count is grouped as the game's language groups it, as a score of 12.345 in German.
TEST_F(UITweens, CountsAreSpeltByTheirTypeAndTheLanguage) {
    using enum UITweenCount::Type;
    const Kept<NatCode> language{Languages::curNatCode};
    const auto object = Spawn("A: {width: 100, +Text: {}}");
    for (const auto& [natCode, type, end, expected] : {std::tuple{NatCode::English, Count, -2.7f, "x-2"},
                                                       {NatCode::English, Count, 12345, "x12,345"},
                                                       {NatCode::Germany, Count, 12345, "x12.345"},
                                                       {NatCode::English, CountMoney, 12345, "x12,345"},
                                                       {NatCode::Germany, CountMoney, 12345, "x12.345"},
                                                       {NatCode::English, CountMoney, 0, "x0"}}) {
        Languages::curNatCode = natCode;
        // A time past the end shows the final number at once. The fraction is cut off towards
        // zero, so -2.7 reads -2.
        UITweenCount::Start(object, 0, end, TWParam::New(1), type, "x{0}")->SetTime(9);
        EXPECT_EQ(object->GetComponent<Text>()->GetText(), expected) << EnumName(natCode);
    }
}
