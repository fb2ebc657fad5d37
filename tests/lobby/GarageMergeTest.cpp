/*
 * Checks, without a scene or a server, the static helpers that word a chance, detect an overflow
 * and size the chance text. A chance is a fraction of one, so 1.3 means 130%: one certain level
 * and 30% for another.
 */
#include <gtest/gtest.h>

#include <regex>

#include "data/ShippedData.h"
#include "lobby/garage/CarEvolutionPanel.h"
#include "lobby/garage/PartUpgradePanel.h"

namespace {

using Tolvenmark::ECarGrade;

/// What the player reads, without the colours and sizes.
std::string Plain(const std::string& rich) { return std::regex_replace(rich, std::regex("<[^>]*>"), ""); }

TEST(GarageMerge, AGainLineShowsTheCertainLevelsAndThenTheChanceOfOneMore) {
    LoadShippedData();
    const struct {
        float prob;
        const char* line;
    } cases[] = {
        {0.4f, "+2  --[40%]->  +3"},  {1.3f, "+2  --[100%]->  +3  --[30%]->  +4"},
        {2.0f, "+2  --[100%]->  +4"}, {1.005f, "+2  --[100%]->  +3"},
        {0, "+2  --[0%]->  +3"},
    };
    // From level 2, a chance of 1.3 gives a sure +3 and then 30% for +4, while the half percent
    // left over by 1.005 is not shown.
    for (const auto& [prob, line] : cases) EXPECT_EQ(Plain(CarEvolutionPanel::GetUpgradeDesc(prob, 2)), line) << prob;
    // An evolution climbs one grade at most in this text: of 1.37 the extra 37% is dropped.
    EXPECT_EQ(Plain(CarEvolutionPanel::GetEvolutionDesc(1.37f, ECarGrade::B)), "B  --[100%]->  B+");
    EXPECT_EQ(Plain(CarEvolutionPanel::GetEvolutionDesc(0.45f, ECarGrade::A_Plus)), "A+  --[45%]->  S");
}

TEST(GarageMerge, OnlyAFractionOfAtLeastOnePercentPastAWholeLevelOverflows) {
    for (const auto [prob, overflows] : {std::pair{0.5f, false},
                                         {1.f, false},
                                         {1.005f, false},
                                         {1.02f, true},
                                         {1.3f, true},
                                         {2.f, false},
                                         {2.5f, true}})
        EXPECT_EQ(CarEvolutionPanel::IsOverflow(prob), overflows) << prob;
}

// The digits are those of the percentage: 9.99 is 999%, three digits at 40; 10 is 1000%, four at
// 35; 100 is 10000%, five at 30.
TEST(GarageMerge, AChanceOfFourDigitsOrMoreIsDrawnSmaller) {
    for (const auto [prob, size] : {std::pair{0.f, 40}, {0.5f, 40}, {9.99f, 40}, {10.f, 35}, {99.f, 35}, {100.f, 30}})
        EXPECT_EQ(PartUpgradePanel::ChanceTextSize(prob), size) << prob;
}

}  // namespace
