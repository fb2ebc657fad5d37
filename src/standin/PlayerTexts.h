#pragma once

#include <string>
#include <string_view>

namespace StandIn {

/// What players write for others to read: nicks, chat lines, clan names, notices and introductions. Each client draws
/// them as they come, so a text that was not well-formed UTF-8 (which the wire's reader gives as U+FFFD), or that
/// holds a control character or a mark that turns the writing direction around, would garble or reorder what the
/// others see, and is refused.
enum class LineBreaks { Refused, Kept };
bool IsPlainText(std::string_view text, LineBreaks lineBreaks);

/// The client's own way with a chat line: each line break a space.
std::string OnOneLine(std::string text);

/// A name that draws nothing at some place: a blank, a character without a glyph of its own, one that only joins or
/// parts others. Two names that look alike could then be told apart by that alone.
bool HasInvisibleCharacters(std::string_view name);

/// The form in which two clan names that a player cannot tell apart are the same: compatibility forms and case folded
/// together, then each letter taken to the one that it is made to look like. Empty for a name that is not UTF-8.
std::string ClanNameKey(std::string_view name);

}  // namespace StandIn
