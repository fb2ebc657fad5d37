/*
 * Puts cars into exact states within a stepped race and checks what the physics makes of them: top
 * speed, drifts, hits, roll-overs, booster and body lean. The fixture's two cars stand far apart,
 * at 100 and 3000, and Ram brings them together for a hit. Within a test, later steps build on the
 * state that earlier ones left, so their order matters. Some tests also compare allocation counts,
 * to show that an action makes no new memory during a race.
 */
#include "fx/LadenItem.h"
#include "race/DropItemMgr.h"
#include "support/Allocations.h"
#include "track/RaceTest.h"

namespace {

/// Two coasting cars on an oval, with the race under way and every hit stopwatch run out.
class Physics : public RaceTest {
protected:
    Physics() {
        scene.Go();
        scene.race->handle->firstAccel = true;
        Launch(car, 0, 0);
        Launch(other, 0, 0);
        scene.Run(1);
    }

    /// The player's car runs into the back of the standing one.
    void Ram(float spd) {
        Launch(other, 0, 0);
        car.Owner()->SetLocalPosition(PlaceOf(other) - other.Owner()->Forward() * 4.3f);
        car.Owner()->SetLocalRotation(other.Owner()->LocalRotation());
        // Moving the object does not by itself tell the race where the car is, so its meter is set
        // to match and the ranking renewed. The hit check is then called directly, with no frame
        // between, so the speeds read afterwards are those of the hit alone.
        car.meter = other.meter - 4.3f;
        physic.spd = other.Owner()->Forward() * spd;
        scene.Rank();
        physic.OnCheckHit();
    }

    // The order of these members matters: the cars are added to the scene, and physic is reached
    // through car. All are built before the constructor's body uses them.
    TestRace scene{Oval()};
    CarDriving& car = scene.Add(Control, 100);
    CarDriving& other = scene.Add(Control, 3000);
    CarPhysic& physic = *car.physic;
};

TEST_F(Physics, SpeedSettlesAtTheTopSpeed) {
    other.isGhostMode = true;
    car.ControlByAI();
    physic.maxSpdKm = 150;
    scene.Run(40);
    EXPECT_NEAR(physic.spdKm, 150, 2);
    EXPECT_NEAR(PlaceOf(car).y, 0, 0.01f);
}

TEST_F(Physics, StatsComeFromTheTableAndSpeedCostsHandling) {
    physic.SetAbilityAI(0, 0, 0);
    const float leastHandling = physic.handling, leastSpdKm = physic.maxSpdKm;
    // Handling is already at its least here, so the price of a speed ability of 2 can take nothing
    // more from it.
    physic.SetAbilityAI(0, 2, 0);
    EXPECT_EQ(physic.maxSpdKm, 2 * leastSpdKm);
    EXPECT_EQ(physic.handling, leastHandling) << "never below the table's minimum";

    physic.SetAbilityAI(1, 0, 0);
    EXPECT_GT(physic.handling, leastHandling);
    EXPECT_LT(physic.handling, Data::GetFinalCarStatList(1).at(Tolvenmark::ECarFinalStatType::Handling));

    scene.race->isPoliceSupport = true;
    physic.SetAbilityTraffic(1, 1);
    EXPECT_EQ(physic.power, 0);
}

TEST_F(Physics, ADriftStartsOnRisingSideSpeedAndEndsOnFalling) {
    // After the car come its place across the road, its forward speed and its speed to the side. A
    // side speed of 0.4 starts no drift and 6 does. As the slide dies down, the drift ends by
    // itself.
    Launch(car, 0, 30, 0.4f);
    scene.Step();
    EXPECT_FALSE(physic.isDrift);
    Launch(car, 0, 30, 6);
    scene.Run(0.2f);
    EXPECT_TRUE(physic.isDrift);
    EXPECT_LT(physic.driftAngle, -5) << "sliding right swings the nose left";
    EXPECT_GT(physic.boosterFilled, 0);
    scene.Run(0.5f);
    EXPECT_FALSE(physic.isDrift);
}

TEST_F(Physics, DegenerateStatesPutNoNanIntoACar) {
    const auto expectFinite = [&](const char* after) {
        scene.Run(0.1f);
        for (const CarDriving* each : {&car, &other}) {
            const CarPhysic& model = *each->physic;
            EXPECT_TRUE(PlaceOf(*each).IsFinite() && model.spd.IsFinite() && model.body->Forward().IsFinite()) << after;
        }
    };
    physic.isDrift = true;
    expectFinite("a drift at a standstill");

    Launch(car, 16, 20, 5);
    expectFinite("being far beyond the fence");
    EXPECT_LT(car.GetLine(), TestTrack::FenceHalfWidth);

    // Equal width and length make their difference zero, which a car's usual long shape does not.
    physic.bounds = other.physic->bounds = Bounds::Around({0, 1, 0}, {5, 1, 5});
    Ram(20);
    expectFinite("a hit between square cars");
}

TEST_F(Physics, AHitSharesSpeedByPower) {
    // The share is the part of its speed that the ramming car loses, and the car it hits ends up
    // just as fast. From a speed of 8, equal powers leave both at 4, 100 against 0 leaves 7.2, and
    // 0 against 100 leaves 0.8. In the last row a lead of 2 is enough to leave 5.6.
    for (auto [power, oppPower, share] :
         {std::array{20.f, 20.f, 0.5f}, {100, 0, 0.1f}, {0, 100, 0.9f}, {10, 8, 0.3f}}) {
        physic.power = power;
        other.physic->power = oppPower;
        Ram(8);
        EXPECT_NEAR(physic.spd.Length(), 8 * (1 - share), 0.05f) << power;
        EXPECT_NEAR(other.physic->spd.Length(), 8 * (1 - share), 0.05f) << power;
        EXPECT_GT(Vector3::Distance(PlaceOf(car), PlaceOf(other)), 4.3f);
    }
}

TEST_F(Physics, AHardHitRollsTheWeakerCarOverUnlessItIsSpared) {
    physic.power = 100;
    other.physic->isBooster = true;
    Ram(40);
    other.physic->isBooster = false;
    Ram(26);
    other.identity = Traffic;
    Ram(40);
    EXPECT_FALSE(other.physic->isAbalone) << "boosting, hit too softly, or traffic hit without a booster";

    other.identity = Control;
    Ram(40);
    ASSERT_TRUE(other.physic->isAbalone);
    // The scenario holds one entry more than there are turns, just as six turns give seven in the
    // next test.
    EXPECT_EQ(other.physic->scenarioAbalone.size(), 6u) << "a strength of 54 is five turns";
    EXPECT_EQ(scene.race->curRaceInfo->myAbaloneCnt, 1);

    Launch(car, 0, 0);
    // Four seconds outlast the roll-over, since even six turns take about 3.5, but not the
    // protection that follows it.
    scene.Run(4);
    Ram(40);
    EXPECT_FALSE(other.physic->isAbalone) << "it is protected for a while";
}

TEST_F(Physics, ARollOverHopsAlongTheRoadInsideTheFences) {
    Launch(car, 7.9f, 0);
    physic.spdKm = 200;
    const float from = car.meter;
    physic.StartAbalone(6, false);
    ASSERT_EQ(physic.scenarioAbalone.size(), 7u);
    EXPECT_NEAR(physic.scenarioAbalone[0].z, 2.16f, 1e-3f);
    // Both lengths are distances from the origin. Their difference stands for the distance from
    // the middle line where the road curves around the origin.
    for (const Vector3 landing : physic.endPosAbalone)
        EXPECT_LT(std::abs(landing.Length() - scene.track->C(0).Length()), 8.05f);

    scene.Run(3.45f);
    EXPECT_TRUE(physic.isAbalone);
    // Six hops of 28 make 168 metres in 3.5 s. Counting 3.3 s of even progress and 0.654 of the
    // last 0.2 s, the car should be about 164.7 metres on.
    EXPECT_NEAR(car.meter - from, 6 * 28 * (3.3f + 0.2f * 0.654f) / 3.5f, 5);
    scene.Run(0.1f);
    EXPECT_FALSE(physic.isAbalone);
}

TEST_F(Physics, ThePlayerTakesACarriedItemWithoutBeingMoved) {
    const Ref<SceneObject> model = SceneObject::Create("Fuel");
    model->AddComponent<LadenItem>()->ladenType = DropItemType::Fuel;
    other.laden = model->GetComponent<LadenItem>();
    // With roll-overs off, a ram at 30 leaves just the taking of the item to look at.
    other.physic->enableAbalone = false;
    scene.race->dropitems = scene.race->Owner()->AddComponent<DropItemMgr>();
    Ram(30);
    EXPECT_NEAR(physic.spd.Length(), 30, 0.01f);
    EXPECT_FALSE(other.laden);
    scene.Run(1.1f);
    EXPECT_FALSE(other.Owner()->ActiveSelf());
    EXPECT_EQ(scene.race->sorted.size(), 1u);
}

TEST_F(Physics, TheBoosterBurnsExtraSecondsFirstAndPickupsRefillIt) {
    // A full gauge lasts 5 s, so 5.5 s means a full gauge and half an extra second. One second of
    // boost burns that half first and then 0.5 of the 5, which leaves 0.9. The pickup later brings
    // it to the ceiling of 6 s, the gauge and one whole extra second.
    physic.SetBoosterTimeByLifeTime(5.5f);
    car.FireBoost(false);
    scene.Run(1);
    EXPECT_NEAR(physic.boosterFilled, 0.9f, 1e-3f);
    EXPECT_EQ(physic.boosterAdditional, 0);

    physic.HitBoosterCar(false);
    scene.Run(0.75f);
    EXPECT_NEAR(physic.BoosterTime2LifeTime(), 6, 0.05f) << "what exceeds the extra second is lost";
    scene.Run(6.5f);
    EXPECT_FALSE(physic.isBooster);
    // The 6 s ran out about half a second ago, and boosterVal falls by 1 a second.
    EXPECT_NEAR(car.boosterVal, 0.5f, 0.05f);

    scene.race->handle->successStartBoost = true;
    scene.Run(1);
    EXPECT_TRUE(physic.isStartBooster);
    EXPECT_EQ(car.boosterVal, 1) << "a new firing stops the recovery";
    EXPECT_NEAR(physic.BoosterTime2LifeTime(), 1, 0.05f);
}

TEST_F(Physics, TheBoostersHoldEasesOutFrameByFrameAndTheNextEndStartsNothing) {
    car.PrepareBoost();
    int64_t before = 0;
    for (int round = 0; round < 2; ++round) {
        car.FireBoost(false);
        scene.Run(0.5f);
        // The second round overwrites this reading, so the comparison after the loop leaves out
        // whatever the first end of a boost allocates.
        before = AllocationCount();
        car.EndBoost();
        EXPECT_FLOAT_EQ(car.boosterVal, 1 - Time::Delta()) << "the first step at once";
        for (int frame = 2; frame <= 4; ++frame) {
            scene.Step();
            EXPECT_FLOAT_EQ(car.boosterVal, 1 - frame * Time::Delta()) << frame;
        }
        scene.Run(1);
        EXPECT_EQ(car.boosterVal, 0);
        EXPECT_FLOAT_EQ(physic.curSideFriction, physic.sideFrictionNoBoosting);
    }
    EXPECT_EQ(AllocationCount(), before) << "the second end of a boost";
}

TEST_F(Physics, ARecordingCarHasRoomForTheBoosterPickUpsOfARace) {
    car.PrepareRecord();
    // The reading comes after PrepareRecord, so the room it makes for pickups is not counted.
    const int64_t before = AllocationCount();
    for (int pickup = 0; pickup < 4; ++pickup) physic.HitBoosterCar(/*replay*/ false);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(car.ghost.boosterItem.size(), 4u);
}

TEST_F(Physics, ACarsFirstRollOverMakesNothing) {
    Launch(car, 0, 30);
    scene.Run(0.5f);
    const int64_t before = AllocationCount();
    physic.StartAbalone(CarPhysic::MAX_LV_ABALONE, /*isTraceCarHit*/ false);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(physic.scenarioAbalone.size(), CarPhysic::MAX_LV_ABALONE + 1u);
}

TEST_F(Physics, TheBodyLeansOutOfABendAndSettles) {
    Launch(car, 0, 30);
    scene.Run(0.2f);
    // Extra speed to the right stands in for a bend. The roof must then tip left, which is a
    // negative x in the body's own frame.
    physic.spd += car.Owner()->Right() * 4;
    scene.Run(0.1f);
    EXPECT_LT((physic.body->LocalRotation() * Vector3::Up).x, -0.005f);
    scene.Run(10);
    // Up shows roll and pitch, and Forward pitch and yaw, so a remaining tilt about any axis would
    // show in at least one.
    for (const Vector3 axis : {Vector3::Up, Vector3::Forward})
        EXPECT_LT(Vector3::Angle(physic.body->LocalRotation() * axis, axis), 0.2f);
    EXPECT_NEAR(physic.body->LocalPosition().y, 0, 0.01f);
}

}  // namespace
