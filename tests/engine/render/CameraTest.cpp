/*
 * Checks what cameras see and whom they tell about it, by stepping whole frames and then asking
 * renderers whether they are visible. Witness components write every hook call into one shared
 * string, so a comparison with it fixes the order across objects. Many tests change a scene that
 * has been drawn already, because culling results and bounds kept from earlier frames must follow
 * the change. Detail groups are driven by moving the eye, the group or its size across a level's
 * threshold.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

class Cameras : public WorldTest {
protected:
    // The box has no parent yet, so its local position is also its place in the world. The cube
    // reaches half a metre to each side.
    static Ref<MeshRenderer> Box(Vector3 position) {
        const auto renderer = SceneObject::Create("Box")->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Cube());
        renderer->Owner()->SetLocalPosition(position);
        return renderer;
    }
};

struct Witness : Component, DrawListener {
    void OnVisible() override { Hear("visible "); }
    void OnInvisible() override { Hear("invisible "); }
    void OnWillDraw(const Camera& camera) override { Hear(camera.Name() + " "); }
    // Relies on Camera::Current being set while the hook runs; between frames there is none.
    void OnPreRender() override { Hear("pre" + Camera::Current()->Name() + " "); }
    void OnPostRender() override { Hear("post "); }

    void Hear(const std::string& word) {
        // The word is written first, since the reaction may throw and the call must still be on
        // record.
        heard += word;
        if (reaction) reaction();
    }

    // The string is shared by all witnesses, while each has its own reaction.
    static inline std::string heard;
    std::function<void()> reaction;
};

std::string HeardInNextFrame() {
    Witness::heard.clear();
    WorldTest::Step();
    return Witness::heard;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << "axis " << axis;
}

TEST_F(Cameras, ConvertBetweenWorldViewportAndScreen) {
    Screen::SetDisplay(200, 400);
    const auto camera = Spawn(R"(Eye: { position: [0, 1, 0], rotation: [0, 90, 0], scale: 3,
        +Camera: { fieldOfView: 90, viewport: [0, 0.5, 1, 0.5], orthographicSize: 20 } })")
                            ->GetComponent<Camera>();
    // Seen from the eye, which looks along +x, the point is 10 ahead, 10 to the right and 5 up. At
    // depth 10 the 90 degree view reaches 10 each way, hence (1, 0.75). The viewport is the upper
    // half of the screen, so y becomes 200 + 0.75 * 200 = 350. The object's scale of 3 must not
    // matter.
    const Vector3 point(10, 6, -10);
    ExpectNear(camera->WorldToViewport(point), {1, 0.75f, 10});
    ExpectNear(camera->WorldToScreen(point), {200, 350, 10});
    ExpectNear(camera->ScreenRay({200, 350}).direction, Vector3(2, 1, -2) / 3);
    EXPECT_LT(camera->WorldToViewport({-4, 0, 0}).z, 0);

    // The shift is applied after the projection and moves the picture by half its width, from 1 to
    // 0.5.
    camera->SetProjection(Matrix4::Compose({-1, 0, 0}, {}, Vector3::One) * camera->Projection());
    ExpectNear(camera->WorldToViewport(point), {0.5f, 0.75f, 10});
    ExpectNear(camera->ViewportToWorld({0.5f, 0.75f, 10}), point);

    // An empty matrix gives the projection back to the camera's own settings. With a half height
    // of 20, the offsets of 10 and 5 become 0.5 + 0.25 and 0.5 + 0.125.
    camera->SetProjection({});
    camera->orthographic = true;
    ExpectNear(camera->WorldToViewport(point), {0.75f, 0.625f, 10});
    ExpectNear(camera->ViewportToWorld({0.75f, 0.625f, 10}), point);
}

TEST_F(Cameras, CallHooksInOrderEvenWithNothingToPaintOn) {
    Spawn("B: { +Camera: { depth: 1 } }");
    Spawn("A: { +Camera: {} }")->AddComponent<Witness>();
    const Ref<SceneObject> box = Box({0, 0, 5})->Owner();
    box->AddComponent<Witness>();
    // A has the lower depth and goes first. Both cameras draw the box, but it becomes visible only
    // once, and the second frame doesn't repeat it.
    EXPECT_EQ(HeardInNextFrame(), "preA visible A post B ");
    EXPECT_EQ(HeardInNextFrame(), "preA A post B ");
    EXPECT_FALSE(Camera::Current());

    // Behind the eye, above the view, and beyond the far plane. The box turns invisible only after
    // every camera has had its turn, so the word comes last.
    for (const Vector3 outside : {Vector3(0, 0, -5), Vector3(0, 9, 5), Vector3(0, 0, 1002)}) {
        box->SetLocalPosition(outside);
        EXPECT_EQ(HeardInNextFrame(), "preA post invisible ");
        box->SetLocalPosition({0, 0, 5});
        // The box has to be seen again, or the next place would bring no change to hear of.
        Step();
    }
    Witness::heard.clear();
    // Switching off is reported at once, without waiting for a frame.
    box->SetActive(false);
    EXPECT_EQ(Witness::heard, "invisible ");
}

TEST_F(Cameras, SurviveHooksThatThrowOrDestroy) {
    const auto eye = Spawn("Eye: { +Camera: {} }");
    Box({0, 0, 5})->Owner()->AddComponent<Witness>()->reaction = [] { throw std::runtime_error("broken hook"); };
    const auto doomed = Box({0, 0, 6});
    const auto next = Box({0, 0, 7});
    // This box is destroyed in the middle of the walk over visible things; the one behind it must
    // still get its turn.
    doomed->Owner()->AddComponent<Witness>()->reaction = [object = doomed->Owner()] { DestroyImmediate(object); };
    Step();
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(next->IsVisible());
    // The throwing hook ran twice, for becoming visible and for being drawn, and neither stopped
    // the frame.
    EXPECT_EQ(errors.Take("broken hook"), 2);

    // The camera goes away in its own pre-render hook. The boxes then turn invisible, which sets
    // off the throwing hook once more.
    eye->AddComponent<Witness>()->reaction = [eye] { DestroyImmediate(eye); };
    Step();
    EXPECT_FALSE(next->IsVisible());
    EXPECT_EQ(errors.Take("broken hook"), 1);
}

TEST_F(Cameras, LoseSightOfEverythingAtOnceMakingNothing) {
    const auto eye = Spawn("Eye: { +Camera: {} }");
    std::vector<Ref<MeshRenderer>> boxes;
    for (int i = 0; i < 64; ++i) boxes.push_back(Box({0, 0, 5.f + static_cast<float>(i)}));
    const auto seen = [](Ref<MeshRenderer> box) { return box->IsVisible(); };
    // The boxes must have been seen before the count starts, so that the counted frame holds
    // nothing but their loss.
    Step(2);
    ASSERT_TRUE(std::ranges::all_of(boxes, seen));
    eye->GetComponent<Camera>()->cullingMask = 0;
    const int64_t before = AllocationCount();
    Step();
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(std::ranges::none_of(boxes, seen));
}

TEST_F(Cameras, SeeOneLevelOfDetailByApparentSize) {
    const auto eye = Spawn("Eye: { +Camera: { fieldOfView: 90 } }");
    const auto fine = Box({}), coarse = Box({});
    const auto group = SceneObject::Create("Tree")->AddComponent<DetailGroup>();
    // Apparent size is the group's size over the view's height at that distance: 4 / 38 = 0.105 at
    // 19 metres and 4 / 42 = 0.095 at 21, on either side of 0.1. At 201 it falls just below 0.01
    // and no level is left.
    group->SetSize(4);
    group->SetLevels({{0.1f, {fine}}, {0.01f, {coarse}}});
    for (const auto [distance, seesFine, seesCoarse] :
         {std::tuple{19.f, true, false}, {21.f, false, true}, {201.f, false, false}}) {
        eye->SetLocalPosition({0, 0, -distance});
        Step();
        EXPECT_EQ(fine->IsVisible(), seesFine) << distance;
        EXPECT_EQ(coarse->IsVisible(), seesCoarse) << distance;
    }
}

// Culling keeps copies of static things' bounds and layers, which must not outlive a change.
TEST_F(Cameras, SeeStaticThingsWhereTheyAreNow) {
    Spawn("Eye: { +Camera: { cullingMask: { except: [3] } } }");
    // Each change takes the box out of view of an eye at the origin. Vertices at z = -9 put a box
    // standing at 5 to -4, behind the eye; a parent scaled to 0.01 pulls it to z = 0.05, too close
    // to be drawn.
    const struct {
        std::string change;
        std::function<void(Ref<MeshRenderer>)> hide;
    } cases[] = {
        {"moved", [](auto box) { box->Owner()->SetLocalPosition({0, 0, -5}); }},
        {"moved by its parent", [](auto box) { box->Owner()->Parent()->SetLocalPosition({0, 50, 0}); }},
        {"scaled by its parent", [](auto box) { box->Owner()->Parent()->SetLocalScale(Vector3::One * 0.01f); }},
        {"given another mesh",
         [](auto box) { box->SetMesh(std::make_shared<Mesh>(MeshData{.positions = {{0, 0, -9}}})); }},
        {"its mesh edited", [](auto box) { box->SharedMesh()->Edit().positions.assign(8, {0, 0, -9}); }},
        {"put on an unseen layer", [](auto box) { box->Owner()->SetLayer(3); }},
    };
    for (const auto& [change, hide] : cases) {
        const auto parent = SceneObject::Create("Parent");
        const auto box = Box({0, 0, 5});
        // One case edits the mesh in place, which would otherwise change the cube that other boxes
        // share.
        box->SetMesh(Mesh::Cube()->Copy());
        box->Owner()->SetParent(parent);
        box->Owner()->SetStatic(true);
        // This frame lets culling take its copies before the change. Without it, the new state
        // would simply be the first one read.
        Step();
        ASSERT_TRUE(box->IsVisible()) << change;
        hide(box);
        Step();
        EXPECT_FALSE(box->IsVisible()) << change;
        DestroyImmediate(parent);
    }
}

// Static things are culled by neighbourhoods; what is seen must be what a test of each box one by one finds.
TEST_F(Cameras, SeeAFieldOfStaticThingsAsWhenEachIsTested) {
    const auto eye = Spawn("Eye: { position: [0, 3, 0], +Camera: { farClip: 60 } }");
    std::vector<Ref<MeshRenderer>> boxes;
    for (int x = -40; x <= 40; x += 4)
        for (int z = -40; z <= 40; z += 4) {
            boxes.push_back(Box({static_cast<float>(x), 0, static_cast<float>(z)}));
            // Static and movable boxes alternate like a chessboard, so both ways of culling meet
            // in every direction.
            boxes.back()->Owner()->SetStatic((x + z) % 8 != 0);
        }
    const auto expectAsOneByOne = [&](const std::string& when) {
        Step();
        const Camera& camera = *eye->GetComponent<Camera>();
        // The frustum is built after the step, from the matrices that the frame was drawn with.
        const Frustum frustum(camera.Projection() * camera.View());
        for (const auto& box : boxes)
            if (box)
                EXPECT_EQ(box->IsVisible(), frustum.Touches(box->WorldBounds()))
                    << when << " at " << box->Owner()->Position().x << ", " << box->Owner()->Position().z;
    };
    for (const float heading : {0.f, 45.f, 100.f, 180.f, 290.f}) {
        eye->SetLocalEulerAngles({10, heading, 0});
        expectAsOneByOne("heading " + std::to_string(heading));
    }
    // Box 200 stands at x = -4, z = 4 and is movable; box 201, at x = -4, z = 8, is static. The
    // destroyed one's reference turns false and is skipped in the comparison.
    boxes[200]->Owner()->SetLocalPosition({0, 0, 20});
    DestroyImmediate(boxes[201]->Owner());
    expectAsOneByOne("after a change");
}

TEST_F(Cameras, LetTheLastGroupDecideForARendererThatGroupsShare) {
    const auto eye = Spawn("Eye: { +Camera: { fieldOfView: 90 } }");
    const auto shared = Box({}), other = Box({});
    const auto near = SceneObject::Create("Near")->AddComponent<DetailGroup>();
    near->SetSize(4);
    near->SetLevels({{0.1f, {shared}}});
    const auto far = SceneObject::Create("Far")->AddComponent<DetailGroup>();
    far->SetSize(400);
    // At these distances a size of 400 is far above 0.1, so this group always picks its first
    // level, which holds only the other box.
    far->SetLevels({{0.1f, {other}}, {0.0001f, {shared}}});
    // The near group shows it, hides it and shows it again; the far one hides it all along, and goes second.
    for (const float distance : {19.f, 21.f, 19.f}) {
        eye->SetLocalPosition({0, 0, -distance});
        Step();
        EXPECT_FALSE(shared->IsVisible()) << distance;
        EXPECT_TRUE(other->IsVisible()) << distance;
    }
}

TEST_F(Cameras, FollowAStaticGroupThatMovesOrChanges) {
    Spawn("Eye: { position: [0, 0, -19], +Camera: { fieldOfView: 90 } }");
    const auto fine = Box({}), coarse = Box({});
    const auto group = SceneObject::Create("Tree")->AddComponent<DetailGroup>();
    group->Owner()->SetStatic(true);
    group->SetSize(4);
    group->SetLevels({{0.1f, {fine}}, {0.01f, {coarse}}});
    Step();
    EXPECT_TRUE(fine->IsVisible());
    // Only the group moves, not its boxes: the distance grows from 19 to 21, and 4 / 42 falls
    // below 0.1. The size of 40 then brings it well above again, and swapping the lists changes
    // the box without a change of level.
    group->Owner()->SetLocalPosition({0, 0, 2});
    Step();
    EXPECT_TRUE(coarse->IsVisible());
    group->SetSize(40);
    Step();
    EXPECT_TRUE(fine->IsVisible());
    group->SetLevels({{0.1f, {coarse}}, {0.01f, {fine}}});
    Step();
    EXPECT_FALSE(fine->IsVisible());
    EXPECT_TRUE(coarse->IsVisible());
}

TEST_F(Cameras, TheFirstEnvironmentHoldsUntilItGoes) {
    const auto first = Spawn("World: { +Environment: { ambient: red } }");
    // Adding and removing a second environment must leave the first one in charge. Once that goes
    // too, the defaults of Surroundings apply.
    DestroyImmediate(Spawn("Added: { +Environment: { ambient: blue } }"));
    EXPECT_EQ(Environment::Current().ambient, Color::Red);
    DestroyImmediate(first);
    EXPECT_EQ(Environment::Current().ambient, Surroundings().ambient);
}

}  // namespace
