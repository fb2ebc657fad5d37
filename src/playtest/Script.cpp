/*
 * Reads script files into a flat list of steps and gives typed access to each step's words.
 * LoadScript has Append go through a file line by line; ReadStep splits each line, and an include
 * is replaced by the steps of its file through recursion. Errors found while splitting gain the
 * file and line on the way out.
 */
#include "playtest/Script.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Files.h"

namespace {

// The carriage return counts as blank, so files with Windows line ends leave none in the last
// word.
constexpr std::string_view blanks = " \t\r";
// This limit is what ends a circle of includes. The script itself is at depth 0, so files up to
// depth 16 load.
constexpr int maxIncludeDepth = 16;

// The text starts at the opening quote. After a backslash, `n` gives a line break and any other
// character stands for itself, so `\"` is a quote within the word.
std::string TakeQuoted(std::string_view& rest) {
    std::string word;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            rest.remove_prefix(i + 1);
            return word;
        }
        const bool escaped = rest[i] == '\\' && ++i < rest.size();
        if (i < rest.size()) word += escaped && rest[i] == 'n' ? '\n' : rest[i];
    }
    throw StepFailure("a quote is left open");
}

// Within a bare word, quotes and `#` are ordinary characters: `a#b` stays one word.
std::string TakeBare(std::string_view& rest) {
    const std::string word(rest.substr(0, rest.find_first_of(blanks)));
    rest.remove_prefix(word.size());
    return word;
}

std::optional<Step> ReadStep(std::string_view line, const std::string& place) {
    try {
        const std::vector<std::string> words = SplitScriptLine(line);
        if (words.empty()) return std::nullopt;
        return Step{place, words.front(), {words.begin() + 1, words.end()}};
    } catch (const StepFailure& failure) {
        throw StepFailure(fmt::format("{}: {}", place, failure.what()));
    }
}

void Append(std::vector<Step>& steps, const std::filesystem::path& file, const std::string& askedAt, int depth) {
    if (depth > maxIncludeDepth) throw StepFailure(fmt::format("{}: {} includes itself", askedAt, file.string()));
    const std::optional<std::string> text = is_regular_file(file) ? Files::Read(file) : std::nullopt;
    if (!text) throw StepFailure(fmt::format("{}: {} cannot be read", askedAt, file.string()));
    std::istringstream stream(*text);

    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        std::optional<Step> step = ReadStep(line, fmt::format("{}:{}", file.string(), number));
        if (!step) continue;
        if (step->verb == "include") {
            // The path is relative to the including file's folder, and its words are joined, so a
            // name with single spaces needs no quotes.
            Append(steps, file.parent_path() / step->TextFrom(0), step->place, depth + 1);
        } else {
            steps.push_back(std::move(*step));
        }
    }
}

}  // namespace

const std::string& Step::Word(size_t index) const {
    if (index >= words.size()) throw StepFailure("a word is missing");
    return words[index];
}

float Step::Number(size_t index) const {
    const std::string& word = Word(index);
    float number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // "5m" fails because reading stops before the `m`; "inf" and "nan" do parse, so finiteness is
    // checked apart.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
        throw StepFailure(fmt::format("\"{}\" is no number", word));
    return number;
}

float Step::NumberOr(size_t index, float fallback) const { return index < words.size() ? Number(index) : fallback; }

std::string Step::TextFrom(size_t index) const {
    std::string text;
    for (size_t i = index; i < words.size(); ++i) text += (i == index ? "" : " ") + words[i];
    return text;
}

std::string Step::Line() const { return words.empty() ? verb : verb + " " + TextFrom(0); }

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    while (true) {
        // On a line of blanks the search gives npos, which std::min turns into the line's whole
        // length.
        line.remove_prefix(std::min(line.find_first_not_of(blanks), line.size()));
        if (line.empty() || line.front() == '#') return words;
        words.push_back(line.front() == '"' ? TakeQuoted(line) : TakeBare(line));
    }
}

std::vector<Step> LoadScript(const std::filesystem::path& file) {
    std::vector<Step> steps;
    Append(steps, file, "--script", 0);
    return steps;
}
