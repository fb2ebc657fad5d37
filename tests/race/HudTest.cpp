#include "data/Data.h"
#include "data/DictMission.h"
#include "data/DictNpc.h"
#include "data/Languages.h"
#include "data/STR.h"
#include "data/ShippedData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "fx/IntroduceTag.h"
#include "fx/NameTapes.h"
#include "fx/TrackEvent.h"
#include "fx/TrackMsg.h"
#include "race/DisplayTest.h"
#include "race/GoldMeasure.h"
#include "race/Handle.h"
#include "race/Headup.h"
#include "race/HudPanels.h"
#include "race/Minimap.h"
#include "race/RaceGauges.h"
#include "race/TutoHandle.h"
#include "race/UIRaceSuggest.h"
#include "startup/AppSetting.h"
#include "support/Allocations.h"
#include "support/Kept.h"
#include "ui/UICamera.h"

using Tolvenmark::ESuggestType;

class Hud : public DisplayTest {
protected:
    void SetGoal(ESuggestType type, int target) {
        int16_t id = 1;
        while (Data::Mission().GetSuggestInfo(id)->m_eSuggetType() != type) ++id;
        race.curRaceInfo->suggestID = id;
        race.curRaceInfo->suggestGoalVal = target;
        race.ready = false;
        SceneObject::Create("Goal")->AddComponent<UIRaceSuggest>()->Init(hud->Find("Top/Suggest"));
        race.ready = true;
    }
};

TEST_F(Hud, SpeedometerBlanksLeadingZeros) {
    Panel<Headup>("Headup")->Show();
    for (const auto& [spdKm, shown] : {std::pair(7.9f, "||7"), {105.f, "1|0|5"}, {42.f, "|4|2"}, {-3.f, "||0"}}) {
        car->physic->spdKm = spdKm;
        StepSeconds(0.5f);
        EXPECT_EQ(TextAt("Headup/Rule/Hundreds") + "|" + TextAt("Headup/Rule/Tens") + "|" + TextAt("Headup/Rule/Units"),
                  shown);
        EXPECT_TRUE(Panel<Text>("Headup/Rule/Units")->Enabled());
    }
}

TEST_F(Hud, RivalMarkerMeasuresAcrossTheLineAndKeepsItsCarWhileVisible) {
    Put(*car, track.total_distance - 5);
    const Ref<CarDriving> rival = Park(6.5f), other = Park(40);
    rival->posRacer = 1;
    const Ref<HeadupRival> marker = Panel<HeadupRival>("RivalA");
    marker->Show(rival);
    StepSeconds(0.5f);
    marker->Show(other);
    Step();
    EXPECT_EQ(TextAt("RivalA/Rule/Place"), "2ND");
    EXPECT_EQ(TextAt("RivalA/Rule/Tens") + TextAt("RivalA/Rule/Units"), "12");
    marker->Hide();
    StepSeconds(0.5f);
    EXPECT_FALSE(marker->Owner()->ActiveSelf());
}

TEST_F(Hud, TheFirstRivalShownInARaceMakesNothing) {
    Put(*car, 100);
    const Ref<CarDriving> rival = Park(140);
    rival->posRacer = 11;
    const Ref<HeadupRival> marker = Panel<HeadupRival>("RivalA"), other = Panel<HeadupRival>("RivalB");
    marker->MakeRoom();
    Step();
    EXPECT_FALSE(marker->Owner()->ActiveSelf());
    // The other marker, shown and hidden first, leaves the world's lists the room that a race's have.
    other->Show(rival);
    StepSeconds(0.5f);
    other->Hide();
    StepSeconds(0.5f);
    // Each frame its parts' meshes are asked for, as the canvas's painter asks for those it draws.
    const std::vector<Ref<Graphic>> parts = marker->Owner()->GetComponentsInChildren<Graphic>(/*includeInactive*/ true);
    const float scale = Canvas::RootOf(marker->Owner())->ScaleFactor();
    const int64_t before = AllocationCount();
    marker->Show(rival);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (const Ref<Graphic>& part : parts) part->GetMesh(scale);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(TextAt("RivalA/Rule/Place"), "12TH");
    EXPECT_EQ(TextAt("RivalA/Rule/Tens") + TextAt("RivalA/Rule/Units"), "41");
}

TEST_F(Hud, APanelShownAgainFlashesAgain) {
    const Ref<Distance> panel = Panel<Distance>("Top/Distance");
    const Ref<SceneObject> glow = hud->Find("Top/Distance/Right/Glow");
    for (int show = 0; show < 2; ++show) {
        panel->Show(0);
        StepSeconds(0.35f);
        EXPECT_TRUE(glow->ActiveInHierarchy()) << show;
        EXPECT_GT(glow->GetComponent<Image>()->GetColor().a, 0.5f) << show;
        StepSeconds(1);
        EXPECT_FALSE(glow->ActiveSelf()) << show;
        EXPECT_NEAR(panel->right->GetRect()->Width(), 216, 0.01f);
        panel->Hide(0);
        Step();
    }
}

TEST_F(Hud, NameTagsShowInRangeWithTheNearestOnTop) {
    const Ref<NameTapes> tapes = Panel<NameTapes>("NameTapes");
    tapes->camera = race.cam;
    for (const int ahead : {10, 150, 20, -20, 139})
        tapes->Register(std::to_string(ahead), Park(500 + ahead), "", "", false);
    tapes->EnableIfExist();
    EXPECT_EQ(tapes->Register("late", car, "", "", false), nullptr);
    StepSeconds(0.5f);

    std::string shown;
    for (const Ref<Text> name : tapes->Owner()->GetComponentsInChildren<Text>()) shown += name->GetText() + " ";
    EXPECT_EQ(shown, "139 20 10 ");
}

TEST_F(Hud, GoldGoalCountsUpToItsTargetAndNoFurther) {
    SetGoal(ESuggestType::DropGoldGetMore, 2);
    for (const auto& [text, isMet] : {std::pair("1/2", false), {"2/2", true}, {"2/2", true}}) {
        UIRaceSuggest::HitGroundGold();
        EXPECT_EQ(TextAt("Top/Suggest/Content/Goal"), text);
        EXPECT_EQ(UIRaceSuggest::reportSuggestID(), isMet ? race.curRaceInfo->suggestID : 0);
    }
}

// A German reader groups thousands with a point: the gap to the fleeing car, and a side goal's count and target, which
// counts up from the figure shown.
TEST_F(Hud, GroupsItsCountsAsTheLanguageDoes) {
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    Panel<Distance>("Top/Distance")->SetDist(1500);
    EXPECT_EQ(TextAt("Top/Distance/Content/Metres"), "1.500M");
    SetGoal(ESuggestType::FenceCrashCntLess, 5000);
    UIRaceSuggest::HitCount(ESuggestType::FenceCrashCntLess);
    EXPECT_EQ(TextAt("Top/Suggest/Content/Goal"), "0/5.000");
    SetGoal(ESuggestType::DropGoldGetMore, 5000);
    for (int hit = 0; hit < 1200; ++hit) UIRaceSuggest::HitGroundGold();
    StepSeconds(1);
    EXPECT_EQ(TextAt("Top/Suggest/Content/Goal"), "1.200/5.000");
    UIRaceSuggest::HitGroundGold();
    EXPECT_EQ(TextAt("Top/Suggest/Content/Goal"), "1.201/5.000") << "one more is written at once";
}

TEST_F(Hud, FenceGoalCountsAHitAtMostEveryTwoSeconds) {
    SetGoal(ESuggestType::FenceCrashCntLess, 3);
    race.traceCar = car;
    race.headup = Panel<Headup>("Headup");
    race.handle = Spawn("Pedal: { use: _Handle }", hud)->GetComponent<Handle>();
    race.handle->Owner()->SetActive(true);
    race.handle->Show();
    ASSERT_TRUE(StepUntil([&] { return race.handle->isReady(); }));
    // The first hit only starts the clock.
    const struct {
        float after;
        const char* shown;
    } hits[] = {{0, "0/3"}, {1, "0/3"}, {1.5f, "1/3"}, {0.5f, "1/3"}, {2, "2/3"}, {2.5f, "3/3"}, {3, "3/3"}};
    for (const auto& [after, shown] : hits) {
        StepSeconds(after);
        UIRaceSuggest::HitCount(ESuggestType::FenceCrashCntLess);
        EXPECT_EQ(TextAt("Top/Suggest/Content/Goal"), shown) << after;
    }
    EXPECT_FALSE(UIRaceSuggest::CheckSuccess());
    EXPECT_EQ(Panel<Text>("Top/Suggest/Content/Goal")->GetColor(), Color::Red);
}

TEST_F(Hud, LastLapGoalNeedsThePlaceAndNoBooster) {
    const struct {
        int place, boostLap;
        bool isMet;
    } cases[] = {{2, 2, true}, {3, 2, false}, {1, 3, false}};
    for (const auto& [place, boostLap, isMet] : cases) {
        SetGoal(ESuggestType::LastLapRankWithoutBoost, 2);
        UIRaceSuggest::UseBoost(boostLap);
        UIRaceSuggest::CheckLap(3, place);
        EXPECT_EQ(UIRaceSuggest::CheckSuccess(), isMet) << place;
    }
}

TEST_F(Hud, LapBoardShowsTheBestTimeIsPushedAndIsLeftBehind) {
    Put(*car, track.total_distance - 100);
    const Ref<SceneObject> board = SceneObject::Create("MsgLapTime");
    board->AddComponent<TrackMsg>()->StartLapTime(0, 0, 754.25f);
    std::string best;
    for (const char* glyph : {"BestMin", "BestSec10", "BestSec01", "BestMil10", "BestMil01"})
        best += board->Find(glyph)->GetComponent<MeshRenderer>()->SharedMesh()->name;
    EXPECT_EQ(best, "93425");

    Put(*car, 30);
    StepSeconds(2.6f);
    EXPECT_NEAR(Vector3::Distance(board->Position(), car->Owner()->Position()), 12, 0.1f);
    Put(*car, 53);
    Step(2);
    ASSERT_TRUE(board);
    Put(*car, 55);
    Step(2);
    EXPECT_FALSE(board);
}

TEST_F(Hud, TheRacesKeptLapBoardComesBackEachLapWithItsBestTimeAndMakesNothing) {
    const Ref<SceneObject> board = SceneObject::Create("MsgLapTime");
    TrackMsg& message = *board->AddComponent<TrackMsg>();
    message.KeepLapBoard();
    EXPECT_FALSE(board->ActiveSelf());
    const int glyphs = board->ChildCount();
    const auto shown = [&](const char* prefix) {
        std::string digits;
        for (const char* place : {"Min", "Sec10", "Sec01", "Mil10", "Mil01"})
            digits += board->Find(std::string(prefix) + place)->GetComponent<MeshRenderer>()->SharedMesh()->name;
        return digits;
    };
    int64_t before = 0;
    for (const auto [best, bestDigits, lapLine] :
         {std::tuple{754.25f, "93425", 1.5f}, {0.f, "", 2.25f}, {65.5f, "10550", 1.5f}}) {
        SCOPED_TRACE(best);
        Put(*car, track.total_distance - 100);
        Step();
        before = AllocationCount();
        message.StartLapTime(0, 0, best);
        ASSERT_TRUE(board->ActiveSelf());
        EXPECT_EQ(board->Find("BestTime")->ActiveSelf(), best > 0);
        EXPECT_EQ(board->Find("BestMil01")->ActiveSelf(), best > 0);
        if (best > 0) EXPECT_EQ(shown("Best"), bestDigits);
        EXPECT_FLOAT_EQ(board->Find("LapTime")->LocalPosition().y, lapLine);
        EXPECT_FLOAT_EQ(board->Find("LapSec01")->LocalPosition().y, lapLine);
        EXPECT_EQ(shown("Lap"), "00000") << "the clock starts again";

        Put(*car, 30);
        StepSeconds(2.6f);
        Put(*car, 55);
        Step(2);
        ASSERT_TRUE(board);
        EXPECT_FALSE(board->ActiveSelf()) << "left behind, and kept";
    }
    EXPECT_EQ(AllocationCount(), before) << "the third lap";
    EXPECT_EQ(board->ChildCount(), glyphs);
}

TEST_F(Hud, LapBoardStaysInViewOnATallScreenBesideEitherFence) {
    for (const int height : {1280, 1600}) {
        Screen::SetDisplay(720, height);
        for (const float line : {-0.8f, 0.8f}) {
            SCOPED_TRACE(fmt::format("720 x {}, line {}", height, line));
            Put(*car, track.total_distance - 100, line);
            const Ref<SceneObject> board = SceneObject::Create("MsgLapTime");
            board->AddComponent<TrackMsg>()->StartLapTime(0, 0, 65.5f);
            Put(*car, 20, line);
            StepSeconds(1);
            float left = Math::Infinity, right = -Math::Infinity;
            for (const Ref<MeshRenderer> glyph : board->GetComponentsInChildren<MeshRenderer>()) {
                const Bounds bounds = glyph->WorldBounds();
                for (const float x : {bounds.min.x, bounds.max.x})
                    for (const float z : {bounds.min.z, bounds.max.z}) {
                        const float across = Camera::Main()->WorldToViewport({x, bounds.Center().y, z}).x;
                        left = std::min(left, across);
                        right = std::max(right, across);
                    }
            }
            EXPECT_GT(left, 0);
            EXPECT_LT(right, 1);
            DestroyImmediate(board);
        }
    }
}

TEST_F(Hud, ATallScreenKeepsTheDisplayBetweenItsNotchAndItsGestureBar) {
    constexpr int height = 1600, notch = 80, gestureBar = 60;
    Screen::SetDisplay(720, height, notch, gestureBar);
    AppSetting::originScreenHeight = height;
    AppSetting::safeArea = Screen::SafeArea();
    AppSetting::longHeight = true;
    const Ref<SceneObject> tall = Spawn("Tall: { use: kit/Screen, Hud: { use: _Hud } }")->Find("Hud");
    Step();
    const auto screenY = [&](std::string_view path, float share) {
        const Ref<SceneObject> object = tall->Find(path);
        const Rect rect = object->GetRect()->LocalRect();
        return Canvas::LocalToScreen(object, {rect.Center().x, rect.y + rect.height * share}).y;
    };
    EXPECT_GE(screenY("Top/Booster", 0), gestureBar);
    for (const std::string_view top : {"Top/Position", "Top/Record"}) EXPECT_LE(screenY(top, 1), height - notch) << top;
}

TEST_F(Hud, BoosterGaugeGetsAPieceForEachHalfSecondOfExtraCharge) {
    race.traceCar = car;
    car->physic->boosterSec = 3;
    const Ref<SceneObject> gauge = hud->Find("Top/Booster/Content/Gauge");
    for (const auto [extraSeconds, pieces, lastFill] : {std::tuple{0.f, 1, 0.f}, {1.2f, 3, 0.4f}, {0.5f, 1, 1.f}}) {
        SCOPED_TRACE(extraSeconds);
        car->physic->boosterExtraSec = extraSeconds;
        Panel<Booster>("Top/Booster")->Show(0);
        Step();
        std::vector<Ref<SceneObject>> shown{gauge->Find("Piece")};
        for (int i = 1; i < pieces; ++i) shown.push_back(gauge->Find(fmt::format("Piece{}", i)));
        EXPECT_FALSE(gauge->Find(fmt::format("Piece{}", pieces))) << "one piece too many";
        for (size_t i = 0; i < shown.size(); ++i) {
            ASSERT_TRUE(shown[i]);
            EXPECT_FLOAT_EQ(shown[i]->GetRect()->AnchoredPosition().x, 2 + 28.f * i);
        }
        EXPECT_NEAR(shown.back()->GetComponent<Image>()->FillAmount(), lastFill, 1e-5f);
        EXPECT_FLOAT_EQ(gauge->GetRect()->Width(), 3 * 52 - 20);
    }
}

TEST_F(Hud, PlacesReadAsOrdinals) {
    const Ref<Position> panel = Panel<Position>("Top/Position");
    for (const auto [place, shown] : {std::pair{0, "1<size=20>ST</size>"},
                                      {2, "3<size=20>RD</size>"},
                                      {10, "11<size=20>TH</size>"},
                                      {20, "21<size=20>TH</size>"}}) {
        panel->SetNumber(place);
        EXPECT_EQ(panel->number->GetText(), shown);
    }
}

TEST_F(Hud, TrackPropsFireOnceAsTheCarEntersTheirWindows) {
    const Ref<SceneObject> root = Spawn(R"(
        Events:
          +TrackEventMgr: {}
          Late: { +TrackEvent: { meter: 900 } }
          Early: { +TrackEvent: { meter: 700 } })");
    TrackEventMgr& events = *root->GetComponent<TrackEventMgr>();
    events.Prepare();
    ASSERT_TRUE(events.OnStart());
    const auto shownAt = [&](float meter, float seconds) {
        Put(*car, meter);
        events.OnUpdate();
        events.OnUpdate();
        StepSeconds(seconds);
        return std::pair(root->Find("Early")->ActiveSelf(), root->Find("Late")->ActiveSelf());
    };
    EXPECT_EQ(shownAt(590, 1), std::pair(false, false));
    EXPECT_EQ(shownAt(610, 4), std::pair(true, false));
    EXPECT_EQ(shownAt(810, 1), std::pair(true, true));
    EXPECT_EQ(shownAt(820, 1.5f), std::pair(false, true));
}

TEST_F(Hud, TheSteeringGuideStandsOnTheBarMovesWhenAskedAgainAndGoes) {
    race.traceCar = car;
    race.headup = Panel<Headup>("Headup");
    race.handle = Spawn("Pedal: { use: _Handle }", hud)->GetComponent<Handle>();
    Component& runner = *Panel<GoldMeasure>("Top/Gold");
    runner.Owner()->SetActive(true);
    const Ref<SceneObject> arrow = MakeTemplate("Arrow: { use: GuideArrow }");

    for (const float x : {120.f, -80.f}) {
        runner.Start(TutoHandle::Guide::SetGuideHandle(x, "TagGuideHandle", arrow));
        StepSeconds(0.5f);
        const Ref<SceneObject> mark = TutoHandle::Guide::guideHandle();
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->Parent(), race.handle->Owner()->Parent());
        EXPECT_EQ(mark->GetRect()->AnchoredPosition(), Vector2(x, race.handle->GetRect()->AnchoredPosition().y));
        const SceneObject& bar = *mark->Parent();
        int marks = 0;
        for (int i = 0; i < bar.ChildCount(); ++i) marks += bar.Child(i)->Name() == "HandleGuide";
        EXPECT_EQ(marks, 1);
    }
    const Ref<SceneObject> mark = TutoHandle::Guide::guideHandle();
    runner.Start(TutoHandle::Guide::DestoryGuideHandle(0));
    StepSeconds(0.5f);
    EXPECT_FALSE(mark);
    EXPECT_FALSE(TutoHandle::Guide::guideHandle());
}

TEST_F(Hud, TutorialSlowMotionLiftsAPauseAndDoesNotOutliveTheRace) {
    race.AddTimer(0, "PageTalkPlayer");
    TutoHandle::Input::SetSlow(true);
    race._OnTimer();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.3f);
    EXPECT_TRUE(TutoHandle::Input::forceEnable());
    TutoHandle::Input::SetSlow(false);
    EXPECT_TRUE(race.ExistTimer("PageTalkPlayer"));

    TutoHandle::Input::SetSlow(true);
    TutoHandle::Input::Reset();
    EXPECT_FALSE(TutoHandle::Input::forceEnable());
    TutoHandle::Input::SetSlow(false);
    EXPECT_FALSE(race.ExistTimer("PageTalkPlayer"));
}

TEST_F(Hud, AFingerThatPressesThePedalAnewInSlowMotionSteers) {
    race.traceCar = car;
    race.headup = Panel<Headup>("Headup");
    race.handle = Spawn("Pedal: { use: _Handle }", hud)->GetComponent<Handle>();
    race.handle->Owner()->SetActive(true);
    race.handle->Show();
    ASSERT_TRUE(StepUntil([&] { return race.handle->isReady(); }));
    const Vector2 size = Screen::Size();
    const Vector2 left(size.x * 0.15f, size.y * 0.1f), right(size.x * 0.85f, size.y * 0.1f);

    Input::SendTouchDown(0, left);
    StepSeconds(0.5f);
    ASSERT_TRUE(race.handle->accel);
    EXPECT_LT(race.handle->rateHandle, 0);

    TutoHandle::Input::SetSlow(true);
    Input::SendTouchUp(0, left);
    StepSeconds(0.2f);
    EXPECT_TRUE(race.handle->accel) << "slow motion holds the pedal";
    Input::SendTouchDown(1, right);
    StepSeconds(0.5f);
    EXPECT_GT(race.handle->rateHandle, 0) << "the new finger steers";

    TutoHandle::Input::SetSlow(false);
    Input::SendTouchUp(1, right);
    StepSeconds(0.2f);
    EXPECT_FALSE(race.handle->accel) << "its lift lets the pedal go once slow motion is over";
}

TEST_F(Hud, AUICameraMadeBeforeTheRaceHasItsCameraClearsNothingUnderABareDisplay) {
    race.cam = nullptr;
    const Ref<Camera> screens = SceneObject::Create("Screens")->AddComponent<Camera>();
    UICamera::RegistCam(screens);
    EXPECT_EQ(screens->clearMode, ClearMode::Nothing);
}

TEST_F(Hud, SpeaksKoreanToAKoreanPlayer) {
    LoadShippedTexts(NatCode::Korean);
    const Ref<SceneObject> korean = Spawn("Korean: { use: kit/Screen, Hud: { use: _Hud } }")->Find("Hud");
    for (const std::string_view panel : {"Top/Record", "Top/Laps", "Top/Booster"})
        korean->Find(panel)->GetComponent<UIRaceEffector>()->Show(0);
    StepSeconds(1);
    const auto read = [&](std::string_view path) { return korean->Find(path)->GetComponent<Text>()->PlainText(); };
    EXPECT_EQ(read("Top/Record/Content/Title"), "시간");
    EXPECT_EQ(read("Top/Laps/Content/Title"), "랩");
    EXPECT_EQ(read("Top/Booster/Content/Title/Text"), "부스트");
    EXPECT_EQ(PlaceText(1, 20), "2<size=20>위</size>");

    const Ref<IntroduceTag> tag = korean->Find("IntroduceTag")->GetComponent<IntroduceTag>();
    tag->Show("Comet", 0, 1);
    EXPECT_EQ(read("IntroduceTag/Order/Text"), "2번째 차량");
}

TEST_F(Hud, EveryRunnersNameFitsItsPanelAtItsOwnSize) {
    const Ref<SceneObject> panel = hud->Find("CriminalCarHP");
    panel->SetActive(true);
    const Ref<Text> name = panel->Find("Gauge/Name")->GetComponent<Text>();
    for (const NatCode language : {NatCode::English, NatCode::Korean}) {
        LoadShippedTexts(language);
        for (const int16_t id : Data::Npcs().GetNpcIDList(/*include_zero*/ false)) {
            name->SetText(Data::Npcs().GetNpc(id)->m_strFullName.Text());
            Step();
            EXPECT_EQ(name->DrawnSize(), name->FontSize()) << EnumName(language) << ": " << name->GetText();
        }
    }
}

TEST_F(Hud, AMetGoalsBannerStandsBelowTheMinimapOnEveryScreen) {
    for (const auto& [height, notch] : {std::pair{1280, 0}, {1600, 80}}) {
        Screen::SetDisplay(720, height, notch, notch > 0 ? 60 : 0);
        AppSetting::originScreenHeight = height;
        AppSetting::safeArea = Screen::SafeArea();
        AppSetting::longHeight = notch > 0;
        const Ref<SceneObject> shown = Spawn("Shown: { use: kit/Screen, Hud: { use: _Hud } }")->Find("Hud");
        race.minimap = shown->Find("Top/Minimap")->GetComponent<Minimap>();
        race.minimap->Owner()->SetActive(true);
        Step();
        SetGoal(ESuggestType::DropGoldGetMore, 1);
        UIRaceSuggest::HitGroundGold();
        const Ref<SceneObject> banner = SceneObject::FindInScenes("MissionAlarm"), board = banner->Find("Band/Board");
        StepSeconds(1);
        const auto screenY = [](Ref<SceneObject> object, float share) {
            const Rect rect = object->GetRect()->LocalRect();
            return Canvas::LocalToScreen(object, {rect.Center().x, rect.y + rect.height * share}).y;
        };
        EXPECT_LT(screenY(board, 1), screenY(race.minimap->Owner(), 0)) << height;
        Destroy(banner);
        Destroy(shown->Parent());
        StepSeconds(5);
    }
}

TEST_F(Hud, TheGoldCounterSlidesInCountsAndLeavesAgainAndAgainMakingNothing) {
    GoldMeasure& counter = *Panel<GoldMeasure>("Top/Gold");
    const float resting = counter.GetRect()->AnchoredPosition().x;
    counter.maxGold = 250;
    for (int round = 1; round <= 3; ++round) {
        const int64_t before = AllocationCount();
        counter.Add(7);
        Step(30);
        counter.Add(5);  // while it holds: counted, and held anew
        Step(150);
        const float heldAt = counter.GetRect()->AnchoredPosition().x;
        Step(90);
        const int64_t after = AllocationCount();
        if (round > 1) EXPECT_EQ(after, before) << round;
        EXPECT_FLOAT_EQ(heldAt, 0) << round;
        EXPECT_EQ(TextAt("Top/Gold/Count"), fmt::format("{}/250", 12 * round)) << round;
        EXPECT_FALSE(counter.Owner()->ActiveSelf()) << round;
        EXPECT_FLOAT_EQ(counter.GetRect()->AnchoredPosition().x, resting) << round;
    }
}

// Also where the count is grouped, as German groups it.
TEST_F(Hud, TheFirstGoldOfARaceMakesNothingOnceTheDisplayIsMade) {
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    GoldMeasure& counter = *Panel<GoldMeasure>("Top/Gold");
    counter.maxGold = 250;
    counter.MakeRoom();
    counter.Owner()->SetActive(true);  // the widgets make their parts at their first showing
    Step();
    counter.Owner()->SetActive(false);
    const int64_t before = AllocationCount();
    counter.Add(1250);
    Step(30);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(TextAt("Top/Gold/Count"), "1.250/250");
}

TEST_F(Hud, TheGoldCountersPicturesHaveTheirRoomOnceTheDisplayIsMade) {
    GoldMeasure& counter = *Panel<GoldMeasure>("Top/Gold");
    counter.maxGold = 250;
    counter.MakeRoom();
    EXPECT_FALSE(counter.Owner()->ActiveSelf());
    counter.Add(1250);
    Step();
    ASSERT_EQ(TextAt("Top/Gold/Count"), "1,250/250");
    const float scale = Canvas::RootOf(counter.Owner())->ScaleFactor();
    const std::vector<Ref<Graphic>> pictures = counter.Owner()->GetComponentsInChildren<Graphic>();
    const int64_t before = AllocationCount();
    for (const Ref<Graphic>& picture : pictures) picture->GetMesh(scale);
    EXPECT_EQ(AllocationCount(), before) << "its first coming, as it is drawn";
}

TEST_F(Hud, TheSpeedometersPicturesHaveTheirRoomOnceTheDisplayIsMade) {
    Headup& headup = *Panel<Headup>("Headup");
    headup.MakeRoom();
    EXPECT_FALSE(headup.Owner()->ActiveSelf());
    EXPECT_EQ(TextAt("Headup/Rule/Units"), "0") << "what it showed";
    car->physic->spdKm = 123;
    headup.Show();
    StepSeconds(1);
    ASSERT_EQ(TextAt("Headup/Rule/Hundreds") + TextAt("Headup/Rule/Tens") + TextAt("Headup/Rule/Units"), "123");
    const float scale = Canvas::RootOf(headup.Owner())->ScaleFactor();
    const std::vector<Ref<Graphic>> pictures = headup.Owner()->GetComponentsInChildren<Graphic>();
    const int64_t before = AllocationCount();
    for (const Ref<Graphic>& picture : pictures) picture->GetMesh(scale);
    EXPECT_EQ(AllocationCount(), before) << "its first showing, as it is drawn";
}

// Chinese writes its places "第1名", with a word before the number too.
TEST_F(Hud, WritesAPlaceAsEachLanguageDoes) {
    for (const auto& [language, place] : {std::pair{NatCode::Chinese, "第3<size=20>名</size>"},
                                          {NatCode::Japanese, "3<size=20>位</size>"},
                                          {NatCode::English, "3<size=20>RD</size>"}}) {
        LoadShippedTexts(language);
        EXPECT_EQ(PlaceText(2, 20), place) << EnumName(language);
    }
}

TEST_F(Hud, APlaceIsWrittenAgainAndAgainWithoutMakingAString) {
    const std::string first(PlaceText(10, 20));  // the kept room
    const int64_t before = AllocationCount();
    for (int round = 0; round < 3; ++round)
        for (int place = 0; place < 8; ++place) PlaceText(place, 20);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(first, "11<size=20>" + STR::Get("HUD_PLACE_N") + "</size>");
    EXPECT_EQ(PlaceText(0, 28), "1<size=28>" + STR::Get("HUD_PLACE_1") + "</size>");
}
