#include "engine/assets/Content.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fx/DressedRace.h"
#include "fx/LensFlareMgr.h"
#include "fx/Particles.h"
#include "fx/SkidMark.h"
#include "fx/SmallMotions.h"

namespace {

using RaceEffectsTest = WorldTest;

TEST_F(RaceEffectsTest, AnEffectLivesWhileItIsAskedForAndUntilItsLastParticleDies) {
    const DressedRace race;
    Particles& pool = *Particles::single;
    const int kept = Particles::KEY(Particles::SPARK, 3, 999), dropped = Particles::KEY(Particles::SPARK, 4, 999);
    pool.Create("spark", dropped, {}, {});
    for (int frame = 0; frame < 60; ++frame) {
        pool.Create("spark", kept, {0, 0, 1.f * frame}, {});
        Step();
        if (frame == 5) EXPECT_TRUE(pool.Exist(dropped));
    }
    EXPECT_FALSE(pool.Exist(dropped));
    ASSERT_EQ(pool.Owner()->ChildCount(), 1);
    EXPECT_EQ(pool.Owner()->Child(0)->Position().z, 59);

    pool.Create("Spark", dropped, {}, {});
    EXPECT_EQ(errors.Take("Can not found particle 'Spark'"), 1);
    EXPECT_FALSE(pool.Exist(dropped));
}

TEST_F(RaceEffectsTest, ARivalsBoosterLosesItsExtrasAndFadesAlone) {
    const DressedRace race;
    Particles& pool = *Particles::single;
    for (const int option : {999, 998}) pool.Create("booster01", Particles::BOOSTER, 1, option, {}, {});
    Step();
    pool.SetAlpha(Particles::KEY(Particles::BOOSTER, 1, 998), 0.5f);
    const auto alpha = [&](int child) {
        return pool.Owner()->Child(child)->GetComponent<ParticleSystem>()->SharedMaterial()->GetColor("_TintColor").a;
    };
    EXPECT_TRUE(pool.Owner()->Child(0)->Find("Wind"));
    EXPECT_FALSE(pool.Owner()->Child(1)->Find("Wind"));
    EXPECT_FLOAT_EQ(alpha(1), alpha(0) / 2);
}

TEST_F(RaceEffectsTest, AReasonHasOneFlareAtATime) {
    const DressedRace race;
    LensFlareMgr& flares = *LensFlareMgr::single;
    const Ref<SceneObject> car = SceneObject::Create("Car");
    const Ref<SceneObject> first = flares.CreateFlare("LastSunset", car, Vector3::Up, "booster");
    EXPECT_EQ(first->Path(), "Car/Flare:LastSunset");
    EXPECT_FALSE(flares.CreateFlare("aliensun", car, {}, "booster"));
    EXPECT_EQ(errors.Take("same reason(booster)"), 1);

    flares.RemoveFlare("booster");
    Step();
    EXPECT_FALSE(first);
    for (const char* name : {"aliensun", "distantsun", "iceworld", "scifired"})
        EXPECT_TRUE(flares.CreateFlare(name, car, {}, "")) << name;
}

TEST_F(RaceEffectsTest, ASkidMarkGrowsByTurnsAndDistanceAndIsTrimmedBehindTheCamera) {
    const DressedRace race;
    TrackCamera& camera = *race.race->cam;
    camera.startVisible = 4990;
    camera.endVisible = 20;
    const Ref<SkidMark> mark = SkidMarkMgr::obj->Get("Wheel");
    const Mesh& ribbon = *mark->GetComponent<MeshRenderer>()->SharedMesh();
    const Vector3 start = race.track->M(0, 0);
    const struct {
        int sample;
        Vector3 offset;
        int sections;
    } steps[] = {{4995, {0, 0, 0}, 0},
                 {4996, {0, 0, 1}, 2},
                 {4997, {0, 0, 3.9f}, 2},
                 {5, {0, 0, 4.1f}, 3},
                 {6, {0.3f, 0, 5}, 4}};
    for (const auto& step : steps) {
        mark->AddMark(step.sample, 0, start + step.offset);
        EXPECT_EQ(ribbon.VertexCount(), 2 * step.sections) << step.sample;
    }
    camera.startVisible = 100;
    camera.endVisible = 200;
    mark->AddMark(7, 0, start + Vector3(0.6f, 0, 5.9f));
    EXPECT_EQ(ribbon.VertexCount(), 4);
    EXPECT_EQ(ribbon.Data().Fault(), "");

    SkidMarkMgr::obj->Release(mark);
    StepSeconds(4.9f);
    EXPECT_EQ(ribbon.VertexCount(), 4);
    StepSeconds(0.2f);
    EXPECT_EQ(ribbon.VertexCount(), 0);
    EXPECT_EQ(SkidMarkMgr::obj->Get("Next"), mark);
}

TEST_F(RaceEffectsTest, OneShotsDestroyThemselvesOnTime) {
    MountBakedContent();
    const Ref<SceneObject> burst =
        Spawn("Burst: { +ParticleSystem: { duration: 1.5, startDelay: 0.5 }, +ParticleAutoDestroyer: {} }");
    const Ref<SceneObject> wave = Spawn(
        "Wave: { +LineRenderer: { enabled: false, materials: [FxFlat] }, +WaveExplosion: { delay: 0.5, lastScale: 3 } "
        "}");
    StepSeconds(0.4f);
    EXPECT_FALSE(wave->GetComponent<LineRenderer>()->Enabled());
    StepSeconds(0.6f);
    EXPECT_NEAR(wave->LocalScale().x, 1 + std::sqrt(2.f), 0.05f);
    StepSeconds(0.9f);
    EXPECT_TRUE(burst && !wave);
    StepSeconds(0.2f);
    EXPECT_FALSE(burst);
}

TEST_F(RaceEffectsTest, ACurvedLineEndsExactlyAtItsRate) {
    const Ref<SceneObject> tip = Spawn("Tip: { +LineRenderer: {}, +CurvedLine: { line: . } }");
    for (const auto [rate, count, x] :
         {std::tuple{0.f, 1u, -1.f}, {0.5f, 51u, 0.f}, {0.505f, 52u, 0.01f}, {2.f, 101u, 1.f}}) {
        tip->GetComponent<CurvedLine>()->SetRate(rate);
        EXPECT_EQ(tip->GetComponent<LineRenderer>()->points.size(), count) << rate;
        EXPECT_NEAR(tip->Position().x, x, 1e-4f) << rate;
    }
}

}  // namespace
