/*
 * Checks that joined texts survive the trip through Strings, the loader, and that faulty entries
 * are refused with their file and line. Join parses YAML and adds its entries one by one to a
 * single TextTables, so a later entry can clash with an earlier one.
 */
#include "bake/TextStep.h"

#include <gmock/gmock.h>

#include "data/Strings.h"

namespace {

TextTables Join(const std::string& yaml) {
    TextTables tables;
    const Node file = Node::ParseYaml(yaml, "screen.yaml");
    for (const auto& [key, entry] : file.Entries()) tables.Add(key, entry);
    return tables;
}

TEST(TextStep, TheLoaderReadsBackWhatWasWritten) {
    const TextTables tables = Join(R"(
        LINES: { en: "a\nb", ko: "가\n나", ja: "あ\nい", zh: "甲\n乙", de: "ä\nö", tables: [launcher] }
        QUOTE: { en: '"Go!"', ko: "", ja: "", zh: "", de: "" })");
    // A new store for each read keeps other assets' texts from answering. The result is copied out
    // before the store goes.
    const auto read = [&](const char* asset, const char* key) {
        Strings store;
        EXPECT_TRUE(store.AddString(asset, tables.Assets().at(asset)));
        return std::string(store.Get(key));
    };
    EXPECT_EQ(read("text.English", "LINES"), "a\nb");
    EXPECT_EQ(read("text.English", "QUOTE"), "\"Go!\"");
    EXPECT_EQ(read("text.Korean", "QUOTE"), "");
    EXPECT_EQ(read("launcher.Korean", "LINES"), "가\n나");
    // QUOTE does not list the launcher table, so the launcher's asset lacks it and Get answers
    // with the key. In text.Korean it is present but empty, and reads as empty.
    EXPECT_EQ(read("launcher.Korean", "QUOTE"), "QUOTE");
    EXPECT_EQ(read("launcher.Japanese", "LINES"), "あ\nい");
    EXPECT_EQ(read("text.Chinese", "LINES"), "甲\n乙");
    EXPECT_EQ(read("launcher.Germany", "LINES"), "ä\nö");
}

TEST(TextStep, RefusesAFaultyEntryWithItsPlace) {
    // Each is faulty in one way only: the others' texts are all there and sound.
    for (const std::string entry :
         {"B: { en: a, ko: b, ja: c, zh: d }", "B: { en: a _1_, ko: b, ja: c _1_, zh: d _1_, de: e _1_ }",
          "B: { en: a, ko: b, ja: c, zh: d, de: e _1_ }", R"(B: { en: "a\tb", ko: b, ja: c, zh: d, de: e })",
          "B: { en: <C=RED>a, ko: b, ja: c, zh: d, de: e }",
          "B: { en: a, ko: b, ja: c, zh: d, de: e, tables: [lobby] }",
          "B: { en: a, ko: b, ja: c, zh: d, de: e, fr: f }", "A: { en: a, ko: b, ja: c, zh: d, de: e }"}) {
        EXPECT_THAT([&] { Join("A: { en: a, ko: b, ja: c, zh: d, de: e }\n" + entry); },
                    testing::ThrowsMessage<SourceError>(testing::StartsWith("screen.yaml:2: ")))
            << entry;
    }
    // A placeholder must be in every language, but may stand anywhere in the text, as the Korean
    // shows.
    EXPECT_NO_THROW(Join("A: { en: a _1_, ko: _1_ b, ja: c _1_, zh: d _1_, de: e _1_, tables: [agreement] }"));
}

}  // namespace
