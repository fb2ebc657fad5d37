/*
 * Renders effects into a 200 by 200 picture and checks single pixels, whose places follow from the
 * camera's geometry. The fixture's eye looks along +z from z = -10 with a 90 degree view, and each
 * test adds its effect in front of it through Add. Pixel rows count upwards, as y does. The last
 * two tests count allocations instead, after some frames in which the effects may still make room.
 */
#include "engine/effects/LensFlare.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/MoviePlayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/RadialBlur.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"

namespace {

/// At z = 0 the picture is 20 m across, with the origin at pixel (100, 100): ten pixels to the metre.
class EffectDrawingTest : public RenderTest {
protected:
    EffectDrawingTest() { Screen::SetDisplay(200, 200); }

    template <class T>
    static Ref<T> Add(const std::string& description) {
        // T has to be a kind of renderer, since the material is set on the component itself.
        const Ref<T> renderer = Spawn("Effect: { " + description + " }")->template GetComponent<T>();
        renderer->SetSharedMaterial(Material::Create("Particles/Alpha Blended"));
        return renderer;
    }

    static Ref<LensFlare> AddFlare(Vector3 position) {
        const Ref<LensFlare> flare =
            Add<LensFlare>("+LensFlare: { elements: [{ color: red }, { along: 1.5, color: blue }] }");
        // The elements carry materials of their own, apart from the one that Add gives the
        // renderer.
        for (LensFlare::Element& element : flare->elements) element.material = Material::Create("Effects/Glare");
        flare->Owner()->SetPosition(position);
        return flare;
    }

    const Ref<SceneObject> eye =
        Spawn("Eye: { position: [0, 0, -10], +Camera: { fieldOfView: 90, clearMode: Color } }");
};

TEST_F(EffectDrawingTest, LineWidensAndChangesColourAlongItsLength) {
    // The extra point at x = -7 tells length from point count. At x = 0 half of the 16 metres is
    // done, so the line is 2 metres wide, which is 10 pixels to either side: 108 is inside and 112
    // outside. Counted by points, it would be nearly 3 metres wide there and cover 112.
    Add<LineRenderer>(R"(+LineRenderer: { points: [[-8, 0, 0], [-7, 0, 0], [8, 0, 0]], startWidth: 0, endWidth: 4,
                                          startColor: red, endColor: blue })");
    const Bitmap shot = Shot();
    EXPECT_TRUE(IsColor(shot.Pixel(100, 108), {0.5f, 0, 0.5f}));
    EXPECT_TRUE(IsColor(shot.Pixel(100, 112), Color::Black));
    EXPECT_TRUE(IsColor(shot.Pixel(178, 117), Color::Blue));
}

TEST_F(EffectDrawingTest, StretchedParticleTrailsBehindItsMotion) {
    // Moving up at 10 m/s with a stretch of 0.5 gives a tail of 5 metres, or 50 pixels below the
    // middle. Row 55 lies in it, while row 110, ahead of the particle, and column 108, beside it,
    // stay empty.
    Add<ParticleSystem>(R"(+ParticleSystem: { bursts: [{ count: 1 }], velocity: [0, 10, 0], facing: Velocity,
                                              stretch: 0.5, color: [[0, red]] })");
    const Bitmap shot = Shot();
    EXPECT_TRUE(IsColor(shot.Pixel(100, 55), Color::Red));
    EXPECT_TRUE(IsColor(shot.Pixel(100, 110), Color::Black));
    EXPECT_TRUE(IsColor(shot.Pixel(108, 80), Color::Black));
}

TEST_F(EffectDrawingTest, FlareMirrorsThroughTheMiddleAndFadesBeyondTheEdge) {
    // The flare is 100 metres in front of the eye, where the view reaches 100 metres to each side,
    // so it appears at pixel (160, 140). The element at 1.5 goes through the middle and half as
    // far again: 100 - 30 and 100 - 20 give (70, 80).
    const Ref<LensFlare> flare = AddFlare({60, 40, 90});
    Bitmap shot = Shot();
    EXPECT_TRUE(IsColor(shot.Pixel(168, 148), Color::Red));
    EXPECT_TRUE(IsColor(shot.Pixel(70, 80), Color::Blue));

    // The red check is 8 pixels off the glare's centre both ways, so a smaller glare no longer
    // reaches it.
    flare->globalScale = 50;
    EXPECT_TRUE(IsColor(Shot().Pixel(168, 148), Color::Black));
    // At x = 13 the light is 3 metres outside the picture. Its blue element falls on column 100 -
    // 65 = 35, still in view but at half strength.
    flare->Owner()->SetPosition({13, 0, 0});
    EXPECT_TRUE(IsColor(Shot().Pixel(35, 100), {0, 0, 0.5f}));
    // This is behind the eye. A projection that ignored the sign of the depth would put the flare
    // right in the middle.
    flare->Owner()->SetPosition({0, 0, -20});
    EXPECT_TRUE(IsColor(Shot().Pixel(100, 100), Color::Black));
}

TEST_F(EffectDrawingTest, RadialBlurStreaksOutwardsAndSparesItsCentre) {
    // The white square covers columns 20 to 180, so column 184 can turn bright only by blurring.
    const Ref<MeshRenderer> backdrop = Add<MeshRenderer>("scale: [16, 16, 1], +MeshRenderer: {}");
    backdrop->SetMesh(Mesh::Quad());
    backdrop->SharedMaterial()->SetMainTexture(Texture::Solid(Color::White));
    ASSERT_TRUE(IsColor(Shot().Pixel(184, 100), Color::Black));

    const Ref<RadialBlur> blur = eye->AddComponent<RadialBlur>();
    EXPECT_GT(Shot().Pixel(184, 100).r, 0.3f);
    // The centre moves to column 170. Column 181 is just outside the square but so near the centre
    // that nothing is smeared onto it.
    blur->center = {0.85f, 0.5f};
    EXPECT_TRUE(IsColor(Shot().Pixel(181, 100), Color::Black));
}

TEST_F(EffectDrawingTest, MovieShowsOnItsPlayersSurfaceAndNowhereElse) {
    // The reel's own camera clears to an animated colour, which stands in for the film's picture.
    // The surface covers pixels 50 to 150, so a colour at (20, 20) would mean that this camera had
    // painted the screen itself.
    const Ref<MeshRenderer> surface =
        Add<MeshRenderer>(R"(scale: 10, +MeshRenderer: {}, +MoviePlayer: { movies: [Reel] },
        Reel: { active: false, +Camera: { clearMode: Color }, +Movie: { file: Intro.mp4, length: 9, camera: . },
                +Animation: { clips: [{ tracks: [{ property: Camera.background, keys: [[1, red], [2, blue]] }] }] } })");
    surface->SetMesh(Mesh::Quad());
    const Ref<MoviePlayer> player = surface->GetComponent<MoviePlayer>();
    player->Load("Intro.mp4");
    player->Play();
    EXPECT_TRUE(IsColor(Shot().Pixel(100, 100), Color::Red));
    // Seek takes milliseconds: 2000 reaches the key at second 2. Before that, the time was still
    // ahead of the first key, which holds at red.
    player->Seek(2000);
    const Bitmap shot = Shot();
    EXPECT_TRUE(IsColor(shot.Pixel(100, 100), Color::Blue));
    EXPECT_TRUE(IsColor(shot.Pixel(20, 20), Color::Black));
}

TEST_F(EffectDrawingTest, SteadyFramesAllocateNothing) {
    Add<ParticleSystem>("+ParticleSystem: { rate: 200, speed: [1, 3], lifetime: [0.1, 0.5], facing: Velocity }");
    Add<LineRenderer>(R"(+LineRenderer: { points: [0, 1, [2, 0, 0]], loop: true }, +Animation: { clips: [{ wrap: Loop,
        tracks: [{ property: Material._TintColor, keys: [[0, red], [1, blue]] }] }] })");
    AddFlare({1, 1, 1});
    eye->AddComponent<RadialBlur>();
    // Lists and buffers may grow in these frames; the count starts only after them.
    Step(5);
    const int64_t before = AllocationCount();
    Step(60);
    EXPECT_EQ(AllocationCount() - before, 0);
}

TEST_F(EffectDrawingTest, AFlareFirstSeenAndALineGrowingToItsRoomMakeNothing) {
    const Ref<LensFlare> seen = AddFlare({-60, -40, 90});  // the driver has drawn the glare, the lists have room
    const Ref<LensFlare> flare = AddFlare({0, 0, -20});
    const Ref<LineRenderer> line = Add<LineRenderer>("+LineRenderer: { points: [[-8, 0, 0], [-7, 0, 0]] }");
    // Room for 12 points is made before counting, and the loop below grows the line from 2 to
    // exactly 12.
    line->Reserve(12);
    Step(2);
    const int64_t before = AllocationCount();
    // The two flares change places: the one in view goes behind the eye and the one never drawn so
    // far comes into view.
    seen->Owner()->SetPosition({0, 0, -20});
    flare->Owner()->SetPosition({60, 40, 90});
    for (int point = 2; point < 12; ++point) {
        line->points.push_back({point - 8.f, point % 2 * 1.f, 0});
        Step();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // Taking the picture comes after the count because it may allocate by itself.
    EXPECT_TRUE(IsColor(Shot().Pixel(168, 148), Color::Red)) << "the flare is drawn";
}

}  // namespace
