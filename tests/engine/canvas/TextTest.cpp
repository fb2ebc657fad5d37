/*
 * Checks text from markup to drawn line: parsing into plain text and spans, shaping into glyphs,
 * breaking into lines, drawing order, and the measures that the Text component builds on these.
 * The Paragraph tests shape a string once, break it at size 1 so that widths count ems, and
 * compare strings with "|" at the breaks. The CanvasText tests spawn a Label in a world and ask
 * its Text component directly. Tests of allocations first make a call that warms the caches or
 * buffers, then count across the next.
 */
#include "engine/canvas/Text.h"

#include <set>

#include "engine/canvas/Font.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/core/Node.h"
#include "engine/core/Utf8.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

class CanvasText : public WorldTest {
protected:
    // The fields are pasted as they stand into a flow map, so text holding a comma, brace or colon
    // needs quotes of its own. The doubled braces are fmt's way to write a single one.
    static Ref<Text> SpawnText(Vector2 size, const std::string& fields) {
        return Spawn(fmt::format("Label: {{ width: {}, height: {}, +Text: {{ {} }} }}", size.x, size.y, fields))
            ->GetComponent<Text>();
    }
};

/// The lines of a text, joined by "|".
std::string Wrapped(const std::string& text, float widthInEms) {
    // The text must hold no tags: a glyph's byte counts within the plain text, while the bars go
    // into the text as given.
    Paragraph paragraph;
    paragraph.Shape(RichText::Parse(text), Font::Default());
    Paragraph::Lines flow;
    paragraph.Break({.size = 1}, widthInEms, flow);
    std::string joined = text;
    for (size_t line = flow.lines.size() - 1; line > 0; --line)
        joined.insert(paragraph.Glyphs()[flow.lines[line].first].byte, "|");
    return joined;
}

Paragraph Shaped(const std::string& text) {
    Paragraph paragraph;
    paragraph.Shape(RichText::Parse(text), Font::Default());
    return paragraph;
}

/// The characters of each line as they are drawn, from left to right, the lines joined by "|".
std::string Shown(const std::string& text, float widthInEms) {
    const Paragraph paragraph = Shaped(text);
    Paragraph::Lines flow;
    paragraph.Break({.size = 1}, widthInEms, flow);
    std::string shown;
    std::vector<uint32_t> order;
    for (const Paragraph::Line& line : flow.lines) {
        if (&line != &flow.lines.front()) shown += '|';
        // One vector serves all the lines, so VisualOrder has to replace what the line before left
        // in it.
        paragraph.VisualOrder(line, {.size = 1}, order);
        for (const uint32_t glyph : order) {
            size_t at = paragraph.Glyphs()[glyph].byte;
            // Control characters are dropped, so the newline that ends a line does not show up
            // beside the bar.
            if (const char32_t character = Utf8::Next(paragraph.Plain(), at); character >= ' ')
                Utf8::Append(shown, character);
        }
    }
    return shown;
}

}  // namespace

TEST_F(CanvasText, AnIconFoundAgainMakesNothing) {
    const std::optional<uint32_t> gold = Font::IconGlyph("monetization_on");
    ASSERT_TRUE(gold);
    EXPECT_EQ(Font::IconGlyph("no_such_icon"), std::nullopt);
    // The first lookup has done any loading by now, so the count covers the repeated one alone.
    const int64_t before = AllocationCount();
    EXPECT_EQ(Font::IconGlyph("monetization_on"), gold);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(CanvasText, ATaggedTextReadAgainIntoTheSameRoomMakesNothing) {
    RichText::Parsed parsed;
    // This leaves room for four plain bytes, "12TH", and the next text needs three with the same
    // nesting of tags, so nothing has to grow.
    RichText::Parse("<color=red>12<size=20>TH</size></color>", parsed);
    const int64_t before = AllocationCount();
    RichText::Parse("<color=blue>3<size=20>RD</size></color>", parsed);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(parsed.plain, "3RD");
    ASSERT_GE(parsed.spans.size(), 2u);
    // "3" takes byte 0, so the inner span begins at byte 1. Its tag sets just the size, and the
    // blue comes from the tag around it.
    EXPECT_EQ(parsed.spans[1].begin, 1u);
    EXPECT_EQ(parsed.spans[1].size, 20);
    EXPECT_EQ(parsed.spans[1].color, Color::Blue);
}

TEST_F(CanvasText, GlyphsNewToTheAtlasMakeNothingAndAreKept) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    Typeface& face = Font::Default().FaceFor('0');
    atlas.Find(face, 1, 300);  // the font's file is opened, the largest bitmap drawn
    const uint32_t generation = atlas.Generation();
    std::vector<std::pair<GlyphAtlas::Entry, std::array<float, 3>>> found;
    // Reserved before the count starts, or the vector's own growth would be counted: 3 phases, 6
    // glyphs and the 10 sizes from 11.25 to 20.25.
    found.reserve(3 * 6 * 10);
    const int64_t before = AllocationCount();
    for (int phase = 0; phase < GlyphAtlas::Phases; ++phase)
        for (uint32_t glyph = 10; glyph < 16; ++glyph)
            for (float pixelsPerEm = 11.25f; pixelsPerEm < 21; pixelsPerEm += 1)
                found.push_back({atlas.Find(face, glyph, pixelsPerEm, phase), {1.f * phase, 1.f * glyph, pixelsPerEm}});
    EXPECT_EQ(AllocationCount(), before);
    // Entries are compared below with a second lookup, which means something only while the atlas
    // has not started a new generation.
    ASSERT_EQ(atlas.Generation(), generation) << "the atlas has room for them all";
    for (const auto& [entry, asked] : found) {
        EXPECT_GT(entry.uv.width, 0) << asked[1] << " at " << asked[2];
        // Phase and glyph were kept as floats, which hold such small whole numbers exactly, so
        // they turn back into the same request.
        const GlyphAtlas::Entry again = atlas.Find(face, asked[1], asked[2], asked[0]);
        EXPECT_EQ(again.uv, entry.uv);
        EXPECT_EQ(again.pixels, entry.pixels);
    }
}

TEST(RichText, ShowsWhatIsNoTagAsItStands) {
    // Short hex colors, quoted values and a tag left open are accepted. A closing tag with nothing
    // to close, a color of five digits and a size that is negative, not a number or empty stay in
    // the text as written.
    const std::pair<std::string, std::string> cases[] = {
        {"<color=#f00>a</color><size='22.5'>b</size>", "ab"},
        {"<color=\"red\">open", "open"},
        {"a</color>", "a</color>"},
        {"1 < 2 > 0 <", "1 < 2 > 0 <"},
        {"<color=#12345>a", "<color=#12345>a"},
        {"<size=-3><size=nan><size=>", "<size=-3><size=nan><size=>"},
    };
    for (const auto& [markup, plain] : cases) EXPECT_EQ(RichText::Parse(markup).plain, plain);
}

TEST(RichText, ClosingATagRestoresTheOuterOne) {
    // The four spans are a in red, b in blue at size 9, c in red and still at size 9, and d with
    // no color of its own.
    const auto spans = RichText::Parse("<color=red>a<size=9><color=blue>b</color>c</size></color>d").spans;
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[1].color, Color::Blue);
    EXPECT_EQ(spans[2].color, Color::Red);
    EXPECT_EQ(spans[2].size, 9);
    EXPECT_FALSE(spans[3].color);
}

TEST(Paragraph, BreaksWhereEachScriptAllows) {
    EXPECT_EQ(Wrapped("one two three", 4.5f), "one two |three");
    // A newline belongs to the line that it ends, so the empty line in the middle holds one glyph,
    // the second newline.
    EXPECT_EQ(Wrapped("a\n\nb", 9), "a\n|\n|b");
    // There is room left for part of the second word, yet Korean breaks at the space and not
    // between syllables.
    EXPECT_EQ(Wrapped("연료가 부족합니다", 6), "연료가 |부족합니다");
    // Four characters would fit into 4.2 ems, but the full stop would then begin the next line, so
    // the fourth moves down with it.
    EXPECT_EQ(Wrapped("燃料不足。请等", 4.2f), "燃料不|足。请等");
    // Japanese only between its phrases: never inside a name, nor the end of a sentence alone on a line.
    EXPECT_EQ(Wrapped("サイラス・マグバイ・クレイン", 8.2f), "サイラス・|マグバイ・|クレイン");
    // The 15 characters miss the width by the full stop alone, so the break goes back to the end
    // of a phrase, after the sixth.
    EXPECT_EQ(Wrapped("順位に応じて報酬がもらえます。", 14.2f), "順位に応じて|報酬がもらえます。");
    // A word that allows no break is cut where the line is full.
    EXPECT_EQ(Wrapped("mmmm", 2), "mm|mm");
}

// ICU's Japanese phrases also end inside a verb's ending and between the words of a compound, and its common rules
// part a number from its counter.
TEST(Paragraph, KeepsEachCjkWordOnOneLine) {
    // The odd 0.2 em keeps rounding from deciding what fits. In the ゴールド case the first line has
    // room for 強化 as well, but 強化コイン is one compound and moves down whole.
    const struct {
        std::string text;
        float widthInEms;
        std::string wrapped;
    } cases[] = {
        {"期限が切れる前に受け取ってください。", 16.2f, "期限が切れる前に受け取って|ください。"},
        {"前に受け取ってください。", 6.2f, "前に|受け取って|ください。"},
        {"参加してポイントを集めましょう。", 12.2f, "参加してポイントを|集めましょう。"},
        {"1週間レースを走れるゴールド、強化コイン、パーツチケット。", 17.2f,
         "1週間レースを走れるゴールド、|強化コイン、パーツチケット。"},
        {"获得第1名。", 4.2f, "获得|第1名。"},
        // A phrase too long for a line of its own breaks between its words, not inside the word that the
        // dictionary does not know.
        {"レーサーチップガチャ x 1", 8.2f, "レーサーチップ|ガチャ x 1"},
        {"プレミアム車ガチャ x 1", 7.2f, "プレミアム車|ガチャ x 1"},
    };
    for (const auto& [text, width, wrapped] : cases) EXPECT_EQ(Wrapped(text, width), wrapped) << text;

    Paragraph word;
    word.Shape(RichText::Parse("レーサーチップ"), Font::Default());
    Paragraph::Lines flow;
    // The word is レーサー and チップ, four and three ems. At 4.2 each part has a line to itself, while
    // at 2.2 the parts themselves must be cut, which is what splitsWord tells.
    word.Break({.size = 1}, 4.2f, flow);
    EXPECT_FALSE(flow.splitsWord) << "broken between its two words";
    word.Break({.size = 1}, 2.2f, flow);
    EXPECT_TRUE(flow.splitsWord) << "a word wider than the line";
}

TEST(Paragraph, ShowsEachLineInTheOrderOfItsDirections) {
    // Hebrew and Arabic runs come out reversed while numbers keep their digits in order. A text
    // that starts with a Hebrew letter runs from the right, so its first word is shown last, and
    // the blank that ends its line stands at the left. After a newline the direction is chosen
    // anew: the line that starts with "ab" runs from the left.
    const struct {
        std::string text;
        float width;
        std::string shown;
    } cases[] = {
        {"ab אבג de", Paragraph::Endless, "ab גבא de"},   {"אבג ab 12", Paragraph::Endless, "ab 12 גבא"},
        {"سعر 25 ذهب", Paragraph::Endless, "بهذ 25 رعس"}, {"אבג דהו", 3, " גבא|והד"},
        {"אב\nab אב", Paragraph::Endless, "בא|ab בא"},    {"plain text", Paragraph::Endless, "plain text"},
    };
    for (const auto& [text, width, shown] : cases) EXPECT_EQ(Shown(text, width), shown) << text;
}

TEST(Paragraph, JoinsArabicLettersAndLaysThemFromTheRight) {
    const uint32_t alone = Shaped("ب").Glyphs().at(0).id;
    const Paragraph word = Shaped("ببب");
    ASSERT_EQ(word.Glyphs().size(), 3u);
    // Starting from the letter alone, three joined forms that differ from it and from each other
    // make four.
    std::set<uint32_t> forms{alone};
    for (const Paragraph::Glyph& glyph : word.Glyphs()) forms.insert(glyph.id);
    EXPECT_EQ(forms.size(), 4u) << "the first, middle and last forms, each unlike the letter alone";
    EXPECT_FALSE(word.LacksGlyph());

    Paragraph::Lines flow;
    word.Break({.size = 1}, Paragraph::Endless, flow);
    std::vector<uint32_t> order;
    word.VisualOrder(flow.lines[0], {.size = 1}, order);
    // Glyphs are kept in reading order, so the one drawn leftmost is the last.
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 0}));
}

TEST_F(CanvasText, TheCaretStandsBeforeACharacterOnTheSideThatItIsReadFrom) {
    const auto text = SpawnText({1000, 40}, "size: 20, text: 'ab אבג'");
    // Taken as a difference, so that the blank after "ab" counts even if a blank at the end of a
    // text does not.
    const float ab = text->WidthOf("ab x") - text->WidthOf("x"), hebrew = text->WidthOf("אבג");
    const float start = text->CaretAt(0).x, y = text->CaretAt(0).Center().y;
    // Hebrew letters take two bytes, so they begin at 3, 5 and 7, and the text ends at 9. Byte 3
    // stands at the right end of the Hebrew word, byte 5 one letter further left, and the end at
    // the word's left edge, right after "ab ".
    const struct {
        size_t byte;
        float x;
    } carets[] = {{0, 0}, {3, ab + hebrew}, {5, ab + hebrew - text->WidthOf("א")}, {9, ab}};
    for (const auto& [byte, x] : carets) EXPECT_NEAR(text->CaretAt(byte).x - start, x, 0.5f) << byte;
    EXPECT_EQ(text->ByteAt({start + ab + hebrew - 1, y}), 3u) << "the right half of the first Hebrew letter";
    EXPECT_EQ(text->ByteAt({start + ab + 1, y}), 9u) << "the left half of the last";
}

TEST_F(CanvasText, MeasuresStraightAfterAWrite) {
    const auto text = SpawnText({1000, 10}, "size: 20, text: word");
    const float word = text->PreferredWidth();
    // A line is 1.2 times the size high, 24 for 20, whatever the height of the rectangle, which is
    // 10 here.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 24);
    text->SetText("<size=40>word</size>");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 2 * word);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48);
    text->SetText("word word word");
    text->GetRect()->SetWidth(word);
    // The width of one word puts the three on a line each, 3 * 24. The blanks between them must
    // not count against the width.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 72);
    // U+2060 is the word joiner, which has no width.
    EXPECT_FLOAT_EQ(text->WidthOf("wo\u2060rd"), word);
}

TEST_F(CanvasText, ReadsEachLineAsDrawnWithoutItsMarkupOrTheBlanksThatEndIt) {
    const auto text = SpawnText({1000, 200}, "size: 20");
    text->SetText("<color=#ffffff>one</color> two\nthree");
    EXPECT_EQ(text->LineTexts(), (std::vector<std::string>{"one two", "three"}));
    text->GetRect()->SetWidth(text->WidthOf("one two") - 1);
    EXPECT_EQ(text->LineTexts(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(CanvasText, BestFitTakesTheLargestSizeThatKeepsWordsWhole) {
    const auto text = SpawnText({100, 200}, "size: 60, bestFit: true, minSize: 10, text: Championship");
    // PreferredWidth goes by the size asked for, 60, and not by the fitted one, which makes this
    // the width for each unit of size.
    const float widthPerSize = text->PreferredWidth() / 60;
    EXPECT_EQ(text->DrawnSize(), std::floor(100 / widthPerSize));
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_FALSE(text->Overflows());

    // Too narrow for the word even at minSize, so the size stops at 10 and the text reports that
    // it overflows.
    text->GetRect()->SetSizeDelta({20, 12});
    EXPECT_EQ(text->DrawnSize(), 10);
    EXPECT_TRUE(text->Overflows());
}

// A tab's name that is one long word takes two lines at nearly the size of its neighbours, not one at two thirds.
TEST_F(CanvasText, BestFitBreaksALongJapaneseWordBetweenItsWordsBeforeShrinkingIt) {
    constexpr float Width = 112, Height = 48, Largest = 24;
    const auto text = SpawnText({Width, Height}, "size: 24, bestFit: true, minSize: 14, text: レーサーチップ");
    // The last line does without its extra leading. With a LineHeight of 1.2 that is 48 / 2.2,
    // rounded down to 21. At 21 the longer half, four characters, takes 84 of the 112 units,
    // whereas all seven on one line would need a size of 16.
    const float twoLinesFit = std::floor(Height / (2 * Font::LineHeight - (Font::LineHeight - 1)));
    EXPECT_EQ(text->DrawnSize(), std::min(Largest, twoLinesFit));
    EXPECT_EQ(text->LineCount(), 2);
    EXPECT_FALSE(text->SplitsWord());
    EXPECT_FALSE(text->Overflows());
}

TEST_F(CanvasText, FallsBackForOtherScriptsAndReportsWhatNoFontHas) {
    for (const std::string font : {"Body", "Title"}) {
        const auto text = SpawnText({900, 90}, "font: " + font);
        // The tab, the line ends and the word joiner draw nothing and must not be taken for
        // missing glyphs.
        text->SetText("Àж 한글 ひらがな カナ 简体 繁體 ★×…\t<\u2060\r\n 🏎️ 👍🏽 🇩🇪 1️⃣ שָׁלוֹם مَرْحَبًا");
        EXPECT_FALSE(text->LacksGlyph()) << font;
        // A code point for private use, which neither font nor its fallbacks have.
        text->SetText("\U0010FFFD");
        EXPECT_TRUE(text->LacksGlyph()) << font;
    }
}

TEST_F(CanvasText, UnknownFontsAndIconsFailTheTemplate) {
    // Both names are checked when the template is made, before anything is spawned from it.
    EXPECT_THROW(MakeTemplate("A: { +Text: { font: Gothic } }"), SourceError);
    EXPECT_THROW(MakeTemplate("A: { +Image: { icon: homes } }"), SourceError);
}

TEST(Font, TracesALetterWithItsHole) {
    const GlyphOutline letter = Font::Find("Display")->Outline('O');
    // One contour is the outer edge and the other the hole.
    ASSERT_EQ(letter.contours.size(), 2u);
    for (const Vector2 point : letter.contours[0]) EXPECT_TRUE((Rect{0, -0.05f, letter.advance, 0.8f}.Contains(point)));
}
