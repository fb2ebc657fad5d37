#include "playtest/Recall.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>

#include "data/STR.h"
#include "playtest/Script.h"

namespace {

/// The game groups a count's thousands as its language does: 1,000, or 1.000 in German.
char ThousandsSeparator() { return STR::Grouped(1000)[1]; }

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
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw StepFailure(fmt::format("${} is \"{}\", which is no whole number", name, text));
    return number;
}

std::string Written(int64_t number, bool grouped) { return grouped ? STR::Grouped(number) : std::to_string(number); }

/// `NAME+N`, `NAME-N`, `NAME+OTHER` or `NAME-OTHER` between the brackets of `$(...)`.
std::string Sum(std::string_view inside, const Kept& kept) {
    const std::string_view name = NameAt(inside);
    const std::string_view rest = inside.substr(name.size());
    const bool hasSign = !name.empty() && rest.size() > 1 && (rest.front() == '+' || rest.front() == '-');
    const std::string_view other = hasSign ? NameAt(rest.substr(1)) : "";
    int64_t step = 0;
    const char* end = rest.data() + rest.size();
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
    return Written(number, grouped);
}

bool CaptureFrom(std::string_view text, std::string_view pattern, Kept& kept) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (size_t taken = 0; taken <= text.size(); ++taken)
            if (CaptureFrom(text.substr(taken), pattern.substr(1), kept)) return true;
        return false;
    }
    if (const std::string_view name = pattern.front() == '$' ? NameAt(pattern.substr(1)) : ""; !name.empty()) {
        for (size_t taken = 1; taken <= text.size(); ++taken) {
            if (!CaptureFrom(text.substr(taken), pattern.substr(1 + name.size()), kept)) continue;
            kept[std::string(name)] = text.substr(0, taken);
            return true;
        }
        return false;
    }
    return !text.empty() && text.front() == pattern.front() && CaptureFrom(text.substr(1), pattern.substr(1), kept);
}

}  // namespace

bool IsRecallName(std::string_view name) { return !name.empty() && NameAt(name).size() == name.size(); }

std::string Recall(std::string_view text, const Kept& kept) {
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        const std::string_view name = rest.starts_with('$') ? NameAt(rest.substr(1)) : "";
        if (!name.empty()) {
            filled += Find(kept, name);
            at += 1 + name.size();
        } else if (rest.starts_with("$(") && rest.find(')') != std::string_view::npos) {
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
    return kept;
}
