/*
 * Checks where the race camera stands and looks by setting the car, the race's flags and the
 * camera's rates directly, stepping frames, and measuring the eye and the car's place in the
 * viewport. Tests that depend on the race's own timer go through Run, which fires it before each
 * frame; the others step the world alone.
 */
#include "race/DisplayTest.h"

class RaceCamera : public DisplayTest {
protected:
    Vector3 CarOnScreen() const { return camera.cam->WorldToViewport(car->Owner()->Position()); }
    Vector3 Eye() const { return camera.Owner()->Position(); }
    // Counts frames rather than scaled time, so the loop still ends while a cinema holds
    // Time::Scale at 0.
    void Run(float seconds) {
        for (float left = seconds; left > 0; left -= FrameSeconds) {
            race._OnTimer();
            Step();
        }
    }

    TrackCamera& camera = *race.cam;
};

TEST_F(RaceCamera, FramesTheCarAsItsPresetsSay) {
    const ViewSetup &low = camera.S(ViewState::LowSpeed), &high = camera.S(ViewState::HighSpeed);
    // The last three rows share 250 km/h, so only the two rates can account for their different
    // presets; with both at 1, Boosting wins over BoostStart.
    const struct {
        float spdKm, boostRate, boostingRate;
        ViewSetup expected;
    } cases[] = {{0, 0, 0, low},
                 {90, 0, 0, {low, high, 0.7071f}},
                 {250, 0, 0, high},
                 {250, 1, 0, camera.S(ViewState::BoostStart)},
                 {250, 1, 1, camera.S(ViewState::Boosting)}};
    for (const auto& [spdKm, boostRate, boostingRate, expected] : cases) {
        car->physic->spdKm = spdKm;
        camera.boostRate = boostRate;
        camera.boostingRate = boostingRate;
        Step();
        EXPECT_NEAR(camera.cam->fieldOfView, expected.FOV, 0.01f) << spdKm;
        EXPECT_NEAR(Vector3::Distance(Eye(), car->Owner()->Position()), expected.DISTANCE_FROM_CAR, 0.02f) << spdKm;
        // The preset gives the car's height as a share of the picture, which becomes an angle off
        // the view's centre: with an FOV of 60 and a rate of 0.25 it is 60 * (0.5 - 0.25) = 15
        // degrees.
        EXPECT_NEAR(Vector3::Angle(camera.Owner()->Forward(), car->Owner()->Position() - Eye()),
                    expected.FOV * (0.5f - expected.RATE_FROM_BOTTOM_SCREEN), 0.1f);
    }
}

TEST_F(RaceCamera, KeepsTheCarInViewAtEitherFence) {
    for (const float line : {-8.f, 8.f}) {
        Put(*car, 500, line);
        Step(2);
        // Multiplying by the sign makes one check serve both sides: at line -8 the car must be
        // left of centre, at 8 right of it, so the camera may not follow it all the way across.
        EXPECT_GT((CarOnScreen().x - 0.5f) * Math::Sign(line), 0.1f);
        EXPECT_LT(std::abs(CarOnScreen().x - 0.5f), 0.4f);
    }
}

TEST_F(RaceCamera, ShakeDiesAway) {
    const Vector3 rest = Eye();
    camera.Quake(Vector3::Right);
    Step();
    EXPECT_NEAR(Vector3::Distance(Eye(), rest), 1, 0.01f);
    StepSeconds(0.5f);
    EXPECT_EQ(Eye(), rest);
}

TEST_F(RaceCamera, WarmUpsEndOnTimeInTheFollowPoseWithoutAJump) {
    const Vector3 follow = Eye();
    for (const auto& [begin, seconds] :
         {std::pair(&TrackCamera::WarmingUp, 5.7f), std::pair(&TrackCamera::WarmingLots, 5.f),
          std::pair(&TrackCamera::WarmingReplay, 4.f)}) {
        (camera.*begin)();
        Step();
        EXPECT_GT(Vector3::Distance(Eye(), follow), 3);
        // For the 5.7 s warm-up this stops one frame past 5.64 s, where the blend must still run,
        // and the next 0.1 s carries it past 5.7 s.
        StepSeconds(seconds - 0.06f);
        EXPECT_TRUE(camera.IsBlending("warmingup")) << seconds;
        EXPECT_LT(Vector3::Distance(Eye(), follow), 0.3f) << seconds;
        StepSeconds(0.1f);
        EXPECT_FALSE(camera.IsBlending()) << seconds;
        EXPECT_FALSE(camera.coolMotionBlur->Enabled());
    }
}

TEST_F(RaceCamera, CinemaFreezesSlowsAndRestoresTheRace) {
    EXPECT_FALSE(camera.IsEnableCinema());
    StepSeconds(30.1f);
    ASSERT_TRUE(camera.IsEnableCinema());
    ASSERT_TRUE(camera.TryCinema(CinemaState::BackWheel, true, nullptr));
    EXPECT_FALSE(camera.TryCinema(CinemaState::BackEdge, true, nullptr));

    Run(0.2f);
    EXPECT_EQ(Time::Scale(), 0);
    Run(0.5f);
    EXPECT_GT(Time::Scale(), 0);
    EXPECT_LT(Time::Scale(), 0.2f);
    EXPECT_GT(car->Owner()->InverseTransformPoint(Eye()).x, 1) << "beside the right rear wheel";
    Run(1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(camera.IsBlending());
    EXPECT_FALSE(camera.IsEnableCinema());
}

TEST_F(RaceCamera, ACinemaThatIsCutShortSpoilsNeitherTheFlareNorTheNextOne) {
    camera.TryCinema(CinemaState::BackEdge, false, nullptr);
    Run(0.5f);
    camera.WarmingReplay();
    EXPECT_FALSE(race.customFlare);
    // Outlasts the 4 s replay warm-up that cut the first cinema, so the next one starts from the
    // follow view.
    Run(4.5f);
    ASSERT_TRUE(camera.TryCinema(CinemaState::BackWheel, true, nullptr));
    Run(0.2f);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(RaceCamera, FinishCutsACinemaShortAndLooksBackAtTheCar) {
    camera.TryCinema(CinemaState::BackEdge, false, nullptr);
    Run(0.5f);
    camera.Finish();
    Run(3);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(camera.IsBlending("finish"));
    // In the car's own space: a positive z puts the eye ahead of the car, so seeing the car from
    // there means looking back.
    EXPECT_LT(Vector3::Distance(car->Owner()->InverseTransformPoint(Eye()), {1, 1.2f, 3.2f}), 0.01f);
    EXPECT_EQ(camera.startVisible, camera.track->back30m[car->idxTrk]);
    EXPECT_GT(CarOnScreen().z, 0);
}

TEST_F(RaceCamera, ArrestLooksDownOnTheCaughtCarAndATimeOverOnThePlayers) {
    const Ref<CarDriving> criminal = Park(560);
    race.criminalCar = criminal;
    for (const bool arrested : {true, false}) {
        race.arrested = arrested;
        const CarDriving& shown = arrested ? *criminal : *car;
        Put(*car, 500);
        Step();
        camera.Arrest();
        // The player's car drives on under the shot.
        for (float meter = 500; meter < 700; meter += 1) {
            Put(*car, meter);
            // Keeps the 60 m lead the two had at the start, 560 against 500; in the arrested round
            // the criminal stays put and the car drives past it.
            if (!arrested) Put(*criminal, meter + 60);
            Step(2);
        }
        const Vector3 onScreen = camera.cam->WorldToViewport(shown.Owner()->Position());
        EXPECT_GT(onScreen.z, 0) << arrested;
        EXPECT_NEAR(onScreen.x, 0.5f, 0.1f) << arrested;
        EXPECT_NEAR(onScreen.y, 0.5f, 0.1f) << arrested;
        const float height = Eye().y - shown.Owner()->Position().y;
        EXPECT_GT(height, 3.5f) << arrested;
        EXPECT_LT(height, 16) << arrested;
        const int sample = track.I(shown.idxTrk);
        EXPECT_LE(camera.startVisible, sample);
        EXPECT_GE(camera.endVisible, sample);
    }
}

TEST_F(RaceCamera, BacksOffToKeepAPassedEscapeCarInView) {
    const Ref<CarDriving> criminal = Park(494);
    const auto criminalOnScreen = [&] { return camera.cam->WorldToViewport(criminal->Owner()->Position()); };
    Step();
    ASSERT_LT(criminalOnScreen().y, 0) << "below the picture";

    camera.subTraceCar = criminal;
    race.isGo = true;
    StepSeconds(3);
    EXPECT_GT(criminalOnScreen().z, 0);
    EXPECT_GT(criminalOnScreen().y, 0.05f);
    EXPECT_LT(criminalOnScreen().y, 0.95f);
    // Viewport y grows upwards, so the car ahead stands above the one behind.
    EXPECT_GT(CarOnScreen().y, criminalOnScreen().y);

    Put(*criminal, 520);
    StepSeconds(3);
    EXPECT_NEAR(Vector3::Distance(Eye(), car->Owner()->Position()), camera.S(ViewState::LowSpeed).DISTANCE_FROM_CAR,
                0.05f)
        << "no closer than the follow pose once the escape car is ahead again";
}
