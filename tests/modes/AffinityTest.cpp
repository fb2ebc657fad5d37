/*
 * Runs the affinity pages without a game server: a test puts records into the account's lists,
 * opens a row or a page, steps frames and reads back its texts, colours and active objects. Some
 * tests use the shipped tables and others load a few rows of their own first, so that steps, goals
 * and rewards are known. The records are shared with the account, so changing one after a bind
 * also tests when the page reads it again. Affinity keeps the story being told and the last
 * character in static members, which tests set or release where they matter.
 */
#include "account/AccountDataAffinity.h"
#include "data/DictAffinity.h"
#include "data/DictTalkBox.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/CanvasMesh.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lobby/PageItemCount.h"
#include "modes/Affinity.h"
#include "modes/AffinityRewardInfo.h"
#include "modes/NpcPresent.h"
#include "modes/PageAffinity.h"
#include "modes/UIEltAffinity.h"
#include "net/VNetClient.h"
#include "story/PageTalkPlayer.h"
#include "ui/AccountPageTest.h"
#include "ui/SystemMsg.h"
#include "wire/AffinityRecords.h"
#include "wire/EEventID.h"

using namespace Tolvenmark;

namespace {

// In the shipped tables Wren (7) is met by the first tutorial; her story 202 offers its race on its fourth line, and
// story 201 offers none.
constexpr int16_t Wren = 7, Juno = 1, Imani = 4;
constexpr int16_t RaceStory = 202, QuietStory = 201;

class AffinityPage : public AccountPageTest {
protected:
    // Returns the very record that now lies in the account's list, so a test can alter its step,
    // points or story later without meeting the character twice. By default there are no points,
    // and a story of -1 stands for none.
    static std::shared_ptr<VAffinityCharacterInfo> Meet(int16_t npc, int16_t step, int64_t points = 0,
                                                        int16_t story = -1, uint8_t kind = 0) {
        const auto record = Make<VAffinityCharacterInfo>(
            &VAffinityCharacterInfo::m_sCharacterID, npc, &VAffinityCharacterInfo::m_sAffinityStep, step,
            &VAffinityCharacterInfo::m_nCurValue, points, &VAffinityCharacterInfo::m_sAffinityCurStoryGroupID, story,
            &VAffinityCharacterInfo::m_byAffinityCurStoryGroupIDStep, kind);
        AccountData::AffinityList().push_back(record);
        return record;
    }

    // Adds a new record on each call without looking for an earlier one of the same present. To
    // change a count afterwards, alter the record that GetAffinityPresentInfo finds.
    static void Hold(int16_t present, int32_t count) {
        const auto held = std::make_shared<VAffinityPresentInfo>();
        held->SetType(EItemType::AffinityPresent);
        held->m_sID = present;
        held->m_nValue = count;
        AccountData::PresentList().push_back(held);
    }

    /// A row of a template, bound as a list would bind it.
    template <class Row>
    Ref<Row> Spawned(const std::string& name, const std::string& fields = "") {
        // The fields are pasted inside the braces straight after the template's name, so they must
        // bring their own leading comma, as in ", gaugeNumbers: true".
        const auto row = Spawn("Row: { use: " + name + fields + " }", manager->Owner())->template GetComponent<Row>();
        Step();
        return row;
    }
};

// The answer is the line to start from, or -1. Lines count from 0: story 202 with kind 1 and its
// own group gives 3, the fourth line, where its race is offered. With kind 1 but no story on the
// record it starts at 0, and story 201 with kind 1 gives -1.
TEST_F(AffinityPage, StartsAStoryWhereTheRecordSays) {
    EXPECT_EQ(Affinity::GetStoryTalkInfo(RaceStory), -1) << "not met";
    const auto wren = Meet(Wren, 1);
    for (const auto [story, kind, group, line] : {std::tuple{RaceStory, 2, RaceStory, -1},
                                                  {RaceStory, 1, -1, 0},
                                                  {RaceStory, 0, RaceStory, 0},
                                                  {RaceStory, 1, RaceStory, 3},
                                                  {QuietStory, 1, RaceStory, -1}}) {
        wren->m_byAffinityCurStoryGroupIDStep = static_cast<uint8_t>(kind);
        wren->m_sAffinityCurStoryGroupID = static_cast<int16_t>(group);
        EXPECT_EQ(Affinity::GetStoryTalkInfo(static_cast<int16_t>(story)), line)
            << story << " " << kind << " " << group;
    }
}

// The first update runs while no story is active and must leave -1. Once story 202 is active, the
// same call finds its character through the tables.
TEST_F(AffinityPage, RemembersTheCharacterOfTheStoryBeingTold) {
    Affinity::UpdateLastSelectedCharacterID();
    EXPECT_EQ(Affinity::LastSelectedCharacterID, -1);
    Affinity::ActiveGroupID = RaceStory;
    Affinity::UpdateLastSelectedCharacterID();
    EXPECT_EQ(Affinity::LastSelectedCharacterID, Wren);
    Affinity::ReleaseStoryTalk();
    EXPECT_FALSE(Affinity::IsActiveStoryTalk());
}

// Row 1 names no character, but its item 9 of type 255 leads to the box rows with ID 9, and those
// give 3 and 5 under type 66. So both characters get "Race in PvP". Rows 2 and 3 both name the
// Grand Prix for character 3, whose list must still show it once.
TEST_F(AffinityPage, GathersBehavioursByCharacterAndTheFirstOfAKindWins) {
    LoadShippedTables({
        {"xls.AffinityBehaviorReward",
         "ID\tAffinityBehaviorType\tSubType\tNpcID\tAffinityBehavior\tItemType1\tItemID1\tItemCount1\n"
         "1\t4\t0\t0\tBEHAVIOR_PVP\t255\t9\t1\n"
         "2\t4\t0\t3\tBEHAVIOR_GP\t66\t3\t1\n"
         "3\t9\t0\t3\tBEHAVIOR_GP\t66\t3\t1\n"
         "4\t5\t0\t0\tBEHAVIOR_POLICE\t52\t-1\t10\n"},
        {"xls.RandomBox",
         "ID\tProbSumIgnore\tProb\tItemType\tItemID\tItemMinCount\tItemMaxCount\tNotice\n"
         "9\tFalse\t0.5\t66\t3\t1\t1\tFalse\n"
         "9\tFalse\t0.3\t52\t-1\t5\t5\tFalse\n"
         "9\tFalse\t0.2\t66\t5\t1\t1\tFalse\n"},
    });
    // Called after the tables are replaced, so that the lists are built from these rows.
    Affinity::InitBehaviorStringByNpc();
    const auto bruno = Affinity::GetBehaviorStringByNpc(3);
    ASSERT_TRUE(bruno);
    EXPECT_EQ(*bruno, (std::vector<std::string>{"Race in PvP", "Race in a Grand Prix"}));
    EXPECT_EQ(Affinity::GetBehaviorStringByNpc(3), bruno) << "the list is kept";
    EXPECT_EQ(*Affinity::GetBehaviorStringByNpc(5), std::vector<std::string>{"Race in PvP"});
    // Imani (4) stands in no row and in no box. Asking twice checks that the first miss leaves
    // nothing behind that would answer for her the second time.
    for (int ask = 0; ask < 2; ++ask) EXPECT_FALSE(Affinity::GetBehaviorStringByNpc(Imani));
}

TEST_F(AffinityPage, NamesStepsAndWhatAStepStillNeeds) {
    // Step -1 is the mark of the last step, so it reads as a word and not as a number.
    EXPECT_EQ(PageAffinity::GetStepString(-1, false), "MAX");
    EXPECT_EQ(PageAffinity::GetStepString(3, false), "3");
    EXPECT_EQ(PageAffinity::GetStepString(2, true), "Step 2");

    VDictAffinityRewardEltInfo step;
    constexpr auto Flower = static_cast<int16_t>(EAffinityPresent::Flower);
    // The first number of an entry tells its kind: 1 asks for a count of a present, 2 for a
    // character's step. Two flowers of three and Imani's step 1 of 2 both fall short, and the
    // reasons must come in the order of the entries.
    step.m_listPrerequisitesInfo = {{1, Flower, 3}, {2, Imani, 2}};
    Hold(Flower, 2);
    Meet(Imani, 1);
    EXPECT_EQ(PageAffinity::UnmetPrerequisites(step),
              (std::vector<std::string>{"You need more of the present “Bouquet”.",
                                        "Imani must reach affinity step 2 first."}));
    EXPECT_FALSE(PageAffinity::CheckPrerequisites(step, /*isShowMsg*/ false));
    AccountData::GetAffinityPresentInfo(Flower)->m_nValue = 3;
    // Being at the last step meets a demand for step 2, although -1 is the smaller number; a plain
    // comparison would refuse it. Three flowers of three are likewise just enough.
    AccountData::GetAffinityNpcInfo(Imani)->m_sAffinityStep = -1;
    EXPECT_TRUE(PageAffinity::CheckPrerequisites(step, /*isShowMsg*/ true));
}

TEST_F(AffinityPage, BuysNoMoreThanTheHoldingLimitAndOnlyWhatTheBlueCovers) {
    const int limit = Data::Static().m_sAffinityPresentMaxSize;
    // The argument is the count already held. Three below the limit leaves room for 3; with none
    // held, the smaller of the holding limit and the most for one purchase decides.
    EXPECT_EQ(NpcPresent::MostToBuy(limit - 3), 3);
    EXPECT_EQ(NpcPresent::MostToBuy(0), std::min(limit, NpcPresent::MAX_COUNT_PRESENT));
    // Three presents at 20 cost 60, so 59 must fail and exactly 60 must do. The login after each
    // change hands the new balance to the account data that CanAfford judges by.
    account.m_nBlue = 59;
    LogIn();
    EXPECT_FALSE(NpcPresent::CanAfford(3, 20));
    account.m_nBlue = 60;
    LogIn();
    EXPECT_TRUE(NpcPresent::CanAfford(3, 20));
}

TEST_F(AffinityPage, RowsShowLockNewStoryAndPoints) {
    const auto row = Spawned<UIEltAffinity>("_AffinityRow", ", gaugeNumbers: true");
    // Binds one and the same row again for each state and lets a frame pass before it is read, so
    // what an earlier state left behind would show in the text.
    const auto bind = [&](int16_t npc) {
        row->Bind(Data::Affinity().GetAffinityRewardInfo(npc));
        Step();
        return Read(row);
    };
    // A character without a record shows no text, only the lock, and the row refuses to be
    // selected.
    EXPECT_EQ(bind(Juno), "");
    EXPECT_TRUE(row->Owner()->Find("Lock")->ActiveSelf());
    EXPECT_FALSE(row->SetSelect(true)) << "not met";

    // The record is changed in place and bound again, from state to state. Step 0 shows NEW, a
    // current story shows STORY, and only without either do the points appear. 40 of 40 takes the
    // full bar's colour, 10 of 40 the blue one.
    const auto juno = Meet(Juno, 0, 5);
    EXPECT_EQ(bind(Juno), "0|NEW");
    juno->m_sAffinityStep = 1;
    juno->m_sAffinityCurStoryGroupID = 212;
    EXPECT_EQ(bind(Juno), "1|STORY");
    juno->m_sAffinityCurStoryGroupID = -1;
    juno->m_nCurValue = 40;
    EXPECT_EQ(bind(Juno), "1|40/40") << "the row on the present pop-up shows numbers";
    EXPECT_EQ(row->Owner()->Find("Gauge/Fill/Gradient")->GetComponent<Graphic>()->GetColor(), UIEltAffinity::FullBar);
    juno->m_nCurValue = 10;
    bind(Juno);
    EXPECT_EQ(row->Owner()->Find("Gauge/Fill/Gradient")->GetComponent<Graphic>()->GetColor(), UIEltAffinity::BlueBar);
    EXPECT_FALSE(row->Owner()->Find("Lock")->ActiveSelf());
    EXPECT_TRUE(row->SetSelect(true));

    // The record says 20 before the next frame, yet the row must keep 10/40: Wren's broadcast is
    // not for a row bound to Juno. Her own broadcast repaints it without a new bind.
    BroadCaster::OnChangeAffinity.Raise(Wren);
    juno->m_nCurValue = 20;
    Step();
    EXPECT_EQ(Read(row, "Value"), "10/40") << "another character's change";
    BroadCaster::OnChangeAffinity.Raise(Juno);
    Step();
    EXPECT_EQ(Read(row, "Value"), "20/40");
}

TEST_F(AffinityPage, ARowBoundAgainShowsOnlyTheCharacterNowBound) {
    // Wren's steps start at 1, so neither her first step nor her third has a row.
    LoadShippedTables({{"xls.AffinityReward",
                        "ID\tAffinityStep\tAffinityGoalValue\tStoryTalkID\n"
                        "1\t0\t0\t211\n1\t1\t40\t212\n7\t1\t30\t201\n"}});
    const auto row = Spawned<UIEltAffinity>("_AffinityRow", ", gaugeNumbers: true");
    const auto bind = [&](int16_t npc) {
        row->Bind(Data::Affinity().GetAffinityRewardInfo(npc));
        Step();
        return Read(row);
    };
    Meet(Juno, 1, 10, /*story*/ 212);
    const auto wren = Meet(Wren, 0);
    // Juno is bound before Wren in both rounds, so the row is full of her texts when a step
    // without a table row comes. Step 0 still reads as new, and step 3 shows its bare number with
    // no points beside it.
    for (const auto [step, shown] : {std::pair{int16_t{0}, "0|NEW"}, {int16_t{3}, "3"}}) {
        wren->m_sAffinityStep = step;
        EXPECT_EQ(bind(Juno), "1|STORY");
        EXPECT_EQ(bind(Wren), shown) << "step " << step;
    }
    // The fill's right anchor is the share of the goal reached, from 0 to 1. Without a goal it
    // must go to 0 and not keep a share from Juno's points.
    EXPECT_FLOAT_EQ(row->Owner()->Find("Gauge/Fill")->GetRect()->AnchorMax().x, 0) << "no goal to measure";

    // The same row is used on, so its next bind has to fetch the words of the language now loaded.
    LoadShippedTexts(NatCode::Korean);
    wren->m_sAffinityStep = 0;
    EXPECT_EQ(bind(Juno), "1|스토리");
    EXPECT_EQ(bind(Wren), "0|신규");
    EXPECT_EQ(PageAffinity::GetStepString(-1, /*includeUnit*/ true), "최고단계");
}

TEST_F(AffinityPage, TheCrewFitsItsKoreanTexts) {
    LoadShippedTexts(NatCode::Korean);
    Meet(Wren, 0);
    Meet(Juno, 1, 10, /*story*/ 212);
    Meet(Imani, -1);
    const auto page = PageMgr::Add<PageAffinity>();
    StepSeconds(1.5f);
    const auto& rows = page->Owner()->Find("Board/Npcs/Content")->GetComponent<UIList>()->GetEltList();
    std::vector<std::string> shown;
    for (const auto& row : rows) shown.push_back(Read(row));
    // Only the three states met above are asked for, in no order, since the list may hold rows of
    // other characters too.
    EXPECT_THAT(shown, testing::IsSupersetOf({"0|신규", "1|스토리", "최고"}));
    Inspect(page, "crew-korean");
    const auto popup = page->Owner()->Find("PresentPopup")->GetComponent<NpcPresent>();
    popup->Set(Juno);
    StepSeconds(1);
    EXPECT_EQ(Read(page, "PresentPopup/Cover/Chosen"), "선물을 고르세요.");
    Inspect(page, "presents-korean");
}

TEST_F(AffinityPage, ARowsLastStepStaysOnItsSlantedPlate) {
    Meet(Juno, -1);
    const auto row = Spawned<UIEltAffinity>("_AffinityRow");
    row->Bind(Data::Affinity().GetAffinityRewardInfo(Juno));
    Step();

    // The words, centred in their rectangle, must end within the plate along its middle line, which crosses the
    // slanted end half-way along its run.
    const Ref<SceneObject> plate = row->Owner()->Find("Step");
    const Ref<Text> text = plate->Find("Text")->GetComponent<Text>();
    ASSERT_EQ(text->GetText(), "MAX");
    std::vector<Vector2> outline;
    // The outline is in the plate's own coordinates. The text's centre is therefore taken to world
    // space and back into the plate's, so that both are compared in one space.
    plate->GetComponent<Image>()->TraceOutline(outline);
    const Vector2 middle = text->GetRect()->LocalRect().Center();
    const Vector3 centre = plate->InverseTransformPoint(text->Owner()->TransformPoint({middle.x, middle.y, 0}));
    // Half the width of the words themselves, not of their rectangle. Words 30 wide about a centre
    // at 10, for example, are tested at -5 and at 25.
    const float half = text->PreferredWidth() / 2;
    for (const float end : {-half, half})
        EXPECT_TRUE(Encloses(outline, {centre.x + end, centre.y})) << "the end at " << centre.x + end;
}

// Here the step has a row whose goal is 0, unlike a step with no row at all, which shows an empty
// gauge. 0 of 0 must count as a share of 1 and not come from a division by zero.
TEST_F(AffinityPage, AStepThatAsksForNoPointsIsFull) {
    LoadShippedTables(
        {{"xls.AffinityReward", "ID\tAffinityStep\tAffinityGoalValue\tStoryTalkID\n1\t0\t0\t211\n1\t1\t0\t212\n"}});
    Meet(Juno, 1);
    const auto row = Spawned<UIEltAffinity>("_AffinityRow", ", gaugeNumbers: true");
    row->Bind(Data::Affinity().GetAffinityRewardInfo(Juno));
    Step();
    EXPECT_EQ(Read(row, "Value"), "0/0");
    EXPECT_EQ(row->Owner()->Find("Gauge/Fill/Gradient")->GetComponent<Graphic>()->GetColor(), UIEltAffinity::FullBar);
    EXPECT_FLOAT_EQ(row->Owner()->Find("Gauge/Fill")->GetRect()->AnchorMax().x, 1);
}

TEST_F(AffinityPage, OpeningChoosesNoPresentAndTheChoiceStaysForTheNextCharacter) {
    Meet(Wren, 1);
    Meet(Juno, 1);
    const auto page = PageMgr::Add<PageAffinity>();
    StepSeconds(1);
    const auto popup = page->Owner()->Find("PresentPopup")->GetComponent<NpcPresent>();
    const auto open = [&](int16_t npc) {
        popup->Set(npc);
        StepSeconds(1);
    };
    const auto shown = [&] { return Read(page, "PresentPopup/Cover/Chosen"); };
    open(Wren);
    EXPECT_EQ(shown(), "Pick a present.") << "nothing chosen yet";
    // With nothing chosen the tap must do nothing: the page that asks for a count would have no
    // present to count.
    TapOn(page, "PresentPopup/Cover/Buttons/Buy");
    Step();
    EXPECT_FALSE(Page::Obj<PageItemCount>()) << "no present to buy";

    // The tools, the third present, are worth twice their 20 to Wren and their plain 20 to Juno.
    TapOn(page, "PresentPopup/Cover/Presents/Content/Row3");
    Step();
    EXPECT_EQ(shown(), "0|Tool Set (0 held)|Affinity +40");
    // The pop-up is closed between characters, so the choice has to outlive a close while its
    // worth is worked out anew. Coming back to Juno catches a figure left over from Wren.
    for (const int16_t npc : {Juno, Wren, Juno}) {
        popup->Close();
        StepSeconds(1);
        open(npc);
        EXPECT_EQ(shown(), npc == Juno ? "0|Tool Set (0 held)|Affinity +20" : "0|Tool Set (0 held)|Affinity +40")
            << "reopened for " << npc;
    }
}

TEST_F(AffinityPage, ListsRewardsByStepWithTheLastOneLast) {
    // The last step, -1, stands between 2 and 3 in the table. Neither the table's order (1, 2, -1,
    // 3) nor a sort by number (-1, 1, 2, 3) would pass.
    LoadShippedTables(
        {{"xls.AffinityReward",
          "ID\tAffinityStep\tAffinityGoalValue\tStoryTalkID\tAbilityType\tAbilityValue\tItemType1\tItemID1\t"
          "ItemCount1\n"
          "1\t1\t10\t201\t0\t0\t52\t-1\t100\n"
          "1\t2\t20\t201\t1\t2\t53\t-1\t5\n"
          "1\t-1\t40\t201\t0\t0\t0\t-1\t0\n"
          "1\t3\t30\t201\t0\t0\t52\t-1\t300\n"}});
    Meet(Juno, 2);
    const auto page = PageMgr::Add<PageAffinity>();
    StepSeconds(1);
    const auto popup = page->Owner()->Find("RewardPopup")->GetComponent<AffinityRewardInfo>();
    // The second round fills the list again, so a change that a row made to its own layout the
    // first time must not add up.
    for (int refill = 0; refill < 2; ++refill) {
        popup->Set(Juno);
        StepSeconds(1);
        const auto& rows = page->Owner()->Find("RewardPopup/Cover/Steps/Content")->GetComponent<UIList>()->GetEltList();
        std::vector<int64_t> steps;
        for (const auto& row : rows) steps.push_back(row->GetID());
        EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3, -1}));
        EXPECT_TRUE(Read(rows[1], "RewardNameEx").ends_with(" for every car")) << Read(rows[1], "RewardNameEx");
        // Juno is at step 2, so step 1 is behind her and its row carries a UIEnabler, while step 3
        // is still ahead and has none.
        EXPECT_TRUE(rows[0]->Owner()->GetComponent<UIEnabler>()) << "passed";
        EXPECT_FALSE(rows[2]->Owner()->GetComponent<UIEnabler>());
        EXPECT_TRUE(rows[3]->Owner()->Find("Loop")->ActiveSelf());
        // Sets the row once more on purpose. The name of a row without a reward starts 40 further
        // left than its neighbour's; if that were subtracted at each Set, the distance would grow
        // to 80 and beyond.
        rows[3]->Set();
        const auto empty = rows[3]->Owner()->Find("RewardName")->GetRect();
        EXPECT_EQ(Read(rows[3], "RewardName"), "No reward");
        EXPECT_FLOAT_EQ(empty->OffsetMin().x, rows[2]->Owner()->Find("RewardName")->GetRect()->OffsetMin().x - 40)
            << "refill " << refill;
        // A lone reward's name runs on to where a second one's would end; beside a second it keeps its own width.
        const auto edge = [](const auto& row, std::string_view name, int corner) {
            // Corner 2 is used as a right end and corner 0 as a left one. World positions are
            // compared because the names lie in different parts of a row.
            return row->Owner()->Find(name)->GetRect()->WorldCorners()[corner].x;
        };
        EXPECT_FLOAT_EQ(edge(rows[0], "RewardName", 2), edge(rows[0], "RewardNameEx", 2));
        EXPECT_LT(edge(rows[1], "RewardName", 2), edge(rows[1], "RewardEx", 0));
        if (refill == 0) Inspect(page, "affinity-rewards");
        popup->Close();
        StepSeconds(1);
    }
}

TEST_F(AffinityPage, ShowsNoOneUntilMetAndAfterAStoryRaceItsCharacterOnce) {
    const auto open = [&] {
        const auto page = PageMgr::Add<PageAffinity>();
        StepSeconds(1);
        return page;
    };
    const auto page = open();
    EXPECT_TRUE(page->Owner()->Find("Board/NotSelected")->ActiveSelf());
    EXPECT_FALSE(page->Owner()->Find("Board/Inner")->ActiveSelf());
    PageMgr::Remove(page);
    StepSeconds(1);

    Meet(Wren, 1);
    Meet(Juno, 1);
    // Stands for the return from a story race. The first opening shows Juno and uses the mark up,
    // setting it to -1; the second has no mark to follow and shows Wren.
    Affinity::LastSelectedCharacterID = Juno;
    for (const std::string name : {"Juno Park", "Wren Halloway"}) {
        const auto again = open();
        EXPECT_FALSE(again->Owner()->Find("Board/NotSelected")->ActiveSelf());
        EXPECT_EQ(Read(again, "Board/Inner/Profile/Name"), name);
        EXPECT_EQ(Affinity::LastSelectedCharacterID, -1);
        PageMgr::Remove(again);
        StepSeconds(1);
    }
}

TEST_F(AffinityPage, TellsTheFirstStoriesOfThoseJustMetOneAfterTheOtherOnceTheHelpIsDone) {
    // Help number n is kept in bit n - 1, so number 3, for example, would be the value 4. With the
    // bit set the help counts as seen and does not come before the stories.
    account.m_unTutoHistory0 = uint64_t{1} << (DictTalkBox::idHelp_Affinity - 1);
    LogIn();
    Affinity::ReleaseStoryTalk();
    // Step 0 is that of a character just met, whose first story is still to be told.
    Meet(Wren, 0);
    Meet(Juno, 0);
    const auto page = PageMgr::Add<PageAffinity>();
    Step(2);
    // A reference to the list's own rows, so the loop at the end sees them as they are by then.
    // The check for an empty list matters because both loops would pass on one.
    const auto& rows = page->Owner()->Find("Board/Npcs/Content")->GetComponent<UIList>()->GetEltList();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) EXPECT_FALSE(row->GetButtonEnable()) << row->GetID();

    // Stories are told to a game server that this test has not got, so each one ends with its page.
    const auto teller = [] { return Page::Obj<PageTalkPlayer>(); };
    // The second story must wait for the first one's page to go, so each round waits for a page,
    // checks who speaks and removes it. Between the rounds, time passes for the next one to open.
    for (const std::string speaker : {"Wren", "Juno"}) {
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(teller()); })) << speaker;
        StepSeconds(1);
        EXPECT_THAT(Read(teller()), testing::HasSubstr(speaker));
        PageMgr::Remove(teller());
        StepSeconds(1);
    }
    EXPECT_FALSE(teller()) << "each first story once";
    for (const auto& row : rows) EXPECT_TRUE(row->GetButtonEnable()) << row->GetID();
    // The stories tried to reach a server that is not there. The two errors this logs are
    // expected, and are taken here.
    VNetClient::Clear();
    errors.Take("no server has been selected");
    errors.Take("VNetClient SendEvt Error");
}

TEST_F(AffinityPage, GivesOnlyWhatIsHeldBuysOnlyBelowTheLimitAndNothingToAFullStep) {
    const auto tools = static_cast<int64_t>(EAffinityPresent::Tools);
    const int limit = Data::Static().m_sAffinityPresentMaxSize;
    const auto wren = Meet(Wren, 1);
    const auto page = PageMgr::Add<PageAffinity>();
    StepSeconds(1);
    const auto popup = page->Owner()->Find("PresentPopup")->GetComponent<NpcPresent>();
    // A button is greyed by having a UIEnabler on it, so the component's mere presence is the
    // answer.
    const auto greyed = [&](std::string_view button) {
        return static_cast<bool>(
            page->Owner()->Find("PresentPopup/Cover/Buttons")->Find(button)->GetComponent<UIEnabler>());
    };
    popup->Set(Wren);
    StepSeconds(1);
    popup->SelectItem(tools);
    EXPECT_TRUE(greyed("Give")) << "none held";
    EXPECT_FALSE(greyed("Buy"));
    Hold(static_cast<int16_t>(tools), limit);
    // Hold changes the account without telling the pop-up, so the present is selected again to
    // have both buttons judged anew.
    popup->SelectItem(tools);
    EXPECT_FALSE(greyed("Give"));
    EXPECT_TRUE(greyed("Buy")) << "the holding limit";

    // The points now equal the goal of step 1. Give is still enabled, since presents are held, so
    // the refusal has to come from the tap itself.
    wren->m_nCurValue = Data::Affinity().GetAffinityRewardEltInfo(Wren, 1)->m_nAffinityGoalValue;
    TapOn(page, "PresentPopup/Cover/Buttons/Give");
    Step();
    const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
    ASSERT_TRUE(toasts);
    EXPECT_THAT(Read(toasts->GetComponent<SystemMsg>()), testing::HasSubstr("This step is full"));
    // A request that had gone out would leave its event in another state, as no server answers
    // here.
    EXPECT_EQ(VNetClient::Obj().GetEvtState(EEventID::eAffinityPresentUse_REQ), VNetClient::EEvtState::eReceiveComplete)
        << "nothing sent";
}

}  // namespace
