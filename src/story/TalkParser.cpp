/*
 * Turns tags in talk texts into coloured names and takes option values out of them. `TalkParse`
 * cuts the text at its npc tags, has `ExpandNpcPiece` make a name plus the following text of each
 * piece, and puts the player's name in last. `GetFloat` reads one option and removes it through
 * `TagReplace`, which does the literal replacing for both.
 */
#include "story/TalkParser.h"

#include "account/AccountDataIdentity.h"
#include "data/Data.h"
#include "data/DictNpc.h"
#include "data/STR.h"
#include "data/TextTools.h"

namespace {

constexpr std::string_view NpcTag = "[npc:";

/// From just after a tag's opening to the next tag. Without such a character nothing of it remains.
std::string ExpandNpcPiece(std::string_view piece) {
    const size_t close = piece.find(']');
    if (close == piece.npos) return {};
    const std::string_view body = piece.substr(0, close);
    const size_t comma = body.find(',');
    const auto id = TextTools::ToNumber<int16_t>(body.substr(0, comma));
    const Tolvenmark::VDictNpcInfo* npc = id ? Data::Npcs().GetNpc(*id) : nullptr;
    if (!npc) return {};

    // With an NPC named "Red Fox", the piece "12] waits" gives a yellow "Red" and then " waits".
    // Whatever follows a comma asks for the full name; the word itself is not checked.
    const std::string name = npc->m_strName;
    return STR::YELLOW(comma == body.npos ? name.substr(0, name.find(' ')) : name).append(piece.substr(close + 1));
}

}  // namespace

std::string TalkParser::TalkParse(std::string_view text) {
    size_t tag = text.find(NpcTag);
    std::string expanded(text.substr(0, tag));
    while (tag != text.npos) {
        text.remove_prefix(tag + NpcTag.size());
        tag = text.find(NpcTag);
        expanded += ExpandNpcPiece(text.substr(0, tag));
    }
    // The player's own words go in last, and with their brackets defused, so that no later step reads tags in them.
    std::string nick = STR::Literal(fmt::format("[{}]", AccountData::Nick()));
    TagReplace(nick, "[", "[\u2060");
    TagReplace(expanded, "[nick]", STR::GREEN(nick));
    return expanded;
}

float TalkParser::GetFloat(std::string& str, std::string_view tag) {
    std::string key(tag);
    TagReplace(key, "]", ":");
    const size_t start = str.rfind(key), close = str.find(']', start);
    if (close == str.npos) return 0;
    // For "[Dur:2.5]" the key "[Dur:" takes 5 of the 9 characters, which leaves 9 - 5 - 1 = 3 for
    // "2.5". The option is cut out before its number is read, so a malformed one disappears too.
    const std::string option = str.substr(start, close + 1 - start);
    TagReplace(str, option, "");
    return TextTools::ToNumber<float>(option.substr(key.size(), option.size() - key.size() - 1)).value_or(0);
}

void TalkParser::TagReplace(std::string& str, std::string_view tag, std::string_view replaceTo) {
    if (tag.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the tag, as the
    // nick's "[" does, is not found again without end.
    for (size_t at = str.find(tag); at != str.npos; at = str.find(tag, at + replaceTo.size()))
        str.replace(at, tag.size(), replaceTo);
}
