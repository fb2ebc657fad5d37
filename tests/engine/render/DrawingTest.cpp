/*
 * Renders small scenes on a 100 x 100 display and compares single pixels, whole pictures, draw
 * statistics and allocation counts with worked-out values. Most tests build squares with Paint and
 * Square, take a frame with Shot or Middle, change one thing and take another, so the order of
 * steps within a test matters. Graphics::Statistics is read after the shot it describes and before
 * the next one. Environment, ShaderLibrary, Screen and Graphics are reached through static calls,
 * so settings made there are shared by whatever runs in the same test. A few tests skip the
 * picture and question the draw list, the culling index, the facing test or the bloom's areas
 * directly.
 */
#include "engine/core/Random.h"
#include "engine/effects/RadialBlur.h"
#include "engine/platform/Screen.h"
#include "engine/render/CullIndex.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"
#include "support/SampleRoad.h"

namespace {

/// The camera stands at the origin and shows x and y from -5 to 5 on 100 x 100 pixels.
class Drawing : public RenderTest {
protected:
    // GoogleTest builds a new fixture for each test, so the display size and the camera start
    // afresh here even after a test that resized the one or reshaped the other.
    Drawing() {
        Screen::SetDisplay(100, 100);
        camera = Spawn("Eye: { tag: MainCamera, +Camera: { orthographic: true } }")->GetComponent<Camera>();
    }

    // Makes a new material on each call, so recolouring one square's shared material leaves the
    // others alone. Tests about sharing a draw call must pass the same MaterialPtr to several
    // squares instead.
    static MaterialPtr Paint(Color color, std::string_view shader = "Unlit") {
        MaterialPtr material = Material::Create(shader);
        material->SetMainColor(color);
        return material;
    }

    // With the orthographic camera one unit is 10 pixels and the world's origin falls on pixel
    // (50, 50). The default size of 2 at x = 3 therefore covers columns 70 to 90, and a size of 10
    // fills the view. Smaller z is nearer to the camera.
    static Ref<MeshRenderer> Square(const MaterialPtr& material, Vector3 position, float size = 2) {
        const auto renderer = SceneObject::Create("Square")->AddComponent<MeshRenderer>();
        renderer->Owner()->SetLocalPosition(position);
        renderer->Owner()->SetLocalScale(Vector3::One * size);
        renderer->SetMesh(Mesh::Quad());
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Projects through the camera as it is now, including its viewport, so the picture must have
    // been taken with the same camera settings.
    Color At(const Bitmap& picture, Vector3 world) const {
        const Vector3 pixel = camera->WorldToScreen(world);
        return picture.Pixel(pixel.x, pixel.y);
    }

    // Renders a new frame on each call. Two calls in a row are two frames, which matters for
    // things that last a single frame, such as debug lines.
    static Color Middle() { return Shot().Pixel(50, 50); }

    Ref<Camera> camera;
};

// The shader writes the channels as bgra, so one pass turns red into blue and a second pass undoes
// the first. That makes the number of effects that ran readable from one pixel, while black stays
// black.
class SwapRedAndBlue : public ImageEffect {
    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override {
        // The source has to be in the library before Material::Create below looks the shader up by
        // its name.
        ShaderLibrary::Add("swap.shader", R"(shader "Swap"
            texture _MainTex
            include effect.glsl
            glsl
                #ifndef VERTEX
                void main() { outColor = texture(_MainTex, uv).bgra; }
                #endif
            end)");
        Graphics::Blit(source, destination, *Material::Create("Swap"));
    }
};

TEST_F(Drawing, EveryShippedShaderCompilesWithEveryKeyword) {
    // Without this, an empty library would let the loop below pass without testing anything.
    ASSERT_FALSE(ShaderLibrary::Names().empty());
    for (const std::string& name : ShaderLibrary::Names()) EXPECT_EQ(Shader::Find(name)->CompileErrors(), "") << name;
}

// At a field of view of 90 degrees, half the view's height at depth 5 is 5 units, so the mapping
// of 10 pixels to a unit still holds there: x = 3 lands on column 80 and y = 3 on row 80, rows
// counting from the bottom.
TEST_F(Drawing, IsLeftHandedWithClockwiseFronts) {
    camera->orthographic = false;
    camera->fieldOfView = 90;
    Square(Paint(Color::Red), {3, 0, 5});
    Square(Paint(Color::Green), {0, 3, 5});
    // Half a turn shows the camera the square's back, which is culled, so its pixel stays at the
    // black background.
    Square(Paint(Color::White), {-3, 0, 5})->Owner()->SetLocalEulerAngles({0, 180, 0});
    // A negative scale on one axis reverses the winding on screen. The square still faces the
    // camera, so the renderer has to swap the culled side for mirrored objects or this one
    // vanishes.
    Square(Paint(Color::Blue), {0, -3, 5})->Owner()->SetLocalScale({-2, 2, 2});
    const Bitmap picture = Shot();
    EXPECT_TRUE(IsColor(picture.Pixel(80, 50), Color::Red));
    EXPECT_TRUE(IsColor(picture.Pixel(50, 80), Color::Green));
    EXPECT_TRUE(IsColor(picture.Pixel(20, 50), Color::Black)) << "a back";
    EXPECT_TRUE(IsColor(picture.Pixel(50, 20), Color::Blue)) << "a mirrored front";
}

// The solid blue hides the white behind it. Green at half strength over blue gives (0, 0.5, 0.5),
// and red over that gives (0.5, 0.25, 0.25).
TEST_F(Drawing, BlendsFarToNearUnlessQueueOrSortingOrderSayOtherwise) {
    const auto red = Square(Paint(Color::Red.WithAlpha(0.5f), "Unlit (Alpha)"), {0, 0, 2});
    const auto green = Square(Paint(Color::Green.WithAlpha(0.5f), "Unlit (Alpha)"), {0, 0, 3});
    Square(Paint(Color::Blue), {0, 0, 4});
    Square(Paint(Color::White, "Unlit (Alpha)"), {0, 0, 5});
    EXPECT_TRUE(IsColor(Middle(), {0.5f, 0.25f, 0.25f}));
    // The later queue now draws green after the nearer red: red over blue is (0.5, 0, 0.5), then
    // green over that is (0.25, 0.5, 0.25). Green lies behind red, so this also shows that blended
    // things write no depth.
    green->SharedMaterial()->SetQueue(DrawQueue::transparent + 1);
    EXPECT_TRUE(IsColor(Middle(), {0.25f, 0.5f, 0.25f}));
    // Sorting order outranks the queue: red comes last again although green's queue is still the
    // higher one.
    red->sortingOrder = 1;
    EXPECT_TRUE(IsColor(Middle(), {0.5f, 0.25f, 0.25f}));

    // Adding takes nothing from what is already there: green over blue leaves (0, 0.5, 0.5), and
    // red adds its 0.5 on top.
    red->SharedMaterial()->SetShader(Shader::Find("Particles/Additive"));
    red->SharedMaterial()->SetColor("_TintColor", {0.5f, 0, 0, 0.25f});
    EXPECT_TRUE(IsColor(Middle(), {0.5f, 0.5f, 0.5f}));
}

TEST_F(Drawing, StacksCamerasByDepthWithTheirLayersViewportsAndClearing) {
    // The viewport is the right half of the screen, 50 pixels wide, so this camera's middle is
    // pixel (75, 50) and its view reaches only 2.5 units to either side.
    const auto top = Spawn(R"(Top: { +Camera:
        { orthographic: true, depth: 1, cullingMask: [5], clearMode: Depth, viewport: [0.5, 0, 0.5, 1] } })")
                         ->GetComponent<Camera>();
    // Keeps the green square out of the first camera, so green in the picture can only come from
    // the second one.
    camera->cullingMask = ~(1u << 5);
    Square(Paint(Color::Red), {0, 0, 1}, 10);
    // Green lies at depth 9, far behind the red at depth 1, so it shows only if the second camera
    // does not test against the depth left by the first.
    Square(Paint(Color::Green), {0, 0, 9})->Owner()->SetLayer(5);
    // The third pixel, in column 48, lies just left of the second camera's viewport and must stay
    // red whatever that camera clears or draws.
    const auto expect = [](Color inTopsMiddle, Color inTopsCorner) {
        const Bitmap picture = Shot();
        EXPECT_TRUE(IsColor(picture.Pixel(75, 50), inTopsMiddle));
        EXPECT_TRUE(IsColor(picture.Pixel(95, 95), inTopsCorner));
        EXPECT_TRUE(IsColor(picture.Pixel(48, 50), Color::Red));
    };
    expect(Color::Green, Color::Red);
    // With nothing cleared, the red square's depth of 1 remains and hides the green one.
    top->clearMode = ClearMode::Nothing;
    expect(Color::Red, Color::Red);
    // Clearing colour wipes the red from the whole viewport, so the corner that green does not
    // reach turns black.
    top->clearMode = ClearMode::Color;
    expect(Color::Green, Color::Black);
    // Now the second camera draws first, and the other one covers the whole screen after it.
    top->depth = -1;
    expect(Color::Red, Color::Red);
}

TEST_F(Drawing, LeavesNoColourOfTheLastFrameWhereTheSkyFillsTheRest) {
    camera->orthographic = false;
    camera->background = Color::Blue;
    Spawn("World: { +Environment: {} }");
    Environment::Current().sky = Material::Create("Sky");
    const auto square = Square(Paint(Color::Green), {0, 0, 9});
    EXPECT_TRUE(IsColor(Middle(), Color::Green));
    // Moves the square out of view above. If neither a clear nor the sky wrote this pixel, the
    // green of the frame before would still be there.
    square->Owner()->SetLocalPosition({0, 30, 9});
    const Color sky = Middle();
    EXPECT_FALSE(IsColor(sky, Color::Green));

    // A blended thing among the solid ones blends over the background, as it always has.
    ShaderLibrary::Add("half.shader", R"(shader "Solid Blended" from "Unlit"
        blend alpha)");
    square->Owner()->SetLocalPosition({0, 0, 9});
    // Puts green into the middle of the frame just before the blended one. Half-strength red over
    // stale green would give (0.5, 0.5, 0), while over the blue background it gives (0.5, 0, 0.5).
    EXPECT_TRUE(IsColor(Middle(), Color::Green));
    square->SetSharedMaterial(Paint({1, 0, 0, 0.5f}, "Solid Blended"));
    EXPECT_TRUE(IsColor(Middle(), {0.5f, 0, 0.5f}));
    square->Owner()->SetLocalPosition({0, 30, 9});
    EXPECT_TRUE(IsColor(Middle(), sky));
}

TEST_F(Drawing, ShowsTexturesUprightAndFollowsChangesToThemAndToMeshes) {
    // Row 0 is the bottom row. Pixel (50, 10) is a tenth of the way up the square, inside the
    // lower half of the texture, so an upright picture shows red there.
    Bitmap rows(1, 2);
    rows.SetPixel(0, 0, Color::Red);
    rows.SetPixel(0, 1, Color::Green);
    const auto texture = std::make_shared<Texture>(rows, TextureOptions{TextureFilter::Point, TextureWrap::Repeat});
    const auto square = Square(Paint(Color::White), {0, 0, 5}, 10);
    square->SharedMaterial()->SetMainTexture(texture);
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), Color::Red));
    texture->EditRows(1, 1).SetPixel(0, 1, Color::Blue);
    // The offset lifts the sampled height from 0.1 to 0.6, which falls into row 1, the one just
    // edited.
    square->SharedMaterial()->SetTextureOffset("_MainTex", {0, 0.5f});
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), Color::Blue));
    // The copy has to come before the edit: Mesh::Quad is shared, and colouring it would change
    // the other squares too.
    square->SetMesh(square->SharedMesh()->Copy());
    square->SharedMesh()->Edit().colors.assign(4, Color::Gray);
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), {0, 0, 0.5f}));

    // Four vertices allow the indices 0 to 3, so 4 is the first that is out of range. The square
    // is then left out of the frame and the error is counted once, although more than one frame
    // runs.
    square->SharedMesh()->Edit().subMeshes[0][0] = 4;
    Step();
    EXPECT_TRUE(IsColor(Middle(), Color::Black));
    EXPECT_EQ(errors.Take("an index names no vertex"), 1);
}

// A texture that knows how to get its pixels again may drop its own copy after the upload. The
// counter shows when the source is asked, and the colours show which copy was used.
TEST_F(Drawing, LeavesPixelsThatCanBeReadAgainToTheGpuUntilTheyChange) {
    Bitmap rows(1, 2);
    rows.SetPixel(0, 0, Color::Red);
    rows.SetPixel(0, 1, Color::Green);
    const TextureOptions options{TextureFilter::Point, TextureWrap::Repeat};
    int reads = 0;
    const auto texture = std::make_shared<Texture>(rows, options);
    texture->ReadAgainFrom([&] {
        ++reads;
        return std::make_shared<Texture>(rows, options);
    });
    const auto square = Square(Paint(Color::White), {0, 0, 5}, 10);
    square->SharedMaterial()->SetMainTexture(texture);
    // Nothing has been drawn yet, so the pixels are still at hand and the source is not asked.
    EXPECT_TRUE(IsColor(texture->Pixels().Pixel(0, 1), Color::Green));
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), Color::Red));
    EXPECT_EQ(reads, 0) << "nothing was let go before the upload";

    // The shot above uploaded the texture and let the pixels go, so this access has to fetch them:
    // the first read.
    EXPECT_TRUE(IsColor(texture->Pixels().Pixel(0, 1), Color::Green));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), Color::Red));
    // The shot before this let the pixels go again, so editing them takes the second read. From
    // here on the source is out of date, since it would still give green for row 1, and the edited
    // pixels must not be dropped.
    texture->EditRows(1, 1).SetPixel(0, 1, Color::Blue);
    square->SharedMaterial()->SetTextureOffset("_MainTex", {0, 0.5f});
    EXPECT_TRUE(IsColor(Shot().Pixel(50, 10), Color::Blue));
    EXPECT_TRUE(IsColor(texture->Pixels().Pixel(0, 1), Color::Blue));
    EXPECT_EQ(reads, 2) << "once changed, the pixels are kept";
}

TEST_F(Drawing, LeavesTheVerticesOfAMeshKeptOnTheGpuThereAndReadsThemBackWhenAsked) {
    const MeshPtr mesh = Mesh::Quad()->Copy();
    mesh->Edit().colors.assign(4, Color::Red);
    // A copy of the data taken before the vertices leave memory, to compare with what comes back
    // from the GPU.
    const MeshData whole = mesh->Data();
    mesh->KeepVerticesOnGpu();
    Square(Paint(Color::White), {0, 0, 5}, 10)->SetMesh(mesh);
    // Drawing is what uploads the mesh and lets the vertices go. The counts below have to be
    // answered without them, and the second picture has to come from the GPU's copy alone.
    EXPECT_TRUE(IsColor(Middle(), Color::Red));
    EXPECT_TRUE(mesh->VerticesAway());
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->IndexCount(0), 6);
    EXPECT_TRUE(IsColor(Middle(), Color::Red));

    // Raycast and Data need the positions on the CPU, so the vertices are read back, and they stay
    // until the mesh is next uploaded.
    EXPECT_TRUE(mesh->Raycast({0, 0, -1}, Vector3::Forward));
    EXPECT_EQ(mesh->Data().positions, whole.positions);
    EXPECT_EQ(mesh->Data().normals, whole.normals);
    EXPECT_EQ(mesh->Data().colors, whole.colors);
    EXPECT_EQ(mesh->Data().uv, whole.uv);
    EXPECT_FALSE(mesh->VerticesAway());

    mesh->Edit().colors.assign(4, Color::Blue);
    EXPECT_TRUE(IsColor(Middle(), Color::Blue));
    EXPECT_TRUE(mesh->VerticesAway());
    // The GPU's copy dies with the context, so the vertices have to be fetched before it goes. The
    // picture in the new context, still blue, proves that the edited colours came back and not the
    // first ones.
    GpuContext::Detach();
    EXPECT_FALSE(mesh->VerticesAway()) << "the context took its copy along";
    ASSERT_TRUE(GpuContext::CreateOffscreen());
    EXPECT_TRUE(IsColor(Middle(), Color::Blue));
}

TEST_F(Drawing, ReflectsTheCubeFaceBehindTheViewerUpright) {
    std::array<Bitmap, 6> faces;
    faces.fill(Bitmap(2, 2));
    // Face 5 is the one towards negative z, by the usual order +x, -x, +y, -y, +z, -z. The camera
    // looks along positive z at a square that faces it, so the reflection comes from behind the
    // camera. Only the upper row is green, which tells an upright face from a flipped one.
    for (const int x : {0, 1}) faces[5].SetPixel(x, 1, Color::Green);
    // A black main colour leaves only the reflection to be seen.
    const MaterialPtr mirror = Paint(Color::Black, "Lit Reflective");
    mirror->SetColor("_ReflectColor", Color::White);
    mirror->SetTexture("_Cube", std::make_shared<Texture>(faces, TextureOptions{TextureFilter::Point}));
    Square(mirror, {0, 0, 5}, 10);
    const Bitmap picture = Shot();
    EXPECT_TRUE(IsColor(picture.Pixel(50, 70), {0, 0.5f, 0}));
    EXPECT_TRUE(IsColor(picture.Pixel(50, 30), Color::Black));
}

TEST_F(Drawing, TheSunCastsShadowsAlongItsDirection) {
    Environment::Current().ambient = {0.2f, 0.2f, 0.2f};
    const auto sun = Spawn("Sun: { rotation: [0, 60, 0], +Light: { shadows: true } }")->GetComponent<Light>();
    const auto wall = Square(Paint(Color::White, "Lit"), {0, 0, 10}, 10);
    const auto caster = Square(Paint(Color::White, "Lit"), {-2, 0, 8});
    // The sun shines along (sin 60°, 0, cos 60°), so a shadow moves 1.732 in x for each unit of z.
    // From the caster at x = -2, z = 8 to the wall at z = 10 that is 3.46, which puts the shadow's
    // middle at x = 1.46. The caster is 2 high, so y = 3 lies clear of it.
    const Vector3 shadowed(1.46f, 0, 10), open(1.46f, 3, 10);
    // The wall meets the light at 60 degrees, whose cosine is 0.5: 0.2 of ambient plus 0.5 of sun
    // is 0.7, and in shadow only the ambient remains.
    const Color dark{0.2f, 0.2f, 0.2f}, light{0.7f, 0.7f, 0.7f};
    EXPECT_TRUE(IsColor(At(Shot(), shadowed), dark));
    EXPECT_TRUE(IsColor(At(Shot(), open), light));

    // Any one of the three flags is enough to remove the shadow. Each is put back before the next
    // is tried, so that only one is off at a time.
    for (bool* flag : {&caster->castShadows, &wall->receiveShadows, &sun->shadows}) {
        *flag = false;
        EXPECT_TRUE(IsColor(At(Shot(), shadowed), light));
        *flag = true;
    }
    // Eight units before the wall the shadow shifts by 13.86, from -12.4 to 1.46 again. The caster
    // itself lies far left of the view, which ends at x = -5, so casters must not be culled by
    // what the camera sees.
    caster->Owner()->SetLocalPosition({-12.4f, 0, 2});
    EXPECT_TRUE(IsColor(At(Shot(), shadowed), dark)) << "from outside the view";
    caster->SetSharedMaterial(Paint(Color::White, "Lit (Cutout)"));
    // With a fully clear texture the cut-out drops all of the square, and the shadow pass has to
    // apply the same test as the visible one.
    caster->SharedMaterial()->SetMainTexture(Texture::Solid(Color::Clear));
    EXPECT_TRUE(IsColor(At(Shot(), shadowed), light)) << "through a cut-out";
}

TEST_F(Drawing, LeavesOutTrianglesThatFaceAwayAsGlWouldCullThem) {
    // Small triangles turned every way, each of its own colour.
    MeshData data;
    // The fixed seed gives the same 400 triangles on each run.
    RandomStream random(7);
    data.subMeshes.resize(1);
    for (int i = 0; i < 400; ++i) {
        const Vector3 middle = random.InsideUnitSphere() * 2;
        const Vector3 across = random.OnUnitSphere() * 0.3f, along = random.OnUnitSphere() * 0.3f;
        const Color color(random.Value(), random.Value(), random.Value());
        // No vertex is shared between triangles, so each keeps a flat colour and a wrongly dropped
        // one shows up in the picture.
        for (const Vector3 corner : {middle, middle + across, middle + along}) {
            data.subMeshes[0].push_back(static_cast<uint32_t>(data.positions.size()));
            data.positions.push_back(corner);
            data.colors.push_back(color);
        }
    }
    // Two meshes from the same data, of which only one sorts out triangles by their facing before
    // drawing, so the other serves as the reference.
    const auto all = std::make_shared<Mesh>(data), tested = std::make_shared<Mesh>(data);
    tested->TestFacing();
    const auto renderer = SceneObject::Create("Ball")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Paint(Color::White));

    struct View {
        const char* name;
        Vector3 scale;
        bool parallel;
    };
    // Mirroring swaps front and back, a parallel view has its viewpoint infinitely far away, and
    // the uneven scale bends the normals, so each view tests a different part of bringing the
    // viewpoint into the mesh's space.
    for (const auto& [name, scale, parallel] : {View{"perspective", Vector3::One, false},
                                                {"mirrored", {-1, 1, 1}, false},
                                                {"parallel", {1, 1, 0.5f}, true}}) {
        camera->orthographic = parallel;
        renderer->Owner()->SetLocalPosition({0, 0, 5});
        renderer->Owner()->SetLocalScale(scale);
        renderer->Owner()->SetLocalEulerAngles({20, 30, 0});
        renderer->SetMesh(all);
        const Bitmap whole = Shot();
        // Read before the next shot replaces the statistics.
        const int triangles = Graphics::Statistics().triangles;
        renderer->SetMesh(tested);
        const Bitmap facing = Shot();
        EXPECT_EQ(facing.bytes, whole.bytes) << name;
        // About half of the 400 triangles face away, so more than 100 fewer must reach the GPU.
        // Equal pictures alone would also pass if nothing were left out.
        EXPECT_LT(Graphics::Statistics().triangles, triangles - 100) << name;
    }
}

TEST_F(Drawing, TellsWhichTrianglesOfACubeMayFaceAViewpoint) {
    const Mesh& cube = *Mesh::Cube();
    // Room for the whole cube, 12 triangles of 3 indices, which is the most CopyFacing can write
    // here.
    std::vector<uint32_t> indices(36);
    // CopyFacing returns the number of indices it wrote, hence the division by 3. A viewpoint with
    // w = 1 is a place and one with w = 0 a direction towards a viewer infinitely far away.
    const auto kept = [&](Vector4 viewpoint, bool fromBehind) {
        return cube.CopyFacing(0, 0, 36, viewpoint, fromBehind, indices.data()) / 3;
    };
    EXPECT_EQ(kept({10, 0, 0, 1}, false), 2u) << "before one face";
    EXPECT_EQ(kept({10, 0, 0, 1}, true), 10u) << "culling fronts";
    EXPECT_EQ(kept({10, 10, 0, 1}, false), 4u) << "before an edge";
    // The cube reaches from -0.5 to 0.5, so this viewpoint lies exactly in the plane of the top. A
    // triangle seen edge on is kept, because dropping it on a rounding error would leave a hole: 2
    // for the side plus 2 for the top.
    EXPECT_EQ(kept({10, 0.5f, 0, 1}, false), 4u) << "in line with the top, which is kept";
    // The two triangles of the bottom and the eight of the sides, which are edge on, stay; only
    // the two of the top go.
    EXPECT_EQ(kept({0, -1, 0, 0}, false), 10u) << "from infinitely far below, with the sides edge on";
    EXPECT_EQ(kept({0, 0, 0, 1}, false), 0u) << "from inside";
    // A zero vector puts the viewpoint in no definite place, so nothing counts as facing away.
    EXPECT_EQ(kept({0, 0, 0, 0}, false), 12u) << "no viewpoint";
}

TEST_F(Drawing, TheShadowMapLeavesOutCastersWhoseShadowsFallOutOfView) {
    Spawn("Sun: { rotation: [0, 60, 0], +Light: { shadows: true } }");
    Square(Paint(Color::White, "Lit"), {0, 0, 10}, 10);
    const auto caster = Square(Paint(Color::White, "Lit"), {-12.4f, 0, 2});
    Shot();
    const int calls = Graphics::Statistics().drawCalls;
    // The caster is outside the view in both shots, so it costs at most its call in the shadow
    // map. At y = 8 its shadow covers heights from 7 to 9, above the view's top at 5, and exactly
    // that one call must go.
    caster->Owner()->SetLocalPosition({-12.4f, 8, 2});
    Shot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, calls - 1);
}

TEST_F(Drawing, TheShadowMapIsDrawnOnlyWhereTheViewCanReadIt) {
    Spawn("Sun: { rotation: [50, 30, 0], +Light: { shadows: true } }");
    camera->orthographic = false;
    const float reach = Environment::Current().shadowDistance;
    for (const float pitch : {5.f, 20.f, 60.f}) {
        camera->Owner()->SetLocalPosition({0, 2, 0});
        camera->Owner()->SetLocalRotation(Quaternion::Euler(pitch, 10, 0));
        // Works out the lighting for the camera's present pose, so it has to be made anew after
        // each change of pitch. Shadows can be dereferenced below because the scene holds a sun
        // that casts them.
        const Lighting lighting(*camera);
        const Lighting::ShadowView& view = *lighting.Shadows();
        const PixelRect part = view.seenTexels;
        EXPECT_LT(part.width * part.height, view.mapSize * view.mapSize) << pitch;
        // What the view shows up to the shadow distance, where the map holds it at all (its far top and bottom, sky
        // and underground, lie beyond the map), with a texel of room for the filter.
        const auto holds = [&](float texel, int first, int count) {
            const int last = first + count;
            return texel < 1 || texel > view.mapSize - 1 ||
                   ((first == 0 || texel > first + 1.f) && (last == view.mapSize || texel < last - 1.f));
        };
        for (const float x : {0.f, 0.5f, 1.f}) {
            for (const float y : {0.f, 0.5f, 1.f}) {
                const Ray ray = camera->ViewportRay({x, y});
                // The ray starts at the near plane and the shadow distance is a depth, not a
                // length, so the depth between the two is divided by the cosine of the ray's angle
                // to the view's axis. A ray 60 degrees off the axis would have to be twice as
                // long.
                const float along =
                    (reach - camera->nearClip) / Vector3::Dot(ray.direction, camera->Owner()->Forward());
                // Near end, middle and far end of the ray. With the nine rays that makes 27 points
                // for each pitch.
                for (const float share : {0.f, 0.5f, 1.f}) {
                    const Vector4 clip = view.viewProjection * Vector4(ray.origin + ray.direction * along * share, 1);
                    // Clip space runs from -1 to 1 and texels from 0 to the map's size, so 0 falls
                    // on the middle of the map.
                    const Vector2 texel = (clip.XYZ().XY() / clip.w + Vector2::One) * (view.mapSize / 2.f);
                    EXPECT_TRUE(holds(texel.x, part.x, part.width) && holds(texel.y, part.y, part.height))
                        << "pitch " << pitch << ", at " << x << " " << y << " " << share << ": " << texel.x << " "
                        << texel.y;
                }
            }
        }
    }
}

TEST_F(Drawing, DrawsALookAheadUnseenOnceAFrameWithAndWithoutShadowsByTheFirstCameraThatSeesItsLayer) {
    Environment::Current().ambient = {0.2f, 0.2f, 0.2f};
    Spawn("Sun: { rotation: [0, 60, 0], +Light: { shadows: true } }");
    Square(Paint(Color::White, "Lit"), {0, 0, 10}, 10);
    Square(Paint(Color::White, "Lit"), {-2, 0, 8});
    // The picture and the number of calls without any look drawn ahead, against which the frames
    // below are measured.
    const Bitmap before = Shot();
    const int calls = Graphics::Statistics().drawCalls;

    constexpr int laterLayer = 7;
    camera->cullingMask = ~(1u << laterLayer);
    const MaterialPtr look = Paint(Color::Red, "Lit");
    // The same look is asked for twice on purpose, and the last line of the test shows that the
    // second request adds nothing.
    Graphics::DrawAhead(Mesh::Quad(), 0, look, laterLayer);
    Graphics::DrawAhead(Mesh::Quad(), 0, look, laterLayer);
    Graphics::DrawAhead(Mesh::Quad(), 0, Paint(Color::Blue, "Unlit"), laterLayer);
    Shot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, calls) << "while no camera sees the layer";

    camera->cullingMask = ~0u;
    // Two looks, each without and with shadows, take four frames at one extra call a frame. The
    // pictures must match byte for byte, so none of this reaches the screen.
    for (const char* frame : {"the first look", "the first look, shadowed", "the second", "the second, shadowed"}) {
        const Bitmap picture = Shot();
        EXPECT_EQ(Graphics::Statistics().drawCalls, calls + 1) << frame;
        EXPECT_EQ(picture.bytes, before.bytes) << frame;
    }
    Shot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, calls) << "the look asked for twice is drawn ahead once";
}

TEST_F(Drawing, ALookDrawnAheadIsBuiltForEachShapeOfVerticesItIsAskedFor) {
    // A shader of its own, which nothing else in the process has drawn, so that the driver builds all of its code
    // anew; it reads more than one list of the vertices, so that their shape matters.
    ShaderLibrary::Add("ahead.shader", R"(shader "Test/Ahead Shapes"
        color _Color 1 1 1 1
        glsl
            VARYING vec4 tint;
            #ifdef VERTEX
            void main() {
                tint = vec4(abs(aNormal.z), 1.0, 1.0, 1.0 + aUv0.x);
                gl_Position = uModelViewProjection * aPosition;
            }
            #else
            void main() { outColor = _Color * tint; }
            #endif
        end
    )");
    const auto quad = Square(Paint(Color::White), {-2, 0, 5});
    const auto cube = Square(Paint(Color::White), {2, 0, 5});
    cube->SetMesh(Mesh::Cube());
    // Draws both meshes with another look first, so their own upload is over and the count further
    // down shows only what the new look costs.
    for (int frame = 0; frame < 2; ++frame) Shot();

    const MaterialPtr look = Paint(Color::Red, "Test/Ahead Shapes");
    Graphics::DrawAhead(Mesh::Quad(), 0, look, 0);
    Graphics::DrawAhead(Mesh::Cube(), 0, look, 0);
    EXPECT_NE(Mesh::Quad()->Shape(), Mesh::Cube()->Shape())
        << "the lists of four vertices lie closer together than those of 24";
    // Gives the requests frames to be carried out in before anything visible uses the look.
    for (int frame = 0; frame < 3; ++frame) Shot();

    quad->SetSharedMaterial(look);
    cube->SetSharedMaterial(look);
    // Code built by the driver at the first real use would show up as allocations, so an unchanged
    // count means both shapes were ready beforehand.
    const int64_t before = AllocationCount();
    Step(1);
    EXPECT_EQ(AllocationCount(), before) << "both meshes' first frame with the look";
    const Bitmap picture = Shot();
    EXPECT_TRUE(IsColor(At(picture, {-2, 0, 5}), Color::Red));
    EXPECT_TRUE(IsColor(At(picture, {2, 0, 5}), Color::Red));
}

TEST_F(Drawing, HandsManyOpaqueThingsAndCastersToTheRasteriserInPartsAndDrawsEachOnce) {
    Environment::Current().ambient = {0.2f, 0.2f, 0.2f};
    Spawn("Sun: { rotation: [0, 60, 0], +Light: { shadows: true } }");
    const auto square = [](int column, int row) {
        // Eight squares to a side, 1.25 apart and 1 wide, run from -4.875 to 4.875. They fit into
        // the view without overlapping, so each can be checked by its own middle.
        return Square(Paint(Color::White, "Lit"), {-4.375f + 1.25f * column, -4.375f + 1.25f * row, 5}, 1);
    };
    square(0, 0);
    Shot();
    EXPECT_EQ(Graphics::Statistics().handOvers, 0) << "a few things go in one piece";

    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
            if (column + row > 0) square(column, row);
    const Bitmap picture = Shot();
    EXPECT_EQ(Graphics::Statistics().handOvers, 3 + 2) << "the opaque things in thirds, the casters in halves";
    // Each of the 64 squares is drawn once for the view and once for the shadow map.
    EXPECT_EQ(Graphics::Statistics().drawCalls, 64 + 64);
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row) {
            const Vector3 middle(-4.375f + 1.25f * column, -4.375f + 1.25f * row, 5);
            // Even without sun the ambient light leaves a square brighter than the black
            // background, so black means that it was lost between two parts.
            EXPECT_FALSE(IsColor(At(picture, middle), Color::Black)) << column << ", " << row;
        }
}

TEST_F(Drawing, ASpotLightsItsConeOnItsLayersAndProbesTintTheAmbient) {
    Environment::Current().ambient = {0.4f, 0.4f, 0.4f};
    const auto wall = Square(Paint(Color::White, "Lit"), {0, 0, 5}, 10);
    // Half of the 50 degrees is 25, so on the wall, 5 away, the cone has a radius of about 2.3.
    // The middle is lit, while pixel (80, 50), at x = 3, gets only the ambient light.
    Spawn("Lamp: { +Light: { kind: Spot, range: 50, spotAngle: 50, color: red, cullingMask: [0] } }");
    EXPECT_TRUE(IsColor(Middle(), {1, 0.4f, 0.4f}));
    EXPECT_TRUE(IsColor(Shot().Pixel(80, 50), {0.4f, 0.4f, 0.4f}));
    // Takes the wall out of the lamp's only layer, so red from the lamp can no longer hide the
    // tint of the probes.
    wall->Owner()->SetLayer(1);
    Spawn("Probes: { +LightProbeGroup: { positions: [[0, 0, 6], [0, 0, 60]], tints: [blue, white] } }");
    // The wall at z = 5 stands next to the blue probe at 6, and far from the white one at 60, so
    // the ambient 0.4 keeps only its blue.
    EXPECT_TRUE(IsColor(Middle(), {0, 0, 0.4f}));
}

TEST_F(Drawing, HazeTakesTheColourOfTheSkyWhichStaysBehindEverything) {
    camera->orthographic = false;
    Spawn("World: { +Environment: { fog: true, fogStart: 10, fogEnd: 30 } }");
    Environment::Current().sky = Material::Create("Sky");
    Environment::Current().sky->SetColor("_FogColor", Color::Blue);
    const auto square = Square(Paint(Color::Red, "Unlit (Hazed)"), {0, 0, 9});
    // At depth 9 the square is nearer than the fog's start at 10 and keeps its full colour.
    EXPECT_TRUE(IsColor(Middle(), Color::Red));
    EXPECT_TRUE(IsColor(Shot().Pixel(5, 45), Color::Blue));
    square->Owner()->SetLocalPosition({0, 0, 20});
    // Depth 20 is halfway between 10 and 30, where a quarter of the red is left and the sky's blue
    // makes up the other three quarters.
    EXPECT_TRUE(IsColor(Middle(), {0.25f, 0, 0.75f}));
}

TEST_F(Drawing, EffectsChainWithinTheViewportWithOrWithoutMultisampling) {
    Square(Paint(Color::Red), {0, 2, 5});
    camera->Owner()->AddComponent<SwapRedAndBlue>();
    const auto second = camera->Owner()->AddComponent<SwapRedAndBlue>();
    for (const bool multisampled : {false, true}) {
        Graphics::SetMultisampling(multisampled);
        // The picture must come out the same over the full screen and in its upper right quarter,
        // where an effect that ignored the viewport would read or write the wrong part.
        for (const Rect viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0.5f, 0.5f, 0.5f}}) {
            camera->viewport = viewport;
            second->SetEnabled(false);
            EXPECT_TRUE(IsColor(At(Shot(), {0, 2, 5}), Color::Blue));
            second->SetEnabled(true);
            EXPECT_TRUE(IsColor(At(Shot(), {0, 2, 5}), Color::Red));
            // The square stands at y = 2, so anything at y = -2 would mean that a pass turned the
            // picture upside down.
            EXPECT_TRUE(IsColor(At(Shot(), {0, -2, 5}), Color::Black));
        }
    }
}

TEST_F(Drawing, BloomSpreadsOnlyWhatIsBright) {
    camera->Owner()->AddComponent<Bloom>()->radius = 0.08f;
    Square(Paint(Color::White), {-3, 0, 5});
    Square(Paint(Color::Gray), {3, 0, 5});
    const Bitmap picture = Shot();
    // The white square ends at row 60, so light in row 62 can only have been spread there. The
    // gray one has the same shape and place on the other side, but is too dim to glow.
    EXPECT_GT(picture.Pixel(20, 62).r, 0.1f);
    EXPECT_TRUE(IsColor(picture.Pixel(80, 62), Color::Black));
    EXPECT_TRUE(IsColor(picture.Pixel(80, 50), Color::Gray));
}

// The bloom blurs and blends only over the areas, so a pixel left out whose bilinear sample reaches a glowing texel,
// or one that a blur spreads there, would lose its glow; and one drawn twice would glow twice.
TEST(GlowingAreas, CoverEveryPixelThatSamplesAGlowingTexelOnceAndLittleElse) {
    // The first pair is the size of the picture drawn to, the second that of the glow it samples.
    // Reach is how many texels a blur spreads, and square the grain of the areas in pixels.
    struct Case {
        int width, height, glowWidth, glowHeight, reach, square;
        std::vector<std::pair<int, int>> glowing;
    };
    // The cases take in no glow at all, corners, neighbours that could yield overlapping areas,
    // sizes that do not divide evenly, and a glow drawn at its own size.
    const Case cases[] = {
        {540, 960, 135, 240, 0, 16, {}},
        {540, 960, 135, 240, 0, 16, {{0, 0}}},
        {540, 960, 135, 240, 0, 16, {{134, 239}, {70, 3}}},
        {540, 960, 135, 240, 0, 16, {{40, 100}, {41, 100}, {90, 101}, {40, 180}}},
        {101, 75, 25, 18, 0, 16, {{12, 9}, {24, 0}}},
        {540, 960, 135, 240, 5, 16, {{0, 120}, {60, 60}, {75, 66}}},
        {135, 240, 135, 240, 5, 8, {{0, 120}, {60, 60}, {75, 66}, {134, 239}}},
    };
    for (const Case& test : cases) {
        Bitmap glow(test.glowWidth, test.glowHeight);
        // Very dim and blue only, so a search that asks for real brightness or looks at one other
        // channel would miss it.
        for (const auto& [x, y] : test.glowing) glow.SetPixel(x, y, Color(0, 0, 0.01f, 1));
        GlowingAreas glowing;
        const std::vector<PixelRect>& areas =
            glowing.Find(glow, test.width, test.height, test.reach, test.reach, test.square);

        // Counts how often each pixel is drawn. The checked access throws if an area runs past the
        // last pixel.
        std::vector<int> cover(static_cast<size_t>(test.width) * test.height);
        for (const PixelRect& area : areas)
            for (int y = area.y; y < area.y + area.height; ++y)
                for (int x = area.x; x < area.x + area.width; ++x) ++cover.at(static_cast<size_t>(y) * test.width + x);
        // Whether one of the two texels that the pixel samples lies within reach of the glowing one.
        const auto reaches = [&](int glowing, int pixel, int pixels, int texels) {
            // Pixel centres are mapped to texels and moved back by half a texel, which gives the
            // lower of the two that a bilinear sample mixes. From 540 to 135, pixel 10 falls at
            // 2.125 and so mixes texels 2 and 3.
            const int first = static_cast<int>(std::floor((pixel + 0.5) * texels / pixels - 0.5));
            return std::ranges::any_of(std::array{first, first + 1}, [&](int texel) {
                // Clamping matters at the borders: pixel 0 falls at -0.375 and would mix texels -1
                // and 0, where the first reads texel 0 as well.
                return std::abs(std::clamp(texel, 0, texels - 1) - glowing) <= test.reach;
            });
        };
        const auto samplesAGlow = [&](int x, int y) {
            return std::ranges::any_of(test.glowing, [&](const std::pair<int, int>& texel) {
                return reaches(texel.first, x, test.width, test.glowWidth) &&
                       reaches(texel.second, y, test.height, test.glowHeight);
            });
        };
        int covered = 0;
        for (int y = 0; y < test.height; ++y)
            for (int x = 0; x < test.width; ++x) {
                const int times = cover[static_cast<size_t>(y) * test.width + x];
                ASSERT_LE(times, 1) << "pixel " << x << ", " << y << " is drawn twice";
                if (samplesAGlow(x, y)) ASSERT_EQ(times, 1) << "pixel " << x << ", " << y << " loses its glow";
                covered += times;
            }
        // Allows three squares to a side for each glowing texel, plus the reach in pixels on both
        // sides: 48 for a reach of 0, and 48 + 2 * 5 * 4 = 88 for a reach of 5 at a quarter of the
        // size. Without glowing texels the bound is 0, so nothing may be drawn.
        const int side = 3 * test.square + 2 * test.reach * test.width / test.glowWidth;
        EXPECT_LE(covered, static_cast<int>(test.glowing.size()) * side * side) << test.glowing.size() << " texels";
    }

    Bitmap bright(135, 240);
    std::ranges::fill(bright.bytes, uint8_t{255});
    GlowingAreas glowing;
    const std::vector<PixelRect> whole{{0, 0, 540, 960}};
    // When everything glows the answer is a single area for the whole picture, not a grid of
    // squares.
    EXPECT_EQ(glowing.Find(bright, 540, 960), whole);
}

TEST_F(Drawing, DepthOfFieldKeepsOnlyTheFocusSharp) {
    camera->orthographic = false;
    // Ten wide around x = 5, the square has its left edge in the middle of the view. Pixel 51 lies
    // just inside it, where any blur mixes in the black beside it.
    Square(Paint(Color::White), {5, 0, 10}, 10);
    const auto effect = camera->Owner()->AddComponent<DepthOfField>();
    effect->radius = 0.08f;
    EXPECT_TRUE(IsColor(Shot().Pixel(51, 50), Color::White));
    effect->focalDistance = 30;
    EXPECT_LT(Shot().Pixel(51, 50).r, 0.8f);
}

TEST_F(Drawing, EffectsDrawnOverThePictureGiveThePixelsTheyGiveOverACopy) {
    camera->target = std::make_shared<RenderTexture>(100, 100, TargetFormat::ColorDepth);
    Square(Paint(Color::White), {-3, 0, 5});
    Square(Paint(Color::Gray), {3, 2, 5});
    const Ref<Bloom> bloom = camera->Owner()->AddComponent<Bloom>();
    bloom->radius = 0.08f;
    const Ref<RadialBlur> blur = camera->Owner()->AddComponent<RadialBlur>();
    blur->center = {0.3f, 0.6f};
    Shot();
    // Taken after a normal frame, in which both enabled effects worked on the camera's target.
    const Bitmap drawnOver = camera->target->ReadPixels();

    // Both effects must be off for the plain picture, or the passes run by hand below would apply
    // them a second time.
    bloom->SetEnabled(false);
    blur->SetEnabled(false);
    Shot();
    const Bitmap plain = camera->target->ReadPixels();
    const RenderTexturePtr bloomed = RenderTexture::Temporary(100, 100), blurred = RenderTexture::Temporary(100, 100);
    // Runs the effects in the order in which they were added, each from one texture into a
    // different one, so neither reads what it is writing.
    bloom->OnImageRendered(*camera->target, *bloomed);
    blur->OnImageRendered(*bloomed, *blurred);
    // If the effects changed nothing, the comparison below would pass without proving anything.
    EXPECT_NE(plain.bytes, drawnOver.bytes);
    EXPECT_EQ(blurred->ReadPixels().bytes, drawnOver.bytes);
}

TEST_F(Drawing, ACameraDrawsIntoItsTextureInsteadOfTheScreen) {
    camera->target = std::make_shared<RenderTexture>(10, 10, TargetFormat::ColorDepth);
    Square(Paint(Color::Red), {0, 0, 5}, 4);
    // The screen gets nothing while the camera has a target of its own.
    EXPECT_TRUE(IsColor(Middle(), Color::Black));
    const auto larger = RenderTexture::Temporary(40, 40);
    Graphics::Blit(*camera->target, *larger);
    EXPECT_TRUE(IsColor(larger->ReadPixels().Pixel(20, 20), Color::Red));
    // The first temporary texture is still held by its pointer, so a second request of the same
    // size must not hand it out again.
    EXPECT_NE(RenderTexture::Temporary(40, 40), larger);
}

TEST_F(Drawing, TheOverlayAndDebugLinesCoverNearerThings) {
    // Being alive is enough for the source to be asked, as nothing here registers it. The draw
    // list gets raw pointers, so the material is a member that outlives the frames.
    struct Corner : DrawSource {
        void SubmitOverlay(DrawList& list) override {
            // The overlay is measured in pixels: 20 wide around (10, 10) it covers 0 to 20, which
            // takes in pixel (18, 18) checked below.
            list.Add({Mesh::Quad().get(), green.get(), Matrix4::Compose({10, 10, 500}, {}, {20, 20, 1})});
        }
        MaterialPtr green = Paint(Color::Green);
    } corner;
    Square(Paint(Color::Red), {0, 0, 1}, 10);
    // The line lies at depth 9, behind the red square at 1, and shows all the same. It lasts one
    // frame, so the second Middle finds red again.
    DebugLines::Add({-5, 0, 9}, {5, 0, 9}, Color::Blue);
    EXPECT_TRUE(IsColor(Middle(), Color::Blue));
    EXPECT_TRUE(IsColor(Middle(), Color::Red));
    EXPECT_TRUE(IsColor(Shot().Pixel(18, 18), Color::Green));
}

TEST_F(Drawing, ABillboardFacesTheCameraFromAnySide) {
    Spawn("Tree: { +BillboardRenderer: { size: [2, 4] } }")
        ->GetComponent<Renderer>()
        ->SetSharedMaterial(Paint(Color::Green));
    camera->Owner()->SetLocalPosition({7, 0, 3});
    camera->Owner()->LookAt(Vector3::Zero);
    // Pixel 58 is about 0.85 units off the middle, within the half width of 1 that the tree shows
    // when turned to the camera. Unturned, seen from (7, 0, 3), that half would shrink to about
    // 0.39 and miss it.
    EXPECT_TRUE(IsColor(Shot().Pixel(58, 85), Color::Green));
    // Row 85 is 3.5 units up and green, while row 45 is just below the origin and black: the tree
    // stands on its position instead of being centred on it.
    EXPECT_TRUE(IsColor(Shot().Pixel(58, 45), Color::Black));
}

TEST_F(Drawing, BatchedThingsShareACallYetStayTheirOwn) {
    const MaterialPtr white = Paint(Color::White);
    std::vector<Ref<MeshRenderer>> squares;
    // Static objects with one material may be joined into a single call.
    for (const float x : {-3.f, 0.f, 3.f}) squares.emplace_back(Square(white, {x, 0, 10}))->Owner()->SetStatic(true);
    // The mirrored square has the opposite winding, which has to be put right for it to survive in
    // a call with the others. The next one brings a mesh and colours of its own.
    squares[0]->Owner()->SetLocalScale({-2, 2, 2});
    squares[1]->SetMesh(squares[1]->SharedMesh()->Copy());
    squares[1]->SharedMesh()->Edit().colors.assign(4, Color::Red);
    Bitmap picture = Shot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    EXPECT_TRUE(IsColor(picture.Pixel(20, 50), Color::White));
    EXPECT_TRUE(IsColor(picture.Pixel(50, 50), Color::Red));
    EXPECT_TRUE(IsColor(picture.Pixel(80, 50), Color::White));

    // OwnMaterial gives this square a material apart from the shared one, so only it turns blue.
    squares[0]->OwnMaterial()->SetMainColor(Color::Blue);
    squares[1]->SetEnabled(false);
    // A static object that moves all the same must be drawn at its new place and vanish from the
    // old one.
    squares[2]->Owner()->SetLocalPosition({3, 3, 10});
    picture = Shot();
    EXPECT_TRUE(IsColor(picture.Pixel(20, 50), Color::Blue));
    EXPECT_TRUE(IsColor(picture.Pixel(50, 50), Color::Black));
    EXPECT_TRUE(IsColor(picture.Pixel(80, 50), Color::Black));
    EXPECT_TRUE(IsColor(picture.Pixel(80, 80), Color::White));
}

TEST_F(Drawing, BatchedNeighboursShownAtTheSameLevelOfDetailShareACall) {
    // Three trees in a row, each a fine and a coarse square of one material: at a glance the coarse ones show.
    const MaterialPtr white = Paint(Color::White);
    std::vector<Ref<DetailGroup>> trees;
    for (const float x : {-3.f, 0.f, 3.f}) {
        // The squares are made alternately fine and coarse, so those shown together are not
        // neighbours in the order of their making, yet must still share a call.
        const auto fine = Square(white, {x, 0, 10}), coarse = Square(white, {x, 0, 10});
        fine->Owner()->SetStatic(true);
        coarse->Owner()->SetStatic(true);
        trees.push_back(SceneObject::Create("Tree")->AddComponent<DetailGroup>());
        // The fine level shows from a share of 0.5 upwards and the coarse one from 0. A size of 1
        // below falls short of the fine level, and 10 reaches it.
        trees.back()->SetLevels({{0.5f, {fine}}, {0, {coarse}}});
    }
    for (const auto [size, what] : {std::pair{1.f, "coarse"}, {10.f, "fine"}}) {
        for (const Ref<DetailGroup> tree : trees) tree->SetSize(size);
        const Bitmap picture = Shot();
        EXPECT_EQ(Graphics::Statistics().drawCalls, 1) << what;
        for (const int x : {20, 50, 80}) EXPECT_TRUE(IsColor(picture.Pixel(x, 50), Color::White)) << what << " " << x;
    }
}

TEST_F(Drawing, ADrawListKeepsRoomForItsCallsHoweverFewOfThemJoin) {
    const MaterialPtr look = Paint(Color::Red);
    const Mesh& cube = *Mesh::Cube();
    constexpr int triangles = 12;
    DrawList list;
    // Adds the cube's 12 triangles as separate calls of 3 indices. In one place their index ranges
    // follow on from each other and join into one call; moved apart by i they cannot.
    const auto sort = [&](bool joining) {
        list.Clear();
        list.Begin({});
        for (int i = 0; i < triangles; ++i) {
            const Matrix4 place =
                Matrix4::Compose({joining ? 0.f : float(i), 0, 5}, Quaternion::Identity, Vector3::One);
            list.Add({.mesh = &cube, .material = look.get(), .model = place, .firstIndex = 3 * i, .indexCount = 3});
        }
        return list.Sorted().size();
    };
    // The joined run has to come first: the list has then put out only one call, so the run
    // without allocations shows that it made room for what was added, not for what was left after
    // joining.
    EXPECT_EQ(sort(true), 1u) << "the triangles of one cube continue one another";
    const int64_t before = AllocationCount();
    EXPECT_EQ(sort(false), size_t{triangles}) << "each in a place of its own";
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(Drawing, CullingKeepsRoomForAsManyRenderersAsHaveBeenEnabledAtOnce) {
    std::vector<Ref<MeshRenderer>> squares;
    for (int i = 0; i < 65; ++i) squares.push_back(Square(Paint(Color::White), {0, 0, 5}));
    // Enabled once and then switched off, the 65th square has already set the room that the index
    // and the list of results must keep.
    squares.back()->SetEnabled(false);
    const Frustum frustum(camera->Projection() * camera->View());
    std::vector<Ref<Renderer>> visible;
    CullIndex::Cull(~0u, frustum, visible);
    ASSERT_EQ(visible.size(), 64u);

    squares.back()->SetEnabled(true);
    // Counted from after the enabling, so this covers the culling alone, including the growth of
    // the result from 64 to 65.
    const int64_t before = AllocationCount();
    CullIndex::Cull(~0u, frustum, visible);
    EXPECT_EQ(visible.size(), 65u) << "a 65th, the first that needs a second word of marks";
    EXPECT_EQ(AllocationCount(), before);
}

// The order of opaque things that hide what lies behind them tells only where two lie at the same depth.
TEST_F(Drawing, GroupsOpaqueThingsByShaderAndMaterialWithinTheirBandAndKeepsEachOnce) {
    const MaterialPtr red = Paint(Color::Red), green = Paint(Color::Green, "Unlit (Hazed)"), blue = Paint(Color::Blue);
    const MaterialPtr blended = Paint(Color::White, "Unlit (Alpha)");
    // Puts a blended material into the queue of the solid ones, where grouping could change the
    // picture.
    blended->SetQueue(DrawQueue::geometry);
    struct Thing {
        // Only a reference, so the materials above must outlive the lists of things.
        const MaterialPtr& material;
        float distance = 1;
    };
    const auto order = [](DrawList::Looks looks, const std::vector<Thing>& things) {
        DrawList list(looks);
        for (size_t i = 0; i < things.size(); ++i) {
            list.Begin({.distance = things[i].distance});
            // The index goes into the x of the place, which lets the order be read back from the
            // sorted entries.
            list.Add({Mesh::Quad().get(), things[i].material.get(), Matrix4::Compose({float(i), 0, 0}, {}, {1, 1, 1})});
        }
        std::vector<int> drawn;
        for (const DrawList::Entry& entry : list.Sorted())
            drawn.push_back(static_cast<int>(entry.call.model.TransformPoint({}).x));
        return drawn;
    };
    const std::vector<Thing> mixed{{red}, {green}, {blue}, {red}, {green}, {blue}};
    // Red and blue use the same shader and green another, so the reds are followed by the blues
    // and then the greens; within a group the order of adding stays.
    EXPECT_EQ(order(DrawList::Looks::Grouped, mixed), (std::vector{0, 3, 2, 5, 1, 4}));
    EXPECT_EQ(order(DrawList::Looks::InOrder, mixed), (std::vector{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(order(DrawList::Looks::Grouped, {{red}, {green}, {blended}, {red}}), (std::vector{0, 1, 2, 3}))
        << "a blended thing among them keeps the order of all";
    // The near things are 1 and 2, and green comes first among them because it was added first. In
    // the far band red was added first, so 0 and 4 go before 3.
    EXPECT_EQ(order(DrawList::Looks::Grouped, {{red, 100}, {green, 1}, {red, 1}, {green, 100}, {red, 100}}),
              (std::vector{1, 2, 0, 4, 3}))
        << "the band of distance comes first, and each band follows its first things";

    for (size_t i = 0; i < mixed.size(); ++i) Square(mixed[i].material, {-3.75f + 1.5f * i, 0, 5}, 1);
    const Bitmap picture = Shot();
    // Grouping changes only the order: the squares have places of their own and are still drawn
    // one call each.
    EXPECT_EQ(Graphics::Statistics().drawCalls, 6);
    for (size_t i = 0; i < mixed.size(); ++i)
        EXPECT_TRUE(IsColor(At(picture, {-3.75f + 1.5f * i, 0, 5}), mixed[i].material->MainColor())) << i;
}

TEST_F(Drawing, ACaptureIsPaintedEvenWhileFramesAreNot) {
    Graphics::SetPainting(false);
    Square(Paint(Color::Red), {0, 0, 5});
    // Each shot has to paint its own frame even though painting is switched off.
    EXPECT_TRUE(IsColor(Middle(), Color::Red));
    // The setting belongs to Graphics and not to the fixture, so it would otherwise last into the
    // following tests.
    Graphics::SetPainting(true);
}

TEST_F(Drawing, ARaceLikeFrameTakesFewCallsAndNoMemory) {
    // Keeps the fixture's own view out of the counts below.
    camera->SetEnabled(false);
    Screen::SetDisplay(540, 960);
    BuildSampleRoad();
    // This frame also lets lists and buffers grow to the size of the scene, so the frames counted
    // later can do without new memory.
    SaveShot("sample-road");
    EXPECT_GT(Graphics::Statistics().visibleRenderers, 1000);
    // More than 1000 visible renderers in fewer than 150 calls is possible only if many of them
    // share a call.
    EXPECT_LT(Graphics::Statistics().drawCalls, 150);

    // Rehearsed, because the driver's own allocations would be counted.
    Graphics::SetPainting(false);
    Graphics::SetRehearsal(true);
    // Taken after the switches above, so that only the three steps are counted.
    const int64_t before = AllocationCount();
    Step(3);
    EXPECT_EQ(AllocationCount(), before);
    Graphics::SetRehearsal(false);
    Graphics::SetPainting(true);
}

}  // namespace
