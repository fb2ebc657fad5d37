/*
 * Checks small visual components by what they leave behind: a renderer's material, a transform, a
 * pixel or a projected point. A test spawns an eye, a quad or both from YAML text, usually steps
 * the engine, then reads the result. Several components act only while in sight, so their tests
 * turn the eye away and step a few frames before reading.
 */
#include "engine/assets/Content.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "fx/RenderTweaks.h"
#include "fx/ViewTweaks.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"

namespace {

class SmallComponentsTest : public RenderTest {
protected:
    SmallComponentsTest() {
        MountBakedContent();
        Screen::SetDisplay(64, 64);
    }

    static Ref<SceneObject> Eye(const std::string& more = {}) {
        return Spawn("Eye: { position: [0, 0, -5], +Camera: { clearMode: Color, background: red }, " + more + " }");
    }

    static Ref<MeshRenderer> Quad(const std::string& material, const std::string& more) {
        const std::string renderer = "+MeshRenderer: { mesh: CarGlowQuad, materials: [" + material + "] }";
        return Spawn("Quad: { " + renderer + ", " + more + " }")->GetComponent<MeshRenderer>();
    }
};

TEST_F(SmallComponentsTest, TilesAndSpinsRunForwardOnlyWhileSeen) {
    const Ref<SceneObject> eye = Eye();
    const Ref<MeshRenderer> quad =
        Quad("FxGlow", "+TileAnimation: { numX: 4, numY: 2, speed: -2 }, +Rotater: { axis: AxisZ, speed: -90 }");
    // Numbers the tiles 0 to 7, row by row: x goes in quarters, and y is 0.5 for the first row and
    // 0 for the second. An offset of (0.25, 0) gives 1 + 4 = 5.
    const auto tile = [&] {
        const Vector2 offset = quad->SharedMaterial()->GetTextureOffset("_MainTex");
        return Math::RoundToInt(offset.x * 4 + (0.5f - offset.y) * 8);
    };
    const auto roll = [&] { return quad->Owner()->LocalEulerAngles().z; };
    // At two tiles a second a tile lasts 0.5 s, so 0.75 s falls in the middle of one and small
    // timing errors cannot change the number.
    StepSeconds(0.75f);
    const int firstTile = tile();
    const float firstRoll = roll();
    StepSeconds(1);
    // Both speeds are negative, yet the tile number and the roll must rise. The remainder and
    // DeltaAngle absorb the wrap past tile 7 and 360 degrees.
    EXPECT_EQ(tile(), (firstTile + 2) % 8);
    EXPECT_NEAR(Math::DeltaAngle(firstRoll, roll()), 90, 2);

    eye->SetLocalEulerAngles({0, 180, 0});
    Step(2);
    // Noted only after two steps, so that the quad already counts as unseen. From here nothing may
    // move, hence the exact comparison.
    const std::pair unseen(tile(), roll());
    StepSeconds(1);
    EXPECT_EQ(std::pair(tile(), roll()), unseen);
}

TEST_F(SmallComponentsTest, ALampGlowsOnlyTowardsWhereItShines) {
    const Ref<SceneObject> eye = Eye();
    // Alpha is half the size of the cosine between the car's z axis and the camera: (3, 0, 4)
    // gives 4/5 * 0.5 = 0.4. That camera is behind the lamp, which only `facing` tells, by 1
    // instead of -1. A `facing` of 0 is not checked.
    const struct {
        const char* lamp;
        Vector3 camera;
        float alpha;
        float facing;  ///< Of the quad's forward axis, towards the camera.
    } cases[] = {{"useParentBack: false", {0, 0, 5}, 0.5f, -1},
                 {"useParentBack: false", {5, 0, 0}, 0, 0},
                 {"useParentBack: true", {0, 0, -5}, 0.5f, -1},
                 {"useParentBack: true", {3, 0, 4}, 0.4f, 1}};
    for (const auto& [lamp, camera, alpha, facing] : cases) {
        SCOPED_TRACE(testing::Message() << lamp << " seen from x " << camera.x << ", z " << camera.z);
        const Ref<SceneObject> car = Spawn("Car: {}");
        const Ref<MeshRenderer> glow = Quad("CarHeadGlow", std::string("+CarLight: { ") + lamp + " }");
        glow->Owner()->SetParent(car);
        eye->SetPosition(camera);
        eye->LookAt({});
        Step(2);
        EXPECT_NEAR(glow->SharedMaterial()->GetColor("_TintColor").a, alpha, 1e-4f);
        if (facing != 0) EXPECT_NEAR(Vector3::Dot(glow->Owner()->Forward(), camera.Normalized()), facing, 1e-4f);
        DestroyImmediate(car);
    }
}

TEST_F(SmallComponentsTest, FarSceneryFadesWithDepthWhileItIsSeen) {
    const Ref<SceneObject> eye = Eye("tag: MainCamera");
    eye->SetPosition({});
    const Ref<MeshRenderer> scenery = Quad("TrackPlain", "scale: 40, +TrackFading: {}");
    const auto seenAt = [&](float metres) {
        scenery->Owner()->SetPosition({0, 0, metres});
        Step(2);
        const Material& material = *scenery->SharedMaterial();
        return std::pair(material.GetShader()->name, material.MainColor().a);
    };
    EXPECT_EQ(seenAt(150).first, "Track/Scenery");
    const std::pair<std::string, float> halfFaded("Legacy Shaders/Bumped Specular (Fading)", 0.5f);
    EXPECT_EQ(seenAt(172.5f), halfFaded);
    EXPECT_EQ(seenAt(200).second, -0.6f) << "nothing stops the fade at nought";
    EXPECT_EQ(seenAt(160).first, "Track/Scenery");
    seenAt(180);
    eye->SetLocalEulerAngles({0, 180, 0});
    Step(3);
    EXPECT_EQ(scenery->SharedMaterial()->GetShader()->name, "Track/Scenery") << "out of sight";
}

TEST_F(SmallComponentsTest, SceneryThatComesIntoSightAgainAndAgainMakesNothing) {
    const Ref<SceneObject> eye = Eye("tag: MainCamera");
    eye->SetPosition({});
    const Ref<MeshRenderer> scenery = Quad("TrackPlain", "scale: 40, +TrackFading: {}");
    scenery->Owner()->SetPosition({0, 0, 175});
    const auto lookAway = [&](bool away) {
        eye->SetLocalEulerAngles({0, away ? 180.f : 0.f, 0});
        Step(2);
    };
    // One sight before the count begins lets the component make what it keeps, so only the repeats
    // are counted.
    lookAway(false);
    lookAway(true);
    // Rehearsed, because the driver's own allocations would be counted.
    Graphics::SetPainting(false);
    Graphics::SetRehearsal(true);
    const int64_t before = AllocationCount();
    for (int sight = 0; sight < 4; ++sight) {
        lookAway(false);
        EXPECT_EQ(scenery->SharedMaterial()->GetShader()->name, "Legacy Shaders/Bumped Specular (Fading)");
        lookAway(true);
    }
    EXPECT_EQ(AllocationCount(), before);
    Graphics::SetRehearsal(false);
    Graphics::SetPainting(true);
}

TEST_F(SmallComponentsTest, MaterialTweaksLeaveTheSharedMaterialAlone) {
    const Ref<MeshRenderer> quad = Quad("CarTrim",
                                        "+RenderQueue: { category: AlphaTest, addQueue: 10 }, +RendererAlpha: {}, "
                                        "+ShaderProperty: { propertyName: _Shininess, start: 1, end: 3 }");
    const MaterialPtr shared = quad->SharedMaterial();
    Step();
    quad->GetComponent<RendererAlpha>()->SetAlpha(0.25f);
    quad->GetComponent<ShaderProperty>()->SetValue(2);
    const auto values = [](const Material& material) {
        return std::tuple(material.Queue(), material.MainColor().a, material.GetFloat("_Shininess"));
    };
    // The AlphaTest queue is 2450, plus 10. The shininess is not held to its end: 1 + (3 - 1) * 2
    // = 5.
    EXPECT_EQ(values(*quad->SharedMaterial()), std::tuple(2460, 0.25f, 5.f));
    EXPECT_EQ(values(*shared), std::tuple(2000, 1.f, 0.2f));
}

TEST_F(SmallComponentsTest, SaturationRecoloursThePictureUntilStopped) {
    Eye("+Saturation: { shader: Effects/Color Matrix }");
    EXPECT_TRUE(IsColor(Shot().Pixel(5, 5), Color::Red));
    Saturation::obj->StartSaturation(false);
    // Pure red picks out the first column of the colour matrix, here that of the common sepia
    // tone.
    EXPECT_TRUE(IsColor(Shot().Pixel(5, 5), {0.393f, 0.349f, 0.272f}));
    Saturation::obj->Stop();
    EXPECT_TRUE(IsColor(Shot().Pixel(5, 5), Color::Red));
}

TEST_F(SmallComponentsTest, AShiftedProjectionMovesThePictureByHalvesOfTheScreen) {
    const Ref<Camera> camera =
        Eye("+ModifyProjection: { moveProject: [0.5, -1], cameras: [.] }")->GetComponent<Camera>();
    // The origin lies in the middle of the view, at (0.5, 0.5). Projected space is 2 wide and the
    // viewport 1, so shifts count half: 0.5 + 0.25 = 0.75 and 0.5 - 0.5 = 0.
    EXPECT_LT(Vector2::Distance(camera->WorldToViewport({}).XY(), {0.75f, 0}), 1e-4f);
}

}  // namespace
