#include "engine/scene/Reflection.h"
#include "track/CarCamera.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/RaceTest.h"

namespace {

/// A camera that only holds what cars read of it.
class StillCamera : public CarCamera {
public:
    void Quake(Vector3) override {}
    void StartMotionBlur(float) override {}
    void SetBlurDistance(float) override {}
    void EndMotionBlur() override {}
    bool IsBlending() const override { return false; }
    bool IsBlending(std::string_view) const override { return false; }
    bool IsEnableCinema() const override { return false; }
    bool TryCinema(CinemaState, bool, Ref<SceneObject>) override { return false; }
    void Tag(Ref<CarDriving>) override {}
};

/// A race of nothing but rules and a clock, which writes down the laps it is told of.
class BareRace : public RaceContext {
public:
    const RaceRules* FindRules() const override { return &rules; }
    // The car's finish time and the noted laps both come from here, so the test can compare them
    // for equality.
    float RaceClock() const override { return Time::Level(); }
    const ClockDigits& ShownClock() const override { return digits; }
    Ref<CarCamera> RaceCamera() const override { return camera; }
    Ref<HandleInput> Steering() const override { return {}; }
    // Notes the clock at the moment of the call. The last entry is therefore the finish, one more
    // than the number of laps driven.
    void TraceCarLap(int lap) override { laps.emplace_back(lap, RaceClock()); }
    void SuggestLap(int, int) override {}
    void SuggestBoost(int) override {}
    void SuggestHit(Tolvenmark::ESuggestType) override {}
    void AddTimerDelayed(float, float, float) override {}
    void DamageToEscapeCar(float) override {}
    void OnAbalone() override {}
    void AbaloneByMe() override {}
    void HandOver(Ref<CarDriving>, Ref<CarDriving>) override {}
    void HandOverNet(int32_t, Ref<CarDriving>) override {}
    void IntroduceTagIn(const std::string&, float, float) override {}
    Ref<SceneObject> LadenTemplate(DropItemType) const override { return {}; }
    void TakeLaden(DropItemType, const CarDriving&) override {}

    RaceRules rules;
    ClockDigits digits;
    Ref<CarCamera> camera;
    std::vector<std::pair<int, float>> laps;  ///< Each lap that the traced car began, and when.
};

REGISTER_COMPONENT(StillCamera, CarCamera);
REGISTER_COMPONENT(BareRace, RaceContext);

class CarWithoutARace : public RaceTest {};

TEST_F(CarWithoutARace, RunsItsLapsAndFinishesOnTheClockItIsHanded) {
    // The road has to exist before the car is initialised, because cars find it through
    // Track::single and are not given it.
    const Ref<Track> road = TestTrack::Build(TestTrack::Circle(400));
    ASSERT_EQ(Track::single, road) << "cars drive on the track that is loaded";
    const Ref<SceneObject> holder = SceneObject::Create("BareRace");
    BareRace& race = *holder->AddComponent<BareRace>();
    race.camera = holder->AddComponent<StillCamera>();
    race.rules.maxLaps = 2;

    CarDriving& car = *TestRace::MakeCar()->Owner()->AddComponent<CarDriving>();
    // Starts 20 m before the line, so that crossing it begins lap 1. The car covers 20 + 400 + 400
    // m and reports laps 1, 2 and 3.
    car.Init(race, 1, "Car", CarDriving::Identity::AI, /*isMyTeam*/ true, -20, 0);
    car.physic->SetAbilityAI(1, 0, 0);
    car.SetEnabled(true);
    race.traceCar = &car;
    // Nothing sorts these lists here. With a single car the order stays right for the whole race.
    race.sorted = race.sortedRacer = {race.traceCar};
    race.ready = race.isGo = true;

    // Stops after 7200 frames, two minutes at 60 per second, so a car that gets stuck fails the
    // test and does not hang it.
    for (int frame = 0; frame < 60 * 120 && !car.fixPosRacer; ++frame) Step();
    ASSERT_TRUE(car.fixPosRacer) << "the car should finish two laps of 400 m within two minutes";
    ASSERT_EQ(race.laps.size(), 3u) << "the start line, the second lap and the finish";
    for (int lap = 1; lap <= 3; ++lap) EXPECT_EQ(race.laps[lap - 1].first, lap);
    EXPECT_GT(car.finishTime, 10) << "two laps of 400 m take a while";
    EXPECT_EQ(car.finishTime, race.laps.back().second) << "the finish is taken on the race's own clock";
}

}  // namespace
