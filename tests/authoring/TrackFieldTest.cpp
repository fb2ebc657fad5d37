/*
 * Shapes, paints, exports and pastes the ground round the fixture's road. Strokes go through one
 * brush into the field's points, and the tests read either those points or the mesh that a ray
 * hits, which may differ during a preview. A changed road reaches the ground only when the field
 * is built again after it.
 */
#include "authoring/BuilderTest.h"
#include "authoring/Clipboard.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/Texture.h"

namespace {

class FieldTest : public BuilderTest {
protected:
    // P2I gives -1 for a place outside the field, and at then throws instead of reading a wrong
    // point.
    FieldPoint& At(float x, float z) { return field->points.at(field->P2I({x, z})); }

    void Stroke(BrushType type, Vector2 place, bool simulate = false) {
        brush->brushType = type;
        brush->brushRadius = 10;
        brush->cursor = {{place.x, 0, place.y}};
        field->AdjustBrush(*brush, simulate);
    }

    // Reads the height from the collider mesh, not from the points, so it also sees previews.
    // There must be ground at the place, because the hit is used unchecked.
    static float ShownHeight(float x, float z) {
        return MeshCollider::RaycastScene({{x, 99, z}, Vector3::Down})->point.y;
    }

    // Made after the base constructor has finished, so the road is already built. MakeField also
    // sets the brush that Stroke uses.
    Ref<TrackField> field = MakeField();
};

TEST_F(FieldTest, TheGroundMeetsTheRoadButStaysFreeBelowABridge) {
    for (int idx = 0; idx < 4; ++idx) road->points[idx].center.y = 20;
    road->points[5].airStart = 0.1f;
    // On segment 5, from z 200 down to 100, this is the stretch from 190 to 120. The place (100,
    // 152) lies within it and must not be tied to the road.
    road->points[5].airEnd = 0.8f;
    road->BuildRoad();
    field->Build();
    EXPECT_TRUE(IsNear(At(4, 152).position, {4.5f, 20, 152}));
    EXPECT_TRUE(At(4, 152).invalidePos);
    EXPECT_TRUE(At(-12, 152).magnet && At(-12, 152).recvShadow);
    EXPECT_FALSE(At(-16, 152).magnet);
    EXPECT_NEAR(At(-16, 152).ratePrefer, 5 / 9.f, 0.01f);
    // Four of the eight points are at 20 and four at 0, so the mean is 10 and half way from 20 is
    // 15.
    EXPECT_NEAR(At(-80, 152).position.y, 15, 0.6f) << "halfway from the road to the mean height";
    EXPECT_FALSE(At(100, 152).magnet);
    EXPECT_FALSE(MeshCollider::RaycastScene({{2, 99, 150}, Vector3::Down})) << "no ground over the road";
    EXPECT_EQ(field->P2I({-999, 0}), -1);
    EXPECT_EQ(field->P2I_Clamped({-999, -999}), 0);
}

TEST_F(FieldTest, HeightStrokesSpareTheRoadAndPreviewsLeaveNoTrace) {
    Stroke(BrushType::Convexly, {-60, 152}, true);
    EXPECT_NEAR(ShownHeight(-60.01f, 152.02f), 2, 0.02f);
    EXPECT_EQ(At(-60, 152).position.y, 0);
    // A preview stroke off the field changes nothing, but it has to clear the one before.
    Stroke(BrushType::Convexly, {-999, 0}, true);
    EXPECT_EQ(ShownHeight(-60.01f, 152.02f), 0);

    Stroke(BrushType::Concavely, {-60, 152});
    EXPECT_FLOAT_EQ(At(-60, 152).position.y, -2);
    // Levels towards the neighbours, so the bottom of the pit at -2 comes up.
    Stroke(BrushType::Flatten, {-60, 152});
    EXPECT_GT(At(-60, 152).position.y, -1.9f);
    // This point is a magnet, held at the road's height, so the stroke has no effect on it.
    Stroke(BrushType::Convexly, {-12, 152});
    EXPECT_EQ(At(-12, 152).position.y, 0);
}

TEST_F(FieldTest, PaintKeepsTheWeightsSummingToOne) {
    At(-60, 152).color = {0.6f, 0, 0.4f, 1};
    // At 15 m from a stroke of radius 10 the paint counts half: 0.6 and 0.4 are halved and the new
    // texture gets 0.5, which again sums to 1. At 7 m the paint covers fully.
    Stroke(BrushType::Texture2, {-60, 167});
    const Color mixed = At(-60, 152).color;
    EXPECT_TRUE(IsNear({mixed.r, mixed.g, mixed.b}, {0.3f, 0.5f, 0.2f}, 1e-4f));
    EXPECT_EQ(At(-60, 160).color, Color::Green);

    Stroke(BrushType::Transparent, {-60, 160});
    EXPECT_EQ(At(-60, 160).color.a, 0);
    // The key turns the stroke round, so it makes the ground opaque again.
    brush->controlKey = true;
    Stroke(BrushType::Transparent, {-60, 160});
    EXPECT_EQ(At(-60, 160).color.a, 1);
}

TEST_F(FieldTest, ExportSplitsPiecesByTheTexturesTheyNeed) {
    brush->texs[2].basic = Texture::Solid(Color::Gray);
    At(-60, 152).color = {0.25f, 0, 0.75f, 0.5f};
    At(-60, 152).castShadow = true;
    field->Export();
    std::vector<Ref<MeshRenderer>> mixed = field->Owner()->GetComponentsInChildren<MeshRenderer>();
    // Leaves out the pieces that need the first texture alone. Only the piece round the painted
    // point remains.
    std::erase_if(mixed, [](Ref<MeshRenderer> renderer) { return renderer->Name().ends_with(",R"); });
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_TRUE(mixed[0]->Name().ends_with(",RBA"));
    EXPECT_TRUE(mixed[0]->castShadows);
    EXPECT_EQ(mixed[0]->SharedMaterial()->GetShader()->name, "Track/GroundDouble(Alpha)");
    EXPECT_EQ(mixed[0]->SharedMaterial()->GetTexture("_MainTexB"), brush->texs[2].basic);
    const MeshData& mesh = mixed[0]->SharedMesh()->Data();
    // Six triangles meet at the painted point: its own vertex and six neighbours.
    EXPECT_EQ(mesh.positions.size(), 7u);
    // The piece uses just two textures, so blue moves into the second slot, and its weight of 0.75
    // moves with it.
    EXPECT_EQ(std::ranges::count(mesh.colors, Color{0.25f, 0.75f, 0, 0.5f}), 1);
    EXPECT_EQ(TrackField::_ColorsToType(Color::Red.WithAlpha(0), Color::Clear, Color::Clear), MaterialType::None);
}

TEST_F(FieldTest, PasteBringsPaintAndHeightsToARebuiltField) {
    Stroke(BrushType::Convexly, {-60, 152});
    Stroke(BrushType::Texture3, {-8, 152});
    // Changes the copied height of a magnet by hand, so that the paste has something to refuse.
    At(-8, 152).position.y = 9;
    const Ref<Clipboard> clipboard = SceneObject::Create("Clipboard")->AddComponent<Clipboard>();
    clipboard->CopyFrom(*field);
    // Moves the road, so the paste meets a field laid out differently from the copied one.
    road->points[7].center.z = -50;
    road->BuildRoad();
    field->Build(true);
    field->Paste(*clipboard);
    EXPECT_NEAR(ShownHeight(-60.01f, 152.02f), 2, 0.02f);
    EXPECT_EQ(At(-8, 152).color, Color::Blue);
    EXPECT_EQ(At(-8, 152).position.y, 0) << "a magnet keeps its height";
}

TEST_F(FieldTest, TheShadowPreviewComesAndGoes) {
    // Holds a reference into the piece's mesh, so the checks below see the colours change in
    // place.
    const MeshData& piece = MeshOf(MeshCollider::RaycastScene({{-61, 9, 151}, Vector3::Down})->collider->Owner());
    At(-60, 152).castShadow = true;
    EXPECT_TRUE(road->SetShowGround(TrackBuilder::ShowGround::ShadowType));
    // Asking for the view already shown changes nothing and returns false.
    EXPECT_FALSE(road->SetShowGround(TrackBuilder::ShowGround::ShadowType));
    EXPECT_EQ(std::ranges::count(piece.colors, Color::Yellow), 1);
    road->SetShowGround(TrackBuilder::ShowGround::withShadow);
    EXPECT_EQ(std::ranges::count(piece.colors, Color::Yellow), 0);
}

}  // namespace
