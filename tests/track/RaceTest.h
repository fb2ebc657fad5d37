#pragma once

#include "data/ShippedData.h"
#include "support/WorldTest.h"
#include "track/TestRace.h"

/// A test that races, with the game's tables loaded.
class RaceTest : public WorldTest {
protected:
    using enum CarDriving::Identity;

    RaceTest() { LoadShippedTables(); }

    /// So wide a circle that a few hundred metres of it pass for a straight.
    static Ref<Track> Oval() { return TestTrack::Build(TestTrack::Circle(4000, 1000)); }

    static Vector3 PlaceOf(const CarDriving& car) { return car.Owner()->LocalPosition(); }

    /// Puts a car on the road, so far right of the middle, at a speed along it and one to the right.
    static void Launch(CarDriving& car, float line, float alongSpd, float acrossSpd = 0) {
        const Track& track = *car.track;
        track.Locate(car.meter, PlaceOf(car), car.idxTrk, car.rateTrk);
        const Vector3 ahead = track.V(car.idxTrk, car.rateTrk), across = track.H(car.idxTrk, car.rateTrk);
        car.Owner()->SetLocalPosition(track.C(car.idxTrk, car.rateTrk) + across * line);
        car.Owner()->SetLocalRotation(Quaternion::LookRotation(ahead));
        car.physic->spd = ahead * alongSpd + across * acrossSpd;
    }

    /// The player's finger goes down, and that is the first touch of the race.
    static void PressPedal(Race& race) { race.handle->firstAccel = race.handle->accel = true; }
};

/// Direction and frame rate.
struct Conditions {
    bool reverse;
    float framesPerSecond;
};

/// A race test on the course, run in both directions and at two frame rates.
class CourseTest : public RaceTest, public testing::WithParamInterface<Conditions> {
protected:
    TestRace scene{TestTrack::Build(TestTrack::Course(), GetParam().reverse), GetParam().framesPerSecond};
    Race& race = *scene.race;
};

#define IN_ALL_CONDITIONS(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                                      \
        Driving, Suite,                                                                                            \
        testing::Values(Conditions{false, 60}, Conditions{false, 30}, Conditions{true, 60}, Conditions{true, 30}), \
        [](const auto& test) {                                                                                     \
            return fmt::format("{}At{}", test.param.reverse ? "Reverse" : "Forward", test.param.framesPerSecond);  \
        })
