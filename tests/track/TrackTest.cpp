/*
 * Checks a track's distance, position and grid queries on roads whose geometry is known by
 * formula. Most tests use a level circle of 400 m in 100 samples, so a sample spans about 4 m and
 * expected values can be worked out by hand. TestTrack::Build exports a road and picks a
 * direction; the tests of the export and of the race set-up stop before that step, to watch the
 * track do its own part.
 */
#include "track/Track.h"

#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/scene/Templates.h"
#include "support/WorldTest.h"
#include "track/TestRace.h"
#include "ui/Damp.h"

namespace {

class TrackModel : public WorldTest {};

// Both moves go through F, which updates idx and rate in place: the first goes from the start of
// the lap to `from`, the second goes on by `by`, and TD turns the result back into metres.
float MetresAfter(const Track& track, float from, float by) {
    int idx = 0;
    float rate = 0;
    track.F(idx, rate, from);
    track.F(idx, rate, by);
    return track.TD(idx, rate);
}

TEST_F(TrackModel, MovesAlongTheLapByWalkingAndByTable) {
    for (const bool reverse : {false, true}) {
        const Track& track = *TestTrack::Build(TestTrack::Circle(400), reverse);
        // Each case is start, step and expected place, with steps from nothing to ten laps in both
        // directions. The lap is summed from 100 straight pieces and so measures about 399.93 m.
        // Ten laps thus leave the last case near 15.66 instead of 15, which is why the tolerance
        // is as wide as 0.7 m.
        for (auto [from, by, to] : {std::array{390.f, 20.f, 10.f},
                                    {5, -10, 395},
                                    {1, 30, 31},
                                    {390, 31, 21},
                                    {350, 61, 11},
                                    {20, -45, 375},
                                    {50, -170, 280},
                                    {7, 0, 7},
                                    {10, 4005, 15}})
            EXPECT_NEAR(MetresAfter(track, from, by), to, 0.7f) << from << " + " << by;
    }
}

TEST_F(TrackModel, WrapsIndicesAndClampsOnlyDistances) {
    const Track& track = *TestTrack::Build(TestTrack::Circle(400));
    EXPECT_EQ(track.I(-1), 99);
    EXPECT_EQ(track.I(203), 3);
    EXPECT_LT(Vector3::Distance(track.C(99, 0.5f), (track.C(99) + track.C(0)) / 2), 1e-4f);
    // Positions extrapolate past a rate of 1, here one and a half samples of 4 m, while TD stops
    // at the next sample. At the last sample TD gives the full lap and does not wrap to 0.
    EXPECT_NEAR(Vector3::Distance(track.C(0, 1.5f), track.C(0)), 6, 0.01f);
    EXPECT_FLOAT_EQ(track.TD(3, 2), track.TD(4));
    EXPECT_FLOAT_EQ(track.TD(99, 1), track.total_distance);
}

TEST_F(TrackModel, GridFindsEveryPlaceOnTheRoadInBothDirections) {
    for (const bool reverse : {false, true}) {
        const Track& track = *TestTrack::Build(TestTrack::Course(), reverse);
        for (int idx = 0; idx < track.Count(); ++idx) {
            for (const float across : {0.05f, 0.5f, 0.95f}) {
                // The points run from near the left edge to near the right one, 0.3 of the way to
                // the next sample. The queries pack their answer as index plus rate, so sample 12
                // gives 12.3. Course is banked and hilly, so the height differs across the road as
                // well as along it.
                const Vector3 point = Vector3::Lerp(track.LF(idx, 0.3f), track.RF(idx, 0.3f), across);
                const float metres = track.TD(idx, 0.3f);
                ASSERT_NEAR(track.TRK_BY_GRID(metres, point), idx + 0.3f, 0.05f) << reverse;
                ASSERT_NEAR(track.TRK_BY_GRID_EDITOR(point), idx + 0.3f, 0.05f) << reverse;
                ASSERT_NEAR(track.HEIGHT_BY_GRID(metres, point), point.y, 0.05f) << idx;
                ASSERT_NEAR(track.HEIGHT(idx, 0.3f, point), point.y, 0.05f) << idx;
            }
        }
    }
}

TEST_F(TrackModel, AnswersWithinTheLapForAnyPlace) {
    const Track& track = *TestTrack::Build(TestTrack::Circle(400));
    const float nan = std::nanf("");
    // These are places far off the road, the circle's middle, which is equally far from every
    // sample, coordinates whose squares overflow a float, and NaN. The distance hints leave the
    // lap too. A NaN answer would also fail, since it compares false with both bounds.
    for (const Vector3 point : {Vector3(60, 0, -9000), {60, 0, 9000}, {}, {1e30f, 0, 1e30f}, {nan, nan, nan}}) {
        for (const float metres : {-50.f, 0.f, 399.f, 1e9f, nan}) {
            const float packed = track.TRK_BY_GRID(metres, point);
            EXPECT_TRUE(packed >= 0 && packed < 100) << packed;
        }
    }
}

TEST_F(TrackModel, GivesUpAWalkThatNeverEnds) {
    Track& track = *TestTrack::Build(TestTrack::Circle(400));
    // Every cross-section now has the circle's middle in front of it.
    for (int i = 0; i < track.Count(); ++i) track.dirV2[i] = -track.camline2[i].Normalized();
    int idx = 0;
    float rate = 0.5f;
    // The walk has to stop by itself, report once and reset the rate from 0.5 to 0, or this call
    // would never return.
    track.TRK_BY_POS(idx, rate, Vector3::Zero);
    EXPECT_EQ(errors.Take("TRK_BY_POS error!"), 1);
    EXPECT_EQ(rate, 0);
}

TEST_F(TrackModel, ReversingKeepsPlacesAndSwapsSidesAndJumps) {
    const Track& forward = *TestTrack::Build(TestTrack::Course());
    const Track& reverse = *TestTrack::Build(TestTrack::Course(), true);
    for (const int idx : {1, 77, 216, 299}) {
        // Index 0 has no partner under this formula, as 300 is past the last index, so the list
        // starts at 1.
        const int mirrored = 300 - idx;
        EXPECT_EQ(reverse.C(mirrored), forward.C(idx));
        EXPECT_EQ(reverse.LF(mirrored), forward.RF(idx));
        EXPECT_EQ(reverse.VLF(mirrored), -forward.VRF(idx));
        EXPECT_EQ(reverse.U(mirrored), forward.U(idx));
        EXPECT_NEAR(reverse.TD(mirrored), forward.total_distance - forward.TD(idx), 0.01f);
    }
    // The hump sits at share 0.72, which is sample 216 of 300, and 84 in reverse. Its jump byte
    // 0xab splits into 10 for forward and 11 for reverse.
    EXPECT_EQ(forward.J(216), 10);
    EXPECT_EQ(reverse.J(84), 11);
}

TEST_F(TrackModel, ExportAlignsSkewedEdgesAndPlacesTheBestLine) {
    Track road;
    TestTrack::Sample(TestTrack::Circle(400), road);
    const Vector3 aligned = road.rightFence[50];
    // This slides one fence point almost 2 m along the road. The export has to bring it back in
    // line with its cross-section, to within 0.1 m.
    road.rightFence[50] = Vector3::Lerp(aligned, road.rightFence[51], 0.4f);
    road.navRates[20] = -1;
    road.navRevRates[20] = 1;

    Track track;
    track.CopyFromBuilder(road);
    EXPECT_LT(Vector3::Distance(track.RF(50), aligned), 0.1f);
    // A rate of -1 puts the best line on the left edge and 1 puts it on the right. No direction
    // has been chosen, so bestReverse is still indexed in forward order.
    EXPECT_LT(Vector3::Distance(track.B(20), track.LF(20)), 1e-4f);
    EXPECT_LT(Vector3::Distance(track.bestReverse[20], track.RF(20)), 1e-4f);
    // Seven samples cover 28 m and eight cover 32 m, so the entry for 30 m lies eight samples on:
    // 95 + 8 wraps to 3, and 3 - 8 wraps back to 95.
    EXPECT_EQ(track.forward30m[95], 3);
    EXPECT_EQ(track.back30m[3], 95);
    EXPECT_TRUE(track.navRates.empty());
}

/// Has an empty scene for every name.
class EmptyScenes : public AssetSource {
    std::shared_ptr<Asset> Find(std::string_view, const std::string&) override {
        return std::make_shared<Document>(Node::Map());
    }
};

/// The empty scenes are the source in use while it lives, and then the one that was before.
struct EmptyScenesInUse {
    EmptyScenesInUse() = default;
    ~EmptyScenesInUse() { AssetSource::SetCurrent(was); }
    // A copy would put the earlier source back a second time, so copying is ruled out.
    EmptyScenesInUse(const EmptyScenesInUse&) = delete;
    EmptyScenesInUse& operator=(const EmptyScenesInUse&) = delete;

    std::shared_ptr<AssetSource> was = AssetSource::SetCurrent(std::make_shared<EmptyScenes>());
};

TEST_F(TrackModel, AStoredTrackSetsItselfUpForTheRace) {
    using enum Tolvenmark::ETrackDifficulty;
    const EmptyScenesInUse emptyScenes;
    for (const auto difficulty : {Rain, NightRain}) {
        const Ref<Track> exported = TestTrack::Export(TestTrack::Circle(400));
        exported->skyRainy = std::make_shared<Material>(nullptr);
        exported->startMeterReverse = -77;
        const Ref<Track> track = Instantiate(exported->Owner())->GetComponent<Track>();
        ASSERT_EQ(Track::single, track);
        // The Rain round leaves a sky behind, which would spoil the NightRain check that none is
        // set. Without a race, the enabled track has to get through its first frames and wait.
        Environment::Current().sky = nullptr;
        Race::single = nullptr;
        track->SetEnabled(true);
        Step(3);

        TestRace scene(track);
        // These have to be set before the next step, in which the track reads them to pick its
        // light, sky and direction.
        scene.race->curRaceInfo->difficulty = difficulty;
        scene.race->curRaceInfo->reverseTrack = true;
        Step(2);
        EXPECT_EQ(Environment::Current().ambient, difficulty == Rain ? track->ambientSingle : track->ambientNight);
        EXPECT_EQ(Environment::Current().sky != nullptr, difficulty == Rain);
        EXPECT_EQ(track->startMeter, -77);
        // The exported track is still in forward order, so its sample 25 is 100 - 25 = 75 in the
        // reversed copy, at 300 m.
        EXPECT_NEAR(track->TRK_BY_GRID(300, exported->C(25)), 75, 0.01f);
    }
}

TEST_F(TrackModel, DampingFollowsTheFrameLengthAndTheTimeScale) {
    World::Step(1 / 30.f);
    // A frame of a thirtieth counts as two sixtieths: 1 - 0.8 * 0.8 = 0.36.
    EXPECT_NEAR(Damp::ing20.Worldtime(), 0.36f, 1e-5f);

    Time::SetScale(0);
    Step();
    Vector2 paused(10, 20), running(10, 20);
    // At a time scale of 0 the world variant must not move, while the real-time one still covers a
    // tenth of the gap of 10.
    Damp::World(paused, {20, 20}, 0.1f);
    Damp::Real(running, {20, 20}, 0.1f);
    EXPECT_EQ(paused, Vector2(10, 20));
    EXPECT_LT(Vector2::Distance(running, {11, 20}), 1e-4f);
}

}  // namespace
