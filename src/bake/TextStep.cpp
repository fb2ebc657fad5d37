/*
 * Bakes the game's texts into one tab-separated table for each pair of table and language, and
 * copies the word lists beside them. A single job parses every YAML file under content/text and
 * feeds all entries to one TextTables, which checks each entry and appends its lines. The job
 * emits the tables only after the last file, since any file can add to any of them.
 */
#include "bake/TextStep.h"

#include "bake/BakeStep.h"
#include "data/TextTools.h"

namespace {

struct Language {
    std::string_view field;
    std::string_view name;
};

constexpr Language languages[] = {
    {"en", "English"}, {"ko", "Korean"}, {"ja", "Japanese"}, {"zh", "Chinese"}, {"de", "Germany"}};

// Every entry is in the game's table. The other two serve the screens that show before it is loaded.
constexpr std::string_view gameTable = "text";
constexpr std::string_view earlyTables[] = {"launcher", "agreement"};

constexpr int mostParameters = 9;

std::string AssetName(std::string_view table, const Language& language) {
    return fmt::format("{}.{}", table, language.name);
}

/// What the text loader reads back as `text`.
std::string AsCell(std::string text) {
    // An entry has to stay on one line of its table, so a line break is written as two backslashes
    // and an r.
    TextTools::ReplaceAll(text, "\n", R"(\\r)");
    // A text that already begins and ends with a quote gets a second pair, so that its own quotes
    // are not taken for the cell's.
    const bool needsQuotes = text.empty() || (text.front() == '"' && text.back() == '"');
    return needsQuotes ? '"' + text + '"' : text;
}

std::vector<std::string> TablesOf(const Node& entry) {
    std::vector<std::string> tables = {std::string(gameTable)};
    if (const Node* listed = entry.Find("tables")) {
        for (const Node& table : listed->Items()) {
            if (!std::ranges::count(earlyTables, table.AsText())) table.Fail("a table is 'launcher' or 'agreement'");
            tables.push_back(table.AsText());
        }
    }
    return tables;
}

void CheckText(const Node& node, const std::string& english) {
    const std::string text = node.AsText();
    // Splitting gives one piece more than there are separators, so "a_1_b" makes two pieces and
    // counts as one.
    const auto count = [&](std::string_view piece) { return TextTools::Split(text, piece).size() - 1; };
    if (count("\t") + count("\r") > 0) node.Fail("a text cannot hold a tab or a carriage return");
    if (count("<C=") != count("</C>") || count("<S=") != count("</S>")) node.Fail("a tag is not closed");

    // A marker must be in both texts or in neither, however often it occurs. If English has _1_
    // and Korean lacks it, the Korean text fails, and the other way round.
    for (int number = 1; number <= mostParameters; ++number) {
        const std::string marker = fmt::format("_{}_", number);
        if ((count(marker) > 0) != (english.find(marker) != std::string::npos))
            node.Fail(marker + " is not in every language");
    }
}

void BakeTexts(BakeJob& job) {
    TextTables tables;
    for (const std::string& file : job.Files(job.Source(), ".yaml")) {
        const Node entries = Node::ParseYaml(job.ReadFile(file), file);
        for (const auto& [key, entry] : entries.Entries()) tables.Add(key, entry);
    }
    for (const auto& [name, text] : tables.Assets()) job.EmitText(name, text);
}

void CopyWordList(BakeJob& job) {
    const std::string words = job.ReadFile(job.Source());
    if (const size_t gap = words.find("\n\n"); gap != std::string::npos) {
        const auto line = std::count(words.begin(), words.begin() + static_cast<ptrdiff_t>(gap), '\n') + 2;
        job.Error(job.Source(), static_cast<int>(line), "an empty line ends the list");
    }
    job.EmitText(job.SourceStem(), words);
}

const RegisterBakeStep texts({.name = "texts",
                              .code = {"src/bake/TextStep.cpp", "src/data/TextTools.cpp"},
                              .plan = [](BakePlan& plan) {
                                  plan.Add("content/text", BakeTexts);
                                  plan.AddForEach("content/text", ".txt", CopyWordList);
                              }});

}  // namespace

TextTables::TextTables() {
    for (const Language& language : languages) {
        // Indexing creates the empty table, so it is emitted even if no entry goes into it.
        assets[AssetName(gameTable, language)];
        for (const std::string_view table : earlyTables) assets[AssetName(table, language)];
    }
}

void TextTables::Add(const std::string& key, const Node& entry) {
    entry.AllowOnly({"en", "ko", "ja", "zh", "de", "tables"});
    // One game key, "UPGRADE _1_", has a space in it; a table line still parts the key from its text with a tab.
    const bool padded = !key.empty() && (key.front() == ' ' || key.back() == ' ');
    if (key.empty() || padded || key.find_first_of("\t\r\n") != std::string::npos) entry.Fail("a key is one line");
    // A key that is already there keeps its first place, which the message below then names.
    const auto [first, isNew] = placeOfKey.emplace(key, fmt::format("{}:{}", entry.File(), entry.Line()));
    if (!isNew) entry.Fail(fmt::format("{} is already defined at {}", key, first->second));

    for (const Language& language : languages) {
        const Node& text = entry.At(language.field);
        CheckText(text, entry.At("en").AsText());
        for (const std::string& table : TablesOf(entry))
            assets[AssetName(table, language)] += fmt::format("{}\t{}\n", key, AsCell(text.AsText()));
    }
}
