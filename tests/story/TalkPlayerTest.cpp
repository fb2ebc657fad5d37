/*
 * Plays tutorial and story groups from small tables and checks which group starts, which line
 * plays next and when the page closes. A test loads rows made by Group, sets a group off with
 * Trigger and steps until the player's current index shows the line it expects. That index counts
 * from 0 and is the table's Index less one. Completed groups, the active story and the login are
 * shared state, so the fixture resets them first. The last tests need no group and check the touch
 * latch, target lookup, curtain frame and typing directly.
 */
#include "account/AccountDataStory.h"
#include "data/ShippedData.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "lists/UIEnabler.h"
#include "modes/Affinity.h"
#include "net/VNetClient.h"
#include "story/PageTalkPlayer.h"
#include "story/UITalkBox.h"
#include "ui/AccountPageTest.h"
#include "ui/PageMsgBox.h"
#include "ui/UITag.h"

namespace {

// The columns stand in the order in which Group writes its values.
const std::string TutorialHeader = "ID\tPrevID\tTrophy\tTalkTitle\tIndex\tActionType\tParam1\tParam2\n";

/// The rows of one group: its id, the group before it, the level it needs, then action and parameters a line.
std::string Group(int id, int prev, int level, std::vector<std::tuple<int, float, std::string>> lines) {
    // Index starts at 1 and follows the order of the lines, so the first tuple is the line that
    // the player calls 0.
    std::string rows;
    int index = 0;
    for (const auto& [action, param, text] : lines)
        rows +=
            fmt::format("{}\t{}\t{}\tTUTO_TITLE_01\t{}\t{}\t{}\t{}\n", id, prev, level, ++index, action, param, text);
    return rows;
}

// These are the numbers of the table's ActionType column. A group opens with a None line that
// holds its trigger: the kind in Param1 and the tag in Param2.
constexpr int None = 1, Talk = 5, CurtainGroup = 6, SetComplete = 26, WaitForSec = 17, TalkQuestion = 34,
              MarkQuestionRepeat = 35;
constexpr int ObjectEnable = 1;

class TalkPlayer : public AccountPageTest {
protected:
    // The history is emptied before LogIn. A test that changes the account afterwards, such as its
    // level, logs in again.
    TalkPlayer() {
        Affinity::ReleaseStoryTalk();
        account.m_unTutoHistory0 = account.m_unTutoHistory64 = 0;
        LogIn();
    }
    /// Completions are sent to a game server that this test has not got.
    ~TalkPlayer() override {
        // The client is cleared first, then the errors of sending without a server are taken, as
        // they are expected here.
        Tolvenmark::VNetClient::Clear();
        errors.Take("no server has been selected");
        errors.Take("VNetClient SendEvt Error");
    }

    static void Tables(const std::string& groups) { LoadShippedTables({{"xls.Tutorial", TutorialHeader + groups}}); }
    static bool Trigger(const std::string& tag) {
        return PageTalkPlayer::CheckStart(Tolvenmark::ETalkStartType::ObjectEnable, tag, nullptr);
    }
    static Ref<PageTalkPlayer> Player() { return Page::Obj<PageTalkPlayer>(); }
};

TEST_F(TalkPlayer, StartsTheFirstGroupThatItsRulesLet) {
    // Level 3 is below the 5 that group 1 asks for, so that group is passed over.
    account.m_sAccountLv = 3;
    LogIn();
    Tables(Group(1, 0, 5, {{None, ObjectEnable, "TagA"}, {WaitForSec, 60, ""}}) +  // needs level 5
           Group(2, 9, 0, {{None, ObjectEnable, "TagA"}, {WaitForSec, 60, ""}}) +  // needs group 9 first
           Group(3, 0, 0, {{None, ObjectEnable, "TagA"}, {WaitForSec, 60, ""}}) +  // starts
           Group(4, 0, 0, {{None, ObjectEnable, "TagA"}, {WaitForSec, 60, ""}}) +  // waits for a later trigger
           Group(9, 0, 0, {{None, ObjectEnable, "TagB"}, {WaitForSec, 60, ""}}));
    EXPECT_FALSE(Trigger("TagC"));
    EXPECT_TRUE(Trigger("TagA"));
    Step();
    EXPECT_TRUE(AccountData::Tutorial::CheckCompleted(3)) << "a group is done as soon as it starts";
    EXPECT_FALSE(AccountData::Tutorial::CheckCompleted(4));
    EXPECT_FALSE(Trigger("TagA")) << "no second talk without a tag while one plays";

    // The running talk has to go first, since it would refuse the trigger by itself and hide the
    // effect of the story.
    PageMgr::Remove(Player());
    StepSeconds(1);
    Affinity::ActiveGroupID = 40;
    EXPECT_FALSE(Trigger("TagA")) << "while a story plays, no tutorial group starts";
    Affinity::ReleaseStoryTalk();
    // Group 3 is completed, and groups 1 and 2 are still held back, so the same tag now reaches
    // group 4.
    EXPECT_TRUE(Trigger("TagA"));
    Step();
    EXPECT_TRUE(AccountData::Tutorial::CheckCompleted(4));
}

TEST_F(TalkPlayer, StartsADriftTalkAnywhereOutsideARaceAndLetsATagWaitItsTurn) {
    constexpr int DriftStart = 9;
    Tables(Group(1, 0, 0, {{None, DriftStart, "300"}, {WaitForSec, 60, ""}}) +
           Group(2, 0, 0, {{None, ObjectEnable, "TagLater"}, {WaitForSec, 60, ""}}));
    EXPECT_TRUE(PageTalkPlayer::CheckStart(Tolvenmark::ETalkStartType::DriftStart, "", nullptr))
        << "without a race the distance does not hold it back";
    Step();
    // The tag appears by itself, without a call to Trigger, and does so while the drift talk is
    // playing.
    Spawn("Later: { +UITag: { tag: TagLater } }");
    StepSeconds(1);
    EXPECT_FALSE(AccountData::Tutorial::CheckCompleted(2)) << "a tag that shows during a talk waits";
    PageMgr::Remove(Player());
    // Nothing is triggered here either: the waiting tag has to start group 2 once the player is
    // gone.
    EXPECT_TRUE(StepUntil([] { return AccountData::Tutorial::CheckCompleted(2); }, 5)) << "and asks again after it";
    EXPECT_TRUE(PageTalkPlayer::OnPlay());
}

TEST_F(TalkPlayer, PlaysInFastPlayOnlyWhatCannotBeSkipped) {
    // Talks and one-second curtains can be skipped; the rest acts on the game.
    Tables(
        Group(1, 0, 0,
              {{None, ObjectEnable, "TagMixed"},
               {Talk, 7, "TUTO_01_WELCOME"},
               {CurtainGroup, 2, "TagNone"},
               {SetComplete, 40, ""},
               {Talk, 7, "TUTO_01_RIVAL"},
               {WaitForSec, 60, ""}}) +
        Group(2, 0, 0, {{None, ObjectEnable, "TagTalks"}, {Talk, 7, "TUTO_01_WELCOME"}, {Talk, 1, "TUTO_01_RIVAL"}}));
    ASSERT_TRUE(Trigger("TagMixed"));
    ASSERT_TRUE(StepUntil([] { return Player() && Player()->CurrentIndex() == 1; }));
    // Without fast play the next line is simply the following one, the curtain at 2.
    EXPECT_EQ(Player()->GetNextIndex(), 2);
    Player()->ConfirmSkip();
    EXPECT_EQ(Player()->GetNextIndex(), 3) << "the curtain is skipped, the completion is not";
    ASSERT_TRUE(StepUntil([] { return Player()->CurrentIndex() == 5; }));
    EXPECT_TRUE(AccountData::Tutorial::CheckCompleted(40));
    PageMgr::Remove(Player());
    StepSeconds(1);

    ASSERT_TRUE(Trigger("TagTalks"));
    ASSERT_TRUE(StepUntil([] { return Player() && Player()->CurrentIndex() == 1; }));
    Player()->ConfirmSkip();
    EXPECT_EQ(Player()->GetNextIndex(), 3) << "a group of nothing but talk ends";
    EXPECT_TRUE(StepUntil([] { return !PageTalkPlayer::OnPlay(); }));
}

TEST_F(TalkPlayer, GoesBackToTheMarkOrEndsOnARepeatedQuestion) {
    Tables(
        Group(1, 0, 0,
              {{None, ObjectEnable, "TagAsk"},
               {MarkQuestionRepeat, 0, ""},
               {Talk, 7, "TUTO_01_LESSON"},
               {TalkQuestion, 7, "TUTO_01_READY"},
               {WaitForSec, 60, ""}}) +
        Group(2, 0, 0, {{None, ObjectEnable, "TagNoMark"}, {TalkQuestion, 7, "TUTO_01_READY"}, {WaitForSec, 60, ""}}));
    ASSERT_TRUE(Trigger("TagAsk"));
    ASSERT_TRUE(StepUntil([] { return Player() && Player()->CurrentIndex() == 2; }));
    // Both the lesson and the question take a touch, but only once their text has been typed.
    StepSeconds(3);  // typed
    PageTalkPlayer::TouchNextTalk(/*repeat*/ false);
    ASSERT_TRUE(StepUntil([] { return Player()->CurrentIndex() == 3; }));
    StepSeconds(3);  // typed, and its answers offered
    // From here on the player is in fast play, where the lesson at 2 would be skipped.
    Player()->ConfirmSkip();
    StepSeconds(3);
    EXPECT_EQ(Player()->CurrentIndex(), 3) << "a question waits for its answer in fast play too, also when skipped";
    // A repeat goes back to the mark at 1. Fast play then passes over the lesson and stops at the
    // question again.
    PageTalkPlayer::TouchNextTalk(/*repeat*/ true);
    ASSERT_TRUE(StepUntil([] { return Player()->CurrentIndex() == 3; }, 5));
    StepSeconds(3);  // asked again
    PageTalkPlayer::TouchNextTalk(/*repeat*/ false);
    EXPECT_TRUE(StepUntil([] { return Player()->CurrentIndex() == 4; }, 5));
    PageMgr::Remove(Player());
    StepSeconds(1);

    ASSERT_TRUE(Trigger("TagNoMark"));
    ASSERT_TRUE(StepUntil([] { return Player() && Player()->CurrentIndex() == 1; }));
    StepSeconds(3);
    // The message box takes the focus, so a close aimed at the focused page would remove the box
    // and leave the talk open.
    const auto box = PageMgr::AddHighPriorityMsgBox();  // the focused page is not the talk's
    Step();
    ASSERT_EQ(PageMgr::GetFocused(), box);
    PageTalkPlayer::TouchNextTalk(/*repeat*/ true);
    StepSeconds(1);
    EXPECT_FALSE(PageTalkPlayer::OnPlay()) << "no mark: the talk's own page closes";
    EXPECT_TRUE(box) << "and the box above it stays";
}

TEST_F(TalkPlayer, StartsAStoryAtTheIndexOfTheLineInItsPlace) {
    std::string rows = "ID\tPrevID\tTrophy\tTalkTitle\tNpcID\tAffinityStep\tIndex\tActionType\tParam1\tParam2\n";
    // The line in fourth place carries Index 7. StartStoryGroup takes the place, 3, but the player
    // goes on from the Index: 7 - 1 = 6. With Index 4 in that place, both readings would give 3
    // and the test could not tell them apart.
    for (const int index : {1, 2, 3, 7, 5, 6, 8})
        rows += fmt::format("250\t0\t0\tTUTO_TITLE_01\t7\t0\t{}\t{}\t60\t\n", index, index == 1 ? None : WaitForSec);
    LoadShippedTables({{"xls.Talks", rows}});
    const auto player = PageMgr::Add<PageTalkPlayer>();
    player->StartStoryGroup(250, 3);
    Step(2);
    EXPECT_EQ(player->CurrentIndex(), 6) << "the fourth line's Index is 7";
}

TEST_F(TalkPlayer, AStoryRaceQuestionOutlastsASkipAndItsRefusalClosesOnlyTheTalk) {
    constexpr int16_t groupWithARace = 202;  // its fourth line offers a race
    // Set by hand, because StartStoryGroup is called directly here. The refusal at the end has to
    // bring it back to -1.
    Affinity::ActiveGroupID = groupWithARace;
    const auto player = PageMgr::Add<PageTalkPlayer>();
    player->StartStoryGroup(groupWithARace, 3);
    StepSeconds(3);
    // Neither the skip nor two more seconds may move the player off the race's question at 3.
    player->ConfirmSkip();
    StepSeconds(2);
    ASSERT_EQ(player->CurrentIndex(), 3) << "a skip leaves the race's question to its answer";
    const auto box = PageMgr::AddHighPriorityMsgBox();
    Step();
    ASSERT_EQ(PageMgr::GetFocused(), box);
    PageTalkPlayer::TouchStoryMission(/*isAcceptRace*/ false);
    StepSeconds(1);
    EXPECT_FALSE(PageTalkPlayer::OnPlay());
    EXPECT_TRUE(box);
    EXPECT_EQ(Affinity::ActiveGroupID, -1);
}

TEST_F(TalkPlayer, PointsAtEachOpenPopupsCloseButtonUntilNoneIsLeft) {
    constexpr int CloseAllPopup = 38;
    Tables(Group(1, 0, 0, {{None, ObjectEnable, "TagTidy"}, {CloseAllPopup, 0, ""}, {WaitForSec, 60, ""}}));
    const auto first = PageMgr::Add<PageMsgBox>();
    first->SetConfirm("TEXT_CINDER_VAULT", "UI_0111");
    const auto second = PageMgr::Add<PageMsgBox>();
    second->SetConfirm("TEXT_CINDER_VAULT", "UI_0111");
    StepSeconds(1);
    ASSERT_TRUE(Trigger("TagTidy"));
    // The box opened last is closed first. The line stays current while a popup is left, so its
    // close button is looked up anew in each pass.
    for (const Ref<PageMsgBox>& box : {second, first}) {
        StepSeconds(2);
        EXPECT_EQ(Player()->CurrentIndex(), 1);
        Tap(CentreOf(UITag::GetByTag(UITag::MSGBOX_CLOSE)->Owner()));
        // The reference turns false once the page is gone, which is how the test sees that the tap
        // closed this box.
        EXPECT_TRUE(StepUntil([&box] { return !box; }, 3));
    }
    EXPECT_TRUE(StepUntil([] { return Player()->CurrentIndex() == 2; }, 3));
}

TEST_F(TalkPlayer, LeavesNoIdlePageForAGroupThatIsNotThere) {
    Tables(Group(1, 0, 0, {{None, ObjectEnable, "TagA"}, {WaitForSec, 60, ""}}));
    const auto player = PageMgr::Add<PageTalkPlayer>();
    // No group 77 is in the table. The page was added beforehand and would stay open with nothing
    // to play, so it has to close itself.
    player->StartTalkGroup(77);
    EXPECT_EQ(errors.Take("groupID: 77"), 1);
    StepSeconds(1);
    EXPECT_FALSE(PageTalkPlayer::OnPlay());

    // A line whose Index names no place in its group.
    LoadShippedTables({{"xls.Talks",
                        "ID\tPrevID\tTrophy\tTalkTitle\tNpcID\tAffinityStep\tIndex\tActionType\tParam1\tParam2\n"
                        "250\t0\t0\tTUTO_TITLE_01\t7\t0\t0\t1\t13\t-1\n"}});
    // The row's Index is 0, which gives 0 - 1 = -1 and so no line. Again the page logs one error
    // and closes.
    PageMgr::Add<PageTalkPlayer>()->StartStoryGroup(250, 0);
    StepSeconds(1);
    EXPECT_EQ(errors.Take("Invalid 'VDictTalkInfo'! groupID: 250, idx: -1"), 1);
    EXPECT_FALSE(PageTalkPlayer::OnPlay());
}

TEST_F(TalkPlayer, ClosesItsOwnPageAtTheGroupsEndAndNoOther) {
    Tables(Group(1, 0, 0, {{None, ObjectEnable, "TagA"}, {WaitForSec, 1, ""}}));
    ASSERT_TRUE(Trigger("TagA"));
    Step();
    // The box goes on top before the one-second wait is over, so the group ends while another page
    // has the focus.
    const auto box = PageMgr::AddHighPriorityMsgBox();  // the focused page is not the talk's
    box->SetConfirm("TEXT_CINDER_VAULT", "UI_0111");
    Step();
    ASSERT_EQ(PageMgr::GetFocused(), box);
    EXPECT_TRUE(StepUntil([] { return !PageTalkPlayer::OnPlay(); }, 3));
    StepSeconds(1);
    EXPECT_TRUE(box);
}

TEST_F(TalkPlayer, CountsOneTouchAWaitAndLosesOneThatComesEarly) {
    UITalkAction::TouchState latch;
    // The tag component only serves to run the routines.
    const auto runner = Spawn("Runner: {}")->AddComponent<UITag>();
    latch.Touched();  // nothing waits: lost
    const RoutineHandle first = runner->Start(latch.Wait());
    Step(3);
    EXPECT_TRUE(first.IsRunning());
    latch.Touched();
    // Two touches in the same wait end it once. The extra one must not be kept, or the next wait
    // would end at once.
    latch.Touched();
    Step();
    EXPECT_FALSE(first.IsRunning());
    const RoutineHandle second = runner->Start(latch.Wait());
    Step(3);
    EXPECT_TRUE(second.IsRunning()) << "the second touch of the last wait does not count for this one";
}

TEST_F(TalkPlayer, PointsTheElementLinesAtTheTagsShownChildrenThatNoEnablerSwitches) {
    using enum Tolvenmark::ETalkAction;
    // A is hidden and C gets an enabler below, which leaves B as the first plain child and D as
    // the second. The other actions take the tagged Row itself.
    const auto tagged = Spawn("Row: { +UITag: { tag: TagRow }, A: { active: false }, B: {}, C: {}, D: {} }");
    tagged->Find("C")->AddComponent<UIEnabler>();
    const auto target = [](ETalkAction action) {
        const Ref<SceneObject> found = UITalkAction::TargetParameter::GetTarget(action, "TagRow");
        return found ? found->Name() : "none";
    };
    for (const auto& [action, name] :
         std::initializer_list<std::pair<ETalkAction, std::string>>{{MiniTalkElt, "B"},
                                                                    {CurtainGroupElt, "B"},
                                                                    {CurtainZoomInElt, "B"},
                                                                    {MiniTalkElt2, "D"},
                                                                    {CurtainGroupElt2, "D"},
                                                                    {CurtainGroup, "Row"},
                                                                    {MiniTalk, "Row"},
                                                                    {CurtainZoomIn, "Row"}})
        EXPECT_EQ(target(action), name) << EnumName(action);

    tagged->Find("D")->SetActive(false);
    // A missing second child falls back to the tag's object, whereas an unknown tag gives null.
    EXPECT_EQ(target(MiniTalkElt2), "Row") << "without a second plain child the tag's own object";
    EXPECT_EQ(target(MiniTalkElt), "B");
    EXPECT_EQ(UITalkAction::TargetParameter::GetTarget(MiniTalk, "TagAbsent"), nullptr);
}

TEST_F(TalkPlayer, FramesATargetAsWideWhenItSpansHalfTheScreensPixels) {
    Screen::SetDisplay(360, 640);  // the canvas keeps its 720 units, each half a pixel
    // Half of 360 pixels is 180. The wide target covers 400 / 2 = 200 pixels and gets the sliced
    // frame; the narrow one covers 150 and gets the simple one.
    const auto canvas = SpawnCanvas("Wide: { width: 400, height: 88 }, Narrow: { width: 300, height: 88 }");
    for (const auto& [name, type] : {std::pair{"Wide", ImageType::Sliced}, {"Narrow", ImageType::Simple}})
        EXPECT_EQ(UITalkAction::CurtainTarget(canvas->Find(name), /*waitClick*/ true).imgCircleType(), type) << name;
}

TEST(TalkTyping, TypesAColourRunFromItsFirstLetterAndAlwaysClosed) {
    // The three escaped bytes are one letter in UTF-8. A hex escape runs on as long as hex digits
    // follow, and here the next backslash or the tag's bracket ends it.
    UITalkBox::Typing typing("a<color=#f00>b\xea\xb0\x80</color>d");
    std::vector<std::string> steps;
    while (!typing.IsDone()) steps.push_back(typing.Step());
    // Every step is a whole text that can be shown as it is: while the run is being typed, the
    // closing tag is added early so that the colour never spreads.
    const std::vector<std::string> expected = {
        "a",
        "a<color=#f00></color>",  // the opening tag takes a step and shows nothing new
        "a<color=#f00>b</color>",
        "a<color=#f00>b\xea\xb0\x80</color>",   // a letter of three bytes comes whole
        "a<color=#f00>b\xea\xb0\x80</color>d",  // the closing tag goes with the letter after it
    };
    EXPECT_EQ(steps, expected);
}

}  // namespace
