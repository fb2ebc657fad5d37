#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Thrown by a step that did not find what it expected, or was written wrongly.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a script: a verb and its words. Double quotes keep a word with spaces together.
struct Step {
    std::string place;  ///< "file:line"
    std::string verb;
    std::vector<std::string> words;

    /// These throw a `StepFailure` when the word is missing or is no number.
    const std::string& Word(size_t index) const;
    float Number(size_t index) const;
    float NumberOr(size_t index, float fallback) const;

    /// The words from that one on, joined by spaces.
    std::string TextFrom(size_t index) const;
    /// The line as it would be written.
    std::string Line() const;
};

/// The words of a line, without its comment. Throws when a quote is left open.
std::vector<std::string> SplitScriptLine(std::string_view line);

/// The steps of a file, with those of the files it includes in their place. Throws, naming file and line.
std::vector<Step> LoadScript(const std::filesystem::path& file);
