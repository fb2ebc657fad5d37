/*
 * Fills in and matches the texts of script steps. Recall first has Translate replace each `$[...]`
 * and then puts kept values in for `$NAME` and `$(...)`, while Capture goes the other way and
 * draws named values out of a text by a pattern. The functions share no state: what is kept
 * travels in the Kept map that the caller passes or receives. Wrong input leaves as a StepFailure,
 * except a failed match, which is an ordinary result.
 */
#include "playtest/Recall.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/STR.h"
#include "engine/canvas/text/RichText.h"
#include "playtest/Script.h"

namespace {

/// The game groups a count's thousands as its language does: 1,000, or 1.000 in German.
char ThousandsSeparator() { return STR::Grouped(1000)[1]; }

// The cast matters: the bytes of UTF-8 letters can be negative as char, which std::isalpha must
// not be given.
bool StartsName(char letter) { return std::isalpha(static_cast<unsigned char>(letter)) != 0; }
bool InName(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_'; }

/// The name that starts the text, which is empty when none does.
std::string_view NameAt(std::string_view text) {
    if (text.empty() || !StartsName(text.front())) return {};
    size_t end = 1;
    while (end < text.size() && InName(text[end])) ++end;
    return text.substr(0, end);
}

const std::string& Find(const Kept& kept, std::string_view name) {
    // Kept compares with std::less<>, so a string_view is looked up without building a string. The
    // reference returned lives as long as the entry in the caller's map.
    const auto found = kept.find(name);
    if (found == kept.end()) throw StepFailure(fmt::format("nothing was remembered as ${}", name));
    return found->second;
}

/// Counts as the game writes them, with or without the separator between thousands of the game's language.
int64_t NumberOf(std::string_view name, const std::string& text) {
    std::string digits;
    for (const char letter : text)
        if (letter != ThousandsSeparator()) digits += letter;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // std::from_chars stops at the first character that doesn't fit, so the end is compared too:
    // "12 km" is refused, and so is a number too large for 64 bits. A leading minus passes.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw StepFailure(fmt::format("${} is \"{}\", which is no whole number", name, text));
    return number;
}

std::string Written(int64_t number, bool grouped) { return grouped ? STR::Grouped(number) : std::to_string(number); }

/// `NAME+N`, `NAME-N`, `NAME+OTHER` or `NAME-OTHER` between the brackets of `$(...)`.
std::string Sum(std::string_view inside, const Kept& kept) {
    const std::string_view name = NameAt(inside);
    // For `gold+5` the name is `gold` and the rest is `+5`, its sign included.
    const std::string_view rest = inside.substr(name.size());
    const bool hasSign = !name.empty() && rest.size() > 1 && (rest.front() == '+' || rest.front() == '-');
    const std::string_view other = hasSign ? NameAt(rest.substr(1)) : "";
    int64_t step = 0;
    const char* end = rest.data() + rest.size();
    // The second name must fill all that follows the sign. A name starts with a letter and a
    // number does not, so the two readings can't be confused.
    if (!other.empty() && other.size() == rest.size() - 1)
        step = NumberOf(other, Find(kept, other));
    else if (!hasSign || std::from_chars(rest.data() + 1, end, step).ptr != end)
        throw StepFailure(fmt::format("$({}) is not written NAME+NUMBER, NAME-NUMBER or NAME+NAME", inside));
    const std::string& text = Find(kept, name);
    const int64_t keptNumber = NumberOf(name, text);
    const int64_t number = keptNumber + (rest.front() == '+' ? step : -step);
    // A count below a thousand cannot tell whether the game groups it: most of its counts are, so the sum is too; a
    // larger one written without the separator stays so.
    const bool grouped =
        text.find(ThousandsSeparator()) != std::string::npos || (keptNumber > -1000 && keptNumber < 1000);
    // In English, a kept "950" plus 100 gives "1,050", while a kept "1500" plus 100 gives "1600".
    return Written(number, grouped);
}

// Each call settles the front of the pattern and leaves the rest to a recursive call, trying
// shorter runs first. A name is written only once all after it has matched, so failed attempts
// leave nothing in the map. When a name occurs twice, its first run is the one that stays.
bool CaptureFrom(std::string_view text, std::string_view pattern, Kept& kept) {
    // The pattern must cover the whole text, not just its beginning.
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (size_t taken = 0; taken <= text.size(); ++taken)
            if (CaptureFrom(text.substr(taken), pattern.substr(1), kept)) return true;
        return false;
    }
    if (const std::string_view name = pattern.front() == '$' ? NameAt(pattern.substr(1)) : ""; !name.empty()) {
        // With `$n gold` on "12 gold", taking "1" leaves "2 gold", which fails, and taking "12"
        // leaves " gold", which matches.
        for (size_t taken = 1; taken <= text.size(); ++taken) {
            if (!CaptureFrom(text.substr(taken), pattern.substr(1 + name.size()), kept)) continue;
            kept[std::string(name)] = text.substr(0, taken);
            return true;
        }
        return false;
    }
    // A `$` that no name follows gets here and matches itself, as in a price.
    return !text.empty() && text.front() == pattern.front() && CaptureFrom(text.substr(1), pattern.substr(1), kept);
}

/// The end of the `$[...]` that begins the text, past the `]` that closes it; npos when none does.
size_t EndOfKey(std::string_view text) {
    // The scan starts past the opening `$[`, at depth 1. Only another `$[` goes deeper, a lone `[`
    // does not. In `$[A $[B]] x` the `]` at 7 returns to depth 1 and the one at 8 ends the key,
    // which gives 9.
    for (size_t at = 2, depth = 1; at < text.size(); ++at) {
        if (text.substr(at).starts_with("$["))
            ++depth, ++at;
        else if (text[at] == ']' && --depth == 0)
            return at + 1;
    }
    return std::string_view::npos;
}

bool IsWholeNumber(std::string_view word) {
    return !word.empty() &&
           std::ranges::all_of(word, [](char letter) { return std::isdigit(static_cast<unsigned char>(letter)) != 0; });
}

/// The key's text for the inside of `$[KEY ARG...]`.
std::string TextOfKey(std::string_view inside) {
    std::vector<std::string> words;
    for (size_t at = 0; at < inside.size();) {
        if (inside[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < inside.size() && inside[end] != ' ') {
            // A nested `$[...]` is taken whole, so the spaces inside it don't split the word.
            if (inside.substr(end).starts_with("$[")) {
                const size_t close = EndOfKey(inside.substr(end));
                if (close == std::string_view::npos) break;
                end += close;
            } else {
                ++end;
            }
        }
        words.emplace_back(inside.substr(at, end - at));
        at = end;
    }
    if (words.empty()) throw StepFailure("$[] names no text");
    int64_t count = 0;
    // A number alone is a count, not a key. One too large for 64 bits falls through and is looked
    // up as a key.
    if (words.size() == 1 && IsWholeNumber(words.front()) &&
        std::from_chars(words.front().data(), words.front().data() + words.front().size(), count).ec == std::errc())
        return STR::Grouped(count);
    const std::string key = words.front();
    std::vector<std::string> params;
    for (size_t index = 1; index < words.size(); ++index) {
        const std::string& word = words[index];
        int64_t number = 0;
        if (IsWholeNumber(word) && std::from_chars(word.data(), word.data() + word.size(), number).ec == std::errc())
            params.push_back(STR::Grouped(number));
        else
            params.push_back(Translate(word));
    }
    const std::string text = STR::Get(key, params);
    // A text equal to its own key counts as missing too.
    if (text.empty() || text == key) throw StepFailure(fmt::format("no text has the key {}", key));
    std::string shown = RichText::Parse(text).plain;
    // The word joiner has no width: left in, it would make texts that look alike compare as
    // different.
    constexpr std::string_view joiner = "\u2060";
    for (size_t at; (at = shown.find(joiner)) != std::string::npos;) shown.erase(at, joiner.size());
    return shown;
}

}  // namespace

std::string Translate(std::string_view text) {
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (!rest.starts_with("$[")) {
            filled += text[at++];
            continue;
        }
        const size_t end = EndOfKey(rest);
        if (end == std::string_view::npos) throw StepFailure(fmt::format("{} leaves a bracket open", rest));
        // The end lies past the `]`, so 3 takes off `$[` and `]`: for `$[6000]` it is 7, and 4
        // characters remain.
        filled += TextOfKey(rest.substr(2, end - 3));
        at += end;
    }
    return filled;
}

bool IsRecallName(std::string_view name) { return !name.empty() && NameAt(name).size() == name.size(); }

std::string Recall(std::string_view original, const Kept& kept) {
    // Translating first lets `$NAME` stand among a key's arguments: it passes through as a word
    // and is filled in below. Kept values are not scanned again, so a `$` within them stays.
    const std::string translated = Translate(original);
    const std::string_view text = translated;
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        const std::string_view name = rest.starts_with('$') ? NameAt(rest.substr(1)) : "";
        if (!name.empty()) {
            filled += Find(kept, name);
            at += 1 + name.size();
        } else if (rest.starts_with("$(") && rest.find(')') != std::string_view::npos) {
            // The first `)` ends the sum, so sums don't nest.
            const size_t close = rest.find(')');
            filled += Sum(rest.substr(2, close - 2), kept);
            at += close + 1;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

std::optional<Kept> Capture(std::string_view text, std::string_view pattern) {
    Kept kept;
    if (!CaptureFrom(text, pattern, kept)) return std::nullopt;
    // A match without names gives an empty map, which is not the same as no match.
    return kept;
}
