/*
 * Checks scenery and display parts that follow a race: the minimap, a flare tied to the camera and
 * an animated prop. Inputs are set by hand, as a car's metres, a camera's yaw or an event time,
 * and the resulting poses and colours are compared with values worked out from them. The minimap
 * test runs a whole TestRace, while the other two need just a few scene objects.
 */
#include "engine/assets/Content.h"
#include "engine/canvas/Image.h"
#include "engine/effects/Animation.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Templates.h"
#include "race/Minimap.h"
#include "race/Racer.h"
#include "track/CameraTracer.h"
#include "track/RaceTest.h"
#include "track/TrackAni.h"

namespace {

class TrackProps : public RaceTest {};

TEST_F(TrackProps, MinimapMarkersFollowTheirCarsAndTheStandings) {
    TestRace scene(TestTrack::Build(TestTrack::Circle(800, 200)));
    // C(0) lies on the +x axis one radius out, so this scale maps the circle's radius to 0.5. The
    // player, a quarter lap on at 200 m of 800, then belongs at (0, 100) on the map.
    scene.track->miniScale = 0.5f / scene.track->C(0).x;
    CarDriving& player = scene.Add(AI, 200);
    CarDriving& rival = scene.Add(AI, 400);
    MountBakedContent();
    const Ref<Minimap> map = Instantiate(Templates::Find("Minimap"))->GetComponent<Minimap>();
    for (CarDriving* car : {&player, &rival}) {
        scene.race->curRaceInfo->racer.push_back(std::make_shared<Racer>());
        scene.race->curRaceInfo->racer.back()->car = car;
    }
    map->Prepare();
    map->Show();
    EXPECT_EQ(map->image->GetMaterial()->MainColor().a, 1);
    map->rotate = true;
    scene.Step();

    ASSERT_EQ(map->list.size(), 2u);
    const RawImage& own = *map->list[0].image;
    const RawImage& theirs = *map->list[1].image;
    EXPECT_LT(Vector2::Distance(own.GetRect()->AnchoredPosition(), {0, 100}), 1);
    EXPECT_EQ(own.Owner()->SiblingIndex(), 1) << "drawn on top";
    EXPECT_EQ(own.GetColor(), Color::Yellow);
    EXPECT_EQ(theirs.GetColor(), Color::Red);

    // At 400 m the rival led the player's 200 m and was red. One more lap puts the player ahead,
    // which turns the rival's marker gray.
    ++player.laps;
    scene.Run(0.05f);
    EXPECT_EQ(theirs.GetColor(), Color::Gray);
    EXPECT_NEAR(map->Owner()->LocalEulerAngles().z, 270, 2) << "the camera faces -x";
    rival.netDisconnected = true;
    // The material's alpha is 1 right after Show and has to reach 0 once this time has passed.
    scene.Run(Minimap::FADEIN_TIME);
    EXPECT_FALSE(theirs.Enabled());
    EXPECT_EQ(map->image->GetMaterial()->MainColor().a, 0);
}

TEST_F(TrackProps, AFlareKeepsItsBearingAndSinksBehindTheCamera) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye"), flare = SceneObject::Create("Flare");
    flare->AddComponent<CameraTracer>()->Init(eye, {0, 1, 1});
    eye->SetLocalPosition({5, 0, 0});
    // The offset (0, 1, 1) is stretched to a length of 100, hence 70.71 on two axes. Turning the
    // camera round flips the height alone; x stays with the eye at 5.
    for (auto [yaw, height] : {std::pair{0.f, 70.71f}, {180, -70.71f}}) {
        eye->SetLocalEulerAngles({0, yaw, 0});
        Step();
        EXPECT_LT(Vector3::Distance(flare->LocalPosition(), {5, height, 70.71f}), 0.01f);
    }
}

TEST_F(TrackProps, APropIsPosedOnItsEventsClock) {
    const Ref<SceneObject> prop = Spawn(R"(
Sign:
  +Animation:
    clips:
      - { name: Fall, tracks: [{ property: position, keys: [[0, [0, 8, 0]], [2, [0, 0, 0]]] }] }
      - { name: Slide, tracks: [{ property: position, keys: [[0, [1, 0, 0]], [4, [9, 0, 0]]] }] }
)");
    TrackAni entry(prop->GetComponent<Animation>());
    entry.delay = 3;
    // Time 1 is before the delay of 3, so the first key holds at 8. Time 4 is one second into the
    // two-second fall, halfway from 8 to 0.
    for (auto [time, height] : {std::pair{1.f, 8.f}, {4, 4}}) {
        entry.Sample(time);
        EXPECT_FLOAT_EQ(prop->LocalPosition().y, height);
    }
    // Choosing a clip poses the prop at that clip's first key without another Sample. The end time
    // is the delay of 3 plus the clip's 4 seconds.
    entry.SetClipIndex(1);
    EXPECT_EQ(prop->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(entry.GetEndTime(), 7);
}

}  // namespace
