#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace RichText {

/// A stretch of the plain text in one style. It ends where the next one begins.
struct Span {
    size_t begin = 0;            ///< byte offset into the plain text
    std::optional<Color> color;  ///< none: the text's own
    float size = 0;              ///< 0: the text's own
};

struct Parsed {
    std::string plain;
    std::vector<Span> spans;  ///< never empty; the first begins at 0
};

/// Reads `<color=...>` and `<size=...>`, quoted or not. Whatever is not a well-formed tag is shown as it stands,
/// and a tag left open lasts to the end.
Parsed Parse(std::string_view markup);
/// The same into `result`, keeping its memory, for texts that change every second.
void Parse(std::string_view markup, Parsed& result);

}  // namespace RichText
