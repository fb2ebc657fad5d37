#include "engine/canvas/text/RichText.h"

#include <charconv>

namespace RichText {
namespace {

/// U+2060 WORD JOINER has no width, so an escaped text also looks right where markup is switched off.
constexpr std::string_view EscapedBracket = "<\u2060";
constexpr size_t LongestTag = 32;
constexpr float LargestSize = 500;

std::optional<float> ReadSize(std::string_view value) {
    float size = 0;
    const char* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(value.data(), last, size, std::chars_format::fixed);
    if (error != std::errc() || end != last || !(size >= 1)) return std::nullopt;
    return std::min(size, LargestSize);
}

std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// The tags that are open at some point of the markup.
class OpenTags {
public:
    /// Takes what stands between the brackets; false when that is no tag.
    bool Apply(std::string_view tag) {
        if (tag == "/color") return Pop(colors);
        if (tag == "/size") return Pop(sizes);
        if (tag.starts_with("color=")) return Push(colors, Color::Parse(ValueOf(tag)));
        if (tag.starts_with("size=")) return Push(sizes, ReadSize(ValueOf(tag)));
        return false;
    }

    void Clear() {
        colors.clear();
        sizes.clear();
    }

    Span SpanFrom(size_t begin) const {
        return {begin, colors.empty() ? std::nullopt : std::optional(colors.back()), sizes.empty() ? 0 : sizes.back()};
    }

private:
    static std::string_view ValueOf(std::string_view tag) { return Unquoted(tag.substr(tag.find('=') + 1)); }

    template <class Value>
    static bool Push(std::vector<Value>& stack, const std::optional<Value>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class Value>
    static bool Pop(std::vector<Value>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    std::vector<Color> colors;
    std::vector<float> sizes;
};

}  // namespace

Parsed Parse(std::string_view markup) {
    Parsed parsed;
    Parse(markup, parsed);
    return parsed;
}

void Parse(std::string_view markup, Parsed& parsed) {
    parsed.plain.clear();
    parsed.plain.reserve(markup.size());
    parsed.spans.assign(1, Span{});
    // Kept from one text to the next, so that a tagged text written in the middle of a race makes nothing.
    thread_local OpenTags open;
    open.Clear();
    while (!markup.empty()) {
        const size_t close = markup[0] == '<' ? markup.substr(0, LongestTag).find('>') : std::string_view::npos;
        if (close != std::string_view::npos && open.Apply(markup.substr(1, close - 1))) {
            if (parsed.spans.back().begin == parsed.plain.size()) parsed.spans.pop_back();
            parsed.spans.push_back(open.SpanFrom(parsed.plain.size()));
            markup.remove_prefix(close + 1);
        } else {
            parsed.plain += markup[0];
            markup.remove_prefix(markup.starts_with(EscapedBracket) ? EscapedBracket.size() : 1);
        }
    }
}

}  // namespace RichText
