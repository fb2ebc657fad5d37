/*
 * Covers the way of a text from file to screen: Strings reads tables and ban lists, STR publishes
 * one such store and fills in parameters, colours, sizes and Korean postpositions, and Parse and
 * StrReader take apart texts written in small formats of their own. The published store and
 * Languages::curNatCode are static, so tests set them before they ask, and several put the former
 * language back. Where a load runs as a routine, a component in the test world carries it.
 */
#include "data/Data.h"
#include "data/KoreanFormatInfo.h"
#include "data/Languages.h"
#include "data/Parse.h"
#include "data/STR.h"
#include "data/ShippedData.h"
#include "data/StrReader.h"
#include "data/Strings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/canvas/text/RichText.h"
#include "engine/core/Files.h"
#include "engine/scene/Component.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"
#include "wire/ItemRecords.h"

namespace {

using Texts = WorldTest;
using Params = std::vector<std::string>;

/// With an empty table every key stands for itself, so a test can hand the markup straight to Get.
void PublishEmptyTable() { STR::Publish(std::make_unique<Strings>()); }

std::shared_ptr<TextAsset> Text(std::string content) { return std::make_shared<TextAsset>(std::move(content)); }

// Has no behaviour of its own; it only gives the loading routines a component to run on.
class TextLoader : public Component {};

TEST_F(Texts, ReadsATableUpToItsFirstEmptyLine) {
    Strings store;
    // The empty line ends the table without an error, so late is not read and answers with its own
    // key. A pair of quotes is taken off, but a single one is text. Two backslashes and an r in
    // the file stand for a line break.
    EXPECT_TRUE(
        store.AddString("A", "crlf\tone\r\nquoted\t\"a, b\"\nquote\t\"\nempty\t\"\"\ntwo\ta\\\\rb\n\nlate\tx\n"));
    for (auto [key, text] : {std::pair{"crlf", "one"},
                             {"quoted", "a, b"},
                             {"quote", "\""},
                             {"empty", ""},
                             {"two", "a\nb"},
                             {"late", "late"},
                             {"CRLF", "CRLF"}})
        EXPECT_EQ(store.Get(key), text);
}

TEST_F(Texts, ABadLineEndsTheTableButKeepsWhatCameBefore) {
    Strings store;
    EXPECT_FALSE(store.AddString("A", "a\t1\nblank\t\nb\t2\t3\nc\t4"));
    EXPECT_FALSE(store.AddString("B", "d\t5\na\t6\ne\t7"));
    EXPECT_FALSE(store.AddString("", "f\t8\r\n\r\ng\t9"));

    for (auto error : {"[A] blank : size = 0", "[A] Invalid length (Line:3)", "[B] Same Key String is founded (a)",
                       "Invalid length (Line:2)"})
        EXPECT_EQ(errors.Take(error), 1) << error;
    std::string all;
    for (auto key : {"a", "blank", "b", "c", "d", "e", "f", "g"}) all += store.Get(key);
    // Keys that were not read show as themselves, while blank adds nothing because it holds an
    // empty text.
    EXPECT_EQ(all, "1bc5e8g");
}

TEST_F(Texts, MasksBannedWordsByTheirLengthInLoadingOrder) {
    Strings store;
    store.AddString("", "REPLACE_BAN_WORD\t*");
    // Order matters: bc is masked first, which turns abcd into a**d, so the longer word no longer
    // matches. Marks are counted in characters, two for 바보, not in bytes. The empty line ends the
    // list, so xx is allowed, and BC passes because case counts.
    store.AddBanString("bc\r\nabcd\r\n바보\r\n\r\nxx\r\n", /*forNick*/ false);
    store.AddBanString("boss", /*forNick*/ true);

    std::string chat = "abcd 바보야 xx BC boss";
    store.ReplaceBanChat(chat);
    EXPECT_EQ(chat, "a**d **야 xx BC boss");
    // A banned word is found anywhere inside a name. The two lists stay apart: boss is banned only
    // in names, abcd only in chat.
    EXPECT_TRUE(store.IsBanNick("theboss1"));
    EXPECT_FALSE(store.IsBanNick("abcd"));
    EXPECT_FALSE(store.IsBanChat("boss xx"));
}

TEST_F(Texts, LoadsUtf16FilesFromBesideTheTableFolder) {
    const TempFolder folder;
    // The length must be given, because the UTF-16 bytes contain zeros at which a plain literal
    // would end. They are the byte order mark, k, a tab and 가.
    Files::WriteAtomically(folder.Path() / "Localization/Korean.txt", std::string_view("\xFF\xFEk\0\t\0\x00\xAC", 8));
    // Only the path is used, to find the Localization folder next to Tables; no Car.txt exists.
    // The backslash before the file name has to be understood too.
    const std::string table = (folder.Path() / "Tables").string() + "\\Car.txt";

    Strings store;
    EXPECT_TRUE(store.LoadString(table, "Korean"));
    EXPECT_EQ(store.Get("k"), "가");
    EXPECT_THROW(store.LoadBanNick(table, "Absent"), std::runtime_error);
}

TEST_F(Texts, ASteppedLoadKeepsTheLaunchersTextsUntilItIsComplete) {
    const auto loader = Spawn("Loader: {}")->AddComponent<TextLoader>();
    // With no store published, Get returns an empty text and not the key.
    EXPECT_EQ(STR::Get("hot"), "");

    // The first load is complete as soon as it starts. Its opening tag stays as written because no
    // colours are known yet, while the closing tag needs none.
    loader->Start(STR::Init(false, {Text("hot\t<C=RED>Early</C>")}, nullptr, nullptr, false));
    // This load is spread over frames, so the text above must go on showing until the new store
    // takes its place as a whole.
    loader->Start(STR::Init(true, {Text("hot\t<C=RED>Hot</C>")}, Text("nick"), Text("chat"), true));
    EXPECT_EQ(STR::Get("hot"), "<C=RED>Early</color>");

    Step(4);
    EXPECT_EQ(STR::Get("hot"), "<color='#ff0000'>Hot</color>");
    EXPECT_TRUE(STR::IsBanNick("nick") && STR::IsBanChat("chat"));
    STR::Destroy();
    EXPECT_EQ(STR::Get("hot"), "");
}

TEST_F(Texts, FillsInParametersTagsAndPostpositions) {
    PublishEmptyTable();
    STR::FillColorMapper();
    // Markers without a parameter, unknown colours, odd sizes and unclosed tags or braces stay as
    // written. A parameter may itself hold a marker for a later one, as in <_2_>. A postposition
    // follows the parameter, past quotes and tags: 나 ends in a vowel and gives 가, even with 글 in
    // between, and each parameter serves one postposition only. Braces without a pair of forms,
    // such as {0}, vanish.
    const std::tuple<const char*, Params, const char*> cases[] = {
        {"_1_ vs _2_", {"A"}, "A vs _2_"},
        {"_1_", {"<_2_>", "B"}, "<B>"},
        {"<C=LIGHTGREEN>a</C><C=PINK>b</C>", {}, "<color='#77ff77'>a</color><C=PINK>b</color>"},
        {"<S=+030>x</S><S=3>y</S>", {}, "<size=30>x</size><size=3>y</size>"},
        {"<S=big>x <C=RED", {}, "<S=big>x <C=RED"},
        {"_1_{이/가} _2_{을/를}", {"철", "차"}, "철이 차를"},
        {"<C=RED>'_1_'</C>{(으)로}", {"집"}, "<color='#ff0000'>'집'</color>으로"},
        {"_1_ 글{이/가} 말{이/가}", {"나"}, "나 글가 말{이/가}"},
        {"_1_{0} _1_{open", {"A"}, "A A{open"},
    };
    for (const auto& [text, params, shown] : cases) EXPECT_EQ(STR::Get(text, params), shown);
    // A uint8_t is written as the number 65, not as the letter A.
    EXPECT_EQ(STR::Get("_1_ _2_ _3_", uint8_t{65}, 0.5f, "x"), "65 0.5 x");
}

TEST_F(Texts, WhatAPlayerWroteStaysAsItIs) {
    PublishEmptyTable();
    STR::FillColorMapper();
    // Each name holds something that Get would otherwise act on: a tag, a marker for the second
    // parameter, or a postposition.
    for (const std::string nick : {"<C=RED>a</C>", "<size=99>a</size>", "a_2_", "B{이/가}a", "Racer_7"}) {
        // Literal is applied twice to show that a second pass changes nothing more.
        const std::string shown = STR::Get("<S=9>_2_</S> _1_{이/가}", STR::Literal(STR::Literal(nick)), "B");
        std::string visible = RichText::Parse(shown).plain;
        // U+2060 has no width, so it is taken out before comparing what a reader sees. Either
        // postposition is accepted, since only the name matters here.
        TextTools::ReplaceAll(visible, "\u2060", "");
        const std::string stem = "B " + nick;
        EXPECT_TRUE(visible == stem + "이" || visible == stem + "가") << visible;
    }
    EXPECT_EQ(STR::Literal("Racer_7"), "Racer_7");
}

TEST_F(Texts, FormatsTimesAndPlaces) {
    auto store = std::make_unique<Strings>();
    store->AddString("", "DAY\td\nHOUR\th\nMINUTE\tm\nSECOND\ts\nUNDER_MINUTE\t<_1_m");
    STR::Publish(std::move(store));
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. The second argument of TIME limits
    // how many units are shown, but at least one is, and units of zero below the largest are
    // written out. Clock forms do not wrap, so hours reach 25 and minutes 100, and hundredths are
    // cut, not rounded: 75.456 gives .45. Font size 0 leaves the size tag out.
    const std::pair<std::string, const char*> cases[] = {
        {STR::TIME(59, 2, false), "<1m"},
        {STR::TIME(59, 2, true), "59s"},
        {STR::TIME(0, 2, true), "0s"},
        {STR::TIME(90061, 2, false), "1d 1h"},
        {STR::TIME(86400, 0, false), "1d"},
        {STR::TIME(3600, 9, false), "1h 0m 0s"},
        {STR::TIME_HHMMSS(90061), "25:01:01"},
        {STR::TIME_HHMM(3599), "00:59"},
        {STR::TIME_MMSS(6005), "100:05"},
        {STR::TIME_MMSSMM(75.456f, 0), "01:15.45"},
        {STR::TIME_MMSSMM(120, 30), "02:00<size=23>.00</size>"},
        {STR::TAIL_ORDER(2, 30), "2<size=22.5>ND</size>"},
        {STR::TAIL_ORDER(0, 40), "0<size=30>ST</size>"},
        {STR::TAIL_ORDER(21, 40), "21<size=30>TH</size>"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
    // ASCII counts 1 and every other UTF-16 unit 2: 2 for ab, 4 for the two syllables and 4 for
    // the emoji, which takes two units.
    EXPECT_EQ(STR::GetStringLengthForUTF16("ab한글😀"), 10);

    // In every language a number is followed directly by its unit, and the units are one blank apart.
    const NatCode before = Languages::curNatCode;
    for (const NatCode language :
         {NatCode::Korean, NatCode::English, NatCode::Japanese, NatCode::Chinese, NatCode::Germany}) {
        LoadShippedTexts(language);
        for (const char* unit : {"DAY", "HOUR", "MINUTE", "SECOND"})
            EXPECT_FALSE(STR::Get(unit).starts_with(' ')) << unit << " " << EnumName(language);
        EXPECT_EQ(STR::TIME(90061, 2, false), "1" + STR::Get("DAY") + " 1" + STR::Get("HOUR")) << EnumName(language);
    }
    LoadShippedTexts(before);
}

// A German reader takes 903,000 for a number under a thousand: each language groups as its readers expect.
TEST_F(Texts, GroupsThousandsAsTheGamesLanguageWritesThem) {
    const NatCode before = Languages::curNatCode;
    const std::tuple<NatCode, int64_t, const char*> cases[] = {
        {NatCode::Germany, 903000, "903.000"},   {NatCode::Germany, 1234567, "1.234.567"},
        {NatCode::Germany, 999, "999"},          {NatCode::English, 903000, "903,000"},
        {NatCode::Korean, 1234567, "1,234,567"}, {NatCode::Japanese, 2400, "2,400"},
        {NatCode::Chinese, 10000, "10,000"},     {NatCode::Unknown, 2400, "2,400"},
        {NatCode::Germany, -1500, "-1.500"},
    };
    // Setting the language is enough, because grouping does not depend on the loaded texts. An
    // unknown language groups with commas.
    for (const auto& [language, number, written] : cases) {
        Languages::curNatCode = language;
        EXPECT_EQ(STR::Grouped(number), written) << EnumName(language);
    }
    Languages::curNatCode = NatCode::Germany;
    EXPECT_EQ(Data::GetValueMoney(Tolvenmark::EItemType::CarUpgPoint, 2400), "2.400");
    EXPECT_EQ(Data::GetValueMoney(Tolvenmark::EItemType::Gold, 0), "0") << "no grouping below 1";
    EXPECT_EQ(Data::GetValueMoney(Tolvenmark::EItemType::Car, 1500), "1500")
        << "a count of things is no amount of money";
    Languages::curNatCode = before;
}

// A German reader takes 2.6 km for two thousand six hundred metres, and a percentage follows the game's language too,
// not the machine's.
TEST_F(Texts, WritesFractionsAndPercentagesAsTheGamesLanguageDoes) {
    const NatCode before = Languages::curNatCode;
    // A float is written with its shortest digits, so 2.6f does not show as 2.5999999. Half a
    // percent rounds up to 1%, and German puts a no-break space before the sign.
    const std::tuple<NatCode, float, const char*, double, const char*> cases[] = {
        {NatCode::Germany, 2.6f, "2,6", 0.75, "75\u00a0%"}, {NatCode::English, 2.6f, "2.6", 0.75, "75%"},
        {NatCode::Korean, 1.6f, "1.6", 0.005, "1%"},        {NatCode::Japanese, 3.f, "3", 1.5, "150%"},
        {NatCode::Chinese, 0.25f, "0.25", 0, "0%"},         {NatCode::Unknown, 2.6f, "2.6", 0.75, "75%"},
    };
    for (const auto& [language, fraction, written, rate, percent] : cases) {
        Languages::curNatCode = language;
        EXPECT_EQ(STR::Decimal(fraction), written) << EnumName(language);
        EXPECT_EQ(STR::Percent(rate), percent) << EnumName(language);
    }
    LoadShippedTexts(NatCode::Germany);
    EXPECT_EQ(STR::Decimal(1.5), "1,5");
    EXPECT_EQ(STR::Fixed(3, 1), "3,0") << "a size of a download, or seconds left";
    EXPECT_EQ(STR::Fixed(12.6, 0), "13");
    // Its whole part is grouped as a count is: a clan battle's score, a large download.
    for (const auto& [written, expected] : {std::pair{STR::Decimal(1234.5), "1.234,5"},
                                            {STR::Decimal(-20480.25), "-20.480,25"},
                                            {STR::Decimal(999.5f), "999,5"},
                                            {STR::Fixed(1536.04, 1), "1.536,0"},
                                            {STR::Decimal(1e300), "1e+300"}})
        EXPECT_EQ(written, expected);
    // Only the language changes here, not the texts, and the separators follow at once.
    Languages::curNatCode = NatCode::English;
    EXPECT_EQ(STR::Decimal(1234.5), "1,234.5");
    LoadShippedTexts(NatCode::Germany);
    // Numbers passed as parameters get the language's decimal sign as well, so callers need not
    // format them first.
    EXPECT_EQ(STR::Get("UI_TRACK_DISTANCE", 2.6f), "2,6 km") << "a fraction given to a text";
    EXPECT_EQ(STR::Get("UI_TRACK_DISTANCE", 2), "2 km");
    LoadShippedTexts(before);
}

TEST(FieldList, NamesEveryFieldAndShowsThePlainOnes) {
    struct Base {
        int laps = 3;
    };
    struct Entry : Base {
        std::string nick = "Ash";
        std::vector<float> times;
    };
    // Fields of the base come first. The vector has no plain value to show and appears by name
    // only.
    EXPECT_EQ(STR::CLASS(Entry()), "laps: <color='#ffff00'>3</color>, nick: <color='#ffff00'>Ash</color>, times");
}

TEST(KoreanFormat, ChoosesThePostpositionByTheLastSound) {
    // Digits count as they are read in Korean: 7 is 칠 and ends in a consonant, so it takes 이,
    // while 12 ends in 이 and takes 를. In English words the last letter alone does not decide, as
    // Cat and Flint show. With no sound to go by, both forms are written. A number format may come
    // before the dash, and the choice then follows the digits shown: 2.35 becomes 2.4, read 사.
    const std::tuple<const char*, KoreanFormatInfo::Argument, const char*> cases[] = {
        {"은,는", "철", "철은"},       {"(으)로", "차", "차로"},       {"이/가", "Car 7", "Car 7이"},
        {"이/가", "7 Car", "7 Car가"}, {"이/가", "GUN!", "GUN!이"},    {"이/가", "Flint", "Flint가"},
        {"이/가", "Cat", "Cat이"},     {"이/가", "!?", "!?이/가"},     {"이/가", {}, "이/가"},
        {"abc", "차", "차"},           {"을/를", int64_t{12}, "12를"}, {"N0-을/를", int64_t{12000}, "12,000을"},
        {"F1-이/가", 2.35, "2.4가"},   {"P0-이/가", 0.5, "50%이/가"},  {"C-이/가", int64_t{3}, "₩3이/가"},
    };
    const KoreanFormatInfo korean = KoreanFormatInfo::GetFormatInfo("ko-KR");
    for (const auto& [format, argument, expected] : cases) EXPECT_EQ(korean.Format(format, argument), expected);
}

TEST(KeywordBlocks, ConsumeUpToTheEndMarkerOrNothing) {
    struct Case {
        const char *text, *start, *end, *value, *rest;
    };
    // All text up to the end marker is consumed, including what stands before the keyword, so
    // A{1}B{2}C leaves only C. An empty start marker means the beginning of the text. With a brace
    // as end marker, a > before the keyword or inside the value makes the search fail, but one
    // that opens the value does not.
    const Case cases[] = {
        {"A{1}B{2}C", "B{", "}", "2", "C"},      {"Port<9000>Mode<x>", "Mode<", ">", "x", ""},
        {"head}tail", "", "}", "head", "tail"},  {"K{}", "K{", "}", "", ""},
        {"K{>a>b}", "K{", "}", ">a>b", ""},      {"Title{a>b}", "Title{", "}", nullptr},
        {"x>Title{ab}", "Title{", "}", nullptr}, {"K{", "K{", "", nullptr},
        {"K{open", "K{", "}", nullptr},          {"A{1}", "B{", "}", nullptr},
    };
    for (const Case& each : cases) {
        // The stale value shows that a failed search clears the output, while the text must stay
        // whole for the next attempt.
        std::string text = each.text, value = "stale";
        EXPECT_EQ(StrReader::Load_Keyword(text, value, each.start, each.end), each.value != nullptr) << each.text;
        EXPECT_EQ(value, each.value ? each.value : "");
        EXPECT_EQ(text, each.value ? each.rest : each.text);
    }
}

TEST(Parse, PicksTheCurrentLanguageThenEnglish) {
    const auto notice = "{English}Hello{/English}{Korean}안녕{/Korean}";
    Languages::curNatCode = NatCode::Korean;
    EXPECT_EQ(Parse::GetStringByNatLanguage(notice), "안녕");
    // The notice has no Japanese part, so the English one is shown.
    Languages::curNatCode = NatCode::Japanese;
    EXPECT_EQ(Parse::GetStringByNatLanguage(notice), "Hello");
    int missing = 0;
    const Log::Tap tap(
        [&](LogLevel, std::string_view line) { missing += line.find("Not Found nat code") != line.npos; });
    EXPECT_EQ(Parse::GetStringByNatLanguage("plain"), "");
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(Parse::GetStringByNatLanguage(" "), "");
    EXPECT_EQ(missing, 1) << "no message is not a message without its language";
}

TEST(Parse, ShowsKoreanTimesInTheLocalZone) {
    setenv("TZ", "America/Phoenix", 1);  // 16 hours behind Korea all year
    // The C library takes up a changed TZ only after tzset.
    tzset();
    // 09:30 less 16 hours is 17:30 of the day before. The unreadable time stops the conversion, so
    // the valid 20:00 after it stays as it was.
    EXPECT_EQ(Parse::ConvertKoreanTimeToLocal("KoreanTime'09:30'-KoreanTime'xx:00' KoreanTime'20:00'"),
              "17:30-KoreanTime'xx:00' KoreanTime'20:00'");
    // Going back 16 hours crosses into the previous day, here over a leap day and below over the
    // turn of the year. The flag decides whether the time is shown, but the time shifts the date
    // either way.
    EXPECT_EQ(Parse::ConvertKoreanDateToLocal("KoreanDate'2020. 03. 01' '02:05'!", true), "2020. 02. 29 10:05!");
    EXPECT_EQ(Parse::ConvertKoreanDateToLocal("KoreanDate'2020. 01. 01' '00:00'!", false), "2019. 12. 31!");
    // A day that does not exist, hour 24 and a text that breaks off all come back unchanged.
    for (const std::string bad :
         {"KoreanDate'2019. 02. 29' '00:00'", "KoreanDate'2020. 01. 01' '24:00'", "KoreanDate'20"})
        EXPECT_EQ(Parse::ConvertKoreanDateToLocal(bad, true), bad);
}

TEST(Parse, ReadsCommaSeparatedValuesAndRefusesOtherShapes) {
    // A part without ~ is both ends of its range, so -5 runs from -5 to -5. Blanks around numbers
    // do not matter.
    const auto [from, to] = Parse::ToRange3("1~2, -5,0.5 ~ 3");
    EXPECT_EQ(Parse::ToString(from, 1) + " to " + Parse::ToString(to), "1.0, -5.0, 0.5 to 2.000, -5.000, 3.000");
    // Two numbers mean a grey and its opacity; three are refused below.
    EXPECT_EQ(Parse::ToColor("0.5, 0.25"), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    // An enum can be given by name or by number, and names must match in case.
    EXPECT_EQ(Parse::ToEnum<NatCode>("Germany"), Parse::ToEnum<NatCode>("4"));
    EXPECT_THROW(Parse::ToEnum<NatCode>("germany"), std::invalid_argument);
    EXPECT_THROW(Parse::ToColor("1,1,1"), std::invalid_argument);
    EXPECT_THROW(Parse::ToColor32("0,0,0,256"), std::invalid_argument);
    EXPECT_THROW(Parse::ToIntPair("1,2x"), std::invalid_argument);
}

}  // namespace
