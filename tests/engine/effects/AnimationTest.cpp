/*
 * Checks that clips move the fields of nodes as their keys say, and that a movie drives its own
 * clip and camera. Make spawns a Prop with a Lamp below it. Tests then sample a clip at a given
 * time or step the world, and read the changed node or component.
 */
#include "engine/effects/Animation.h"

#include "engine/effects/MoviePlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "support/WorldTest.h"

namespace {

class AnimationTest : public WorldTest {
protected:
    static Ref<Animation> Make(const std::string& clips) {
        return Spawn("Prop: { Lamp: { +Light: {} }, +Animation: { clips: [" + clips + "] } }")
            ->GetComponent<Animation>();
    }
};

TEST_F(AnimationTest, SamplesByWrapEaseAndSmoothing) {
    // Loop turns 2.5 into 0.5, a quarter of the way to 8, and PingPong turns it back to 1.5.
    // easeInQuad squares the half: 0.25 * 8. Two keys at time 1 make a jump, so 1.5 lies midway
    // between 5 and 7. The smooth keys are squares, and 1.5 squared is 2.25.
    const struct {
        const char *wrap, *track;
        float time, x;
    } cases[] = {
        {"Once", "keys: [[1, 2], [3, 6]]", 0, 2},
        {"Once", "keys: [[1, 2], [3, 6]]", 2.5f, 5},
        {"Once", "keys: [[1, 2], [3, 6]]", 9, 6},
        {"Loop", "keys: [[0, 0], [2, 8]]", 2.5f, 2},
        {"PingPong", "keys: [[0, 0], [2, 8]]", 2.5f, 6},
        {"Once", "keys: [[0, 0], [2, 8, easeInQuad]]", 1, 2},
        {"Once", "keys: [[0, 0], [1, 1], [1, 5], [2, 7]]", 1.5f, 6},
        {"Once", "smooth: true, keys: [[0, 0], [1, 1], [2, 4], [3, 9]]", 1.5f, 2.25f},
    };
    for (const auto& [wrap, track, time, x] : cases) {
        const Ref<Animation> animation =
            Make(fmt::format("{{wrap: {}, tracks: [{{property: position, {}}}]}}", wrap, track));
        animation->Sample(time);
        EXPECT_NEAR(animation->Owner()->LocalPosition().x, x, 0.001f) << wrap << ' ' << track << " at " << time;
    }
}

TEST_F(AnimationTest, PlaysOneClipAtATimeOverFieldsAndSwitches) {
    const Ref<Animation> animation = Make(R"(
        {name: Idle, wrap: Loop, tracks: [{property: scale, keys: [[0, 1], [9, 9]]}]},
        {name: Fade, tracks: [{path: Lamp, property: Light.color, keys: [[0, "#ffffff"], [1, "#ff0000"]]},
                              {path: Lamp, property: active, keys: [[0, true], [1, false]]}]})");
    const Ref<Light> lamp = animation->Owner()->GetComponentInChildren<Light>();
    animation->PlayClip("Fade");
    StepSeconds(0.75f);
    // Three quarters of the way from white to red leaves a quarter of the green.
    EXPECT_NEAR(lamp->color.g, 0.25f, 0.02f);
    // A switch does not blend: it stays on until the key at 1 is reached.
    EXPECT_TRUE(lamp->Owner()->ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(lamp->Owner()->ActiveSelf());
    EXPECT_FALSE(animation->IsPlaying());
    // Idle was not the clip played, so its scale track must leave no trace.
    EXPECT_EQ(animation->Owner()->LocalScale(), Vector3::One);
}

TEST_F(AnimationTest, ReportsWhatItCannotDrive) {
    // A field that the component lacks fails when the clip is made.
    EXPECT_THROW(Make("{tracks: [{property: Light.brightness}]}"), SourceError);
    // No child is called Lmap, and the Light sits on Lamp, not on Prop. Both are found out while
    // running and reported once each, not in every frame.
    Make("{wrap: Loop, tracks: [{path: Lmap, property: scale, keys: [[1, 1]]}, {property: Light.range}]}");
    Step(3);
    EXPECT_EQ(errors.Take("cannot animate"), 2);
}

TEST_F(AnimationTest, MoviePlaysOnRealTimeSeeksAndEnds) {
    const Ref<MoviePlayer> player = Spawn(R"(
Screen:
  +MoviePlayer: { movies: [Reel] }
  Reel:
    active: false
    +Movie: { file: Intro.mp4, length: 10, camera: Eye }
    +Animation: { clips: [{ tracks: [{ path: Eye, property: position, keys: [[0, 0], [10, 100]] }] }] }
    Eye: { +Camera: {} }
)")
                                        ->GetComponent<MoviePlayer>();
    player->Load("Other.mp4");
    EXPECT_EQ(player->State(), MovieState::Error);
    EXPECT_EQ(errors.Take("Other.mp4"), 1);

    player->Load("Intro.mp4");
    EXPECT_EQ(player->State(), MovieState::Ready);
    // With the game's clock stopped, the movie still has to advance a second below.
    Time::SetScale(0);
    player->Play();
    StepSeconds(1);
    EXPECT_NEAR(player->PositionMilliseconds(), 1000, 20);
    // The clip runs from 0 to 100 in 10 seconds, so 9.5 seconds puts Eye at 95 at once, without a
    // step.
    player->Seek(9500);
    ASSERT_EQ(Camera::All().size(), 1u);
    EXPECT_EQ(Camera::All()[0]->target, player->Picture());
    EXPECT_NEAR(Camera::All()[0]->Owner()->LocalPosition().x, 95, 0.01f);
    // Half a second is left, so this passes the end, and the movie's camera goes off with it.
    StepSeconds(0.6f);
    EXPECT_EQ(player->State(), MovieState::Ended);
    EXPECT_TRUE(Camera::All().empty());
}

}  // namespace
