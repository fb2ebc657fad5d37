/*
 * Plays short scripts against a small page and checks both the outcome and the report written to
 * stderr. Play writes the script to a temporary folder, loads it, runs it on a stepped main loop
 * and keeps the captured output in report. The page is spawned once for a test, so what one Play
 * changes is still there for the next, and tests undo it where that matters. A failed run leaves
 * failure.png in the folder, which tests remove or check for. Monkey runs also share an
 * environment variable, through which a restarted process learns how many steps are left.
 */
#include "playtest/Playtest.h"

#include <gmock/gmock.h>
#include <regex>

#include "data/ShippedData.h"
#include "engine/assets/Content.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/Files.h"
#include "engine/core/ScopeExit.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "fx/TitleMsg.h"
#include "playtest/Inspection.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using Outcome = Playtest::Outcome;

// Must be the name the player itself uses, since the tests both read what it left there and set it
// to pose as a restarted process.
constexpr const char* monkeyLeftVariable = "VAULT_MONKEY_STEPS_LEFT";

// Under can be seen but not tapped: Cover is transparent, yet it comes later, is twice as high
// from the same bottom edge and takes the touch. The blocks that start inactive hold layouts for
// the shot tests, which switch on just what they need, so that a plain shot of the page finds no
// fault.
constexpr const char* page = R"(
Page:
  fill: 0
  +EventSystem: {}
  +Canvas: { mode: Overlay }
  +Raycaster: {}
  Menu:
    Row: { top: 0, height: 100, +Image: {}, +Button: {}, Label: { +Text: { text: "<color=red>First</color> row" } } }
    Row#2: { top: 100, height: 100, +Image: {}, +Button: {}, Label: { +Text: { text: Second row } } }
    Under: { bottom: 0, height: 100, +Image: {}, +Button: {} }
  Cover: { bottom: 0, height: 200, +Image: { color: "#00000000" } }
  Cramped: { active: false, width: 30, height: 30, +Text: { text: Far too many words for this } }
  Keyed: { active: false, width: 300, height: 60, +Text: { text: UI_0042 } }
  Narrow: { active: false, top: 200, width: 60, height: 200, +Text: { text: Championship } }
  Blank: { active: false, width: 30, height: 30, +RawImage: {} }
  Plate:
    active: false
    top: 300
    width: 200
    height: 60
    +Image: {}
    Figure: { width: 0, height: 40, +Text: { text: "12:00", align: MiddleCenter, horizontal: Overflow } }
    Name: { left: 10, width: 80, +Text: { text: A name far too long for it, horizontal: Overflow } }
    Tag: { left: 10, width: 80, +Text: { text: A tag as wide as its words, horizontal: Overflow } }
    Shrunk: { left: 0, width: 20, +Text: { text: Far too long, bestFit: true, horizontal: Overflow } }
  Notes:
    active: false
    top: 400
    width: 200
    height: 60
    +Image: {}
    +Mask: {}
    +ScrollArea: { content: Content }
    Content: { top: 0, height: 40, +Text: { text: "One\nTwo\nThree\nFour", vertical: Overflow } }
  Rule:
    active: false
    top: 500
    width: 168
    height: 3
    +Image: {}
    Place: { left: 2, width: 90, bottom: 2, height: 52, +Text: { text: 5TH, horizontal: Overflow, vertical: Overflow } }
  Edge: { active: false, right: 10, width: 0, height: 40, +Text: { text: Off the side, horizontal: Overflow } }
  Marker: { active: false, left: -90, width: 0, height: 40, +Text: { text: Off with its car, horizontal: Overflow } }
  Unit: { active: false, right: -60, width: 80, height: 40, +Text: { text: pts } }
  Tabs:
    active: false
    top: 600
    width: 360
    height: 60
    Race: { left: 0, width: 120, +Text: { text: Race, size: 30, bestFit: true, minSize: 10 } }
    Rewards: { left: 120, width: 120, +Text: { text: Rewards, size: 30, bestFit: true, minSize: 10 } }
    Long: { left: 240, width: 120, +Text: { text: Championships, size: 30, bestFit: true, minSize: 10 } }
    Hint: { left: 0, width: 120, top: 60, height: 40, +Text: { text: Tap a tab, size: 30, bestFit: true, minSize: 10 } }
    Board: { active: false, left: 0, width: 240, +Image: {} }
  Line:
    active: false
    top: 700
    left: 0
    right: 0
    height: 40
    Price: { left: 0, width: 80, +Text: { text: "40", size: 30, bestFit: true, minSize: 10 } }
    Near: { active: false, left: 100, width: 60, +Text: { text: Giveaways, size: 30, bestFit: true, minSize: 10 } }
    Far: { right: 0, width: 60, +Text: { text: Giveaways, size: 30, bestFit: true, minSize: 10 } }
)";

class PlaytestTest : public WorldTest {
protected:
    PlaytestTest() { Spawn(page); }

    Outcome Play(std::string_view script) {
        Files::WriteAtomically(folder / "test.play", script);
        // Loaded before the capture starts, because a bad script throws here. Were the capture
        // already open, it would never be closed, and the next Play could not start its own.
        const std::vector<::Step> steps = LoadScript(folder / "test.play");
        MainLoop loop(nullptr, MainLoop::Clock::Stepped);
        testing::internal::CaptureStderr();
        const Outcome outcome = Playtest(loop, folder).Run(steps);
        report = testing::internal::GetCapturedStderr();
        return outcome;
    }

    // Finds the row by its place under Menu, 0 for the first, so it still works after a test has
    // renamed the row.
    static Event<>& ClickOf(int row) {
        return SceneObject::FindInScenes("Menu")->Child(row)->GetComponent<Button>()->onClick;
    }

    const TempFolder temporary;
    // Refers into temporary, so it must be declared after it: members are initialised in the order
    // they stand.
    const fs::path& folder = temporary.Path();
    std::string report;
};

TEST_F(PlaytestTest, FindsControlsByNameNumberTextAndPlace) {
    std::string clicks;
    ClickOf(0).Add([&] { clicks += '1'; });
    ClickOf(1).Add([&] { clicks += '2'; });
    Files::WriteAtomically(folder / "pieces/more.play", "tap 300 1230\n");
    // Texts are compared as shown, so the colour tag in the first row does not count, and a star
    // stands for any run of letters. Cramped is inactive, which is enough for wait-gone.
    EXPECT_EQ(Play(R"(tap Page/Row   # a comment
                      tap Row#2
                      tap "Menu/=Second row"
                      include pieces/more.play
                      expect-text Row First row
                      expect-text Menu Sec*w
                      wait-gone Cramped
                      shot fine)"),
              Outcome::Passed)
        << report;
    // The four taps in order: the path finds the first row, the number the second, the label's
    // text the second again, and the point in the included file falls on the first.
    EXPECT_EQ(clicks, "1221");
}

TEST_F(PlaytestTest, FailsWithLineReasonAndPicture) {
    // Each line has one reason to fail. Row shows "First row", so expecting "First" fails too: the
    // whole text has to match unless a star leaves it open.
    const std::pair<const char*, const char*> cases[] = {
        {"tap Under", "Page/Cover would take the touch"},
        {"tap Menu/Nothing", "no active object"},
        {"expect-text Row First", "it shows \"First row\""},
        {"wait-for Cramped 1", "no active object"},
        {"wait-gone Menu 1", "still there"},
        {"wait soon", "is no number"},
        {"type hello", "no field takes text"},
        {"tap 1 2 3", "this step is written"},
        {"dance", "no such step"},
        {"expect-error never", "no error with"},
        {"expect-quit 1", "does not quit"},
        {"expect-text Row \"$what row\"", "nothing was remembered as $what"},
        {"remember Row \"$which Third\"", "it shows \"First row\""},
        {"remember Row First", "names nothing to remember"},
        {"wait-for \"Menu/Row*[Third row]\" 1", "no active object"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_EQ(Play(fmt::format("wait 0.1\n{}", line)), Outcome::Failed) << line;
        EXPECT_THAT(report, testing::AllOf(HasSubstr("test.play:2"), HasSubstr(reason)));
        // True means the picture was there, so this checks that the failure saved one and clears
        // it for the next case.
        EXPECT_TRUE(fs::remove(folder / "failure.png"));
    }
    // A script that includes itself or leaves a quote open is refused while loading, before any
    // step has run, so it throws instead of giving an outcome.
    EXPECT_THROW(Play("include test.play"), StepFailure);
    EXPECT_THROW(Play("tap \"Row"), StepFailure);
}

TEST_F(PlaytestTest, RemembersShownTextsAndFindsRowsByThem) {
    std::string clicks;
    ClickOf(1).Add([&] { clicks += '2'; });
    // The pattern "$which row" against "Second row" remembers "Second". Remembering again from the
    // first row replaces it with "First", so the second row is then checked by its literal text,
    // and "$which row" now means "First row". The brackets pick, among the rows, the one that
    // shows the text.
    EXPECT_EQ(Play(R"(remember Row#2 "$which row"
                      expect-text Menu "$which row"
                      remember Row "$which row"
                      expect-text Row#2 "Second row"
                      expect-text Row "$which row"
                      tap "Menu/Row*[Second*]"
                      expect-text "Menu/Row*[Second row]/Label" "Second row")"),
              Outcome::Passed)
        << report;
    EXPECT_EQ(clicks, "2");
}

// A count whose end another clock decides: each figure must follow the one before, however soon it ends.
TEST_F(PlaytestTest, ACountDownGoesFigureByFigureUntilItEndsWherever) {
    // Counted in stepped frames, so the timing does not depend on the machine. Three figures show
    // from frames 0, 30 and 60, and the count is over at frame 90.
    constexpr int framesAFigure = 30;
    std::vector<std::string> figures;
    bool goesAtTheEnd = true;
    int frame = 0;
    // The event outlives the test, and the listener's figures do not.
    const Subscription counting = Playtest::BeforeFrame().Add([&] {
        const Ref<SceneObject> row = SceneObject::FindInScenes("Menu")->Child(1);
        const size_t at = static_cast<size_t>(frame++ / framesAFigure);
        // Past the last figure the text is left alone, so a row that does not go away keeps
        // showing that figure.
        if (at < figures.size()) row->Child(0)->GetComponent<Text>()->SetText(figures[at]);
        row->SetActive(at < figures.size() || !goesAtTheEnd);
    });
    const ScopeExit stopCounting([counting] { Playtest::BeforeFrame().Remove(counting); });
    // A count may end early if its row goes away, so 4, 3, 2 passes without a 1. A row that stays
    // must have reached 0: 2, 1, 0 passes, but 3, 2 fails. In between, a figure must be one less
    // than the last, which 1 after 3 and Go after 2 are not.
    const struct {
        std::vector<std::string> figures;
        bool goesAtTheEnd;
        const char* reason;  // none for a count that passes
    } cases[] = {
        {{"4", "3", "2"}, true, nullptr},
        {{"2", "1", "0"}, false, nullptr},
        {{"4", "3", "1"}, true, "it showed 1 after 3"},
        {{"3", "2", "Go"}, true, "it showed Go after 2"},
        {{"3", "2"}, false, "it still shows 2"},
    };
    for (const auto& count : cases) {
        figures = count.figures;
        goesAtTheEnd = count.goesAtTheEnd;
        // The listener is shared by the cases, so the count is wound back before each play.
        frame = 0;
        const Outcome outcome = Play(fmt::format("expect-count-down Row#2 {} 2", count.figures.front()));
        if (!count.reason) {
            EXPECT_EQ(outcome, Outcome::Passed) << report;
            continue;
        }
        EXPECT_EQ(outcome, Outcome::Failed) << count.reason;
        EXPECT_THAT(report, HasSubstr(count.reason));
        fs::remove(folder / "failure.png");
    }
}

TEST_F(PlaytestTest, DragsToAnObjectOverSomeSeconds) {
    // From the second row to the middle of the first, wherever the screen has put them.
    EXPECT_EQ(Play("touch down Row#2\ntouch move Row 0.5"), Outcome::Passed) << report;
    // The touch stays down after the first script has ended, so its position can be read here
    // before a second script lifts it.
    EXPECT_EQ(Input::PointerPosition(), ScreenMiddle(SceneObject::FindInScenes("Menu")->Child(0)));
    EXPECT_EQ(Play("touch up"), Outcome::Passed) << report;
}

TEST_F(PlaytestTest, ShotFailsOnWhatLooksBroken) {
    for (const char* name : {"Cramped", "Keyed", "Narrow", "Blank"})
        SceneObject::FindInScenes("Page")->Find(name)->SetActive(true);
    // One shot must report all four faults below, not stop at the first.
    EXPECT_EQ(Play("shot broken"), Outcome::Failed);
    // The bar marks where the word breaks: in a box 60 wide, Championship goes on to a new line
    // after "Cha".
    for (const char* fault :
         {"Cramped overflows", "Keyed shows a key", "Narrow breaks a word at \"Cha|mpions\"", "Blank has no picture"})
        EXPECT_THAT(report, HasSubstr(fault));
    // A number between underscores is a placeholder nobody filled in, and counts as a key. The
    // name Racer_7, at the end of this test, has an underscore and a digit but must not.
    EXPECT_TRUE(ShowsTextKey("You won _1_ gold"));
    fs::remove(folder / "failure.png");

    // Texts free to run past their own boxes are held by the panel, the scroll and the screen.
    for (const char* name : {"Cramped", "Keyed", "Narrow", "Blank"})
        SceneObject::FindInScenes("Page")->Find(name)->SetActive(false);
    // A text in its own box still runs off the screen where the box is set past its edge.
    for (const char* name : {"Plate", "Notes", "Rule", "Edge", "Marker", "Unit"})
        SceneObject::FindInScenes("Page")->Find(name)->SetActive(true);
    EXPECT_EQ(Play("shot spilt"), Outcome::Failed);
    // Tag starts 10 into a plate 200 wide and its words run past the far side. Shrunk is allowed
    // to shrink, yet does not fit a width of 20. Unit is 80 wide with 60 of that beyond the
    // screen's edge.
    for (const char* fault : {"Plate/Name spills out of Page/Plate", "Plate/Tag spills out of Page/Plate",
                              "Plate/Shrunk overflows", "Edge runs off the screen", "Unit runs off the screen"})
        EXPECT_THAT(report, HasSubstr(fault));
    // Figure has a box of no width, but its text stays within the plate. Content is clipped by the
    // mask of its scroll area. Place stands 52 high on a rule 3 high, which is no panel to spill
    // from. Marker's box lies wholly off the screen, unlike Unit's, which is cut by the edge.
    for (const char* held : {"Figure", "Content", "Place", "Marker"}) EXPECT_THAT(report, Not(HasSubstr(held)));
    EXPECT_FALSE(ShowsTextKey("FINAL LAP for Racer_7"));
}

// A tab whose word best fit shrank to fit its box reads as broken beside tabs of its kind drawn at their size; a
// label that keeps near its own size is no fault, nor is one that is small by design, nor one whose tabs are hidden
// under a board drawn over them.
TEST_F(PlaytestTest, ShotFailsOnALabelDrawnFarSmallerThanItsRow) {
    const Ref<SceneObject> tabs = SceneObject::FindInScenes("Page")->Find("Tabs");
    tabs->SetActive(true);
    // The three tabs have equal boxes and the same size of 30, and Championships alone has to
    // shrink far below it. The hint sits on the line under them and is not compared.
    EXPECT_EQ(Play("shot tabs"), Outcome::Failed);
    EXPECT_THAT(report, HasSubstr("is drawn far smaller than"));
    EXPECT_THAT(report, HasSubstr("\"Championships\""));
    EXPECT_THAT(report, Not(HasSubstr("\"Tap a tab\"")));
    fs::remove(folder / "failure.png");

    const Ref<SceneObject> board = tabs->Find("Board");
    // The board is 240 wide and covers Race and Rewards, but not Championships, which begins at
    // 240. With its neighbours hidden there is nothing left to compare it with.
    board->SetActive(true);
    EXPECT_EQ(Play("shot tabs"), Outcome::Passed) << report;
    // The first sibling is drawn first, so the same board now lies behind the tabs and the fault
    // is back.
    board->SetAsFirstSibling();
    EXPECT_EQ(Play("shot tabs"), Outcome::Failed) << "a board behind the tabs hides none of them";
    fs::remove(folder / "failure.png");
    board->SetActive(false);

    // A short word in the same box keeps its size, which shows that the fault came from the
    // shrinking and not from the tab's place.
    tabs->Find("Long")->GetComponent<Text>()->SetText("Ranks");
    EXPECT_EQ(Play("shot tabs"), Outcome::Passed) << report;
}

// A word shrunk beside a figure on its line is a fault; one across the screen from it is read with other things.
TEST_F(PlaytestTest, ShotReadsALineOnlyAlongNearNeighbours) {
    const Ref<SceneObject> line = SceneObject::FindInScenes("Page")->Find("Line");
    line->SetActive(true);
    // Far holds the same long word in the same width of 60 as Near, so it shrinks just as much. It
    // passes because Price, the other text on the line, is at the opposite side.
    EXPECT_EQ(Play("shot line"), Outcome::Passed) << report;

    // Near begins at 100, which is 20 past the end of Price, close enough to be read together with
    // it.
    line->Find("Near")->SetActive(true);
    EXPECT_EQ(Play("shot line"), Outcome::Failed);
    EXPECT_THAT(report, HasSubstr("Line/Near is drawn far smaller than Page/Line/Price"));
    EXPECT_THAT(report, Not(HasSubstr("Line/Far is drawn")));
    fs::remove(folder / "failure.png");
}

// The race's titles shrink to the view in every language, even German's last lap on a narrow screen, and the picture
// check still catches one that runs off both sides of the screen at once.
TEST_F(PlaytestTest, ShotFailsOnARaceTitleWiderThanTheScreen) {
    Screen::SetDisplay(720, 1600, 80, 60);
    MountBakedContent();
    LoadShippedTexts(NatCode::Germany);
    // The texts are shared by the whole process, so English is put back even if the test ends
    // early.
    const ScopeExit english([] { LoadShippedTexts(NatCode::English); });
    const Ref<SceneObject> cameras = Spawn("Cameras: { use: _RaceCamera }");
    TitleMsg& title = *cameras->Find("Titles/Tiny")->GetComponent<TitleMsg>();
    // Asks for the faults directly, without a script, and looks for this one alone, so other
    // faults in the race's scene do not matter here.
    const auto spills = [] {
        return std::ranges::any_of(VisibleFaults(), [](const std::string& fault) {
            return fault.find("Tiny runs off both sides of the screen") != std::string::npos;
        });
    };
    title.Show("FINAL LAP");
    StepSeconds(0.8f);  // swung in and half way across
    EXPECT_FALSE(spills()) << "the longest title fits the view";

    const Ref<SceneObject> letters = title.Letters()->Owner()->Parent();
    // Doubling the letters makes the same title too wide, which proves that the check above could
    // have failed. The step after it lets a frame pass with the new scale.
    letters->SetLocalScale(letters->LocalScale() * 2);
    Step();
    EXPECT_TRUE(spills());
    DestroyImmediate(cameras);
}

TEST_F(PlaytestTest, ErrorsAndEndsFailUnlessExpected) {
    ClickOf(0).Add([] { Log::Error("the tyre is flat"); });
    // The tap itself works; the error logged while it runs is what fails the script.
    EXPECT_EQ(Play("tap Row"), Outcome::Failed);
    // The expectation stands before the step that logs the error, and it covers the errors of a
    // monkey run as well.
    EXPECT_EQ(Play("expect-error is flat\ntap Row"), Outcome::Passed) << report;
    EXPECT_EQ(Play("expect-error is flat\nmonkey 1 40"), Outcome::Passed) << report;
    errors.Take("is flat");

    ClickOf(1).Add(Application::Restart);

    // A restart that the script did not expect is a failure. KeepRunning then takes the request
    // back, so that the next script does not begin with the application already ending.
    EXPECT_EQ(Play("tap Row#2"), Outcome::Failed);
    Application::KeepRunning();
    EXPECT_EQ(Play("tap Row#2\nexpect-restart\nwait 1"), Outcome::Restarted) << report;
}

TEST_F(PlaytestTest, MonkeyCarriesItsStepsIntoTheNextProcess) {
    ClickOf(1).Add(Application::Restart);
    // A monkey may hit a restart by chance, so it needs no expect-restart to end as Restarted.
    EXPECT_EQ(Play("monkey 1 40"), Outcome::Restarted) << report;
    ASSERT_NE(std::getenv(monkeyLeftVariable), nullptr);
    const int left = std::atoi(std::getenv(monkeyLeftVariable));
    EXPECT_GE(left, 0);
    // Fewer than the 40 asked for, as the tap that restarted was itself a step.
    EXPECT_LT(left, 40);

    Application::KeepRunning();
    // Poses as the next process with nothing left to do. The variable wins over the script's 40:
    // no step is taken, so the row that restarts is not tapped and the run passes. The player then
    // removes the variable, or a later monkey would take its count.
    setenv(monkeyLeftVariable, "0", /*overwrite*/ 1);
    EXPECT_EQ(Play("monkey 1 40"), Outcome::Passed) << report;
    EXPECT_EQ(std::getenv(monkeyLeftVariable), nullptr);
}

TEST_F(PlaytestTest, MonkeySeedsWalkApartAfterARestart) {
    const Ref<SceneObject> first = SceneObject::FindInScenes("Menu")->Child(0);
    ClickOf(0).Add([&] { first->SetName(first->Name() == "Row" ? "Lit" : "Row"); });
    // Where it went at each of its last 39 steps, counted from the first of them.
    const auto path = [&](const std::string& script) {
        EXPECT_EQ(Play(script), Outcome::Passed) << report;
        // Puts the page back as it was, so that both walks start from the same place.
        first->SetName("Row");
        std::vector<std::string> places;
        const std::regex place("monkey, step (\\d+): (.*)");
        std::optional<int> start;
        for (std::sregex_iterator found(report.begin(), report.end(), place), end; found != end; ++found) {
            const int step = std::stoi((*found)[1]);
            // Steps are numbered from the first one found, since a resumed walk does not begin at
            // the same number as a new one. If the report starts at step 2, steps 2 and 3 become 0
            // and 1.
            places.push_back(fmt::format("{}: {}", step - start.value_or(step), (*found)[2].str()));
            start = start.value_or(step);
        }
        return places;
    };
    setenv(monkeyLeftVariable, "39", /*overwrite*/ 1);
    const std::vector<std::string> restarted = path("monkey 1 40");
    // Without this, an empty walk would differ from the other and pass for no reason.
    EXPECT_GT(restarted.size(), 5u);
    // Seed 1 with one step done must not walk like seed 2 with none done. The two would meet if a
    // restart merely added the steps done to the seed, as 1 + 1 and 2 + 0 are equal.
    EXPECT_NE(restarted, path("monkey 2 39"));
}

TEST_F(PlaytestTest, MonkeyFailsWhereNoTapNorBackLeadsAnywhereNew) {
    const Ref<SceneObject> first = SceneObject::FindInScenes("Menu")->Child(0);
    const Ref<SceneObject> second = SceneObject::FindInScenes("Menu")->Child(1);
    int taps = 0;
    // Traps all: only the first row's button does anything, and that never leads away from the page.
    const std::tuple<const char*, std::function<void()>, const char*> traps[] = {
        {"does nothing", [] {}, "it went round 1 whereabouts"},
        {"toggles its own name and label",
         [&] {
             first->SetName(first->Name() == "Row" ? "Lit" : "Row");
             first->Find("Label")->GetComponent<Text>()->SetText(first->Name());
         },
         "it went round 2 whereabouts"},
        {"shows and hides the other row", [&] { second->SetActive(!second->ActiveSelf()); },
         "it went round 2 whereabouts"},
    };
    for (const auto& [trap, click, circle] : traps) {
        const Subscription clicking = ClickOf(0).Add(click);
        // 700 steps leave room for the 600 without anything new that the player allows. A button
        // that does nothing keeps to one whereabouts; a toggle goes between two, and returning to
        // either is not new.
        EXPECT_EQ(Play("monkey 1 700"), Outcome::Failed) << trap;
        EXPECT_THAT(report, testing::AllOf(HasSubstr("no tap nor the back key has led anywhere new in 600 steps"),
                                           HasSubstr(circle)))
            << trap;
        EXPECT_TRUE(fs::remove(folder / "failure.png"));
        // The next trap must be alone on the button, and both rows must look as they did at the
        // start.
        ClickOf(0).Remove(clicking);
        first->SetName("Row");
        second->SetActive(true);
    }

    // Each tap opens somewhere it has not been.
    ClickOf(0).Add([&] { first->SetName(fmt::format("Room{}", ++taps)); });
    // The same 700 steps now pass, because a name not seen before starts the count of fruitless
    // steps again.
    EXPECT_EQ(Play("monkey 1 700"), Outcome::Passed) << report;
}

TEST_F(PlaytestTest, MonkeyTakesBackWhatItTyped) {
    // Only a short name lets the row lead on, and the monkey's texts soon fill the field past that.
    SceneObject::FindInScenes("Menu")->Child(1)->SetActive(false);
    const auto field = Spawn(R"(Name: { top: 200, height: 100, +Image: {}, Text: { +Text: {} },
                 +InputField: { textComponent: Text, characterLimit: 12 } })",
                             SceneObject::FindInScenes("Menu"))
                           ->GetComponent<InputField>();
    const Ref<SceneObject> first = SceneObject::FindInScenes("Menu")->Child(0);
    int taps = 0;
    ClickOf(0).Add([&] {
        // Leads on for texts of 1 to 9 characters, while the field takes up to 12, so a full field
        // makes the row a dead end.
        if (!field->GetText().empty() && field->GetText().size() <= 9) first->SetName(fmt::format("Room{}", ++taps));
    });
    // Long enough for the 600-step limit to strike if the monkey never emptied the field, since
    // the row would stop leading anywhere once the text had grown past nine.
    EXPECT_EQ(Play("monkey 1 2000"), Outcome::Passed) << report;
    EXPECT_GT(taps, 3);
}

TEST_F(PlaytestTest, LevelFailsOnlyWhenSomethingClimbs) {
    EXPECT_EQ(Play("expect-level"), Outcome::Failed);
    EXPECT_THAT(report, HasSubstr("no level was marked"));
    // The mark outlives the script that set it: the later plays compare with this one without
    // marking again.
    EXPECT_EQ(Play("mark-level\nwait 1\nexpect-level"), Outcome::Passed) << report;

    Event<> somewhere;
    std::vector<Subscription> kept;
    for (int listener = 0; listener < 10; ++listener) kept.push_back(somewhere.Add([] {}));
    // The listeners sit on an event that has nothing to do with the page, so the level must count
    // those of the whole process.
    EXPECT_EQ(Play("expect-level"), Outcome::Failed);
    EXPECT_THAT(report, HasSubstr("listeners"));
    for (const Subscription subscription : kept) somewhere.Remove(subscription);
    // Passes again once they are removed, so a failed check does not move the mark.
    EXPECT_EQ(Play("expect-level"), Outcome::Passed) << report;

    // A banner that passes is no leak: the level is taken once it has gone.
    {
        const Ref<SceneObject> banner = Spawn("Banner: {}");
        banner->SetName("MissionAlarm");
        const Ref<SceneObject> part = MakeTemplate("Part: {}");
        for (int copy = 0; copy < 100; ++copy) Instantiate(part, banner);
        // The banner and its hundred parts are still there when the next script starts, and go
        // after three seconds. The check has to wait for that before it compares.
        Destroy(banner, /*delaySeconds*/ 3);
    }
    EXPECT_EQ(Play("expect-level"), Outcome::Passed) << report;

    // Again a hundred objects, but nothing will destroy these, so waiting does not bring the level
    // down.
    for (int copy = 0; copy < 100; ++copy) Spawn("Leaked: {}");
    EXPECT_EQ(Play("expect-level"), Outcome::Failed);
}

}  // namespace
