/*
 * Cuts text into views that own nothing, so the caller's text must outlive the pieces, and
 * replaces text in place.
 */
#include "data/TextTools.h"

namespace TextTools {

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (size_t cut; (cut = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut + separator.size());
    }
    // Added even when empty, so the result is never empty and SplitEnded may call back().
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> SplitEnded(std::string_view text, std::string_view end) {
    std::vector<std::string_view> records = Split(text, end);
    if (records.back().empty()) records.pop_back();
    return records;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // Stepping over the replacement lets "a" become "aa" without looping forever.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

}  // namespace TextTools
