/*
 * Checks text placeholders in play scripts in both directions: `Capture` reads named pieces out of
 * a shown text, `Recall` writes them back with sums, and `Translate` resolves `$[KEY ...]` through
 * the published string store. The language and the store are global state, so the cases that
 * change them put them back at the end.
 */
#include "playtest/Recall.h"

#include <gtest/gtest.h>

#include "data/Languages.h"
#include "data/STR.h"
#include "data/Strings.h"
#include "playtest/Script.h"

namespace {

TEST(Recall, PutsBackKeptTextsAndSums) {
    const Kept kept{{"mine", "262"}, {"reward", "1,500"}, {"place", "6TH"}, {"plain", "4096"}};
    // A sum is grouped if a kept count was, or if none was long enough to show it: 262+900 gives
    // 1,162, but 4096+4 gives 4100.
    const std::pair<const char*, const char*> cases[] = {
        {"$mine / $(mine+600) / 1,200", "262 / 862 / 1,200"},
        {"$(reward+300) and $(mine-300)", "1,800 and -38"},
        {"$(reward+mine) $(mine-reward)", "1,762 -1,238"},
        {"$(mine+900) $(plain+4)", "1,162 4100"},
        {"$place*", "6TH*"},
        {"for $9.99, $ (mine)", "for $9.99, $ (mine)"},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(Recall(text, kept), filled) << text;
    // Unknown names, a kept text that is no count (6TH), operators other than plus and minus, and
    // a missing operand all throw.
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
    // `*` matches text that is not kept, so the result holds `rank` alone.
    const std::optional<Kept> rank = Capture("My rank  13 (Top 28%)", "My rank  $rank (Top *%)");
    ASSERT_TRUE(rank);
    EXPECT_EQ(*rank, (Kept{{"rank", "13"}}));
    EXPECT_EQ(Capture("238 / 238 / 1200", "$mine / $all / *"), (Kept{{"mine", "238"}, {"all", "238"}}));
    EXPECT_EQ(Capture("6TH", "$place"), (Kept{{"place", "6TH"}}));
    // A name stands for one character at least.
    EXPECT_FALSE(Capture("Score ", "Score $points"));
    EXPECT_FALSE(Capture("Score 12", "Total $points"));
}

TEST(Recall, PutsBackTheTextsOfKeysInTheGamesLanguage) {
    const bool launcherBefore = STR::forLauncher;
    const NatCode before = Languages::curNatCode;
    auto store = std::make_unique<Strings>();
    // The colour tags and the U+2060 in these texts must not reach the translated result.
    store->AddString("", "MAKE\tMake _1_ _2_?\nSTAFF\t<C=RED>Staff</C>\nGAVE\t_1_ gave _2_.\nJOIN\t_1_\u2060 joined");
    STR::Publish(std::move(store));
    STR::FillColorMapper();
    Languages::curNatCode = NatCode::Germany;
    const std::pair<const char*, const char*> cases[] = {
        {"$[MAKE Nova $[STAFF]]", "Make Nova Staff?"},
        {"Row*[$[GAVE Nova 1000]]/Name", "Row*[Nova gave 1.000.]/Name"},
        {"$[JOIN Comet] at $[STAFF]*", "Comet joined at Staff*"},
        {"$[ MAKE  a  b ]", "Make a b?"},
        {"$[6000] / $[12]", "6.000 / 12"},
        {"[not a key] $ [STAFF]", "[not a key] $ [STAFF]"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Translate(text), shown) << text;
    // Names are filled inside a key's arguments too.
    EXPECT_EQ(Recall("$[GAVE $who 2]", {{"who", "Nova"}}), "Nova gave 2.");
    for (const char* wrong : {"$[NONE]", "$[]", "$[MAKE a", "$[MAKE $[STAFF b"})
        EXPECT_THROW(Translate(wrong), StepFailure) << wrong;
    STR::Destroy();
    // With the store gone, even a key that resolved above throws.
    EXPECT_THROW(Translate("$[STAFF]"), StepFailure);
    Languages::curNatCode = before;
    STR::forLauncher = launcherBefore;
}

}  // namespace
