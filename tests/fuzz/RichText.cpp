#include "engine/canvas/text/RichText.h"

#include <utility>

#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/text/Paragraph.h"

namespace {

/// Without the word joiners that a literal puts into markup.
std::string Visible(std::string_view text) {
    std::string visible(text);
    TextTools::ReplaceAll(visible, "\u2060", "");
    return visible;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    // What a player wrote, put among markup, is shown as written.
    const RichText::Parsed literal = RichText::Parse(STR::Literal(markup));
    if (Visible(literal.plain) != Visible(markup) || literal.spans.size() != 1) std::abort();

    // A text that changes every second parses into what it held before: that must come to the same.
    static RichText::Parsed reused;
    const RichText::Parsed parsed = RichText::Parse(markup);
    RichText::Parse(markup, reused);
    if (reused.plain != parsed.plain || reused.spans.size() != parsed.spans.size()) std::abort();
    for (size_t span = 0; span < parsed.spans.size(); ++span) {
        const RichText::Span &a = parsed.spans[span], &b = reused.spans[span];
        if (a.begin != b.begin || a.color != b.color || a.size != b.size) std::abort();
    }

    Paragraph paragraph;
    paragraph.Shape(parsed, Font::Default());
    Paragraph::Lines flow;
    paragraph.Break({.size = 24}, 100, flow);
    size_t next = 0;
    for (const Paragraph::Line& line : flow.lines)
        if (std::exchange(next, line.end) != line.first) std::abort();
    if (next != paragraph.Glyphs().size() || !flow.size.IsFinite()) std::abort();
    return 0;
}
