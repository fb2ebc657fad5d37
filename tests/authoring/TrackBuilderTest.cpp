/*
 * Rebuilds the fixture's road with changed points, fences and props, and compares the result with
 * positions worked out by hand. Changes to the points take effect with BuildRoad and changes to
 * the fences with BuildFence, so a test edits first, builds next and reads last. The last tests go
 * beyond the road itself, to the exported scene, the placing of props and the editing pivot.
 */
#include <gmock/gmock.h>

#include "authoring/BuilderTest.h"
#include "authoring/Guides.h"
#include "authoring/TrackObject.h"
#include "authoring/TrackPivot.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshCollider.h"
#include "engine/scene/Scenes.h"

namespace {

TEST_F(BuilderTest, PointsStartAsASquareThenSplitSegmentsAndNeverFallBelowThree) {
    // Splits segment 1, which runs from z 100 to 200, so the new point 2 lies at 150.
    road->AddPoint(1);
    EXPECT_TRUE(IsNear(road->CENTER(2), {0, 0, 150}));
    road->points.clear();
    // With the list empty, the index 7 refers to nothing, and the calls lay out a square instead.
    for (int i = 0; i < 4; ++i) road->AddPoint(7);
    // Negative indices wrap: -2 of four points is point 2.
    EXPECT_EQ(road->CENTER(-2), Vector3(20, 0, 20));
    road->RemovePoint(0);
    // The first call leaves three points and this one is refused.
    road->RemovePoint(0);
    EXPECT_EQ(road->PointCount(), 3);
}

TEST_F(BuilderTest, SamplesCarryBankingRacingLineAndJumps) {
    // Both ends of segment 1 are tilted alike, so every sample between them has the full 30
    // degrees.
    road->points[1].angle = road->points[2].angle = 30;
    road->points[1].navigatorHalf = 1;
    road->points[1].jumpRate = 2;
    road->points[1].jumpRateReverse = 5;
    road->BuildRoad();
    const int sample = SampleNear(150);
    // The nearest sample need not lie at exactly 150, so its own z goes into the expected values.
    const float z = road->C(sample).z;
    // 10 m along the tilted road is (10 cos 30°, 10 sin 30°) = (8.66, 5). The next line does the
    // same with 4.5 m to the other side, which gives (-3.897, -2.25).
    EXPECT_TRUE(IsNear(road->RF(sample), {8.66f, 5, z}));
    EXPECT_TRUE(IsNear(road->L(sample), {-3.897f, -2.25f, z}));
    EXPECT_TRUE(IsNear(road->U(sample), {-0.5f, 0.866f, 0}));
    EXPECT_TRUE(IsNear(road->B(sample), road->RF(sample), 1));
    EXPECT_EQ(road->J(sample), 37);
    EXPECT_NEAR(road->D(sample), 6, 0.01f) << "the first candidate beyond 4.5 m";
}

TEST_F(BuilderTest, ATunnelMaySpanTheStartAndRampsItsLightOutside) {
    // The tunnel starts half way along segment 2, at z 250, runs through the start of the loop and
    // ends at z 110.
    road->points[1].tunnelEnd = 0.1f;
    road->points[2].tunnelStart = 0.5f;
    road->points[1].airStart = 0.4f;
    road->points[1].airEnd = 0.6f;
    road->BuildRoad();
    const auto rateAt = [&](float z) { return road->tunnelRates[SampleNear(z)]; };
    EXPECT_EQ(rateAt(0), 1);
    // 132 is 22 m past the end at 110, and 235 is 15 m before the start at 250. Both lie on the
    // ramps, while 180 is far from either mouth.
    EXPECT_NEAR(rateAt(132), 0.5f, 0.2f);
    EXPECT_EQ(rateAt(180), 0);
    EXPECT_NEAR(rateAt(235), 0.5f, 0.2f);
    EXPECT_EQ(rateAt(280), 1);
    // The air section covers 0.4 to 0.6 of segment 1, from z 140 to 160.
    EXPECT_TRUE(road->A(SampleNear(150)));
    EXPECT_FALSE(road->A(SampleNear(130)) || road->A(SampleNear(170)));
}

TEST_F(BuilderTest, RoadPiecesJoinFaceUpAndSurplusOnesGo) {
    const MeshData& first = MeshOf(road->trRoad->Find("Road00,0"));
    const MeshData& second = MeshOf(road->trRoad->Find("Road01,15"));
    // A piece covers 15 steps with six vertices to a row, so vertex 90 opens its last row. That
    // row must coincide with the first row of the next piece, or a gap would show.
    EXPECT_EQ(first.positions[90], second.positions[0]);
    // The texture may differ by whole repeats across the seam, which cannot be seen, so only the
    // fraction is compared.
    EXPECT_NEAR(Math::Repeat(first.uv[2][90].y, 1), second.uv[2][0].y, 1e-5f);
    EXPECT_NEAR(first.uv[2][0].x, 0.277f, 1e-4f);
    road->BuildCollider();
    for (const float x : {-4.3f, 0.f, 4.3f}) EXPECT_TRUE(MeshCollider::RaycastScene({{x, 5, 151}, Vector3::Down})) << x;

    const int before = road->trRoad->ChildCount();
    road->LoadRHMap({TrackPoint({0, 0, 0}), TrackPoint({0, 0, 20}), TrackPoint({20, 0, 10})});
    EXPECT_LT(road->trRoad->ChildCount(), before);
    // Rounds up, so a remainder gets a piece of its own: 31 samples need three pieces.
    EXPECT_EQ(road->trRoad->ChildCount(), (road->Count() + 14) / 15);
}

TEST_F(BuilderTest, AContinuousFenceFacesTheRoadFromBothSidesAndNeedsNoCaps) {
    for (const bool right : {false, true})
        road->fences.push_back(
            {.continuous = true, .rightSide = right, .middleMesh = MakePiece(30), .start = 1, .end = 2});
    road->fences[1].endMesh = MakePiece(1);
    road->BuildFence(false);
    for (const auto [group, side] : {std::pair("Fence00", -1.f), {"Fence01", 1.f}}) {
        const Ref<SceneObject> third = road->Owner()->Find(group)->Find("Fence02");
        // Three 30 m pieces fit into the 100 m segment, so the last one ends at z 190. The fence
        // line is 10 m from the centre and the wall stands 1 m nearer to the road, which gives 9
        // on either side.
        EXPECT_TRUE(IsNear(third->TransformPoint(MeshOf(third).positions[2]), {9 * side, 0, 190}));
        EXPECT_TRUE(IsNear(MeshOf(third).normals[0], {-side, 0, 0}));
    }
    // Three pieces and nothing more, as this fence has no end mesh.
    EXPECT_EQ(road->Owner()->Find("Fence00")->ChildCount(), 3);
    EXPECT_TRUE(IsNear(road->Owner()->Find("Fence01/FenceEnd")->Position(), {10, 0, 190}));

    road->fences[0].end = road->fences[1].end = 1.5f;
    // A locked fence is left as it was: three pieces and the end. The other one shrinks to a
    // single piece, since only one of 30 m fits into 50 m.
    road->fences[1].objLock = true;
    road->BuildFence(false);
    EXPECT_EQ(road->Owner()->Find("Fence00")->ChildCount(), 1);
    EXPECT_EQ(road->Owner()->Find("Fence01")->ChildCount(), 4);
}

TEST_F(BuilderTest, BlocksKeepTheirSpacingEvenWhenSeveralFallInOneStep) {
    // The fence line at 10 m is moved out by far to 13, on the left because rightSide is not set.
    // A piece is placed by its middle, so the first is at 100 + 0.2 / 2 and block 179 at 189.6.
    road->fences.push_back({.middleMesh = MakePiece(0.2f), .start = 1, .end = 1.91f, .block = 0.5f, .far = 3});
    road->BuildFence(true);
    const Ref<SceneObject> group = road->Owner()->Find("Fence00");
    ASSERT_EQ(group->ChildCount(), 180);
    for (const int block : {0, 1, 179})
        EXPECT_TRUE(IsNear(group->Child(block)->Position(), {-13, 0, 100.1f + 0.5f * block}));
}

TEST_F(BuilderTest, FencesOfNoLengthAreRefused) {
    // A spacing of 0 and a piece of length 0 have the same effect: the fence would never advance
    // along the road.
    road->fences = {{.middleMesh = MakePiece(1), .block = 0}, {.continuous = true, .middleMesh = MakePiece(0)}};
    for (const int fence : {0, 1}) EXPECT_THROW(road->BuildFence(fence, true), std::invalid_argument);
}

TEST_F(BuilderTest, UnusualPiecesComeByTheirShareAndAlwaysInTheSamePlaces) {
    const TrackFence fence{.middleMesh = MakePiece(1), .unusuals = {{MakePiece(2), 0.25f}}};
    int unusual = 0;
    for (int piece = 0; piece < 400; ++piece) {
        // Asks twice on purpose. The choice may depend on nothing but the piece number, or a
        // rebuild would shuffle the fence.
        ASSERT_EQ(fence.GetMiddleMesh(piece), fence.GetMiddleMesh(piece));
        unusual += fence.GetMiddleMesh(piece) != fence.middleMesh;
    }
    // A quarter of 400 is 100, and the margin allows for the uneven spread of the choices.
    EXPECT_NEAR(unusual, 100, 30);
}

TEST_F(BuilderTest, ExportOrdersTheSceneAndKeepsFencesAfterAGap) {
    for (const char* name : {"LightProbeGroup", "Etc", "Other", "Light"}) SceneObject::Create(name);
    SceneObject::Create("Leaf", SceneObject::Create("(Dynamic)", SceneObject::FindInScenes("Etc")));
    SceneObject::Create("[Delete]", SceneObject::FindInScenes("Other"));
    MakeField();
    // The middle fence has no mesh and gives no root, yet the third is still exported as _Fence02,
    // not renumbered.
    road->fences = {{.middleMesh = MakePiece(1)}, {}, {.middleMesh = MakePiece(1)}};
    road->BuildFence(true);
    road->BuildCollider();
    road->BuildLightProbeGroup(false);
    road->Export();

    std::vector<std::string> roots;
    for (const Ref<SceneObject> root : Scenes::ActiveRoots()) roots.push_back(root->Name());
    EXPECT_THAT(roots, testing::ElementsAre("_Track", "_Light", "_Road", "_Fence00", "_Fence02", "_Field", "Other",
                                            "_Etc", "_LightProbeGroup"));
    EXPECT_EQ(World::FindFirst<LightProbeGroup>()->positions.size(), 504u);
    // Colliders and objects named [Delete] serve editing only and must be gone after the export.
    EXPECT_FALSE(World::FindFirst<MeshCollider>());
    EXPECT_FALSE(SceneObject::FindInScenes("[Delete]"));
    // Leaf lies below (Dynamic), which keeps it from being marked static like the road pieces.
    EXPECT_FALSE(SceneObject::FindInScenes("Leaf")->IsStatic());
    EXPECT_TRUE(SceneObject::FindInScenes("_Road")->Child(0)->IsStatic());
    // Straight lines between the points add up to 800 m, and a curve through them can only be
    // longer.
    EXPECT_NEAR(Track::single->total_distance, 820, 20);
}

TEST_F(BuilderTest, PropsFollowTheRoadAndDecalsLieAlongIt) {
    road->points[1].angle = road->points[2].angle = 30;
    road->BuildRoad();
    const Ref<TrackObject> prop = SceneObject::Create("Prop")->AddComponent<TrackObject>();
    const auto placed = [&](Vector3 place, bool keepHeight) {
        // The place is set first because Reset starts from where the prop stands.
        prop->Owner()->SetLocalPosition(place);
        prop->Reset(road, keepHeight);
        return prop->Owner()->Position();
    };
    // The road rises by tan 30° across its width, so at x 4.33 the surface is at 2.5. The starting
    // height of 50 is ignored.
    EXPECT_TRUE(IsNear(placed({4.33f, 50, 150}, false), {4.33f, 2.5f, 150}));
    EXPECT_TRUE(IsNear(placed({-40, 1, 150}, true), {-40, 1, 150})) << "nothing lies below, so the ground is at 0";
    prop->category = TrackObject::Category::Decals;
    prop->pitch = 6;
    EXPECT_TRUE(IsNear(placed({-4.33f, 0, 150}, false), {-4.33f, -1.4f, 150}));
    // Forward is (cos 30°, sin 30°), up the banked slope, so the decal lies in the surface.
    EXPECT_TRUE(IsNear(prop->Owner()->Forward(), {0.866f, 0.5f, 0}));
}

TEST_F(BuilderTest, ThePivotWrapsMovesItsPointAndMarksItsTunnel) {
    const Ref<TrackPivot> pivot = SceneObject::Create("Pivot", road->Owner())->AddComponent<TrackPivot>();
    pivot->owner = road;
    pivot->SetCursor(8);
    // With eight points, 8 wraps to 0 and one less than 0 wraps to 7, the point at x 100.
    pivot->SetCursor(pivot->cursor - 1);
    EXPECT_EQ(road->_pivot()->LocalPosition(), Vector3(100, 0, 0));
    pivot->SetCursor(0);
    pivot->SetLeft(2);
    EXPECT_EQ(road->widthLine[0].x, 9);

    road->points[0].left = 1;
    road->points[0].tunnelStart = 0.5f;
    pivot->Owner()->SetLocalPosition({0, 3, 0});
    Guides guides;
    // Drawing is the step that carries the pivot's new place into its point and the road, so the
    // height of 3 is read after it.
    pivot->OnDrawSelected(guides);
    EXPECT_EQ(road->C(0).y, 3);
    EXPECT_EQ(std::ranges::count(guides.marks, "IconTunnelIn", &Guides::Mark::icon), 7);
}

}  // namespace
