#pragma once

#include <string>
#include <string_view>

/// The tags inside talk texts.
class TalkParser {
public:
    /// Expands "[npc:12]" (the first name), "[npc:12,full]" and "[nick]".
    static std::string TalkParse(std::string_view text);
    /// Takes an option such as "[Dur:2.5]", asked for as "[Dur]", out of the text. 0 when it is absent or malformed.
    static float GetFloat(std::string& str, std::string_view tag);
    static void TagReplace(std::string& str, std::string_view tag, std::string_view replaceTo);
};
