/*
 * Checks when, where and how many particles are emitted, and how long a system counts as alive.
 * Systems are spawned from text by Make, and simulated time passes only through Step and
 * StepSeconds. A tree of systems is driven from its root: Play, Stop, IsAlive and Reserve there
 * take in the children too. Size 0 is used where the bounds should tell of the particles'
 * positions alone.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/render/MeshRenderer.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

class ParticleSystemTest : public WorldTest {
protected:
    // The rest goes beside the particle system in the same object, which is how a test adds
    // children or a scale.
    static Ref<ParticleSystem> Make(const std::string& fields, const std::string& rest = "") {
        return Spawn("Effect: { +ParticleSystem: { " + fields + " }, " + rest + " }")->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsWhatItsSettingsSay) {
    // The first particle comes at time 0, so a rate of 20 gives 30 + 1 by 1.52 seconds. The two
    // bursts repeat each second: 5 at 0, 1 and 2 and 2 at 0.5 and 1.5 make 19. In the last case, a
    // rate of 1 could not give four particles in 0.3 seconds without the prewarming.
    const struct {
        const char* fields;
        float seconds;
        int count;
    } cases[] = {
        {"rate: 20, lifetime: 9", 1.52f, 31},
        {"rate: 20, lifetime: 9, loop: false, duration: 0.52", 2, 11},
        {"rate: 20, lifetime: 9, startDelay: 1", 0.9f, 0},
        {"rate: 900, lifetime: 9, maxParticles: 40", 1, 40},
        {"bursts: [{time: 0, count: 5}, {time: 0.5, count: 2}], lifetime: 9", 2.2f, 19},
        {"bursts: [{time: 0, count: 5}], lifetime: 0.5, loop: false", 0.6f, 0},
        {"rate: 1, lifetime: 4.5, prewarm: true", 0.3f, 4},
    };
    for (const auto& [fields, seconds, count] : cases) {
        const Ref<ParticleSystem> system = Make(fields);
        StepSeconds(seconds);
        EXPECT_EQ(std::ssize(system->Particles()), count) << fields;
    }
}

TEST_F(ParticleSystemTest, StoppedTreeLivesUntilItsLastParticleDies) {
    const Ref<ParticleSystem> root =
        Make("playOnActivate: false, rate: 1, lifetime: 0.2",
             "Child: { +ParticleSystem: { playOnActivate: false, rate: 1, lifetime: 1 } }");
    Step();
    EXPECT_FALSE(root->IsAlive());
    root->Play();
    Step();
    root->Stop();
    EXPECT_FALSE(root->IsPlaying());
    // The root's own particle lives for 0.2 seconds, so by now only the child's, which lives for 1
    // second, keeps the tree alive.
    StepSeconds(0.8f);
    EXPECT_TRUE(root->IsAlive());
    StepSeconds(0.3f);
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, AReservedTreePlaysItsFirstTimeWithoutMakingRoom) {
    const Ref<ParticleSystem> root =
        Make("playOnActivate: false, rate: 300, maxParticles: 40, lifetime: 9",
             "Child: { +ParticleSystem: { playOnActivate: false, bursts: [{time: 0, count: 30}], lifetime: 9 } }");
    const Ref<ParticleSystem> child = root->Owner()->Find("Child")->GetComponent<ParticleSystem>();
    Step();
    root->Reserve();
    const int64_t before = AllocationCount();
    root->Play();
    StepSeconds(0.2f);
    EXPECT_EQ(std::ssize(root->Particles()), 40);
    EXPECT_EQ(std::ssize(child->Particles()), 30);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(ParticleSystemTest, FastEmitterLeavesAnEvenTrailOrCarriesItAlong) {
    const Ref<ParticleSystem> trail = Make("ratePerMetre: 1");
    const Ref<ParticleSystem> carried = Make("ratePerMetre: 1, worldSpace: false, size: 0");
    // The emitter must have been simulated at the origin once, so that the next move counts as 4
    // metres travelled.
    Step();
    for (const auto& system : {trail, carried}) system->Owner()->SetPosition({0, 0, 4});
    Step();
    ASSERT_EQ(trail->Particles().size(), 4u);
    // One particle per metre is spread along the path at z = 1, 2, 3 and 4, though the whole move
    // happened in one frame.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(trail->Particles()[i].position.z, i + 1, 0.001f);

    carried->Owner()->SetPosition({7, 0, 0});
    Step();
    // A particle left behind at an earlier place would pull the minimum below 7.
    EXPECT_NEAR(carried->WorldBounds().min.x, 7, 0.001f);
}

TEST_F(ParticleSystemTest, ScaleStretchesTheShapeAndSurfacesEmitOutwards) {
    const std::string burst = "bursts: [{time: 0, count: 200}], size: 0";
    const Ref<ParticleSystem> volume = Make(burst + ", shape: Box", "scale: [20, 2, 0]");
    const Ref<ParticleSystem> skin =
        Make(burst + ", speed: 1, shape: Surface, surface: Wall", "Wall: { position: [0, 0, 5], +MeshRenderer: {} }");
    skin->Owner()->Find("Wall")->GetComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
    Step();
    // The particles are placed at random, so their bounds fall a little short of the box: with 200
    // of them, by about 0.2 of the 20 metres.
    EXPECT_LT(Vector3::Distance(volume->WorldBounds().Size(), {20, 2, 0}), 1);
    EXPECT_LT(Vector3::Distance(skin->WorldBounds().min, {-0.5f, -0.5f, 5}), 0.05f);
    EXPECT_LT(Vector3::Distance(skin->Particles()[0].velocity, Vector3::Back), 0.001f);
}

TEST_F(ParticleSystemTest, EmitsFromAnotherRenderersMeshAsThatChanges) {
    const Ref<ParticleSystem> glow =
        Make("rate: 2000, lifetime: 9, size: 0", "Body: { position: [3, 0, 0], +MeshRenderer: {} }");
    const Ref<MeshRenderer> body = glow->Owner()->Find("Body")->GetComponent<MeshRenderer>();
    body->SetMesh(Mesh::Quad());
    glow->EmitFrom(body);
    // A rate of 2000 gives about 200 particles here, enough to reach close to the mesh's edges.
    StepSeconds(0.1f);
    EXPECT_LT(Vector3::Distance(glow->WorldBounds().Size(), {1, 1, 0}), 0.05f);

    // EmitFrom is not called again, so the system has to notice the new mesh by itself. Clear
    // leaves only particles emitted after the change, and the depth of 1 can come only from the
    // cube.
    body->SetMesh(Mesh::Cube());  // as when the car is changed under a running effect
    glow->Clear();
    StepSeconds(0.1f);
    EXPECT_LT(Vector3::Distance(glow->WorldBounds().Size(), {1, 1, 1}), 0.05f);
    EXPECT_NEAR(glow->WorldBounds().Center().x, 3, 0.05f);
}

}  // namespace
