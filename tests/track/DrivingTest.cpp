/*
 * Runs races frame by frame and judges the driving by its results, such as laps, places, speeds
 * and gaps. The first group drives the course under varied conditions, by the AI and then by a
 * finger that steers by what the camera sees. A seeded race is then repeated to show that chance
 * is the same for the same seed. The last group takes single rules: counting laps, traffic out of
 * view, overtaking, police and handing over to a waiting car.
 */
#include <set>

#include "engine/core/Random.h"
#include "track/RaceTest.h"

namespace {

class OnTheCourse : public CourseTest {};
IN_ALL_CONDITIONS(OnTheCourse);

TEST_P(OnTheCourse, AiCarsLapInsideTheFences) {
    // The six cars start from 200 to 260 metres before the line, 12 apart. Their first ability
    // rises from 0 to 1 in steps of 0.2, so the weakest and the strongest both have to cope with
    // the course.
    for (int i = 0; i < 6; ++i) scene.Add(AI, -200 - 12.f * i).physic->SetAbilityAI(0.2f * i, 0, 0);
    scene.Add(Traffic, 300).physic->SetAbilityTraffic(0, 0);
    scene.Run(2);
    scene.Go();

    float longestFlight = 0;
    bool anyBoosted = false;
    scene.Run(120, [&] {
        for (const Ref<CarDriving> car : race.sorted) {
            const CarPhysic& physic = *car->physic;
            const float height = PlaceOf(*car).y - scene.track->HEIGHT_BY_GRID(car->meter, PlaceOf(*car));
            anyBoosted |= physic.isBooster;
            // A car that is rolling over hops and tumbles, so the limits on its place and height
            // do not apply to it.
            if (physic.isAbalone) continue;
            ASSERT_LT(std::abs(car->GetLine()), TestTrack::FenceHalfWidth + 0.5f) << car->Name() << scene.Clock();
            ASSERT_GT(height, -0.5f) << car->Name() << scene.Clock();
            // Time in the air counts only with idAbalone below 0, so that the hops of a roll-over
            // do not pass for a jump.
            if (!physic.isContact && physic.idAbalone < 0)
                longestFlight = std::max(longestFlight, physic.timeToAir.Elapsed());
        }
    });
    for (const Ref<CarDriving> car : race.sortedRacer) {
        EXPECT_TRUE(car->fixPosRacer) << car->Name();
        EXPECT_GT(car->finishTime, 40);
    }
    // Without a real flight the height checks above would have shown little, so a course on which
    // no car leaves the ground fails.
    EXPECT_GT(longestFlight, 0.5f);
    EXPECT_TRUE(anyBoosted);
}

/// Holds the finger where the middle of the road shows a little way ahead.
void SteerByEye(Race& race) {
    const CarDriving& car = *race.traceCar;
    int idx = car.idxTrk;
    float rate = car.rateTrk;
    // F moves these copies 20 ahead along the track and leaves the car's own position alone.
    car.track->F(idx, rate, 20);
    // The viewport's x runs from 0 to 1. The middle, 0.5, gives no steering, while 0.25 gives -1
    // and 0.75 gives 1, so anything further out is already full lock.
    race.handle->rateHandle = Math::Clamp(Camera::Main()->WorldToViewport(car.track->C(idx, rate)).x * 4 - 2, -1, 1);
}

TEST_P(OnTheCourse, AFingerDrivesDriftsAndBoosts) {
    CarDriving& car = scene.Add(Control, 10);
    const CarPhysic& physic = *car.physic;
    scene.Go();
    PressPedal(race);

    float topKm = 0;
    scene.Run(60, [&] {
        SteerByEye(race);
        topKm = std::max(topKm, physic.spdKm);
    });
    EXPECT_GE(car.laps, 3);
    EXPECT_LT(topKm, physic.maxSpdKm + 10);
    ASSERT_EQ(physic.boosterFilled, 1) << "only drifting fills the gauge";
    EXPECT_FALSE(physic.isBooster);

    race.handle->booster = true;
    float boostSeconds = 0, boostedKm = 0;
    scene.Run(8, [&] {
        SteerByEye(race);
        // The conditions differ in frame rate, so the boost is measured in seconds and not in
        // frames.
        boostSeconds += physic.isBooster ? scene.frameSeconds : 0;
        boostedKm = std::max(boostedKm, physic.spdKm);
    });
    EXPECT_NEAR(boostSeconds, 5.5f, 0.6f);
    EXPECT_GT(boostedKm, topKm + 10);
    EXPECT_EQ(car.boosterVal, 0);

    race.handle->accel = false;
    scene.Run(8);
    EXPECT_LT(physic.spdKm, 2);
}

TEST_P(OnTheCourse, AFingerAtTheEdgeScrapesAndAShoveThenRollsTheCarOver) {
    CarDriving& car = scene.Add(Control, 10);
    CarPhysic& physic = *car.physic;
    scene.Go();
    PressPedal(race);
    for (const float edge : {1.f, -1.f}) {
        race.handle->rateHandle = edge;
        bool scraped = false;
        scene.Run(8, [&] {
            // The stopwatch reads 0 just in a frame that touches the fence. The sign of the line
            // times the edge makes sure it is the fence on the side being steered to.
            scraped |= physic.timeToHitFence.Elapsed() == 0 && car.GetLine() * edge > 0;
            ASSERT_LT(std::abs(car.GetLine()), TestTrack::FenceHalfWidth);
            ASSERT_FALSE(physic.isAbalone) << "the fence alone turns no car over";
        });
        EXPECT_TRUE(scraped) << edge;
    }

    // The car is thrown sideways at 20 close to the fence, and resetting the stopwatch makes it
    // seem that another car has just hit it. As the loop above shows, the fence without such a hit
    // turns no car over.
    Launch(car, 8.5f, 40, 20);
    physic.timeToHitCar.Reset();
    scene.Run(0.2f);
    ASSERT_TRUE(physic.isAbalone);
    float lowestRoof = 1;
    scene.Run(1.5f, [&] { lowestRoof = std::min(lowestRoof, car.Owner()->Up().y); });
    // Up().y is 1 on the wheels and -1 on the roof, so below -0.5 the car has tipped by more than
    // 120 degrees. The 0.9 further down allows a lean of about 26.
    EXPECT_LT(lowestRoof, -0.5f);

    const float landedAt = car.GetTotalMeter();
    scene.Run(8, [&] { SteerByEye(race); });
    EXPECT_GT(car.Owner()->Up().y, 0.9f);
    EXPECT_GT(car.GetTotalMeter(), landedAt + 100);
}

class SeededRace : public RaceTest, public testing::WithParamInterface<Conditions> {};
IN_ALL_CONDITIONS(SeededRace);

TEST_P(SeededRace, RepeatsBitForBit) {
    const auto raceWith = [](uint64_t seed) {
        // The reset and the seed come before the track and cars are made, so that both runs draw
        // the same numbers from the start.
        World::Reset();
        Random::Seed(seed);
        TestRace scene(TestTrack::Build(TestTrack::Course(), GetParam().reverse), GetParam().framesPerSecond);
        for (int i = 0; i < 8; ++i) scene.Add(i < 5 ? AI : Traffic, 30.f * i);
        scene.Go();
        scene.Run(10);
        scene.race->traceCar->physic->StartAbalone(2, false);
        scene.Run(20);
        std::vector<Vector3> state;
        for (const Ref<CarDriving> car : scene.race->sorted)
            state.insert(state.end(), {PlaceOf(*car), car->physic->spd});
        return state;
    };
    const auto first = raceWith(7);
    EXPECT_EQ(raceWith(7), first);
    // Another seed has to end differently, or the equality above would also hold for a race in
    // which chance plays no part.
    EXPECT_NE(raceWith(8), first);
}

class Driving : public RaceTest {};

TEST_F(Driving, CountsALapOnlyAfterTheFarSideOfTheTrack) {
    TestRace scene(TestTrack::Build(TestTrack::Circle(800, 200)));
    scene.race->curRaceInfo->maxLaps = 1;
    CarDriving& car = scene.Add(Control, -10);
    scene.Go();
    // Starting 10 before the line, the car crosses it at once, and that counts as lap 1.
    scene.Run(0.5f);
    ASSERT_EQ(car.laps, 1);

    scene.race->handle->firstAccel = true;
    Launch(car, 0, 0);
    // Rolling backwards over the line makes the meter jump from near 0 to near the track's full
    // length, which ends this loop. The speed is set anew for each frame because the step changes
    // it.
    while (car.meter < 400) {
        car.physic->spd = -car.Owner()->Forward() * 20;
        car.physic->numContact = 0;
        scene.Step();
    }
    car.ControlByAI();
    scene.Run(5);
    EXPECT_EQ(car.laps, 1) << "over the line and back";
    scene.Run(20);
    EXPECT_EQ(car.laps, 2);
    EXPECT_TRUE(car.fixPosRacer);
}

TEST_F(Driving, WindowsWrapPastTheStartAndTrafficSlidesOnOutsideThem) {
    TestRace scene(Oval());
    CarDriving& car = scene.Add(Traffic, 0);
    car.physic->maxSpdKm = 72;
    scene.Step();
    // The window from 990 to 10 runs across the start, so 995 and 5 are inside, while both of its
    // ends and 500 are outside.
    for (auto [idx, inside] : {std::pair{995, true}, {5, true}, {990, false}, {10, false}, {500, false}}) {
        car.idxTrk = idx;
        car.CheckVisualSection(990, 10);
        EXPECT_EQ(car.visualSection, inside) << idx;
    }
    // The loop left the car at index 500, which is 2000 metres, and outside the window. At 72
    // km/h, or 20 metres a second, five seconds take it to 2100.
    car.rateTrk = 0;
    scene.Run(5);
    EXPECT_NEAR(car.meter, 2100, 0.5f);
    EXPECT_NEAR(car.GetLine(), 2.1f, 0.01f);

    // At 2100 metres the index is about 525, inside this window, so the car now drives in full and
    // gets a wider tolerance.
    car.CheckVisualSection(400, 900);
    scene.Run(5);
    EXPECT_NEAR(car.meter, 2200, 5);
    EXPECT_TRUE(car.physic->body->ActiveInHierarchy());

    std::set<float> lanesKept;
    // The lanes are 4.2 apart with middles at -6.3, -2.1, 2.1 and 6.3, which this turns into 0 to
    // 3. More than one number in the set means a change of lane.
    scene.Run(90, [&] { lanesKept.insert(std::round((car.GetLine() + 6.3f) / 4.2f)); });
    EXPECT_GT(lanesKept.size(), 1u);
}

TEST_F(Driving, TheAiSwervesAroundASlowCar) {
    TestRace scene(Oval());
    CarDriving& fast = scene.Add(AI, 0);
    CarDriving& slow = scene.Add(AI, 250);
    slow.physic->maxSpdKm = 150;
    scene.Go();
    float nearest = Math::Infinity;
    // The closest distance is kept because passing straight through the slow car would also put
    // the fast one ahead.
    scene.Run(20, [&] { nearest = std::min(nearest, Vector3::Distance(PlaceOf(fast), PlaceOf(slow))); });
    EXPECT_GT(fast.meter, slow.meter + 50);
    EXPECT_GT(nearest, 2) << "the cars are 1.9 m wide";
}

TEST_F(Driving, TheCriminalIsPushedAheadAndPoliceHoldBack) {
    TestRace scene(Oval());
    CarDriving& player = scene.Add(AI, 100);
    CarDriving& criminal = scene.Add(Criminal, 50);
    CarDriving& police = scene.Add(AI, 0);
    scene.race->isPoliceSupport = true;
    scene.race->criminalCar = &criminal;
    // The power is set before InitCriminal, which keeps it as originPower.
    criminal.physic->power = 40;
    criminal.InitCriminal();
    police.InitPolice(0.6f);
    EXPECT_EQ(criminal.originPower, 40);
    EXPECT_NEAR(police.physic->maxSpdKm, 240 * (1.1f + 0.8f) * 0.6f, 0.01f);
    scene.Go();

    scene.Run(0.1f);
    const float before = criminal.meter;
    scene.Step();
    // The distance of one frame times 60 is metres a second. It exceeds the speed known to the
    // physics by 16, so the criminal is carried along on top of its own driving.
    EXPECT_NEAR((criminal.meter - before) * 60 - criminal.physic->scalarForward, 16, 1);
    scene.Run(4.9f);
    EXPECT_NEAR(criminal.physic->maxSpdKm, 240 * 0.8f, 0.5f);
    scene.Run(25, [&] { ASSERT_LT(police.meter, criminal.meter); });
    EXPECT_GT(criminal.meter, player.meter);

    criminal.ProtectCriminal();
    int hiddenFrames = 0;
    scene.Run(6.2f, [&] { hiddenFrames += !criminal.physic->body->ActiveInHierarchy(); });
    // At 60 frames a second 6.2 s are 372 frames. The body is hidden for about half of them,
    // blinking, and must be visible again once the protection ends.
    EXPECT_NEAR(hiddenFrames, 180, 20);
    EXPECT_FALSE(criminal.IsProtectCriminal());
    EXPECT_TRUE(criminal.physic->body->ActiveInHierarchy());
}

TEST_F(Driving, ALapHandsOverToTheWaitingCar) {
    TestRace scene(TestTrack::Build(TestTrack::Circle(800, 200)));
    scene.Add(AI, 400);
    CarDriving& first = scene.Add(AI, 0);
    CarDriving& second = scene.Add(AI, 0);
    scene.race->UnregisterCar(&second);
    first.nextTagin = &second;
    second.physic->boosterExtraSec = 0.25f;
    second.SetEnabled(false);
    scene.Step();
    second.Owner()->SetActive(false);
    scene.Go();

    for (int frame = 0; first.laps < 2 && frame < 3000; ++frame) {
        // Both values are held fixed up to the handover. The gauge of 0.5 passes to the second
        // car, but the extra 0.9 does not: that car starts with its own boosterExtraSec of 0.25.
        first.physic->boosterFilled = 0.5f;
        first.physic->boosterAdditional = 0.9f;
        scene.Step();
    }
    EXPECT_EQ(second.laps, 2);
    EXPECT_NEAR(Vector3::Distance(PlaceOf(first), PlaceOf(second)), 5, 0.5f);
    EXPECT_NEAR(second.physic->boosterFilled, 0.5f, 0.01f);
    EXPECT_EQ(second.physic->boosterAdditional, 0.25f);
    EXPECT_EQ(std::ranges::count(scene.race->sortedRacer, Ref(&first)), 0);

    scene.Run(5);
    EXPECT_FALSE(first.Owner()->ActiveSelf());
    EXPECT_EQ(second.laps, 2) << "it dropped in behind the line, and crossing it is no new lap";
    EXPECT_GT(second.meter, 100);
}

}  // namespace
