/*
 * Runs TableCheck over the shipped tables, as they are and with one mistake made in them at a
 * time. Faults swaps in the changed tables and joins all the faults found into one report, a line
 * for each. The report must be empty for the shipped tables and must hold the expected words for
 * each mistake. The mistakes are edits of shipped text, so a change to those tables can call for a
 * change here.
 */
#include "bake/tables/TableCheck.h"

#include <gmock/gmock.h>

#include "data/ShippedData.h"

namespace {

std::string Faults(TableTexts replaced) {
    Strings texts;
    texts.AddString("", ShippedText("text.English"));
    std::string report;
    const auto hasText = [&](std::string_view key) { return texts.Has(key); };
    // Every picture but this one counts as drawn. The mistake in xls.Part writes Undrawn in the
    // cell, and the check looks for it with Icon put in front.
    const auto hasPicture = [](std::string_view name) { return name != "IconUndrawn"; };
    for (const auto& fault : TableCheck::Run(ShippedTablesWith(std::move(replaced)), hasText, hasPicture))
        report += fmt::format("{}\n", fault.what());
    return report;
}

}  // namespace

TEST(TableCheck, PassesTheShippedTables) { EXPECT_EQ(Faults({}), ""); }

TEST(TableCheck, FindsWhatTheLoaderLetsThrough) {
    struct Mistake {
        std::string table, right, wrong, report;
    };
    const Mistake mistakes[] = {
        {"xls.Track", "\tGroundGold", "\tGroundGld", "column GroundGld: nothing reads"},
        {"xls.Track", "\tGroundGold", "\tGroundGld", "column GroundGold: the column is missing"},
        {"xls.Tutorial", "\tParam1", "", "column Param1: the column is missing"},
        {"xls.CGPReward", "ItemCount2", "ItemCount3", "column ItemCount2: the column is missing"},
        {"xls.StaticInfo", "TrafficCount", "TraficCount", "TrafficCount: the setting is missing"},
        {"xls.StaticInfo", "BlueToGoldRate\t", "BlueToGoldRate\t-", "BlueToGoldRate: must be above 0"},
        {"xls.WGP", "\n1\t22\t", "\n1\t\t", "line 2, column TrackID: the cell is empty"},
        {"xls.WGP", "\n1\t22\t", "\n1\t99\t", "line 2, column TrackID: xls.Track has no row 99"},
        {"xls.WGP", "\n1\t22\t", "\n1\tx\t", "line 2, column TrackID: 'x' is not"},
        {"xls.Car", "CAR_FLINT", "CAR_FLNIT", "there is no text 'CAR_FLNIT'"},
        {"xls.Part", "PartGearbox", "Undrawn", "line 3, column Icon: there is no picture 'IconUndrawn'"},
        {"xls.Car", "\n33\t", "\n34\t", "xls.Car, line 1: the game needs row 33"},
        {"xls.Attend", "\n1\t52\t-1", "\n1\t1\t500", "column ItemID: xls.Car has no row 500"},
        {"xls.Attend", "\n1\t52\t", "\n1\t40\t", "there is no item type 40"},
        {"xls.MissionWeekly", "\n3\t3\t1\t2\t", "\n3\t3\t1\t77\t", "xls.Track has no row 77"},
        {"xls.Account", "\n17\t", "\n51\t", "the game needs row 17"},
        {"xls.RandomBox", "\n5\tFalse\t0.1\t", "\n5\tFalse\t0.2\t", "add up to 1.100"},
        {"xls.RaceRankReward", "False\t1\t", "False\t2\t", "no tier from rank 1"},
        {"xls.FixChargePack", "FixPack_2", "FixPack_9", "no product FixPack_9"},
        {"xls.Tutorial", "\n17\t9\t3\t", "\n129\t9\t3\t", "column ID: must lie within the tutorial history, 1 to 128"},
        {"xls.Tutorial", "TUTO_TITLE_10\t1\t1\t", "TUTO_TITLE_10\t1\t5\t", "column ActionType: a group's first line"},
        {"xls.Tutorial", "TUTO_TITLE_10\t1\t1\t1\t", "TUTO_TITLE_10\t1\t1\t14\t", "column Param1: is not a start type"},
        {"xls.Tutorial", "TUTO_TITLE_10\t2\t6\t", "TUTO_TITLE_10\t2\t40\t", "column ActionType: is not a talk action"},
        {"xls.Talks", "STORY_201_TITLE\t7\t0\t3\t", "STORY_201_TITLE\t7\t0\t4\t",
         "column Index: must be 3, the line's"},
    };
    for (const auto& [table, right, wrong, report] : mistakes) {
        std::string text = ShippedTables()(table);
        // Stops with the text that was not found; without this, replace would throw for a position
        // past the end.
        ASSERT_NE(text.find(right), text.npos) << right;
        // Changes the first match only.
        text.replace(text.find(right), right.size(), wrong);
        // One mistake may bring several faults, so the report need only contain the expected one.
        EXPECT_THAT(Faults({{table, text}}), testing::HasSubstr(report));
    }
}
