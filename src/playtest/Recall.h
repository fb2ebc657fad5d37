#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Texts that a script kept by name, so that a later step can check what follows from what the game showed: the
/// points that a race scored return in the grand prix's gauge, whatever place the race gave.
using Kept = std::map<std::string, std::string, std::less<>>;

/// A letter, then letters, digits or underscores.
bool IsRecallName(std::string_view name);

/// The text with each `$[KEY ARG...]` put back as a label shows the game's text of that key in the game's language,
/// its parameters filled in: each argument is a word, a whole number (grouped as the game groups counts) or a `$[...]`
/// of its own, as `$[UI_0239 Nova $[UI_0220]]` for "Make Nova Staff?"; `$[6000]` is that count as the game writes it,
/// 6,000 or 6.000 in German. Throws a `StepFailure` for a key that no text
/// has, or a bracket left open.
std::string Translate(std::string_view text);

/// The text translated, and with each `$NAME` put back as kept, and each `$(NAME+N)` or `$(NAME-N)` as the kept number
/// moved by the whole number N, or by another kept number: `$(gold+reward)`. A `$` before anything but a letter or a
/// bracket stays as it is, as in a price. Throws a `StepFailure` for a name that nothing kept, or a sum over a text
/// that is no number.
std::string Recall(std::string_view text, const Kept& kept);

/// Matches the text against a pattern in which `*` stands for any run of characters and `$NAME` for a run of at least
/// one, which is kept under that name. Nothing, when it does not match.
std::optional<Kept> Capture(std::string_view text, std::string_view pattern);
