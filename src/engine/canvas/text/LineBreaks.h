#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// Where a line of a text may break: ICU's line rules, less the breaks that a reader of Korean, Japanese or Chinese
/// takes for a word cut in two, and, inside a Japanese phrase too long for a whole line, the ends of its words.
namespace LineBreaks {

enum class Kind : uint8_t {
    None,    ///< inside a word
    Phrase,  ///< between words, or Japanese phrases
    Word,    ///< between two words of one Japanese phrase: only where the phrase cannot have a line of its own
};

/// The kind of a break before each byte of the text; `kinds` keeps its memory from the last text.
void Find(std::string_view text, std::vector<Kind>& kinds);

}  // namespace LineBreaks
