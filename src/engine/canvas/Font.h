#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/text/Typeface.h"

/// The shape of one character for solid text. Lengths are in ems, from the pen on the baseline.
struct GlyphOutline {
    Contours contours;
    float advance = 0;
};

/// A named style of lettering: a typeface and those that stand in for the scripts it lacks.
/// The styles are "Body" and "Strong" (everything that is read), "Title" (leaning: titles and numbers),
/// "Display" (the same upright) and "Icons". They live as long as the program.
class Font {
public:
    static constexpr float LineHeight = 1.2f;  ///< ems

    /// Null for an unknown name.
    static Font* Find(std::string_view name);
    static Font& Default();
    static Font& Icons();

    /// The glyph of the icon font called `name` ("home", "emoji_events").
    static std::optional<uint32_t> IconGlyph(std::string_view name);

    Font(std::string_view name, std::string_view file, float lean, bool bold);

    const std::string& Name() const { return name; }
    /// The first typeface that has the character; the font's own when none does. Emoji, and a character asked for
    /// `asEmoji` (it is followed by the emoji selector), come from the emoji face where it has them.
    Typeface& FaceFor(char32_t character, bool asEmoji = false);
    /// Ems from the top of a line to its baseline, such that capitals sit in the middle of the line.
    float Ascent();
    GlyphOutline Outline(char32_t character, int stepsPerCurve = 4);

private:
    std::string name;
    Typeface own, latin, korean, chinese, emoji, arabic, hebrew;
    float ascent = 0;
};
