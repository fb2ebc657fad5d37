#pragma once

#include <string>

#include "engine/canvas/Text.h"

/// The last word would have a line to itself: without it the text takes a line less.
inline bool LeavesItsLastWordAlone(Text& text) {
    const std::string words = text.GetText();
    const int lines = text.LineCount();
    const size_t lastSpace = words.rfind(' ');
    if (lines < 2 || lastSpace == std::string::npos) return false;
    text.SetText(words.substr(0, lastSpace));
    const bool alone = text.LineCount() < lines;
    text.SetText(words);
    return alone;
}
