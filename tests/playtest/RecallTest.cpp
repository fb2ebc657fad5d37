#include "playtest/Recall.h"

#include <gtest/gtest.h>

#include "data/Languages.h"
#include "playtest/Script.h"

namespace {

TEST(Recall, PutsBackKeptTextsAndSums) {
    const Kept kept{{"mine", "262"}, {"reward", "1,500"}, {"place", "6TH"}, {"plain", "4096"}};
    const std::pair<const char*, const char*> cases[] = {
        {"$mine / $(mine+600) / 1,200", "262 / 862 / 1,200"},
        {"$(reward+300) and $(mine-300)", "1,800 and -38"},
        {"$(reward+mine) $(mine-reward)", "1,762 -1,238"},
        {"$(mine+900) $(plain+4)", "1,162 4100"},
        {"$place*", "6TH*"},
        {"for $9.99, $ (mine)", "for $9.99, $ (mine)"},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(Recall(text, kept), filled) << text;
    for (const char* wrong : {"$other", "$(place+1)", "$(mine*2)", "$(mine+)", "$(mine+place)", "$(mine+other)"})
        EXPECT_THROW(Recall(wrong, kept), StepFailure) << wrong;
}

TEST(Recall, SumsCountsAsTheGamesLanguageGroupsThem) {
    const NatCode before = Languages::curNatCode;
    Languages::curNatCode = NatCode::Germany;
    const Kept kept{{"gold", "903.000"}, {"few", "999"}};
    EXPECT_EQ(Recall("$(gold+2400) $(few+1) $(gold-few)", kept), "905.400 1.000 902.001");
    Languages::curNatCode = before;
}

TEST(Recall, CapturesWhatTheNamesStandFor) {
    const std::optional<Kept> rank = Capture("My rank  13 (Top 28%)", "My rank  $rank (Top *%)");
    ASSERT_TRUE(rank);
    EXPECT_EQ(*rank, (Kept{{"rank", "13"}}));
    EXPECT_EQ(Capture("238 / 238 / 1200", "$mine / $all / *"), (Kept{{"mine", "238"}, {"all", "238"}}));
    EXPECT_EQ(Capture("6TH", "$place"), (Kept{{"place", "6TH"}}));
    // A name stands for one character at least.
    EXPECT_FALSE(Capture("Score ", "Score $points"));
    EXPECT_FALSE(Capture("Score 12", "Total $points"));
}

}  // namespace
