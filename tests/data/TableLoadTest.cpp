/*
 * Follows a table from raw text to a loaded registry: splitting into cells, converting them,
 * reporting faults by place, and loading group by group over several frames. The plain tests load
 * at once through LoadSmallTables, where a fault is thrown to the caller. The DataLoad tests run
 * Data::LoadData as a routine on a scene object and advance it with Step, and there a fault ends
 * up in Data::loadError. Both ways share static state in Data and Dict, so each test sets up what
 * it relies on.
 */
#include <gmock/gmock.h>

#include <thread>

#include "data/DataLoader.h"
#include "data/DictAccount.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/DictRandomBox.h"
#include "data/DictReward.h"
#include "data/DictSupportPolice.h"
#include "data/TableFixture.h"
#include "data/YieldTick.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace Tolvenmark;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Table, ReadsEveryLineWhateverItsEnding) {
    // The last text has an unnamed third column: columns end there, and the cells to its right are
    // dropped without a fault.
    for (const char* text : {"ID\tDesc\r\n1\tone\r\n2\ttwo\r\n", "ID\tDesc\n1\tone\n2\ttwo\n",
                             "ID\tDesc\n1\tone\n2\ttwo", "ID\tDesc\t\tIgnored\n1\tone\tx\ty\n2\ttwo\n"}) {
        const Table table("t", text);
        EXPECT_THAT(table.Columns(), ElementsAre("ID", "Desc")) << text;
        ASSERT_EQ(table.RowCount(), 2u) << text;
        EXPECT_EQ(table.Cell(0, 1), "one");
        EXPECT_EQ(table.Cell(1, 1), "two");
    }
    EXPECT_EQ(Table("t", "").RowCount(), 0u);
    EXPECT_EQ(Table("t", "A\tA\n").RowCount(), 0u);
    // An empty line still counts as a row, which keeps row numbers in step with the line numbers
    // that faults report.
    EXPECT_EQ(Table("t", "A\n\n1\n").RowCount(), 2u);
}

TEST(TableRow, ConvertsCellsAndLeavesTargetsOfEmptyOnes) {
    const Table table("t", "Plus\tReal\tFlag\tEmpty\n +12 \t-1.5e2\ttRUE\t\n");
    const TableRow row(table, 0);
    int16_t number = 0;
    float real = 0;
    bool flag = false;
    EXPECT_TRUE(row.GetData("Plus", number) && row.GetData("Real", real) && row.GetData("Flag", flag));
    // An empty cell and an unknown column both return false and leave the 12 from before in place,
    // so a field's default survives. Column names are matched by case, unlike the words for true
    // and false.
    EXPECT_FALSE(row.GetData("Empty", number) || row.GetData("plus", number));
    EXPECT_EQ(std::tuple(number, real, flag), std::tuple(12, -150.f, true));
}

TEST(TableLoad, NamesTheTableLineAndColumnOfAFault) {
    // Lines are counted from 1 with the header as the first. A cell that is missing altogether is
    // a fault, unlike one that is present but empty. Also refused are values outside the field's
    // type, such as 256 for a grade, and repeated keys. In xls.StaticInfo the place names the type
    // instead of the column, and a type that is not known may hold anything.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"xls.Car", "ID|Grade;1|2;2", "line 3, column Grade"},
        {"xls.Car", "ID|Grade;1|2;;3|2", "line 3, column Grade"},
        {"xls.Car", "ID|ID;1|1", "line 1, column ID"},
        {"xls.Car", "ID|Grade;1|256", "line 2, column Grade"},
        {"xls.Car", "ID|Grade;1|2.5", "line 2, column Grade"},
        {"xls.Car", "ID|Usage_Race;1|1", "line 2, column Usage_Race"},
        {"xls.Car", "ID|CarPartTimeRewardRate;1|nan", "line 2, column CarPartTimeRewardRate"},
        {"xls.Car", "ID;1;2;1", "line 4, column ID"},
        {"xls.Part", "ID|BaseStatType1|Val1|BaseStatType2|Val2;1|3|1|3|1", "line 2, column BaseStatType2"},
        {"xls.Track", "ID;1;0", "line 3, column ID"},
        {"xls.Nation", "ID|Code;1|KR;2|KR", "line 3, column Code"},
        {"xls.AffinityPresentValue", "ID|PresentID|WorthCondition;1|2|3;2|2|3", "line 3, column PresentID"},
        {"xls.StaticInfo", "Type|Value;DefaultGold|1;DefaultGold|1", "line 3, column Type"},
        {"xls.StaticInfo", "Type|Value;Other|x;DefaultGold|lots", "line 3, column DefaultGold"},
        {"xls.StaticInfo", "Type;DefaultGold", "line 1, column Value"},
    };
    for (const auto& [name, text, place] : cases) {
        const auto load = [&] { LoadSmallTables({{name, text}}); };
        EXPECT_THAT(load, testing::ThrowsMessage<TableError>(HasSubstr(fmt::format("{}, {}:", name, place)))) << text;
        EXPECT_FALSE(Data::loadFinish);
    }
}

TEST(TableLoad, EndsColumnFamiliesAtTheirTerminators) {
    LoadSmallTables({
        {"xls.AffinityMission",
         "ID|OtherCarID1|OtherCarID2|OtherCarID3|OtherCarColorID1|OtherCarColorID2;1|5|-1|7|-1|4"},
        {"xls.CGPReward",
         "ItemType1|ItemID1|ItemCount1|ItemType2|ItemID2|ItemCount2;52|-1|5|53|-1|6;52|-1|5|0|-1|6;52|-1||53|-1|6"},
        {"xls.Pull", "Index|RandomBoxID1|Count1|RandomBoxID2|Count2|RandomBoxID3|Count3;1|3|9|4|1|0|5"},
        {"xls.Part", "ID|BaseStatType1|Val1|BaseStatType2|Val2;1|1|0.5|0|0.7;2|1|0.5|3|"},
        {"xls.Car", "ID|Speed|Accel|Handle|Power;1|4|5||7"},
    });
    // A car ID of -1 ends its family, so the 7 behind it is lost, while a colour of -1 is a value
    // like any other and the 4 after it is kept.
    EXPECT_THAT(Data::Affinity().GetMissionInfo(1)->m_listOtherCarIDs, ElementsAre(5));
    EXPECT_THAT(Data::Affinity().GetMissionInfo(1)->m_listOtherCarColorIDs, ElementsAre(-1, 4));
    // Item type 0 ends the second line after one item. The third has no count for its first item
    // and so yields none, even though its second is complete.
    for (const auto [row, items] : {std::array<size_t, 2>{0, 2}, {1, 1}, {2, 0}})
        EXPECT_EQ(Data::Reward().m_listCGPReward[row].m_listItemInfo.size(), items);
    // Box ID 0 ends the list, so 9 + 1 are counted and not the 5 behind it.
    EXPECT_EQ(Data::RandomBox().GetPullInfo(1)->TotalPullCount(), 10);
    for (const int16_t id : {1, 2}) EXPECT_EQ(Data::Part().GetPartInfo(id, true)->m_dicBaseStat.size(), 1u);
    // The empty Handle ends the stats: 4 + 5 = 9, and the 7 for Power is not read.
    EXPECT_EQ(Data::Car().GetCarInfo(1)->m_vUpgCarAbility.GetTotal(), 9);
}

TEST(TableLoad, GathersLinesWithOneKeyIntoAGroup) {
    LoadSmallTables({{"xls.RandomBox", "ID|ProbSumIgnore|ItemID;10|True|1;10|False|2;11|False|3;10|False|4"}});
    const VDictRandomBoxInfo& box = *Data::RandomBox().GetRandomBoxInfo(10);
    std::vector<int> items;
    for (const auto& entry : box.m_listEltInfo) items.push_back(entry.m_sItemID);
    EXPECT_THAT(items, ElementsAre(1, 2, 4));
    // The flag comes from the first line of the group; the False in later lines does not undo it.
    EXPECT_TRUE(box.m_bProbSumIgnore);
    EXPECT_EQ(Data::RandomBox().GetRandomBoxInfo(11)->m_listEltInfo.size(), 1u);
}

TEST(TableLoad, GivesTheFrameBackOnlyWhenAskedToAndOverBudget) {
    struct SlowRow : VDictSlot {
        void GetData(const TableRow& row) override {
            VDictSlot::GetData(row);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));  // more than a whole budget
        }
    };
    struct SlowGroup : Dict {
        // Registration belongs in the constructor body, because rows is constructed only after the
        // base class.
        SlowGroup() : Dict("Slow") { AddData("slow", rows); }
        KeyedRows<int16_t, SlowRow> rows;
    };
    const TableSource source = SmallTables({{"slow", "ID;1;2;3"}});

    SlowGroup stepped;
    EXPECT_FALSE(stepped.LoadData(source));
    EXPECT_FLOAT_EQ(stepped.GetProgress(), 2.f / 3);
    EXPECT_TRUE(stepped.rows.empty());
    EXPECT_TRUE(stepped.LoadData(source));
    EXPECT_EQ(stepped.rows.size(), 3u);

    // The switch belongs to Dict and not to one group. With it off, one call reads all three lines
    // however long they take.
    Dict::asyncLoad = false;
    EXPECT_TRUE(SlowGroup().LoadData(source));
}

namespace {

// Starts the routine that loads Data and keeps its handle, so that a test can tell a finished load
// from one still running.
class DataLoad : public WorldTest {
protected:
    struct Host : Component {};

    void Begin(TableTexts tables) {
        // An empty load first puts known texts and tables in place of whatever an earlier test
        // left. With asyncLoad off, a group is read in one go, so progress moves by whole groups.
        LoadSmallTables({});
        Dict::asyncLoad = false;
        Data::Init(SmallTables(std::move(tables)));
        load = SceneObject::Create("Host")->AddComponent<Host>()->Start(Data::LoadData());
    }

    RoutineHandle load;
};

}  // namespace

TEST_F(DataLoad, RisesGroupByGroupAndLogsInPairs) {
    std::vector<std::string> entries;
    const Log::Tap tap([&](LogLevel, std::string_view text) {
        if (text.find("Load ") != text.npos) entries.emplace_back(text);
    });
    Begin({{"xls.Account", "Level;1;2"}, {"xls.Car", "ID|DefaultColorID;5|7"}, {"xls.SupportPolice", "ID|CarID;1|5"}});

    // Group 1 is already read when the routine starts, before any Step. Progress reaches 18/18
    // while loadFinish is still false, so only loadFinish tells that Data may be used.
    for (int groups = 1; groups <= 18; ++groups) {
        EXPECT_FLOAT_EQ(Data::GetProgress(), static_cast<float>(groups) / 18);
        EXPECT_FALSE(Data::loadFinish);
        Step(2);
    }
    ASSERT_TRUE(StepUntil([] { return Data::loadFinish; }));
    EXPECT_EQ(Data::Account().m_sMaxLevel, 2);
    // The police line names only car 5; colour 7 is that car's default, carried over from another
    // table.
    EXPECT_EQ(Data::SupportPolice().GetPoliceInfo(1)->m_sCarColorID, 7);
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_THAT(entries[0], testing::ContainsRegex("DictStatic.*\n.*DictAccount.*>2</color> lines"));
    EXPECT_THAT(entries[10], HasSubstr("Load Dict Complete!"));
}

TEST_F(DataLoad, CountsAShareOfAFrameFromItsFirstQuestion) {
    // The first Check only starts the clock, so a routine is not stopped before it has done any
    // work. The pauses of 20 ms are longer than the budget.
    YieldTick budget;
    EXPECT_FALSE(budget.Check());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(budget.Check()) << "the share is used up";
    EXPECT_FALSE(budget.Check()) << "and is counted anew";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step();
    EXPECT_FALSE(budget.Check()) << "what an earlier frame left is no share of this one";
}

TEST_F(DataLoad, EndsInAFailedStateOnAMalformedTable) {
    Begin({{"xls.Nation", "ID;1;x"}});
    ASSERT_TRUE(StepUntil([&] { return !load.IsRunning(); }));
    EXPECT_FALSE(Data::loadFinish);
    // Both the flag and the progress stay short of done, so a screen that waits on either one does
    // not go on with half the tables.
    EXPECT_LT(Data::GetProgress(), 1);
    EXPECT_THAT(Data::loadError, HasSubstr("xls.Nation, line 3, column ID"));
    EXPECT_EQ(errors.Take("xls.Nation"), 1);
}

TEST_F(DataLoad, StopsWhenTheRegistryIsDropped) {
    Begin({});
    // Dropping the registry in the middle of a load must end the routine within a few frames,
    // without marking the load as done.
    Data::Destroy();
    Step(3);
    EXPECT_FALSE(load.IsRunning());
    EXPECT_FALSE(Data::loadFinish);
}
