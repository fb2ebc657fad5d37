/*
 * Checks the effects around a race: particles, lens flares, skid marks, titles, side messages,
 * weather and track events. The tests either run on a DressedRace or spawn a small scene from
 * text, then step time and compare positions, alphas and lifetimes with worked values. Many of the
 * effects are pooled: one that is over is hidden and kept, and the next request has to get the
 * same object back. Allocation counts around such requests show that nothing new was made.
 */
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/ShippedData.h"
#include "engine/assets/Content.h"
#include "engine/effects/Animation.h"
#include "engine/effects/LensFlare.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "fx/CarFittings.h"
#include "fx/CarLights.h"
#include "fx/DressedRace.h"
#include "fx/LensFlareMgr.h"
#include "fx/Particles.h"
#include "fx/SkidMark.h"
#include "fx/SmallMotions.h"
#include "fx/TitleMsg.h"
#include "fx/TrackEmmitor.h"
#include "fx/TrackEvent.h"
#include "fx/TrackMsg.h"
#include "startup/Audio.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"

namespace {

using RaceEffectsTest = WorldTest;

TEST_F(RaceEffectsTest, AnEffectLivesWhileItIsAskedForAndUntilItsLastParticleDies) {
    const DressedRace race;
    Particles& pool = *Particles::single;
    // The keys differ in the middle number alone, so they stand for two effects of the same
    // preset.
    const int kept = Particles::KEY(Particles::SPARK, 3, 999), dropped = Particles::KEY(Particles::SPARK, 4, 999);
    pool.Create("spark", dropped, {}, {});
    for (int frame = 0; frame < 60; ++frame) {
        // Create with a key that is already shown moves that effect instead of making another, so
        // z ends at 59, the last frame's number.
        pool.Create("spark", kept, {0, 0, 1.f * frame}, {});
        Step();
        // Asked for just once, the effect is still there six frames on, because its particles have
        // not died yet.
        if (frame == 5) EXPECT_TRUE(pool.Exist(dropped));
    }
    EXPECT_FALSE(pool.Exist(dropped));
    const auto shown = [&] {
        std::vector<Ref<SceneObject>> effects;
        for (int child = 0; child < pool.Owner()->ChildCount(); ++child)
            if (pool.Owner()->Child(child)->ActiveSelf()) effects.push_back(pool.Owner()->Child(child));
        return effects;
    };
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->Position().z, 59);

    // The effect that was put away serves the next key that asks for its preset, from where that one asks.
    const int later = Particles::KEY(Particles::SPARK, 5, 999);
    pool.Create("spark", later, {0, 0, -7}, {});
    EXPECT_EQ(pool.Owner()->ChildCount(), 2);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_TRUE(pool.Exist(later));
    for (const Ref<SceneObject> effect : shown()) EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->IsPlaying());

    // Names of presets are matched by case, so this one is reported as an error and its key stays
    // without an effect.
    pool.Create("Spark", dropped, {}, {});
    EXPECT_EQ(errors.Take("Can not found particle 'Spark'"), 1);
    EXPECT_FALSE(pool.Exist(dropped));
}

TEST_F(RaceEffectsTest, ARivalsBoosterLosesItsExtrasAndFadesAlone) {
    const DressedRace race;
    Particles& pool = *Particles::single;
    // The children come in the order of creation: child 0 has option 999 and keeps its Wind, child
    // 1 has 998, the rival's, and loses it.
    for (const int option : {999, 998}) pool.Create("booster01", Particles::BOOSTER, 1, option, {}, {});
    Step();
    // The alpha scales the preset's tint and does not replace it, so child 1 shows half of what
    // child 0 does. Child 0 must keep its own, although both come from one preset.
    pool.SetAlpha(Particles::KEY(Particles::BOOSTER, 1, 998), 0.5f);
    const auto alpha = [&](int child) {
        return pool.Owner()->Child(child)->GetComponent<ParticleSystem>()->SharedMaterial()->GetColor("_TintColor").a;
    };
    EXPECT_TRUE(pool.Owner()->Child(0)->Find("Wind"));
    EXPECT_FALSE(pool.Owner()->Child(1)->Find("Wind"));
    EXPECT_FLOAT_EQ(alpha(1), alpha(0) / 2);

    // Put away, the rival's booster serves only another rival's, and with the preset's colours again.
    StepSeconds(5);
    ASSERT_FALSE(pool.Exist(Particles::KEY(Particles::BOOSTER, 1, 998)));
    // Each request has to find the child of its own kind: there are still two children, Wind is
    // still on child 0, and child 1 is no longer at half alpha.
    pool.Create("booster01", Particles::BOOSTER, 2, 999, {}, {});
    pool.Create("booster01", Particles::BOOSTER, 3, 998, {}, {});
    Step();
    EXPECT_EQ(pool.Owner()->ChildCount(), 2);
    EXPECT_TRUE(pool.Owner()->Child(0)->Find("Wind"));
    EXPECT_FLOAT_EQ(alpha(1), alpha(0));
}

TEST_F(RaceEffectsTest, TheEffectsMadeReadyServeARacesFirstKeysAndMakeNothing) {
    const DressedRace race;
    Particles& pool = *Particles::single;
    for (const Ref<Camera> camera : Camera::All()) camera->cullingMask = 0;  // what is drawn is not counted
    // Sparks shown and put away, as a race's warm-up does, so that the renderers' lists have their room.
    for (int uid = 0; uid < 40; ++uid) pool.Create("spark", Particles::KEY(Particles::SPARK, uid, 999), {}, {});
    // Nothing asks for the sparks during these 3 seconds, so they die and are put away, ready for
    // MakeReady to count them.
    StepSeconds(3);
    const int sparks = pool.Owner()->ChildCount();
    pool.MakeReady();
    const int made = pool.Owner()->ChildCount();
    EXPECT_GE(made - sparks, 20) << "all but the sparks, of which enough are put away";
    pool.MakeReady();
    EXPECT_EQ(pool.Owner()->ChildCount(), made) << "made once";
    Step();  // the renderers' lists take in the new ones
    const int64_t before = AllocationCount();
    // The same 16 keys are asked for in each frame, so the first frame takes the effects from the
    // pool and the others keep them alive.
    for (int frame = 0; frame < 30; ++frame) {
        for (int uid = 0; uid < 10; ++uid) pool.Create("getitemgold", Particles::DROP_ITEM + uid, {}, {});
        for (int wheel = 0; wheel < 4; ++wheel) pool.Create("smokedrift", Particles::SMOKE_DRIFT + wheel, {}, {});
        pool.Create("spark", Particles::SPARK + 5, {}, {});
        pool.Create("booster01", Particles::BOOSTER + Particles::OPTION_ON, {}, {});
        pool.SetAlpha(Particles::BOOSTER + Particles::OPTION_ON, 0.5f);
        Step();
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(pool.Owner()->ChildCount(), made);
    // 10 getitemgold, 4 smokedrift, 1 spark and 1 booster01 make 16. Each has to be active and
    // have living particles, so a key that was quietly refused would show here.
    int shown = 0;
    for (int child = 0; child < made; ++child) {
        const Ref<SceneObject> effect = pool.Owner()->Child(child);
        shown += effect->ActiveSelf() && !effect->GetComponent<ParticleSystem>()->Particles().empty();
    }
    EXPECT_EQ(shown, 16);
}

// A reason holds one flare until RemoveFlare frees it. A second request under the same reason gets
// null and an error, even for a flare of another name.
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
    ASSERT_TRUE(first) << "put away for the next flare of its name that an object holds";
    EXPECT_FALSE(first->ActiveInHierarchy());
    for (const char* name : {"aliensun", "distantsun", "iceworld", "scifired"})
        EXPECT_TRUE(flares.CreateFlare(name, car, {}, "")) << name;
}

TEST_F(RaceEffectsTest, ABoostsFlareIsMadeAheadAndPutAwayForTheNextMakingNothing) {
    const DressedRace race;
    LensFlareMgr& flares = *LensFlareMgr::single;
    const Ref<SceneObject> car = SceneObject::Create("Car");
    DestroyImmediate(SceneObject::Create("Body", car));  // a car has room for what it holds
    // Takes the reason as well as the name, so the first CreateFlare should have nothing left to
    // allocate for either.
    flares.MakeReady("lastsunset", "booster");
    Step();
    Ref<SceneObject> first;
    float scale = 0;
    int64_t made = 0;
    for (int boost = 0; boost < 3; ++boost) {
        // Allocations are summed around CreateFlare and RemoveFlare alone. The refused flare
        // between them reports an error, and what that costs is left out.
        int64_t before = AllocationCount();
        const Ref<SceneObject> flare = flares.CreateFlare("lastsunset", car, Vector3::Up, "booster");
        made += AllocationCount() - before;
        ASSERT_TRUE(flare);
        EXPECT_EQ(flare->Path(), "Car/Flare:lastsunset");
        EXPECT_EQ(flare->LocalPosition(), Vector3::Up);
        LensFlare& look = *flare->GetComponent<LensFlare>();
        // The comma puts both assignments under the condition, so the flare and its scale are kept
        // from the first boost only.
        if (!first) first = flare, scale = look.globalScale;
        EXPECT_EQ(flare, first);
        EXPECT_EQ(look.globalScale, scale) << "as the preset has it";
        // The flare is left at a quarter of its size, so the next round fails unless CreateFlare
        // restores the scale.
        look.globalScale = scale / 4;  // as the end of a boost fades it
        EXPECT_FALSE(flares.CreateFlare("aliensun", car, {}, "booster"));
        EXPECT_EQ(errors.Take("same reason(booster)"), 1);
        before = AllocationCount();
        flares.RemoveFlare("booster");
        made += AllocationCount() - before;
        EXPECT_FALSE(flare->ActiveSelf());
        Step();
    }
    EXPECT_EQ(made, 0);
}

TEST_F(RaceEffectsTest, ASkidMarkGrowsByTurnsAndDistanceAndIsTrimmedBehindTheCamera) {
    const DressedRace race;
    TrackCamera& camera = *race.race->cam;
    // The visible stretch runs from 4990 across the start line to 20, so samples 4995 and 5 both
    // lie within it.
    camera.startVisible = 4990;
    camera.endVisible = 20;
    const Ref<SkidMark> mark = SkidMarkMgr::obj->Get("Wheel");
    const Mesh& ribbon = *mark->GetComponent<MeshRenderer>()->SharedMesh();
    const Vector3 start = race.track->M(0, 0);
    // The first mark only sets a start, and the second makes two sections. Going straight on, 2.9
    // metres from the last section add nothing and 3.1 metres add a third. The last step is under
    // a metre long but turns aside by 0.3, which adds a fourth.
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
        // A section is a pair of vertices, so 3 sections make 6.
        EXPECT_EQ(ribbon.VertexCount(), 2 * step.sections) << step.sample;
    }
    // The stretch now lies far from the samples marked so far, so the next mark trims the ribbon
    // down to 2 sections, or 4 vertices.
    camera.startVisible = 100;
    camera.endVisible = 200;
    mark->AddMark(7, 0, start + Vector3(0.6f, 0, 5.9f));
    EXPECT_EQ(ribbon.VertexCount(), 4);
    EXPECT_EQ(ribbon.Data().Fault(), "");

    // A released mark stays on the road for 5 seconds: it is whole at 4.9 and empty at 5.1. After
    // that the pool hands the same one out again.
    SkidMarkMgr::obj->Release(mark);
    StepSeconds(4.9f);
    EXPECT_EQ(ribbon.VertexCount(), 4);
    StepSeconds(0.2f);
    EXPECT_EQ(ribbon.VertexCount(), 0);
    EXPECT_EQ(SkidMarkMgr::obj->Get("Next"), mark);
}

TEST_F(RaceEffectsTest, AWheelTakesASkidMarkByItsNameAndGivesItBackMakingNothing) {
    const DressedRace race;
    StepSeconds(1);  // the pool fills
    SkidMarkMgr& marks = *SkidMarkMgr::obj;
    const int64_t before = AllocationCount();
    // At 24 and 30 characters the names do not fit the small buffer inside a common std::string,
    // so a ribbon's name needs its storage beforehand.
    for (const std::string_view wheel : {"Flint(12)_WheelFrontLeft", "Thunderbolt(17)_WheelRearRight"}) {
        const Ref<SkidMark> mark = marks.Get(wheel);
        EXPECT_EQ(mark->Owner()->Name(), wheel);
        marks.Release(mark);
        // Just past the 5 seconds for which a released mark stays visible; only then is it renamed
        // and free.
        StepSeconds(5.1f);
        EXPECT_EQ(mark->Owner()->Name(), "_Free") << "back in the pool";
    }
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(RaceEffectsTest, DriftsBeyondThePoolTakeRibbonsMadeBehindTheLoadingScreenAndStillGrowIt) {
    DressedRace race;
    for (const float metres : {0.f, 20.f}) race.Add(CarDriving::Identity::AI, metres);
    StepSeconds(2);  // the pool fills, and the spares are made
    SkidMarkMgr& marks = *SkidMarkMgr::obj;
    ASSERT_EQ(marks.pool, 12);
    // 32 marks are 20 more than the pool has, and those 20 have to come from the spares made
    // during the two seconds above.
    std::vector<Ref<SkidMark>> held;
    // Live objects are counted here and not allocations, since the vector of held marks grows as
    // well.
    const size_t objects = Object::LiveCount();
    while (held.size() < 32) held.push_back(marks.Get("Flint(12)_WheelFrontLeft"));
    EXPECT_EQ(Object::LiveCount(), objects) << "no ribbon or renderer made";
    EXPECT_EQ(marks.pool, 32);
    // unique returns the tail of repeated entries of the sorted list, so an empty tail means 32
    // different marks.
    std::ranges::sort(held, std::less(), [](Ref<SkidMark> mark) { return mark.Get(); });
    EXPECT_EQ(std::ranges::unique(held).size(), 0u) << "each wheel holds a ribbon of its own";
    for (const Ref<SkidMark> mark : held) EXPECT_TRUE(mark->Enabled());
}

// The scene shared by the tests of titles and side messages. The presets supply a mesh for each
// word, and the title starts inactive until Show brings it up. Its PIVOT of 16 is the angle that
// the worked yaw below begins with.
const char* const Titles = R"(
Messages:
  Presets:
    +TextMeshPresets: { defaultMaterial: MessageFace, defaultEdgeMaterial: MessageEdge, style: { depth: 0.25 },
                        presets: [READY, GO, NICE, DRIVING] }
  Title:
    active: false
    +TitleMsg: { PIVOT: 16, renderText: Face, renderShadow: Shadow }
    Face: { +MeshRenderer: { materials: [TitleFace, TitleEdge] } }
    Shadow: { +MeshRenderer: { materials: [TitleShadow] } })";

TEST_F(RaceEffectsTest, ATitleSwingsInAndFadesOutOnRealTimeAndRestartsWhenShownAgain) {
    MountBakedContent();
    const Ref<SceneObject> root = Spawn(Titles);
    TitleMsg& title = *root->Find("Title")->GetComponent<TitleMsg>();
    const MeshRenderer& face = *root->Find("Title/Face")->GetComponent<MeshRenderer>();
    // With the scale at 0 the title moves only if it goes by real time.
    Time::SetScale(0);
    // At 0.3 seconds the title is half way through a quarter sine: -16 + 6 - 90 * (1 - 0.707) is
    // about -36.4 degrees. At 1.2 seconds it is 0.35 seconds into a fade of 0.75, which leaves an
    // alpha of 0.53.
    const struct {
        float seconds, yaw, alpha;
    } moments[] = {{0.3f, -16 + 6 - 90 * (1 - std::sin(Math::Pi / 4)), 1}, {1.2f, 8, 1 - 0.35f / 0.75f}};
    // GO is shown while READY is still fading, so Show has to set the time, the angle and the
    // alpha back to the start.
    for (const char* text : {"READY", "GO"}) {
        title.Show(text);
        EXPECT_FALSE(face.Enabled()) << "hidden until it is first posed";
        for (float shown = 0; const auto& [seconds, yaw, alpha] : moments) {
            // Steps by the difference from the last moment, so 0.3 and then 0.9 seconds.
            StepSeconds(seconds - std::exchange(shown, seconds));
            EXPECT_EQ(face.SharedMesh(), TextMeshPresets::single->GetPreset(text));
            // DeltaAngle brings the angle between -180 and 180, so 323.6 degrees read as -36.4.
            EXPECT_NEAR(Math::DeltaAngle(0, title.Owner()->LocalEulerAngles().y), yaw, 0.5f) << seconds;
            EXPECT_NEAR(face.SharedMaterial()->MainColor().a, alpha, 0.03f) << seconds;
        }
    }
    // The fade began at 0.85 seconds and ends at 1.6; this is 1.65 seconds after GO was shown.
    StepSeconds(0.45f);
    EXPECT_FALSE(title.Owner()->ActiveSelf());
}

// The messages ask for the words by their English names, and a Korean player reads them in Korean; on the lap board
// each caption still ends before the first digit of its time.
TEST_F(RaceEffectsTest, TheRacesSolidWordsReadInThePlayersLanguageAndKeepClearOfTheLapBoardsDigits) {
    MountBakedContent();
    const char* const words[] = {"BEST TIME", "LAP TIME", "EXTREAM",   "ACCELERATE", "OVER",     "TAKING",
                                 "ROLL",      "NICE",     "DRIVING",   "CHARGE",     "OIL",      "BOOSTER",
                                 "READY",     "GO",       "FINAL LAP", "FINISH",     "TIME OVER"};
    for (const NatCode language : {NatCode::English, NatCode::Korean}) {
        LoadShippedTexts(language);
        const Ref<SceneObject> cameras = Spawn("Cameras: { use: _RaceCamera }");
        const TextMeshPresets& presets = *cameras->Find("Presets")->GetComponent<TextMeshPresets>();
        for (const char* word : words) {
            const MeshPtr mesh = presets.GetPreset(word);
            ASSERT_TRUE(mesh) << word;
            EXPECT_EQ(mesh->name, word);
            // A mesh with as many vertices as the word's own letters give is taken for the English
            // one; the Korean mesh has to differ in that count.
            const bool english = mesh->VertexCount() == MakeSolidText(word)->VertexCount();
            EXPECT_EQ(english, language == NatCode::English) << word;
        }
        // The captions' places and the first digits' from the lap board's layout, at the board's scale of 1.5.
        for (const auto [word, middle, digit] : {std::tuple{"BEST TIME", -3.82f, 1.f}, {"LAP TIME", -3.69f, 0.7f}}) {
            // The caption's right edge on the board. A mesh reaching 2 to the right of a middle at
            // -3.82 would end at -3.82 + 3 = -0.82, which has to lie left of the digit's left
            // edge.
            const float end = middle + 1.5f * presets.GetPreset(word)->LocalBounds().max.x;
            EXPECT_LT(end, digit + 1.5f * presets.GetPreset("0")->LocalBounds().min.x) << word;
        }
        // The presets go before the next language is loaded, so that its meshes are looked up in
        // presets of their own.
        DestroyImmediate(cameras);
        Step();
    }
}

TEST_F(RaceEffectsTest, ASideMessagesWordsCrossTheViewAndGo) {
    DressedRace race;
    Spawn(Titles);
    // The camera serves only as the object that the message hangs on, and is disabled so that it
    // does not move by itself.
    race.race->cam = SceneObject::Create("Eye")->AddComponent<TrackCamera>();
    race.race->cam->SetEnabled(false);
    race.Add(CarDriving::Identity::AI, 0);
    const Ref<SceneObject> message = SceneObject::Create("MsgTest");
    message->AddComponent<TrackMsg>()->StartSide("NICE", "DRIVING", /*isRight*/ true);
    EXPECT_EQ(message->Parent(), race.race->cam->Owner());
    EXPECT_NEAR(message->LocalPosition().x, 0.1f, 1e-6f);
    EXPECT_NEAR(Math::DeltaAngle(0, message->LocalEulerAngles().y), -58, 1e-3f);

    const Ref<SceneObject> first = message->Find("MsgA"), second = message->Find("MsgB");
    // A word goes from x 10 to -10. It covers 0.49 of the way on a sine in the first 0.3 seconds
    // and another 0.49 from 1.3 seconds on, and drifts by 1/80 a second throughout. At 0.15
    // seconds that is 0.346 + 0.002 = 0.348 of the way, so x is 3.03; at 0.8 it is 0.49 + 0.01 =
    // 0.5, so x is 0.
    for (float shown = 0;
         const auto [seconds, x] : {std::pair{0.15f, 10 - 20 * (0.49f * std::sin(Math::Pi / 4) + 0.15f / 80)},
                                    {0.8f, 0.f},
                                    {1.45f, 10 - 20 * (0.49f + 0.49f * std::sin(Math::Pi / 4) + 1.45f / 80)}}) {
        StepSeconds(seconds - std::exchange(shown, seconds));
        EXPECT_NEAR(first->LocalPosition().x, x, 0.05f) << seconds;
        // The second word mirrors the first, so the two cross in the middle.
        EXPECT_NEAR(second->LocalPosition().x, -x, 0.05f) << seconds;
    }
    // 1.65 seconds are just past the end of the way at 1.6. No messages were set to be kept here,
    // so this one is destroyed.
    StepSeconds(0.2f);
    EXPECT_FALSE(message);
}

TEST_F(RaceEffectsTest, TheRacesSideMessagesComeBackForTheNextMakingNothing) {
    DressedRace race;
    Spawn(Titles);
    race.race->cam = SceneObject::Create("Eye")->AddComponent<TrackCamera>();
    race.race->cam->SetEnabled(false);
    race.Add(CarDriving::Identity::AI, 0);
    // Two messages are made ahead and stay hidden, so the search below must not find one yet.
    TrackMsg::KeepSideMessages(2);
    Step();
    EXPECT_FALSE(SceneObject::FindInScenes("MsgTest"));
    std::vector<Ref<SceneObject>> shown;
    int64_t made = 0;
    for (int round = 0; round < 2; ++round) {
        const int64_t before = AllocationCount();
        TrackMsg::ShowSide("NICE", "DRIVING", /*isRight*/ true);
        StepSeconds(0.8f);
        // The second message starts when the first is half way across, so both are in use at once
        // and one kept message would not be enough.
        TrackMsg::ShowSide("OVER", "TAKING", /*isRight*/ false);
        // Only the second round counts, and the searches and checks that follow are left out of
        // the sum.
        if (round == 1) made = AllocationCount() - before;
        const Ref<SceneObject> first = SceneObject::FindInScenes("Eye/MsgTest");
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->Find("MsgA")->LocalPosition().x, 0, 0.05f) << "half way across";
        EXPECT_EQ(first->Find("MsgA")->GetComponent<MeshRenderer>()->SharedMesh()->name, "NICE");
        const int64_t sliding = AllocationCount();
        // By now the first message is 2.5 seconds old and the second 1.7, both past the 1.6 that a
        // crossing takes.
        StepSeconds(1.7f);
        if (round == 1) made += AllocationCount() - sliding;
        EXPECT_FALSE(SceneObject::FindInScenes("Eye/MsgTest")) << "both over, and hidden";
        if (round == 0) shown.push_back(first);
        // The message found in the first round has to be the one that serves the second.
        EXPECT_EQ(first, shown[0]);
    }
    EXPECT_EQ(made, 0) << "the second round";
}

TEST_F(RaceEffectsTest, AWeatherEmitterRestsFirstAndThenTakesTurns) {
    MountBakedContent();
    TrackEmmitor& emitter =
        *Spawn("Rain: { +ParticleSystem: { rate: 10 }, +TrackEmmitor: { workTime: 3, restTime: 5 } }")
             ->GetComponent<TrackEmmitor>();
    std::vector<std::pair<float, bool>> seen;
    // 16.5 seconds at 60 frames are 990 entries, so the list never grows and adds nothing to the
    // allocations counted below.
    seen.reserve(1000);
    int64_t resting = 0;
    for (float seconds = 0; seconds < 16.5f; seconds += WorldTest::FrameSeconds) {
        Step();
        seen.emplace_back(seconds, emitter.CheckPlaying());
        // Entry 290 lies 4.8 seconds in, while the emitter rests, and entry 330 at 5.5 seconds,
        // while it plays. The start of the first play at 5 seconds therefore falls between the two
        // counts.
        if (seen.size() == 290) resting = AllocationCount();
        if (seen.size() == 330) EXPECT_EQ(AllocationCount(), resting) << "the first play has its room";
    }
    // A rest of 5 seconds and a play of 3 take turns, so the changes come at 5, 8 and 13 seconds.
    // Each is looked at shortly before and after.
    for (const auto [seconds, working] :
         {std::pair{4.9f, false}, {5.2f, true}, {7.9f, true}, {8.2f, false}, {12.9f, false}, {13.2f, true}})
        EXPECT_EQ(seen.at(static_cast<size_t>(seconds * 60)).second, working) << seconds;
}

TEST_F(RaceEffectsTest, AHeadLightsConeIsClearAtItsFarEnd) {
    const MeshRenderer& cone = *Spawn("Cone: { +VolumetricSpot: {} }")->GetComponent<MeshRenderer>();
    const MeshData& mesh = cone.SharedMesh()->Data();
    // The vertices run from the lamp to the far end: the first is opaque, the last is clear and
    // lies at z 1. The indices make 24 triangles.
    EXPECT_EQ(mesh.positions.size(), 16u);
    EXPECT_EQ(mesh.subMeshes.at(0).size(), 3u * 24);
    EXPECT_EQ(mesh.colors.front().a, 1);
    EXPECT_EQ(mesh.colors.back().a, 0);
    EXPECT_FLOAT_EQ(mesh.positions.back().z, 1);
}

TEST_F(RaceEffectsTest, AnEventPropIsHeardWhenItFiresButNotInTheTutorial) {
    using enum Tolvenmark::ETrackType;
    DressedRace race;
    SceneObject::Create("Sound")->AddComponent<Audio>()->soundVolume = 0.5f;
    for (const auto type : {NormalRace, Tutorial}) {
        // The track is changed before the props fire. In the tutorial the sound still has its clip
        // and volume but is not started.
        race.race->curRaceInfo->SetTrack(Data::Track().GetTrackInfo(type), Tolvenmark::ETrackDifficulty::Day);
        for (const char* kind : {"EventHelicopter", "EventJets", "EventBalloons"}) {
            const Ref<SceneObject> prop = Instantiate(Templates::Find(kind));
            // The prop is hidden first, so Fire itself has to show it.
            prop->SetActive(false);
            prop->GetComponent<TrackEvent>()->Fire();
            const Ref<AudioSource> sound = prop->GetComponentInChildren<AudioSource>();
            ASSERT_TRUE(sound && sound->Clip()) << kind;
            EXPECT_EQ(sound->IsPlaying(), type == NormalRace) << kind;
            // The player's 0.5 times the prop's own 0.8 gives 0.4.
            EXPECT_FLOAT_EQ(sound->volume, 0.4f) << kind << ": the player's volume scales the prop's own";
            // An event is shown for 6 seconds, so it has just been hidden again.
            StepSeconds(6.1f);
            EXPECT_FALSE(prop->ActiveSelf()) << kind;
        }
    }
}

TEST_F(RaceEffectsTest, AnEventsPropsHaveTheirLooksDrawnAheadAsTheRaceHidesThem) {
    const OffscreenGraphics graphics;
    const DressedRace race;
    TrackEventMgr& manager = *World::FindFirst<TrackEventMgr>();
    // Cleared, so that what the list holds afterwards comes from OnStart.
    CameraPass::AheadDraws().clear();
    ASSERT_TRUE(manager.OnStart());
    const std::vector<CameraPass::AheadDraw>& ahead = CameraPass::AheadDraws();
    int props = 0;
    for (const Ref<TrackEvent> event : manager.events) {
        EXPECT_FALSE(event->Owner()->ActiveSelf());
        // The argument has to take in inactive objects, since the event was just seen to be
        // hidden.
        for (const Ref<MeshRenderer>& prop : event->Owner()->GetComponentsInChildren<MeshRenderer>(true)) {
            ++props;
            const ShaderPtr& shader = prop->SharedMaterials().at(0)->GetShader();
            // A draw serves a prop when the shader, the mesh's shape and the layer agree; the mesh
            // and the material may be other ones.
            EXPECT_TRUE(std::ranges::any_of(ahead, [&](const CameraPass::AheadDraw& draw) {
                return draw.material->GetShader() == shader && draw.mesh->Shape() == prop->SharedMesh()->Shape() &&
                       draw.layer == prop->Owner()->Layer();
            })) << prop->Owner()->Path();
        }
    }
    // Keeps the test from passing on a track whose events have no renderers.
    EXPECT_GE(props, 3) << "the track's balloons and helicopter, with its rotor";
}

TEST_F(RaceEffectsTest, TheCoversPicturesAreOnTheGpuBeforeTheRaceShowsThem) {
    const OffscreenGraphics graphics;
    const DressedRace race;
    const CarFittings& fittings = *CarFittings::single;
    ASSERT_EQ(fittings.coverInchant.size(), 16u);
    std::vector<TexturePtr> pictures = fittings.coverInchant;
    pictures.push_back(fittings.coverMagma);
    // HoldsPixels has to be asked before Pixels, because asking for the pixels reads them back in.
    for (const TexturePtr& picture : pictures) {
        ASSERT_TRUE(picture);
        // A shipped picture lets its pixels go once the GPU has them, and reads them again when they are asked for.
        EXPECT_FALSE(picture->HoldsPixels()) << picture->name;
        EXPECT_GT(picture->Pixels().width, 0) << picture->name;
    }
}

TEST_F(RaceEffectsTest, AnEventStartsItsPropsByTheirDelaysAndFiresAgainMakingNothing) {
    // Makes a prop that moves 9 metres along x in 9 seconds and does not start by itself. The
    // doubled braces come out of fmt as single ones, and the one plain pair takes the name.
    const auto prop = [](const char* name) {
        return fmt::format(
            "  {}: {{ +Animation: {{ playOnActivate: false, clips: [{{ name: AcrossTheWholeValley, tracks: "
            "[{{ path: ., property: position, keys: [[0, [0, 0, 0]], [9, [9, 0, 0]]] }}] }}] }} }}\n",
            name);
    };
    const Ref<SceneObject> root = Spawn(
        "Event:\n  +TrackEvent: { animations: [{ animation: Late, delay: 1 }, { animation: First }, "
        "{ animation: Next, delay: 1 }] }\n" +
        prop("First") + prop("Late") + prop("Next"));
    TrackEvent& event = *root->GetComponent<TrackEvent>();
    const auto playing = [&](const char* name) { return root->Find(name)->GetComponent<Animation>()->IsPlaying(); };
    int64_t before = 0;
    for (int round = 0; round < 2; ++round) {
        // Overwritten in each round, so the check after the loop covers the second fire and what
        // follows it.
        before = AllocationCount();
        event.Fire();
        EXPECT_TRUE(playing("First"));
        EXPECT_FALSE(playing("Late") || playing("Next"));
        // The checks fall at 0.9, 1.1, 5.9 and 6.1 seconds after Fire, just before and after the
        // delay of 1 second and the end at 6.
        StepSeconds(0.9f);
        EXPECT_FALSE(playing("Late") || playing("Next"));
        StepSeconds(0.2f);
        EXPECT_TRUE(playing("Late") && playing("Next"));
        StepSeconds(4.8f);
        EXPECT_TRUE(root->ActiveSelf());
        StepSeconds(0.2f);
        EXPECT_FALSE(root->ActiveSelf()) << "shown for 6 s";
        // Waits until 10.1 seconds, past the end of the 9 second clips, before the event is fired
        // again.
        StepSeconds(4);
    }
    EXPECT_EQ(AllocationCount(), before) << "the second fire";
    // Sorted by their delays once, those that begin together in the order of the scene.
    std::vector<std::string> order;
    for (const TrackAni& part : event.animations) order.push_back(part.animation->Owner()->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Late", "Next"}));
}

TEST_F(RaceEffectsTest, OneShotsDestroyThemselvesOnTime) {
    MountBakedContent();
    // The burst lives for its start delay and its duration, 0.5 + 1.5 = 2 seconds: it is there at
    // 1.9 and gone at 2.1.
    const Ref<SceneObject> burst =
        Spawn("Burst: { +ParticleSystem: { duration: 1.5, startDelay: 0.5 }, +ParticleAutoDestroyer: {} }");
    // The wave waits 0.5 seconds with its line off and then grows from 1 to 3 on a quarter sine.
    // After another 0.5 seconds it is half way through, at 1 + 2 * 0.707 = 2.41, and by 1.9
    // seconds it is gone.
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
    // The line runs from x -1 to 1 in 100 steps of 0.02. It has the points up to the rate and one
    // more at its end if that falls between two. A rate of 0.505 gives 51 whole points and one at
    // -1 + 1.01 = 0.01. Rates above 1 count as 1, so 2 gives 101 points.
    for (const auto [rate, count, x] :
         {std::tuple{0.f, 1u, -1.f}, {0.5f, 51u, 0.f}, {0.505f, 52u, 0.01f}, {2.f, 101u, 1.f}}) {
        tip->GetComponent<CurvedLine>()->SetRate(rate);
        EXPECT_EQ(tip->GetComponent<LineRenderer>()->points.size(), count) << rate;
        EXPECT_NEAR(tip->Position().x, x, 1e-4f) << rate;
    }
}

}  // namespace
