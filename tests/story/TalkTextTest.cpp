/*
 * Runs dialogue text through the tag parser and compares whole results, names and option values
 * alike. Tags in square brackets either become coloured names or are read as options and cut out.
 * The last test follows the full path, from the account's nickname through a balloon to the text
 * that a label shows.
 */
#include "data/STR.h"
#include "story/TalkParser.h"
#include "story/UITalkMini.h"
#include "ui/AccountPageTest.h"

namespace {

class TalkText : public AccountPageTest {};

TEST_F(TalkText, NamesCharactersAndDropsWhatFollowsAnUnknownOne) {
    EXPECT_EQ(TalkParser::TalkParse("No tags [here]"), "No tags [here]");
    // The " or " after 999 and the one after x go with their tags, up to the next bracket, and the
    // unclosed tag at the end yields nothing.
    EXPECT_EQ(TalkParser::TalkParse("Ask [npc:1], [npc:999] or [npc:x] or [npc:2,full]. [npc:1"),
              "Ask " + STR::YELLOW("Juno") + ", " + STR::YELLOW("Odile") + ". ");
}

TEST_F(TalkText, GivesAFirstNameUnlessTheTagAsksForTheWholeOne) {
    LoadShippedTables(
        {{"xls.Npc",
          "ID\tName\tIcon\tAge\tFullName\tNationality\tAffiliation\tDesc\tSkeletonX\tSkeletonY\tSkeletonHeight\n"
          "1\tNPC_JUNO_FULL\tNpc1\t22\tNPC_JUNO_FULL\tNPC_JUNO_NATION\tNPC_JUNO_TEAM\tNPC_JUNO_DESC\t0\t0\t0.86\n"}});
    ASSERT_EQ(STR::Get("NPC_JUNO_FULL"), "Juno Park");
    EXPECT_EQ(TalkParser::TalkParse("[npc:1] and [npc:1,full]!"),
              STR::YELLOW("Juno") + " and " + STR::YELLOW("Juno Park") + "!");
}

TEST_F(TalkText, TakesTheLastOptionAndRemovesItsCopies) {
    // The last closed Dur gives 2.5, and both copies of exactly that tag go while [Dur:1] stays.
    // The unclosed [dy:4 counts as absent, so it reads as 0 and stays in the text.
    std::string text = "a[Dur:2.5]b[Dur:1]c[Dur:2.5]d[dy:4";
    EXPECT_EQ(TalkParser::GetFloat(text, "[Dur]"), 2.5f);
    EXPECT_EQ(TalkParser::GetFloat(text, "[dy]"), 0);
    EXPECT_EQ(TalkParser::GetFloat(text, "[npc]"), 0);
    EXPECT_EQ(text, "ab[Dur:1]cd[dy:4");
}

TEST_F(TalkText, ReadsNoTagInANickname) {
    for (const char* nick : {"Ann", "npc:1", "nick", "Trace", "Dur:9", "a[dy:5]", "<b>Bo</b>"}) {
        account.m_strNick = nick;
        LogIn();
        const UITalkMini::Param balloon(1, "[Dur:2]Hi [nick]!");
        EXPECT_EQ(balloon.durTime(), 2) << nick;
        EXPECT_EQ(balloon.dy(), 0) << nick;
        EXPECT_FALSE(balloon.isTrace()) << nick;

        const auto label = Spawn("Line: { use: kit/Label }")->GetComponent<Text>();
        label->SetText(balloon.talk());
        std::string shown = label->PlainText();
        // U+2060 is the invisible word joiner. Any in the shown text are taken out, so that the
        // nickname compares as it was typed.
        TalkParser::TagReplace(shown, "\u2060", "");
        EXPECT_EQ(shown, fmt::format("Hi [{}]!", nick));
    }
}

}  // namespace
