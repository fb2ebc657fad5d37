#include "engine/canvas/Font.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/core/Utf8.h"

namespace {

constexpr std::string_view Inter = "opentype/inter/Inter-Regular.otf";
constexpr std::string_view InterBold = "opentype/inter/Inter-SemiBold.otf";
constexpr std::string_view PlayBold = "truetype/play/Play-Bold.ttf";
constexpr std::string_view Nanum = "truetype/nanum/NanumBarunGothic.ttf";
constexpr std::string_view NanumBold = "truetype/nanum/NanumBarunGothicBold.ttf";
constexpr std::string_view MicroHei = "truetype/wqy/wqy-microhei.ttc";
constexpr std::string_view Emoji = "truetype/noto/NotoColorEmoji.ttf";
constexpr std::string_view Arabic = "truetype/noto/NotoSansArabic-Regular.ttf";
constexpr std::string_view ArabicBold = "truetype/noto/NotoSansArabic-Bold.ttf";
constexpr std::string_view Hebrew = "truetype/noto/NotoSansHebrew-Regular.ttf";
constexpr std::string_view HebrewBold = "truetype/noto/NotoSansHebrew-Bold.ttf";
constexpr std::string_view IconFile = "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

constexpr float TitleLean = 0.21f;      // tan 12 degrees
constexpr float FalseBoldEms = 0.025f;  // the Chinese face comes in one weight only

UScriptCode ScriptOf(char32_t character) {
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(character), &error);
}

/// Characters shown as pictures unless asked otherwise; the first of them is U+231A, a watch.
bool IsEmoji(char32_t character) {
    constexpr char32_t FirstEmoji = 0x231a;
    return character >= FirstEmoji && u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_EMOJI_PRESENTATION);
}

}  // namespace

Font::Font(std::string_view name, std::string_view file, float lean, bool bold)
    : name(name),
      own(file, lean, 0),
      latin(bold ? InterBold : Inter, lean, 0),
      korean(bold ? NanumBold : Nanum, lean, 0),
      chinese(MicroHei, lean, bold ? FalseBoldEms : 0),
      emoji(Emoji, 0, 0),
      arabic(bold ? ArabicBold : Arabic, lean, 0),
      hebrew(bold ? HebrewBold : Hebrew, lean, 0) {}

Font* Font::Find(std::string_view name) {
    static Font fonts[] = {{"Body", Inter, 0, false},
                           {"Strong", InterBold, 0, true},
                           {"Title", PlayBold, TitleLean, true},
                           {"Display", PlayBold, 0, true},
                           {"Icons", IconFile, 0, false}};
    for (Font& font : fonts)
        if (font.name == name) return &font;
    return nullptr;
}

Font& Font::Default() { return *Find("Body"); }

Font& Font::Icons() { return *Find("Icons"); }

std::optional<uint32_t> Font::IconGlyph(std::string_view name) {
    // The icon font holds each name as a ligature, so a known name shapes to a single glyph. One list for every
    // name, so that an icon built anew in the middle of a race makes nothing.
    static std::vector<ShapedGlyph> glyphs;
    glyphs.clear();
    Icons().own.Shape(name, 0, name.size(), glyphs);
    if (name.size() < 2 || glyphs.size() != 1 || glyphs[0].id == 0) return std::nullopt;
    return glyphs[0].id;
}

Typeface& Font::FaceFor(char32_t character, bool asEmoji) {
    if ((asEmoji || IsEmoji(character)) && emoji.Has(character)) return emoji;
    if (own.Has(character)) return own;
    // The Korean face has some kana and hanja too, but not enough to write a sentence in one hand. Faces of other
    // scripts may hold stray letters of Arabic or Hebrew, without the forms in which they join.
    const UScriptCode script = ScriptOf(character);
    for (const auto& [face, itsScript] :
         {std::pair{&korean, USCRIPT_HANGUL}, {&arabic, USCRIPT_ARABIC}, {&hebrew, USCRIPT_HEBREW}})
        if (script == itsScript && face->Has(character)) return *face;
    for (Typeface* face : {&latin, &chinese, &korean, &emoji, &arabic, &hebrew})
        if (face->Has(character)) return *face;
    return own;
}

float Font::Ascent() {
    if (ascent == 0) ascent = (LineHeight + own.CapHeight()) / 2;
    return ascent;
}

GlyphOutline Font::Outline(char32_t character, int stepsPerCurve) {
    std::string text;
    Utf8::Append(text, character);
    Typeface& face = FaceFor(character);
    std::vector<ShapedGlyph> glyphs;
    face.Shape(text, 0, text.size(), glyphs);
    if (glyphs.empty()) return {};
    return {face.Trace(glyphs[0].id, stepsPerCurve), glyphs[0].advance};
}
