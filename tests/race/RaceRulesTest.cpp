/*
 * Runs whole races, practice and otherwise, and checks their rules: who is on the grid, how the
 * clock runs and stops, what the pedal does, how a chase ends, how results are worked out and how
 * replays are kept. Most tests call Enter for a race type and track, wait for the start where the
 * rule needs a running race, then touch, step or write car state directly and read the outcome.
 * Settings that Enter reads, such as the AI driving, have to be made before it. Much state is
 * static in Race and outlives a single scene.
 */
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "fx/IntroduceTag.h"
#include "modes/RaceControlType.h"
#include "race/Headup.h"
#include "race/WholeRaceTest.h"
#include "support/Allocations.h"
#include "track/ReplayInfo.h"
#include "track/Track.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

namespace {

using testing::ElementsAre;
using enum ETrackDifficulty;
using Identity = CarDriving::Identity;
using RaceField = WholeRaceTest;
using RaceClock = WholeRaceTest;
using RacePedal = WholeRaceTest;
using RaceChase = WholeRaceTest;
using RaceReplay = WholeRaceTest;

// Heights count from the bottom of the screen: the first point lies in its lowest quarter, the
// second above that. Both have the same x, off the centre, so the pedal also steers.
constexpr Vector2 OnThePedal{540, 100}, AboveThePedal{540, 500};

// Sends one event for finger 0 and lets two frames pass, so that the game has seen it before the
// next one. The function passed in decides between down, move and up.
void Touch(void (*send)(int, Vector2), Vector2 position) {
    send(0, position);
    WorldTest::Step(2);
}

TEST_F(RaceField, EachTypeBringsItsOwnField) {
    struct Case {
        ERaceType type;
        int16_t id;
        size_t racers, starters;
        int otherOwnCars;
    };
    // In the relay, WorldGrandPrix 1, 24 racers are described but 20 start: one of the player's
    // five cars is on the grid and the other four wait to be tagged in.
    for (const Case& c : std::initializer_list<Case>{{ERaceType::Tutorial, 0, 6, 6, 0},
                                                     {ERaceType::Normal, ClipField, 6, 6, 0},
                                                     {ERaceType::GrandPrix, ClipField, 20, 20, 4},
                                                     {ERaceType::WorldGrandPrix, 1, 24, 20, 0},
                                                     {ERaceType::WorldGrandPrix, 2, 20, 20, 4},
                                                     {ERaceType::SupportPolice, 1, 4, 4, 2},
                                                     {ERaceType::ClanBattle, ClipField, 1, 1, 0}}) {
        SCOPED_TRACE(fmt::format("{} {}", EnumName(c.type), c.id));
        Enter(c.type, c.id);
        EXPECT_EQ(info().racer.size(), c.racers);
        EXPECT_EQ(race().sortedRacer.size(), c.starters);
        EXPECT_EQ(race().GetNumExtraCar(), c.otherOwnCars);
        EXPECT_EQ(race().traceCar, race().CarByRacerOrder(-1)) << "the player starts last";
        // In these two types sorted also holds cars that are not racers, so it is longer than the
        // starting field.
        EXPECT_EQ(race().sorted.size() > c.starters, c.type == ERaceType::Normal || c.type == ERaceType::SupportPolice);
        StepSeconds(3);
    }
}

TEST_F(RaceField, ADescriptionTakesItsTrafficNameAndRivalsAsItsTypeSays) {
    RaceInfo normal(ERaceType::Normal);
    normal.SetTrack(ClipField, Night);
    normal.SetTraffic(10);
    // The traffic asked for is scaled by the night ratio and rounded up, so a part of a car counts
    // as a whole one.
    EXPECT_EQ(normal.trafficCarCnt, static_cast<int>(std::ceil(10 * Data::Static().m_fTrafficRatioInNight)));
    const std::string icon = Data::Track().GetTrackInfo(ClipField)->m_strIcon;
    // The scene is chosen by darkness alone: rain by day uses the plain name, and rain at night
    // shares the night scene.
    for (const auto [weather, suffix] : {std::pair{Day, ""}, {Night, "(Night)"}, {Rain, ""}, {NightRain, "(Night)"}}) {
        normal.SetTrack(ClipField, weather);
        EXPECT_EQ(normal.GetSceneName(), icon + suffix);
    }

    normal.SetRacer(std::vector<int64_t>{});
    ASSERT_EQ(normal.racer.size(), 6);
    for (size_t slot = 0; slot < 6; ++slot) {
        // Slot 0 gets 1/6 of the way, so 0.75 and 0.875; slot 5 gets 1 for both ratios.
        const float toFront = static_cast<float>(slot + 1) / 6;
        EXPECT_FLOAT_EQ(normal.racer[slot]->speedRatio, 0.7f + 0.3f * toFront) << slot;
        EXPECT_FLOAT_EQ(normal.racer[slot]->anotherRatio, 0.85f + 0.15f * toFront) << slot;
        EXPECT_EQ(normal.racer[slot]->AIAbilityRatio, normal.racer[0]->AIAbilityRatio) << slot;
    }

    Enter(ERaceType::WorldGrandPrix, 1);  // a relay of the five cars that the practice lends
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(info().racer[slot]->tagNumber, slot);
        EXPECT_EQ(info().racer[slot]->GetCarUID(),
                  LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(ERaceType::WorldGrandPrix), slot));
        // The legs form a chain: the first car waits for nobody, and each later one for the car in
        // the slot before it.
        EXPECT_EQ(info().racer[slot]->waitOwnerForTagin, slot == 0 ? nullptr : info().racer[slot - 1]);
    }
    RaceInfo grandPrix(ERaceType::GrandPrix);
    grandPrix.SetTrack(ClipField, Day);
    grandPrix.SetRacer(std::vector<int64_t>{1, 2, 3});
    // Own cars that are missing are not replaced by rivals: 15 rivals and 3 own cars make 18,
    // where a full team of five makes 20.
    EXPECT_EQ(grandPrix.racer.size(), 18);
    EXPECT_EQ(std::ranges::count_if(grandPrix.racer, &Racer::IsMyTeam), 3);
}

TEST_F(RaceField, TheDrivingModeIsKeptForEachRaceTypeAndLendsItsColourToTheStart) {
    const Ref<SceneObject> page = Spawn(R"(
Page:
  Start: { +Image: {} }
  Type: { use: kit/ControlType, +RaceControlType: { startButton: ../Start } })");
    RaceControlType& mode = *page->Find("Type")->GetComponent<RaceControlType>();
    const auto shows = [&](std::string_view name) { return page->Find(fmt::format("Type/{}", name))->ActiveSelf(); };
    // Has to come first, as it decides under which race type the mode is loaded and saved.
    mode.SetRaceType(ERaceType::GrandPrix);
    EXPECT_TRUE(shows("Control") && !shows("Auto"));

    mode.AutoMode();
    EXPECT_TRUE(shows("Auto") && !shows("Control"));
    EXPECT_EQ(page->Find("Start")->GetComponent<Image>()->GetColor(),
              page->Find("Type/Auto")->GetComponent<Image>()->GetColor());
    // 1 stands for the automatic mode, saved under the number of the race type.
    EXPECT_EQ(LocalSetting::GetInt(LSType::ControlType, 0, ToInt(ERaceType::GrandPrix)), 1);
    mode.SetRaceType(ERaceType::Normal);
    EXPECT_FALSE(mode.IsAutoMode()) << "each race type keeps its own";
    mode.SetRaceType(ERaceType::GrandPrix);
    EXPECT_TRUE(mode.IsAutoMode());
}

TEST_F(RaceField, AnOverfullGridIsSpreadOverTheSameLength) {
    EXPECT_EQ(Race::GridMeter(1, 20), -120);
    EXPECT_EQ(Race::GridMeter(0, 24), -135);
    // From -135 to 100 are 235 m. Spread evenly over the 23 gaps of 24 cars that is about 10.2 m,
    // which is why the next check can ask for more than 10.
    EXPECT_EQ(Race::GridMeter(23, 24), 100);
    EXPECT_GT(Race::GridMeter(21, 24) - Race::GridMeter(20, 24), 10);
}

TEST_F(RaceField, AStoryTakesItsCarsAndGridFromItsMission) {
    VDictAffinityMissionInfo mission;
    mission.m_byRaceType = ToInt(ERaceType::Normal);
    mission.m_sTrackID = ClipField;
    mission.m_byWeather = mission.m_sLap = 1;
    mission.m_sCarID = 16;
    // Two rivals are asked for but the lists below name one, so the field must still come to three
    // cars.
    mission.m_byOtherRacerCount = 2;
    mission.m_listOtherCarIDs = {7};
    mission.m_listOtherCarColorIDs = {-1};
    // LoadRaceScene takes its race from this static, so it has to be set before the call.
    Race::raceStartInfo = std::make_shared<RaceInfo>(mission);
    Race::LoadRaceScene();
    AwaitWarmUp();

    ASSERT_EQ(race().sortedRacer.size(), 3);
    EXPECT_EQ(race().traceCar->carID, 16);
    // Places count from 0, so in a story the player starts at the front.
    EXPECT_EQ(race().traceCar->posRacer, 0);
    EXPECT_EQ(info().racer[1]->car->carID, 7);
    EXPECT_EQ(info().maxLaps, 1);
}

TEST_F(RaceField, AMissingCarOrColourLeadsBackToTheLobby) {
    for (const auto [carID, colorID, complaint] :
         {std::tuple{999, 1, "Invalid CarID : 999"}, {4, 999, "Invalid CarColorID : 999"}}) {
        StartPracticeRace(ERaceType::Normal, ClipField, Day);
        // Spoils a racer after the start was asked for but before the next step, so the loading
        // meets the bad number.
        Race::raceStartInfo->racer[2]->SetCarID(carID, static_cast<int16_t>(colorID), false);
        ASSERT_TRUE(StepUntil([] { return Race::IsNullRaceStartInfo() && Page::Obj<PageMsgBox>(); }));
        // Longer than the five seconds of the warm-up, so a race that wrongly went on would have
        // started by now.
        StepSeconds(6);
        // Take removes the complaint and returns how often it came: once, even after the extra
        // seconds.
        EXPECT_EQ(errors.Take(complaint), 1);
        EXPECT_FALSE(race().ready);
    }
}

TEST_F(RaceField, AnUnknownTrackLeavesNoStartPending) {
    StartPracticeRace(ERaceType::Normal, 999, Day);
    // No step is needed before these checks, because the track is looked up within the call.
    EXPECT_EQ(errors.Take("no such track"), 1);
    EXPECT_TRUE(Race::IsNullRaceStartInfo());
    EXPECT_TRUE(Page::Obj<PageMsgBox>());
}

TEST_F(RaceClock, TheSlowestRequestHoldsAndNoneSpeedsUp) {
    Enter();
    // Steps before reading, so that a request just made has reached the game's time.
    const auto scale = [] { return Step(), Time::Scale(); };
    // A request above 1 does not speed the game up; the scale stays at 1.
    race().AddTimer(2, "fast");
    EXPECT_EQ(scale(), 1);
    race().AddTimer(0.3f, "slow");
    // The same name is then asked for again with 0.1. The first request stands, as the 0.3 further
    // down shows.
    race().AddTimer(0.1f, "slow");
    race().AddTimer(0, "page");
    EXPECT_EQ(scale(), 0);
    EXPECT_THAT(race().GetStoppedTimer(), ElementsAre("page"));

    // Asks for 0.05, for 1 s, after a delay of 0.1 s. It gives way by itself, and the 0.3 that is
    // still held comes back.
    race().AddTimerDelayed(0.05f, 1, 0.1f);
    StepSeconds(2);
    race().RemoveTimer("page");
    EXPECT_EQ(scale(), 0.3f) << "a delay does not run while the game stands";
    StepSeconds(0.5f);
    EXPECT_EQ(scale(), 0.05f);
    StepSeconds(1);
    EXPECT_EQ(scale(), 0.3f);
}

TEST_F(RaceClock, StartsFiveSecondsIntoTheWarmUpAndStandsUnderTheMenu) {
    Enter();
    const float began = Time::Level();
    ASSERT_TRUE(AwaitGo());
    EXPECT_NEAR(Time::Level() - began, 5, 0.12f);

    const Vector2 menu{324, 1216};
    Touch(Input::SendTouchDown, menu);
    // A press that slides off the button before it is lifted must not open the menu.
    Touch(Input::SendTouchMove, AboveThePedal);
    Touch(Input::SendTouchUp, AboveThePedal);
    EXPECT_EQ(PageMgr::GetPageCount(), 0);
    Touch(Input::SendTouchDown, menu);
    Touch(Input::SendTouchUp, menu);
    ASSERT_TRUE(Page::Obj<PageMsgBox>());

    Step(3);
    const float paused = race().record->GetElapsed();
    // The pedal is pressed while the box is open: neither the clock nor the car may take notice.
    Touch(Input::SendTouchDown, OnThePedal);
    StepSeconds(1);
    EXPECT_EQ(race().record->GetElapsed(), paused);
    EXPECT_FALSE(race().handle->accel);
}

TEST_F(RaceClock, StandsUntilTheLastOfTwoBoxesHasClosed) {
    Enter();
    const auto lower = PageMgr::Add<PageMsgBox>(), upper = PageMgr::Add<PageMsgBox>();
    Step(3);
    // The box on top closes first. The lower one still holds the game at 0, and the scale returns
    // to 1 once it has gone too.
    for (const auto& [box, scaleAfter] : {std::pair(upper, 0.f), {lower, 1.f}}) {
        box->ClosePage();
        // The Ref turns false when its page is destroyed, which comes some frames after ClosePage.
        ASSERT_TRUE(StepUntil([closed = box] { return !closed; }));
        Step(2);
        EXPECT_EQ(Time::Scale(), scaleAfter);
    }
}

TEST_F(RaceClock, StandsUnderTheMenuThatComesBackWithTheApp) {
    Enter();
    ASSERT_TRUE(AwaitGo());
    for (int leaving = 0; leaving < 2; ++leaving) {
        World::SendPause(true);
        World::SendPause(false);
    }
    Step(3);
    EXPECT_EQ(PageMgr::GetPageCount(), 1) << "one box, however often the app comes back";
    const float paused = race().record->GetElapsed();
    StepSeconds(1);
    EXPECT_EQ(race().record->GetElapsed(), paused);
}

TEST_F(RaceClock, ShowsAtMostNineMinutesAndCountsALapOnce) {
    Enter();
    ASSERT_TRUE(AwaitGo());
    RecordTime& clock = *race().record;
    // 754.327 s are 12 min 34.32 s. The minutes are held at 9 while the seconds and hundredths
    // stay as they are; the last thousandths are cut off, not rounded.
    clock.SetTime(754.327f);
    EXPECT_THAT((std::array{clock.lastMin, clock.lastSec10, clock.lastSec01, clock.lastMil10, clock.lastMil01}),
                ElementsAre(9, 3, 4, 3, 2));
    // The repeated 2 adds nothing, and of 4 and 3, which come in the wrong order, one is kept: two
    // entries from four calls.
    for (const int lap : {2, 2, 4, 3}) clock.AddLapTime(lap);
    EXPECT_EQ(clock.GetLapTimes().size(), 2);
    EXPECT_EQ(clock.GetRemainTime(), 9999);
}

TEST_F(RaceClock, EndsEveryLapOfTheRaceWithoutMakingRoom) {
    Enter();
    ASSERT_TRUE(AwaitGo());
    RecordTime& clock = *race().record;
    const int laps = race().curRaceInfo->maxLaps;
    ASSERT_GT(laps, 1);
    const int64_t before = AllocationCount();
    // The number passed is that of the lap that begins, so a race of three laps passes 2, 3 and 4.
    // The room for all of them must have been made before the start.
    for (int lap = 2; lap <= laps + 1; ++lap) clock.AddLapTime(lap);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(clock.GetLapTimes().size(), laps);
}

TEST_F(RaceClock, SlewsTowardsTheAdminButNeverBackwards) {
    // A tenth of the lag, held between -1 and 0.05, fits all four: 0.2 gives 0.02, 1 is cut to
    // 0.05, and -500 is cut to -1. At -1 the clock just stands, so it cannot run back.
    for (const auto [lag, rate] : {std::pair{1.f, 0.05f}, {0.2f, 0.02f}, {-1.f, -0.1f}, {-500.f, -1.f}})
        EXPECT_FLOAT_EQ(Race::SlewRate(lag), rate) << lag;
}

TEST_F(RaceField, ALapBoardComesOnceALapInItsLast150Metres) {
    LetTheAIDrive(ERaceType::Normal);
    Enter();
    std::vector<int> lapsOfBoards;
    bool shown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<SceneObject> board = SceneObject::FindInScenes("MsgLapTime");
            // Acts on the step in which the board appears and not while it stays, so a board
            // counts once.
            if (std::exchange(shown, static_cast<bool>(board)) != shown && board) {
                lapsOfBoards.push_back(race().traceCar->laps);
                EXPECT_GE(race().traceCar->meter, race().track->total_distance - 150);
            }
            return race().receivedTraceCarFinish;
        },
        LongestRaceSeconds));
    EXPECT_THAT(lapsOfBoards, ElementsAre(1, 2, 3));
}

TEST_F(RaceField, TheLapBoardGoesOnAheadOfTheCarThatTagsIn) {
    constexpr int16_t Relay = 1;
    LetTheAIDrive(ERaceType::WorldGrandPrix);
    Enter(ERaceType::WorldGrandPrix, Relay);
    // The first car is captured by value at the start; the wait ends when the player's car becomes
    // another one.
    ASSERT_TRUE(StepUntil([first = race().traceCar] { return race().traceCar != first; }, LongestRaceSeconds));
    const Ref<SceneObject> board = SceneObject::FindInScenes("MsgLapTime");
    ASSERT_TRUE(board);
    // The caption of the car that takes over stands below the board as it rises into place and as it leaves, and
    // below the speedometer of the car that drops in, which stands on the car's rear.
    const Ref<SceneObject> caption = race().introduceTag->Owner()->Find("Order");
    const Ref<SceneObject> speedometer = race().headup->Owner();
    for (int frame = 0; frame < 120 && board->ActiveSelf(); ++frame, Step()) {
        // Frames without the caption have nothing to compare, but they still count towards the
        // 120.
        if (!caption->ActiveInHierarchy()) continue;
        // The lowest glyph decides, so this starts at infinity and takes the smallest foot.
        float boardFoot = Math::Infinity;
        for (const Ref<MeshRenderer> glyph : board->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds bounds = glyph->WorldBounds();
            const Vector3 foot{bounds.Center().x, bounds.min.y, bounds.Center().z};
            boardFoot = std::min(boardFoot, Camera::Main()->WorldToViewport(foot).y);
        }
        const Rect shape = caption->GetRect()->LocalRect();
        // Canvas positions come in pixels. Dividing by the screen's height gives the same 0 to 1
        // as the viewport heights of the board.
        const float captionTop = Canvas::LocalToScreen(caption, {shape.Center().x, shape.Max().y}).y / Screen::Size().y;
        EXPECT_LT(captionTop, boardFoot) << "frame " << frame;
        if (!speedometer->ActiveInHierarchy()) continue;
        const Rect gauge = speedometer->Find("Rule")->GetRect()->LocalRect();
        // The Rule may hang below the speedometer's own origin, so the lower of the two counts.
        const float speedometerFoot = std::min(Canvas::LocalToScreen(speedometer, {0, 0}).y,
                                               Canvas::LocalToScreen(speedometer->Find("Rule"), gauge.Min()).y);
        EXPECT_LT(captionTop, speedometerFoot / Screen::Size().y) << "frame " << frame;
    }
    // The loop also ends when the board goes, so this makes sure that it was still up through all
    // the frames looked at.
    ASSERT_TRUE(board->ActiveSelf());
    const SceneObject& car = *race().traceCar->Owner();
    // Measured in the space of the new car: the board stands more than 8 ahead of it.
    EXPECT_GT(car.InverseTransformPoint(board->Position()).z, 8);
    EXPECT_TRUE(StepUntil([board] { return !board->ActiveSelf(); }, 10)) << "the race keeps its board for the next lap";
}

TEST_F(RaceField, TheRubberBandPullsTowardsTheMedianOfThoseAwake) {
    Enter();
    const auto& cars = race().sortedRacer;
    for (size_t i = 0; i < cars.size(); ++i) {
        cars[i]->laps = 1;
        cars[i]->meter = 500 - 50.f * i;
        // With the first two cars awake at 500 and 450, the median is 475. If the sleepers counted
        // it would drop, and both would be held back.
        cars[i]->netSleep = i >= 2;
        // A value that the rule would not give, so a car left alone can be told from one that was
        // set.
        cars[i]->physic->accelAbility = 7;
    }
    race()._OnProofreadingPVPAbility();
    // 25 m ahead of the median costs 0.0875, and 25 m behind it gains as much.
    EXPECT_FLOAT_EQ(cars[0]->physic->accelAbility, 0.9125f);
    EXPECT_FLOAT_EQ(cars[1]->physic->accelAbility, 1.0875f);
    EXPECT_EQ(cars[2]->physic->accelAbility, 7);
}

TEST_F(RacePedal, IsPressedFromTheBottomQuarterAndBoostsAboveIt) {
    Enter();
    ASSERT_TRUE(AwaitGo());
    const Handle& pedal = *race().handle;
    Touch(Input::SendTouchDown, AboveThePedal);
    // A touch belongs to the place where it began, so sliding down onto the pedal does not press
    // it.
    Touch(Input::SendTouchMove, OnThePedal);
    EXPECT_FALSE(pedal.accel);
    Touch(Input::SendTouchUp, OnThePedal);

    Touch(Input::SendTouchDown, OnThePedal);
    EXPECT_TRUE(pedal.accel);
    EXPECT_FLOAT_EQ(pedal.rateHandle, 0.5f);
    EXPECT_FALSE(pedal.booster);
    // Having begun on the pedal, the same touch keeps the gas when it moves up and adds the
    // booster.
    Touch(Input::SendTouchMove, AboveThePedal);
    EXPECT_TRUE(pedal.accel && pedal.booster);
    // The finger is still off the centre at this point, so a 0 can come from the lock alone.
    race().handle->LockPosX(true, /*forceCenter*/ true);
    Step();
    EXPECT_EQ(pedal.rateHandle, 0);
    Touch(Input::SendTouchUp, AboveThePedal);
    EXPECT_FALSE(pedal.accel);
}

TEST_F(RacePedal, OnlyAFreshAndTimelyPressEarnsTheStartBoost) {
    // 0.2 s after the start is in time and 0.4 s is too late. The third press would be in time at
    // 0.1 s but is spoilt by the one made before the start.
    for (const auto [tapsBefore, delay, earned] :
         {std::tuple{false, 0.2f, true}, {false, 0.4f, false}, {true, 0.1f, false}}) {
        Enter();
        ASSERT_TRUE(StepUntil([] { return race().handle->isReady(); }));
        if (tapsBefore) Touch(Input::SendTouchDown, OnThePedal);
        ASSERT_TRUE(AwaitGo());
        // Lifted first, so that the touch that follows is a new press and not the old one held on.
        if (tapsBefore) Touch(Input::SendTouchUp, OnThePedal);
        StepSeconds(delay);
        Touch(Input::SendTouchDown, OnThePedal);
        EXPECT_EQ(race().traceCar->physic->isBooster, earned) << tapsBefore << " " << delay;
        Touch(Input::SendTouchUp, OnThePedal);
    }
}

TEST_F(RacePedal, AKeyHeldFromTheStartTakesTheCarOverFromTheAI) {
    LetTheAIDrive(ERaceType::Normal);
    // Pressed before the race exists, so the car has to find the key already down.
    Input::SendKey(Key::Up, true);
    Enter();
    ASSERT_TRUE(AwaitGo());
    EXPECT_EQ(race().traceCar->identity, Identity::Control);
    Input::SendKey(Key::Up, false);
    Step(3);
    EXPECT_EQ(race().traceCar->identity, Identity::AI);
}

TEST_F(RaceChase, EachTakeDownRefillsTheCriminalUntilTheArrest) {
    constexpr int16_t TwoTakeDowns = 6;
    Enter(ERaceType::SupportPolice, TwoTakeDowns);
    // Damage before the start is dropped. Were it kept, the first take-down would already be due
    // at the start.
    race().DamageToEscapeCar(1000);
    EXPECT_EQ(Race::EscapeCarHPRatio(), 1) << "before the start";
    ASSERT_TRUE(AwaitGo());
    race().DamageToEscapeCar(1000);
    // The damage has emptied the gauge, which opens the way for the take-down.
    EXPECT_TRUE(race().criminalCar->physic->enableAbalone);

    race().OnAbalone();
    race().DamageToEscapeCar(1000);
    EXPECT_EQ(Race::EscapeCarHPRatio(), 1) << "refilled, and protected";
    EXPECT_EQ(race().GetResultStar(1), 0);

    // The second of the two take-downs that this chase asks for, so it ends the race.
    race().OnAbalone();
    Step();
    EXPECT_TRUE(race().receivedTraceCarFinish);
    EXPECT_EQ(Race::EscapeCarAbaloneCnt(), 2);
    // With no distance lost, 1 s earns three stars and 119 s earns two. A distance of 5000 then
    // costs another one.
    Race::escapeCarRaceInfo.maxDistEscapeCar = 0;
    EXPECT_EQ(race().GetResultStar(1), 3);
    EXPECT_EQ(race().GetResultStar(119), 2);
    Race::escapeCarRaceInfo.SetMaxDistance(5000);
    EXPECT_EQ(race().GetResultStar(119), 1);
}

TEST_F(RaceField, ACarThatIsStillOutGetsTheTimeOfItsPace) {
    Enter(ERaceType::GrandPrix);
    const auto place = [](int slot, int posRacer, int laps, float meter) {
        CarDriving& car = *info().racer[slot]->car;
        std::tie(car.posRacer, car.laps, car.meter) = std::tuple{posRacer, laps, meter};
    };
    place(0, 2, 4, 0);
    // One whole lap of 2000 m and 600 m more are 2600 m in 100 s, so 26 m/s. The three laps of
    // 6000 m would take 6000 / 26 = 230.77 s. Place 7 counts from 0 and is listed as rank 8.
    place(1, 7, 2, 600);
    const RaceResultInfo result = info().GetRaceResultInfo(100, {30, 60, 100}, 2000);
    EXPECT_EQ(result.rank(), 3);
    EXPECT_EQ(result.carUID(), info().racer[0]->GetCarUID());
    EXPECT_FLOAT_EQ(result.rankList().at(3), 100);
    EXPECT_NEAR(result.rankList().at(8), 230.77f, 0.01f);
}

TEST_F(RaceField, EachLegOfARelayKeepsThePlaceAndTimeOfItsOwnLap) {
    constexpr int16_t Relay = 1;
    Enter(ERaceType::WorldGrandPrix, Relay);
    // The places at which each car handed over, the last one's at the line; the cars that have left keep theirs.
    const std::array handedOverAt{19, 14, 9, 9, 2};
    for (size_t leg = 0; leg < handedOverAt.size(); ++leg) info().racer[leg]->car->posRacer = handedOverAt[leg];
    const RaceResultInfo result = info().GetRaceResultInfo(194, {40, 78, 117, 155, 194}, 1900);
    std::vector<int> ranks;
    for (const RaceResultCarInfo& row : result.elts) ranks.push_back(row.rank);
    EXPECT_THAT(ranks, ElementsAre(20, 15, 10, 10, 3));
    // The lap times passed in run on from the start, so a leg's own time is the difference: 78 -
    // 40 = 38, 117 - 78 = 39, and so on.
    EXPECT_THAT(result.pointList(), ElementsAre(40, 38, 39, 38, 39));
    EXPECT_FLOAT_EQ(result.point, 194);
}

TEST_F(RaceReplay, TheCacheKeepsTheEightUsedLast) {
    const auto add = [](int track, int64_t uid, std::string nick = "first") {
        Race::AddReplay(static_cast<int16_t>(track), 1, uid, {1}, nick, "", "");
    };
    for (int track = 1; track <= 8; ++track) add(track, 100 + track);
    // The same run again keeps its old entry, with the nick first, but counts as used. So the
    // ninth track pushes out track 2 and not track 1.
    add(1, 101, "second");
    add(9, 109);
    // A uid of 0 leaves track 3 with no replay.
    add(3, 0);
    // Another uid for the same track and weather replaces the run, nick included.
    add(4, 204, "second");
    for (const auto [track, uid] : {std::pair{1, 101}, {2, -1}, {3, -1}, {4, 204}, {9, 109}})
        EXPECT_EQ(Race::GetReplayUID(static_cast<int16_t>(track), Day), uid) << track;
    EXPECT_EQ(Race::GetReplay(1, 1)->nick, "first");
    EXPECT_EQ(Race::GetReplay(4, 1)->nick, "second");
    // Runs are kept by weather as well as by track.
    EXPECT_EQ(Race::GetReplayUID(1, Night), -1);
}

TEST_F(RaceReplay, ARecordedRunIsRacedAsAGhostAndWatchedAlone) {
    LetTheAIDrive(ERaceType::Normal);
    LocalSetting::SetInt(LSType::GhostType, 1);
    Enter();
    EXPECT_EQ(info().replayUsage, ReplayUsage::None) << "nothing is cached yet";
    ASSERT_TRUE(AwaitFinish());
    // Read now, because the next Enter brings a new race with its own clock.
    const float seconds = race().record->GetElapsed();
    Race::AddReplay(ClipField, 1, 5, *race().replayForCaching->GetBuff(), "Ash", "KR", "");

    Enter();
    ASSERT_TRUE(race().ghost());
    // The ghost drives beside the field and takes no place in it.
    EXPECT_EQ(race().sortedRacer.size(), 6);
    StepSeconds(25);
    EXPECT_GT(race().ghost()->GetTotalMeter(), race().track->total_distance + 500);

    Race::StartReplay(ClipField, Day);
    AwaitWarmUp();
    // The replay is watched without rivals or traffic.
    EXPECT_EQ(race().sorted.size(), 1);
    ASSERT_TRUE(AwaitFinish());
    EXPECT_NEAR(race().record->GetElapsed(), seconds, 0.2f);
    EXPECT_TRUE(Page::Obj<PageMsgBox>());
}

}  // namespace
