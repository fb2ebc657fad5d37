/*
 * Runs the scene tools on small hand-made objects and compares the resulting materials, children,
 * meshes and names. The scene tests share the fixture's world and borrow MakePiece for a ready
 * renderer. The command tests need no world: one runs real programs in a temporary folder, the
 * other replaces the runner and records the argument lists instead.
 */
#include <gmock/gmock.h>

#include "authoring/BuilderTest.h"
#include "authoring/Cmd.h"
#include "authoring/Fabric.h"
#include "authoring/PolygonRemover.h"
#include "authoring/TrackNightMaker.h"
#include "authoring/TrackObject.h"
#include "engine/core/Files.h"
#include "engine/core/ScopeExit.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/Texture.h"
#include "fx/Plane.h"
#include "support/TempFolder.h"

namespace {

using testing::ElementsAre;
using SceneToolsTest = BuilderTest;

TEST_F(SceneToolsTest, NightMaterialsFollowTheFamilyAreSharedAndCanBeTakenBack) {
    const MaterialPtr shiny = Material::Create("Lit Reflective"), unlit = Material::Create("Unlit");
    shiny->SetMainTexture(Texture::Solid(Color::Red));
    const TexturePtr glow = Texture::Solid(Color::Yellow);
    const std::vector day{shiny, shiny, shiny, unlit, shiny};
    const Ref<Renderer> renderer = MakePiece(1)->GetComponent<Renderer>();
    renderer->SetSharedMaterials(day);
    const Ref<TrackNightMapper> mapper = renderer->Owner()->AddComponent<TrackNightMapper>();
    // Couples match the renderer's materials by position. The third has no glow and the fourth's
    // shader stays as it was, so both slots keep their day material.
    mapper->couples = {{shiny, glow}, {shiny, glow, true}, {shiny}, {unlit, glow}, {shiny, Texture::White()}};

    TrackNightMaker().ActiveNightMapper(*mapper);
    const std::vector night = renderer->SharedMaterials();
    EXPECT_EQ(night[0]->GetShader()->name, "Track/NightReflective (Glow)");
    EXPECT_EQ(night[0]->MainTexture(), shiny->MainTexture());
    EXPECT_EQ(night[0]->GetTexture("_GlowTex"), glow);
    EXPECT_EQ(night[1]->GetShader()->name, "Track/NightReflective (LuminousGlow)");
    // Slots 0 and 4 must hold the very same material, although couple 4 names a white texture. The
    // first couple's glow stands for later ones with the same day material and flag, while the
    // flag in couple 1 gives a material of its own.
    EXPECT_THAT(night, ElementsAre(night[4], night[1], shiny, unlit, night[0]));
    mapper->Restore();
    EXPECT_EQ(renderer->SharedMaterials(), day);
}

TEST_F(SceneToolsTest, TreesAreThinnedToTwoLevelsAndConvertedToTheirFirstMesh) {
    const Ref<SceneObject> grove = Spawn(R"(
        Grove:
          Tree:
            position: [5, 0, 0]
            +DetailGroup: { levels: [{ renderers: [Fine] }, { renderers: [Middle] }, { renderers: [Flat] }] }
            Flat: { +BillboardRenderer: {} }
            Middle: { +MeshRenderer: {} }
            Fine: { +MeshRenderer: {} }
          Rock: {})");
    const Ref<TrackObject> tree = grove->Child(0)->AddComponent<TrackObject>();
    tree->category = TrackObject::Category::SpeedTree;
    tree->Optimize();
    // Flat was the third level and is now the second, so Middle is the one that was dropped.
    EXPECT_EQ(tree->GetComponent<DetailGroup>()->Levels().at(1).renderers.at(0)->Name(), "Flat");
    grove->AddComponent<TreeConverter>()->Convert();
    EXPECT_EQ(grove->ChildCount(), 2);
    EXPECT_EQ(grove->Child(0)->Name(), "Fine");
    // Fine has no position of its own in the scene text. The 5 comes from Tree, whose place it
    // takes, and Rock stays as the second child.
    EXPECT_EQ(grove->Child(0)->Position().x, 5);
}

TEST_F(SceneToolsTest, RemovingTrianglesEditsOneCopyAndDropsLooseVertices) {
    // The first part has triangles 0-1-2 and 1-2-3, the second 2-3-4. Only the third texture
    // channel is filled, to show that later channels are trimmed together with the positions.
    const MeshData data{.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                        .uv = {{{}, {}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
                        .subMeshes = {{0, 1, 2, 1, 2, 3}, {2, 3, 4}}};
    const Ref<PolygonRemover> remover = MakePiece(1)->AddComponent<PolygonRemover>();
    remover->mf = remover->GetComponent<MeshRenderer>();
    remover->collider = remover->Owner()->AddComponent<MeshCollider>();
    remover->sharedMesh = std::make_shared<Mesh>(data, "Wall");
    // Loads the working state from sharedMesh before the first edit. The same call at the end must
    // bring back all five vertices, so the edits may not touch sharedMesh itself.
    remover->Revert();
    for (int round = 0; round < 2; ++round) {
        // Once the first triangle is gone the next one moves to the front, so cursor 0 serves both
        // rounds.
        remover->SetCursor(0);
        remover->Select(false);
        remover->Doit();
    }
    const Mesh& edited = *remover->mf->SharedMesh();
    // The suffix appears once after two rounds, because the second round goes on with the copy
    // made by the first.
    EXPECT_EQ(edited.name, "Wall(PolygonRemoved)");
    // Vertices 0 and 1 are no longer used, so 2, 3 and 4 become 0, 1 and 2. The emptied first part
    // stays in the list, which keeps the second part at its index.
    EXPECT_THAT(edited.Data().subMeshes, ElementsAre(ElementsAre(), ElementsAre(0, 1, 2)));
    EXPECT_THAT(edited.Data().uv[2], ElementsAre(Vector2(2, 0), Vector2(3, 0), Vector2(4, 0)));
    remover->Revert();
    EXPECT_EQ(remover->vertices.size(), 5u);
}

TEST_F(SceneToolsTest, QuadsAndSheetsTakeTheirShapes) {
    const Ref<Plane> plane = SceneObject::Create("Plane")->AddComponent<Plane>();
    plane->pivotX = Plane::PivotX::Left;
    plane->pivotY = Plane::PivotY::Bottom;
    plane->OnEditorSelected();
    // Selecting again must leave the same four corners.
    plane->OnEditorSelected();
    EXPECT_THAT(MeshOf(plane->Owner()).positions,
                ElementsAre(Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)));

    const Ref<TrackDecal> decal = MakePiece(1)->AddComponent<TrackDecal>();
    decal->GetComponent<Renderer>()->SetSharedMaterial(Material::Create("Lit"));
    decal->GetComponent<Renderer>()->SharedMaterial()->SetMainTexture(std::make_shared<Texture>(Bitmap(8, 4)));
    // Half of 8 by 4 pixels each way is 4 by 2, so the decal's corner lies at (1, 0.5), in the
    // same 2:1 shape. Its texture corner is (0.5 + 0.5, 0 + 0.5).
    decal->uv = {0.5f, 0, 0.5f, 0.5f};
    decal->Build(false);
    EXPECT_EQ(MeshOf(decal->Owner()).positions[1], Vector3(1, 0, 0.5f));
    EXPECT_EQ(MeshOf(decal->Owner()).uv[0][1], Vector2(1, 0.5f));

    const Ref<Fabric> fabric = SceneObject::Create("Dome")->AddComponent<Fabric>();
    fabric->width = fabric->height = fabric->numWidth = fabric->numHeight = 2;
    fabric->curveAngle = 90;
    fabric->makeNormal = true;
    const MeshPtr dome = fabric->Create();
    // The corner is 1.414 m from the middle, the root of 1² + 1², and drops by the same amount.
    // Two cells each way make nine vertices, so number 4 is the middle and its normal points
    // straight up.
    EXPECT_TRUE(IsNear(dome->Data().positions[0], {-1, -1.414f, -1}));
    EXPECT_TRUE(IsNear(dome->Data().normals[4], Vector3::Up));
}

TEST(CmdTest, PathsReachProgramsUnharmedAndFailureIsReported) {
    const TempFolder folder;
    // A shell would split or expand these names at the space, semicolon, brackets and quotes.
    const std::string source = folder.Path() / "a b; $(false)", target = folder.Path() / "c \"d\"";
    Files::WriteAtomically(source, "kerb");
    EXPECT_EQ(Cmd::Copy(source, target), 0);
    EXPECT_EQ(Files::Read(target), "kerb");
    EXPECT_EQ(Cmd::Del(source), 0);
    EXPECT_NE(Cmd::Del(source), 0);
    // The text has to arrive as three arguments. As a single non-empty argument, test would
    // succeed and return 0.
    EXPECT_EQ(Cmd::ShellExecute("test", "1 = 2"), 1);
    // A program that cannot be started gives an exception, not an exit code.
    EXPECT_THROW(Cmd::Run({"no-such-program"}), std::system_error);
}

TEST(CmdTest, DescriptionsAndDelaysBecomeSingleArguments) {
    std::vector<Cmd::CommandLine> lines;
    // The comma expression records the line and then yields 7, a value that Submit must hand back
    // unchanged.
    Cmd::SetRunner([&](const Cmd::CommandLine& line) { return lines.push_back(line), 7; });
    // Puts the default runner back even if the test leaves early. Otherwise the runner would keep
    // a reference to lines after it is gone.
    const ScopeExit restore([] { Cmd::SetRunner({}); });
    EXPECT_EQ(P4::Submit("a \"b\" & c", "//depot/", "my track"), 7);
    P4::Submit("", "//depot/", "x");
    P4::Add("-f");
    Cmd::Shutdown(61);
    // An empty description is sent as a dot, and -f gains ./ so that it cannot be read as an
    // option. The shutdown program counts in minutes, so 61 seconds are rounded up to 2.
    EXPECT_THAT(lines, ElementsAre(ElementsAre("p4", "submit", "-d", "a \"b\" & c", "//depot/my track"),
                                   ElementsAre("p4", "submit", "-d", ".", "//depot/x"),
                                   ElementsAre("p4", "add", "./-f"), ElementsAre("shutdown", "-h", "+2")));
}

}  // namespace
