#include "engine/canvas/text/RichText.h"

#include <utility>

#include "engine/canvas/Font.h"
#include "engine/canvas/text/Paragraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const RichText::Parsed escaped = RichText::Parse(RichText::Escape(markup));
    if (escaped.plain != markup || escaped.spans.size() != 1) std::abort();

    Paragraph paragraph;
    paragraph.Shape(RichText::Parse(markup), Font::Default());
    Paragraph::Lines flow;
    paragraph.Break({.size = 24}, 100, flow);
    size_t next = 0;
    for (const Paragraph::Line& line : flow.lines)
        if (std::exchange(next, line.end) != line.first) std::abort();
    if (next != paragraph.Glyphs().size() || !flow.size.IsFinite()) std::abort();
    return 0;
}
