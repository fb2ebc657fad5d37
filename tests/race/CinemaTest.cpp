/*
 * Checks cut-scene playback, in which a `CinemaMaker` holds one clock, `elapsed`, and its
 * animators turn that time into positions, angles, clip poses or component values. An animator
 * works in a window that opens at `globalStartTime` and lasts `length` seconds, and time outside
 * the window is held at the nearer end. Some cases write the clock by hand and call `Simulate`,
 * while others step real frames, where the clock stands at 0 until a start key is pressed. The
 * `ShowCar` cases add a car with baked materials, which is painted, steered and turned by its own
 * setup component.
 */
#include "engine/assets/Content.h"
#include "engine/canvas/Image.h"
#include "engine/effects/Animation.h"
#include "engine/effects/LensFlare.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "fx/TrackEvent.h"
#include "race/cinema/CinemaAnimators.h"
#include "race/cinema/CinemaCarSetup.h"
#include "race/cinema/CinemaMaker.h"
#include "support/WorldTest.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/UITween.h"

namespace {

void ExpectNearColor(Color actual, Color expected, std::string_view what) {
    const float shown[] = {actual.r, actual.g, actual.b, actual.a};
    const float wanted[] = {expected.r, expected.g, expected.b, expected.a};
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(shown[channel], wanted[channel], 1e-6f) << what << " channel " << channel;
}

// Measures the turn that leads from `a` to `b`. A quaternion and its negative are the same
// rotation, so the angle may come out as 350 degrees for a turn of 10; taking the smaller of it
// and its complement to 360 folds that back.
float DegreesBetween(Quaternion a, Quaternion b) {
    float degrees = 0;
    Vector3 axis;
    (a.Inverse() * b).Normalized().ToAngleAxis(degrees, axis);
    return std::min(degrees, 360 - degrees);
}

/// A maker with one child whose animators follow it. Tests set the clock by hand and pose, or step frames.
class Cinema : public WorldTest {
protected:
    // The maker is built with an empty animator list, and the two imports then fill in the
    // animators and cars found below it. They have to run after the spawn, since they look for
    // components that must already exist. A second call in one test points `root` and `maker` at
    // the new tree.
    void Make(const std::string& child) {
        root = Spawn("Maker: { +CinemaMaker: { animators: [] }, Child: " + child + " }");
        maker = root->GetComponent<CinemaMaker>();
        maker->ImportAnimator();
        maker->ImportCar();
    }
    // `ordinal` counts from 1 among the components of type `T` on the child itself, not those
    // deeper down. `at` throws if there are fewer, so a wrong template fails here rather than on a
    // bad reference.
    template <class T = CinemaAnimator>
    T& Animator(int ordinal = 1) const {
        return *root->Find("Child")->GetComponents<T>().at(ordinal - 1);
    }
    // Poses without stepping a frame, so the clock holds exactly the given time and may also go
    // backwards between calls.
    void PoseAt(float elapsed) const {
        maker->elapsed = elapsed;
        maker->Simulate();
    }
    // The key is held through one whole step so that the frame sees it go down. That step already
    // counts towards the time that has passed since the press.
    static void Press(Key key) {
        Input::SendKey(key, true);
        Step();
        Input::SendKey(key, false);
    }

    Ref<SceneObject> root;
    Ref<CinemaMaker> maker;
};

/// Four segments of a straight line from (0, 0, 0) to (4, 0, 0), a metre each.
const std::string straightLine =
    "catmulls: [[[0, 0, 0], [1, 0, 0], [0, 0, 0], [0, 0, 0]], [[1, 0, 0], [1, 0, 0], [0, 0, 0], [0, 0, 0]],"
    "           [[2, 0, 0], [1, 0, 0], [0, 0, 0], [0, 0, 0]], [[3, 0, 0], [1, 0, 0], [0, 0, 0], [0, 0, 0]]]";

// The window runs from 2 s to 6 s, so a clock of 3 is a quarter of the way and 4 is half. At 4,
// Increase gives about 0.29 and Decrease about 0.71, while the custom curve gives 1.5: the time is
// clamped, but the curve's value is not. The last two rows lie before and after the window and
// must give 0 and 1.
TEST_F(Cinema, RatesEaseOverTheWindowAndHoldOutsideIt) {
    Make("{ +CinemaVarious: { _maker: ^, globalStartTime: 2, length: 4 } }");
    auto& animator = Animator();
    const Curve custom = Curve::Straight({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    const struct {
        PresetCurve curve;
        float elapsed, rate;
    } cases[] = {{PresetCurve::Linear, 3, 0.25f},
                 {PresetCurve::Increase, 4, 1 - std::cos(0.5f * Math::Pi / 2)},
                 {PresetCurve::Decrease, 4, std::sin(0.5f * Math::Pi / 2)},
                 {PresetCurve::Bounce, 3, 0.5f - 0.5f * std::cos(0.25f * Math::Pi)},
                 {PresetCurve::Custom, 4, 1.5f},
                 {PresetCurve::Linear, 0, 0},
                 {PresetCurve::Bounce, 9, 1}};
    // Set once for all rows, as the presets other than Custom give their own shapes whatever this
    // curve holds.
    animator.curve = custom;
    for (const auto& [curve, elapsed, rate] : cases) {
        animator.presetCurve = curve;
        maker->elapsed = elapsed;
        EXPECT_NEAR(animator.CalcRateClamped(), rate, 1e-5f) << EnumName(curve) << " at " << elapsed;
    }
    // The plain local time may leave the window, here 0 - 2 = -2. The clamped one stays between 0
    // and the length, so at 7 the local time of 5 is cut to 4.
    maker->elapsed = 0;
    EXPECT_EQ(animator.GetLocalElapsed(), -2);
    EXPECT_EQ(animator.GetLocalElapsedClamped(), 0);
    maker->elapsed = 7;
    EXPECT_EQ(animator.GetLocalElapsedClamped(), 4);
}

TEST_F(Cinema, SplinePositionEasesWithoutMarksAndRunsSpanBySpanWithThem) {
    Make("{ +CinemaCamera: { _maker: ^, length: 10 } }");
    auto& camera = Animator<CinemaCamera>();
    maker->elapsed = 5;
    // Without marks the eased rate is spread over all segments: half the window times 4 segments
    // gives 2. The whole part of the result picks the segment and the fraction is the place within
    // it.
    EXPECT_FLOAT_EQ(camera.CalcCatmullRate(4), 2);

    // One mark: segment 3 by 2 s, then on to the last segment at the window's end.
    camera.partition = {{2, 3}};
    // A mark is a time and the segment reached by then. At 6 s, 4 of the 8 seconds after the mark
    // are gone, so 3 + 4/8 * 6 = 6. At 12 s the rate is held at 9, the segment count.
    const std::pair<float, float> oneMark[] = {{0, 0}, {1, 1.5f}, {2, 3}, {6, 6}, {10, 9}, {12, 9}};
    for (const auto& [elapsed, rate] : oneMark) {
        maker->elapsed = elapsed;
        EXPECT_FLOAT_EQ(camera.CalcCatmullRate(9), rate) << elapsed;
    }

    // Marks laid out by the authoring tool: each closes at the one after it, unhurried inside a span.
    camera.partition = {{1, 0}, {3, 1}, {6, 2}};
    // At 0.5 s the rate waits at 0, because the first mark asks for segment 0 at 1 s. At 4 s a
    // third of the span from 3 s to 6 s has passed, giving 1 + 1/3. After the last mark the
    // remaining two segments share the 4 seconds left, so 8 s gives 3.
    const std::pair<float, float> laidOut[] = {{0.5f, 0}, {2, 0.5f}, {4, 1 + 1 / 3.f}, {8, 3}};
    for (const auto& [elapsed, rate] : laidOut) {
        maker->elapsed = elapsed;
        EXPECT_FLOAT_EQ(camera.CalcCatmullRate(4), rate) << elapsed;
    }

    // A mark at the window's start leaves the first span empty: it is passed, not divided by.
    camera.partition = {{0, 1}, {4, 3}};
    maker->elapsed = 0;
    EXPECT_FLOAT_EQ(camera.CalcCatmullRate(4), 1);
}

TEST_F(Cinema, CameraFliesItsObjectOrTheLookAtPointAndTurnsTheRigTowardsIt) {
    Make("{ position: [0, 5, 0], +CinemaCamera: { _maker: ^, length: 4, " + straightLine + " } }");
    // This camera object is also the rig that the maker turns, so one object shows both effects
    // below.
    maker->cameraTransform = root->Find("Child");
    PoseAt(1.5f);
    // Four segments in 4 s make a metre a second. The spline's points replace the authored
    // position, so the height of 5 is gone.
    EXPECT_EQ(root->Find("Child")->Position(), Vector3(1.5f, 0, 0));
    PoseAt(9);
    EXPECT_EQ(root->Find("Child")->Position(), Vector3(4, 0, 0));

    // Now the spline moves the maker's `lookat` point and leaves its own object where it stands.
    // From (0, 0, -3) to (2, 0, 0) the rig has to face along (2, 0, 3).
    Animator<CinemaCamera>().isLookAt = true;
    root->Find("Child")->SetPosition({0, 0, -3});
    maker->upAngle = 30;
    PoseAt(2);
    EXPECT_EQ(maker->lookat, Vector3(2, 0, 0));
    EXPECT_EQ(root->Find("Child")->Position(), Vector3(0, 0, -3));
    const Quaternion turned = root->Find("Child")->Rotation();
    EXPECT_LT(Vector3::Angle(turned * Vector3::Forward, Vector3(2, 0, 3)), 0.01f);
    // `upAngle` rolls the rig about its line of sight. It is therefore measured against the up
    // direction of a plain look rotation along the same line, not against the world's up.
    EXPECT_NEAR(Vector3::Angle(turned * Vector3::Up, Quaternion::LookRotation({2, 0, 3}) * Vector3::Up), 30, 0.01f);

    // A spline without segments leaves the look-at point as it was: it stays at 2 and does not
    // move on to 3.
    Animator<CinemaCamera>().catmulls.clear();
    PoseAt(3);
    EXPECT_EQ(maker->lookat, Vector3(2, 0, 0));
}

TEST_F(Cinema, ClockWaitsForTheStartKeyThenNeverEnds) {
    Make("{ +CinemaCamera: { _maker: ^, length: 4, " + straightLine + " } }");
    Step(2);
    EXPECT_TRUE(maker->ready);
    // Being ready is not enough to start the clock: three seconds of frames leave it at 0.
    StepSeconds(3);
    EXPECT_EQ(maker->elapsed, 0);
    EXPECT_EQ(root->Find("Child")->Position(), Vector3::Zero);

    Press(Key::BackQuote);
    EXPECT_GT(maker->timeStart, 0);
    StepSeconds(1);
    EXPECT_NEAR(maker->elapsed, 1, 0.02f);
    // The line is flown at a metre a second, so x equals the clock as long as that is below 4.
    EXPECT_NEAR(root->Find("Child")->Position().x, maker->elapsed, 1e-4f);
    // The clock runs on past the animator's 4 seconds, while the object holds the end of its line.
    StepSeconds(10);
    EXPECT_NEAR(maker->elapsed, 11, 0.05f);
    EXPECT_EQ(root->Find("Child")->Position(), Vector3(4, 0, 0));
}

TEST_F(Cinema, SpaceStartsTheClockAndTheTweenShowsTwoSecondsLater) {
    Make(
        "{ +UITweenGroup: { enabled: false, autoStart: true, tweens: [Card] },"
        "  Card: { +UITweenScale: { enabled: false, start: 1, end: 2, param: { duration: 5 } } } }");
    // Both the group and its card are spawned disabled, so a card that tweens later can only have
    // been started through this link.
    maker->activeTween = root->Find("Child")->GetComponent<UITweenGroup>();
    const Ref<UITweenScale> card = root->Find("Child/Card")->GetComponent<UITweenScale>();
    Step(2);
    Input::SendKey(Key::Up, true);  // not a start key
    StepSeconds(1);
    Input::SendKey(Key::Up, false);
    EXPECT_EQ(maker->timeStart, 0);

    Press(Key::Space);
    EXPECT_GT(maker->timeStart, 0);
    // The two checks stand at about 1.9 s and 2.1 s after the press, on either side of the
    // two-second delay. The tween lasts 5 s, so it cannot have ended by the second check.
    StepSeconds(1.9f);
    EXPECT_FALSE(card->IsTweening());
    StepSeconds(0.2f);
    EXPECT_TRUE(card->IsTweening());
}

TEST_F(Cinema, AMakerWithoutAnAnimatorListPosesNothing) {
    Make("{ Wheel: {}, +CinemaCarSetup: { forward: [1, 0, 0], up: [0, 1, 0] }, +CinemaCarPath: { _maker: ^ } }");
    // A missing list and an empty one differ. With no list, `Simulate` leaves even the imported
    // car unturned; with an empty one, the car is turned to its `forward` of (1, 0, 0).
    maker->animators.reset();
    PoseAt(1);
    EXPECT_EQ(root->Find("Child")->LocalRotation(), Quaternion::Identity);
    maker->animators.emplace();
    PoseAt(1);
    EXPECT_NE(root->Find("Child")->LocalRotation(), Quaternion::Identity);
}

TEST_F(Cinema, VariousSetsItsPropertyOnItsOwnObjectAndNothingWithoutIt) {
    Make(
        "{ +Camera: {}, +DepthOfField: {}, +LensFlare: { enabled: false }, +CinemaCarSetup: {}, +Canvas: {},"
        "  +Image: {}, +CinemaVarious: { _maker: ^, length: 2, start: 10, end: 20 } }");
    auto& various = Animator<CinemaVarious>();
    const Ref<SceneObject> child = root->Find("Child");
    const auto car = [&] { return child->GetComponent<CinemaCarSetup>(); };
    const struct {
        Various various;
        std::function<float()> read;
    } cases[] = {{Various::FOV, [&] { return child->GetComponent<Camera>()->fieldOfView; }},
                 {Various::DRIFT_ANGLE, [&] { return car()->driftAngle; }},
                 {Various::STEERING, [&] { return car()->steering; }},
                 {Various::DOF_DISTANCE, [&] { return child->GetComponent<DepthOfField>()->focalDistance; }}};
    // At 1 s of the 2 s window the value is halfway from 10 to 20, so each property must read 15
    // on its own component.
    for (const auto& [property, read] : cases) {
        various.various = property;
        PoseAt(1);
        EXPECT_FLOAT_EQ(read(), 15) << EnumName(property);
    }

    various.various = Various::SPRITE_ALPHA;
    various.start = 0;
    various.end = 1;
    // A quarter of the window gives an alpha of 0.25, and the other colour channels keep their
    // white.
    PoseAt(0.5f);
    EXPECT_EQ(child->GetComponent<Image>()->GetColor(), Color(1, 1, 1, 0.25f));

    various.various = Various::FLARE_ALPHA;
    const Ref<LensFlare> flare = child->GetComponent<LensFlare>();
    // A flare is switched rather than faded: it shows only when the value is above one half. At 1
    // s the value is exactly 0.5 and the flare is off, at 1.1 s it is 0.55 and on, and going back
    // to 0.2 s turns it off again.
    for (const auto& [elapsed, shown] : {std::pair(1.f, false), std::pair(1.1f, true), std::pair(0.2f, false)}) {
        PoseAt(elapsed);
        EXPECT_EQ(flare->Enabled(), shown) << elapsed;
    }

    // A custom curve may carry the value past its end.
    various.various = Various::FOV;
    various.presetCurve = PresetCurve::Custom;
    various.curve = Curve::Straight({{0, 0}, {1, 1.5f}});
    various.start = 10;
    various.end = 20;
    // At the window's end the curve gives 1.5, so the value is 10 + 1.5 * 10 = 25, beyond `end`.
    PoseAt(2);
    EXPECT_FLOAT_EQ(child->GetComponent<Camera>()->fieldOfView, 25);

    // The child has no camera, flare or image here, and None names no property at all; posing must
    // pass over each of these without throwing.
    for (const Various missing : {Various::FOV, Various::FLARE_ALPHA, Various::SPRITE_ALPHA, Various::None}) {
        Make("{ +CinemaVarious: { _maker: ^, various: " + std::string(EnumName(missing)) + ", end: 5 } }");
        EXPECT_NO_THROW(PoseAt(1)) << EnumName(missing);
    }
}

TEST_F(Cinema, SkinnedPlaysItsClipOnTheTimelineAndHidesAfterIt) {
    Make(
        "{ +Animation: { playOnActivate: false, clips: [{ name: Normal, tracks: [{ path: Arm, property: position,"
        "  keys: [[0, 0], [3, [3, 0, 0]]] }] }] }, +CinemaSkinned: { _maker: ^, globalStartTime: 1 }, Arm: {} }");
    const Ref<SceneObject> child = root->Find("Child");
    // The arm moves a metre a second, so its x is the time within the clip. The object is shown
    // before its window opens but hidden at the very moment it closes, at 1 + 3 = 4 s. The arm
    // then keeps the 2.9 of the pose before, as a hidden object is not sampled. The last row goes
    // back in time and must show it again.
    const struct {
        float elapsed;
        bool shown;
        float arm;
    } cases[] = {{0, true, 0}, {2.5f, true, 1.5f}, {3.9f, true, 2.9f}, {4, false, 2.9f}, {2, true, 1}};
    for (const auto& [elapsed, shown, arm] : cases) {
        PoseAt(elapsed);
        EXPECT_EQ(child->ActiveSelf(), shown) << elapsed;
        EXPECT_NEAR(child->Find("Arm")->LocalPosition().x, arm, 1e-4f) << elapsed;
    }
    // The template gives no length; it comes from the clip's last key.
    EXPECT_EQ(Animator().length, 3);

    // Before the start key the clip keeps its first pose, frame after frame.
    Make(
        "{ +Animation: { playOnActivate: false, clips: [{ name: Normal, tracks: [{ property: position,"
        "  keys: [[0, 0], [3, [3, 0, 0]]] }] }] }, +CinemaSkinned: { _maker: ^ } }");
    StepSeconds(1);
    EXPECT_EQ(root->Find("Child")->LocalPosition(), Vector3::Zero);
}

TEST_F(Cinema, EventIsFoundBelowTheEventsRootOnceThereAndPreviewedOnTheTimeline) {
    Make(
        "{ +CinemaEvent: { _maker: ^, globalStartTime: 1, length: 2, eventPathHierarchy: Jets, timeOffset: 0.5,"
        "  timeScale: 2 } }");
    // The event's root does not exist yet. The pose must cope with that and search again later,
    // which the next pose shows once `_Events` has been spawned.
    PoseAt(2);
    EXPECT_FALSE(Animator<CinemaEvent>().trkEvent);

    const Ref<SceneObject> events = Spawn(
        "_Events: { Jets: { +TrackEvent: { animations: [{ animation: Plane }] }, Plane: { +Animation: {"
        "  playOnActivate: false, clips: [{ name: Pass, tracks: [{ property: position, keys: [[0, 0], [10, [10, 0, "
        "0]]] }] }] } } } }");
    PoseAt(2);
    ASSERT_TRUE(Animator<CinemaEvent>().trkEvent);
    // The event's own time is the local time plus the offset, and that sum is then scaled: (1 +
    // 0.5) * 2 = 3.
    EXPECT_NEAR(events->Find("Jets/Plane")->LocalPosition().x, (1 + 0.5f) * 2, 1e-4f);
    // At 7 s the local time is held at the window's length of 2, so the plane stops at (2 + 0.5) *
    // 2 = 5.
    PoseAt(7);
    EXPECT_NEAR(events->Find("Jets/Plane")->LocalPosition().x, (2 + 0.5f) * 2, 1e-4f);

    // Before the start key the event keeps its first pose, though its offset has it begun.
    Step(2);
    // Running frames put the clock back to 0 from the 7 set by hand. Local time is then held at 0,
    // which leaves only the scaled offset of 1.
    StepSeconds(1);
    EXPECT_EQ(maker->elapsed, 0);
    EXPECT_NEAR(events->Find("Jets/Plane")->LocalPosition().x, 0.5f * 2, 1e-4f);
}

TEST_F(Cinema, MakerAsksForSixtyFramesAndSharpShadowsOfTheSceneLight) {
    const Ref<Light> light = Spawn("_Light: { +Light: { shadows: true } }")->GetComponent<Light>();
    Make("{ +CinemaPath: { _maker: ^ }, Later: { +CinemaPath: { _maker: ^, globalStartTime: 3 } } }");
    EXPECT_TRUE(root->Find("Child")->ActiveSelf());
    // An object whose path starts at 3 s is already hidden before any frame has run, with the
    // clock at 0.
    EXPECT_FALSE(root->Find("Child/Later")->ActiveSelf());
    // Another rate is set first, so that the 60 read below must come from the maker's own frame.
    Application::SetTargetFrameRate(30);
    Step();
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(light->shadowResolution, ShadowResolution::High);
}

TEST_F(Cinema, ListNamesEachOfSeveralAnimatorsOnOneObject) {
    Make(
        "{ +CinemaCamera: { _maker: ^ }, +CinemaVarious: { _maker: ^, various: FOV },"
        "  +CinemaVarious#2: { _maker: ^, various: STEERING }, Leaf: { +CinemaSkinned: { _maker: ^ } } }");
    // Three animators sit on one object and one on its leaf, so a link by object path alone could
    // not tell the three apart.
    ASSERT_EQ(maker->animators->size(), 4u);
    const std::vector<Ref<SceneObject>> roots{root};
    const Node written = Templates::Write(roots, [](std::string_view, const std::shared_ptr<Asset>&) { return ""; });
    // Writing the tree out and building it again must lead each link to the matching component of
    // the copy, in the same order. The third entry has to be the second Various, which its
    // property shows.
    const Ref<SceneObject> copy = Templates::Build(written, /*isScene*/ true).front();
    const auto& read = *copy->GetComponent<CinemaMaker>()->animators;
    const auto expected = copy->GetComponentsInChildren<CinemaAnimator>();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.at(2).As<CinemaVarious>()->various, Various::STEERING);

    // `#2` asks for the second animator on an object that has only one. Building must then fail
    // with a source error instead of leaving an empty link in the list.
    EXPECT_THROW(Templates::Build(Node::ParseYaml("Maker: { +CinemaMaker: { animators: [Child#2] }, Child: {"
                                                  "  +CinemaSkinned: {} } }",
                                                  "inline"),
                                  /*isScene*/ true),
                 SourceError);
    // A link that climbs from the top of the scene leads nowhere either.
    EXPECT_THROW(Templates::Build(Node::ParseYaml("Maker: { +CinemaMaker: { animators: ['^#2'] } }", "inline"),
                                  /*isScene*/ true),
                 SourceError);
}

TEST_F(Cinema, AnimatorThatFollowsNoClockPosesNothing) {
    // Written without its maker, as a hand-made scene may be: it stays where it was put, and the rest plays on.
    Make(
        "{ +CinemaCamera: { catmulls: [[[1, 2, 3], [0, 0, 0], [0, 0, 0], [0, 0, 0]]] },"
        "  Other: { +CinemaVarious: { _maker: ^, various: FOV, start: 40, end: 40 }, +Camera: {} } }");
    // Both animators are listed, so it is the absent maker, not a missing entry, that keeps the
    // first from moving its object to (1, 2, 3). The other starts and ends at 40 and so gives 40
    // at any rate.
    ASSERT_EQ(maker->animators->size(), 2u);
    PoseAt(1);
    EXPECT_EQ(root->Find("Child")->Position(), Vector3::Zero);
    EXPECT_EQ(root->Find("Child/Other")->GetComponent<Camera>()->fieldOfView, 40);
}

/// A show car as the bake makes one, with wheels named for the cut-scenes.
class ShowCar : public Cinema {
protected:
    // The content is mounted before `Make` because the body's materials are given by asset name.
    // `Mirror` is there as a part that must not be taken for a wheel.
    ShowCar() {
        MountBakedContent();
        Make(
            "{ +CinemaCarSetup: { color: [1, 0.4, 0], forward: [0, 0, 1], up: [0, 1, 0] }, +CinemaCarPath: {"
            "  _maker: ^ }, Body: { +MeshRenderer: { materials: [GradientWax, Gradient, CarTrim] } },"
            "  WheelFL: {}, WheelFR: {}, WheelRL: {}, WheelRR: {}, Mirror: {} }");
        car = root->Find("Child")->GetComponent<CinemaCarSetup>();
    }
    Vector3 WheelAngles(std::string_view name) const { return root->Find("Child")->Find(name)->LocalEulerAngles(); }

    Ref<CinemaCarSetup> car;
};

TEST_F(ShowCar, PaintsTheGradientMaterialsOfItsBodyOnly) {
    const auto shared = FindAsset<Material>("CarTrim");
    Step();
    const auto& materials = root->Find("Child/Body")->GetComponent<MeshRenderer>()->SharedMaterials();
    for (const MaterialPtr& material : {materials[0], materials[1]}) {
        // The main colour is 0.8 of the car's: (1, 0.4, 0) becomes (0.8, 0.32, 0). The reflection
        // equals a quarter plus a quarter of each channel, so 0.4 gives 0.35.
        ExpectNearColor(material->MainColor(), Color(0.8f, 0.32f, 0, 1), material->name);
        if (material->HasProperty("_ReflectColor"))
            ExpectNearColor(material->GetColor("_ReflectColor"), Color(0.5f, 0.35f, 0.25f, 1), material->name);
        if (material->HasProperty("_Shininess")) EXPECT_FLOAT_EQ(material->GetFloat("_Shininess"), 0.2f);
        if (material->HasProperty("_SpecColor")) EXPECT_EQ(material->GetColor("_SpecColor"), Color::White);
    }
    // The property checks in the loop are skipped for a material without the property; this makes
    // sure that the reflection was compared at least once.
    EXPECT_TRUE(materials[0]->HasProperty("_ReflectColor"));
    EXPECT_EQ(materials[2]->MainColor(), shared->MainColor());
    // Painting must reach only this body's own copy: the asset of the same name keeps its colour
    // for other users.
    EXPECT_NE(FindAsset<Material>("Gradient")->MainColor(), materials[1]->MainColor());
}

TEST_F(ShowCar, SpinsAndSteersItsWheelsAndTurnsItsBodyByTheDrift) {
    ASSERT_EQ(car->wheels.size(), 4u);
    // One frame has to run first, since a car that has not begun does not turn its wheels. The
    // spin from that frame is then cleared.
    Step();
    car->steering = 20;
    car->driftAngle = 15;
    car->angleWheel = 0;
    // Each update adds 2000 / 60, about 33.3 degrees. Eleven of them make 366.7, just enough to
    // check that the angle wraps, to about 6.7.
    for (int frame = 1; frame <= 11; ++frame) {
        car->OnUpdate();
        EXPECT_NEAR(car->angleWheel, std::fmod(frame * 2000 / 60.f, 360), 1e-3f) << frame;
    }
    EXPECT_LT(DegreesBetween(root->Find("Child")->LocalRotation(), Quaternion::Euler(0, 15, 0)), 0.01f);

    const float spin = car->angleWheel;
    // Rotations are compared whole, because different Euler angles can describe the same one.
    const auto expectAngles = [&](std::string_view name, Vector3 angles) {
        const Quaternion wanted = Quaternion::Euler(angles);
        EXPECT_LT(DegreesBetween(root->Find("Child")->Find(name)->LocalRotation(), wanted), 0.01f) << name;
    };
    // Only the front wheels take the steering. The right-hand wheels are turned round by 180
    // degrees and so spin with the opposite sign, which makes the front right one 180 + 20 = 200.
    expectAngles("WheelFL", {spin, 20, 0});
    expectAngles("WheelFR", {-spin, 200, 0});
    expectAngles("WheelRL", {spin, 0, 0});
    expectAngles("WheelRR", {-spin, 180, 0});
    EXPECT_EQ(WheelAngles("Mirror"), Vector3::Zero);
}

TEST_F(ShowCar, IsPosedOnlyWithACarPathAndPreviewedBeforeItRuns) {
    // Before its first frame the car is being looked at where it is authored: the wheels do not turn, and a car
    // whose wheel list was lost finds them again.
    car->wheels.clear();
    car->OnUpdate();
    EXPECT_EQ(car->wheels.size(), 4u);
    EXPECT_EQ(car->angleWheel, 0);

    // Removed at once rather than at the end of a frame, so the next update already finds no path.
    // The new drift of 40 must then have no effect, and the car still faces along its `forward`.
    DestroyImmediate(root->Find("Child")->GetComponent<CinemaCarPath>());
    car->driftAngle = 40;
    car->OnUpdate();
    EXPECT_EQ(root->Find("Child")->LocalRotation(), Quaternion::LookRotation({0, 0, 1}));
    EXPECT_EQ(car->angleWheel, 0);
}

/// The shipped cut-scene lists what the authoring commands find in it.
TEST_F(Cinema, SampleSceneHoldsWhatItsImportsFind) {
    MountBakedContent();
    Scenes::LoadNow("CutScene");
    const Ref<CinemaMaker> shipped = World::FindFirst<CinemaMaker>();
    ASSERT_TRUE(shipped && shipped->animators);
    // Copies are taken before the imports run again, because those write to the same list, cars
    // and length.
    const auto animators = *shipped->animators;
    const auto cars = shipped->cars;
    const float length = shipped->length;
    shipped->ImportAnimator();
    shipped->ImportCar();
    EXPECT_EQ(*shipped->animators, animators);
    EXPECT_EQ(shipped->cars, cars);
    EXPECT_EQ(shipped->length, length);

    // Each spline's segments are those fitted to its points, the end points standing in for their missing neighbours.
    for (const Ref<CinemaAnimator> animator : animators) {
        const auto spline = animator.As<CinemaCamera>();
        if (!spline) continue;
        const auto& points = spline->points;
        // A spline through n points has n - 1 segments. The check ends the test on a mismatch, as
        // the loop below indexes the points by segment.
        ASSERT_EQ(spline->catmulls.size() + 1, points.size()) << animator->Owner()->Path();
        for (size_t i = 0; i < spline->catmulls.size(); ++i) {
            // Segment i runs from point i to point i + 1, with one neighbour on either side. For
            // four points, the last segment, 2, is fitted to points 1, 2, 3 and 3.
            const Catmull3 fitted = MathV::CreateCatmull3(points[i == 0 ? 0 : i - 1], points[i], points[i + 1],
                                                          points[std::min(i + 2, points.size() - 1)]);
            const Catmull3& stored = spline->catmulls[i];
            for (const auto& [have, want] : {std::pair(stored.c1, fitted.c1), std::pair(stored.c2, fitted.c2),
                                             std::pair(stored.c3, fitted.c3), std::pair(stored.c4, fitted.c4)})
                EXPECT_LT(Vector3::Distance(have, want), 1e-3f) << animator->Owner()->Path() << " segment " << i;
        }
    }

    // One of each property that the engine has a target for.
    std::set<Various> properties;
    for (const Ref<CinemaAnimator> animator : animators)
        if (const auto various = animator.As<CinemaVarious>()) properties.insert(various->various);
    // The set drops repeats, so this counts different properties and not animators.
    EXPECT_EQ(properties.size(), 6u);
}

}  // namespace
