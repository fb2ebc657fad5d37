/*
 * Turns localization files into a dictionary of texts and two lists of banned words. A file's
 * UTF-16 units become UTF-8, and each line of that becomes a dictionary entry or a word. Loading
 * chat words also builds their masks from a dictionary text, so the dictionary has to be filled
 * first.
 */
#include "data/Strings.h"

#include "data/TextTools.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

// A raw literal, so the escape is three characters: two backslashes and an r.
constexpr std::string_view LINE_BREAK_ESCAPE = R"(\\r)";
constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The carriage return goes first, or a closing quote would not be the last character. The size
// test keeps a lone quote, which is both front and back.
std::string Unescape(std::string_view cell) {
    std::string value(WithoutCarriageReturn(cell));
    TextTools::ReplaceAll(value, LINE_BREAK_ESCAPE, "\n");
    const bool quoted = value.size() > 1 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::string ReadLocalizationFile(std::string_view tablePath, std::string_view fileName) {
    std::string portablePath(tablePath);
    // Outside Windows a backslash is no path separator, and parent_path would not split on it.
    std::ranges::replace(portablePath, '\\', '/');
    const std::filesystem::path file = std::filesystem::path(portablePath).parent_path().parent_path() /
                                       "Localization" / fmt::format("{}.txt", fileName);

    const std::optional<std::string> bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());

    std::u16string units;
    // Low byte first: 0x41 0x00 is "A". An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes->size(); i += 2) {
        const auto unit = static_cast<char16_t>(uint8_t((*bytes)[i]) | uint8_t((*bytes)[i + 1]) << 8);
        if (unit != BYTE_ORDER_MARK) units += unit;
    }
    return Utf8::FromUtf16(units);
}

}  // namespace

bool Strings::AddString(std::string_view assetName, std::string_view text) {
    const std::string prefix = assetName.empty() ? "" : fmt::format("[{}] ", assetName);
    int linesRead = 0;
    for (const std::string_view line : TextTools::Split(text, "\n")) {
        if (line.empty()) break;
        ++linesRead;

        const size_t tab = line.find('\t');
        // First and last tab must be the same one, so a line has exactly one. Entries added before
        // a bad line stay.
        if (tab == std::string_view::npos || tab != line.rfind('\t')) {
            Log::Error("{}Invalid length (Line:{})", prefix, linesRead);
            return false;
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        if (value.empty()) Log::Error("{}{} : size = 0", prefix, key);
        if (!dicString.emplace(key, Unescape(value)).second) {
            Log::Error("{}Same Key String is founded ({})", prefix, key);
            return false;
        }
    }
    Log::Info("{} of string loaded {}", linesRead, prefix);
    return true;
}

bool Strings::AddBanString(std::string_view text, bool forNick) {
    WordSet& words = forNick ? setBanNick : setBanChat;
    for (const std::string_view line : TextTools::Split(text, "\n")) {
        const std::string_view word = WithoutCarriageReturn(line);
        if (word.empty()) break;
        if (words.Add(word) && !forNick) AddMask(Utf8::Length(word));
    }
    Log::Info("{} of string loaded [{}] ", words.inOrder.size(), forNick ? "BanNick" : "BanChat");
    return true;
}

// One mask per length, built once: length 3 with the text "*" gives "***". Before that text is
// loaded, Get would answer the key itself, and the mask made of it would stay.
void Strings::AddMask(int length) {
    const auto [mask, isNew] = dicReplaceWord.try_emplace(length);
    for (int i = 0; isNew && i < length; ++i) mask->second += Get(REPLACE_WORD_ID);
}

bool Strings::LoadString(std::string_view strPath, std::string_view fileName) {
    return AddString("", ReadLocalizationFile(strPath, fileName));
}

bool Strings::LoadBanNick(std::string_view strPath, std::string_view fileName) {
    return AddBanString(ReadLocalizationFile(strPath, fileName), true);
}

bool Strings::LoadBanChat(std::string_view strPath, std::string_view fileName) {
    return AddBanString(ReadLocalizationFile(strPath, fileName), false);
}

// The answer views either the stored text or the caller's own key, so it must not outlive that
// key's buffer.
std::string_view Strings::Get(std::string_view key) const {
    const auto found = dicString.find(key);
    return key.empty() || found == dicString.end() ? key : found->second;
}

// `at` finds a mask for each word because AddBanString made one for its length. With "ab" listed
// before "abc" and the mask text "*", "abc" becomes "**c" and the longer word no longer matches.
void Strings::ReplaceBanChat(std::string& text) const {
    for (const std::string& word : setBanChat.inOrder)
        TextTools::ReplaceAll(text, word, dicReplaceWord.at(Utf8::Length(word)));
}

bool Strings::WordSet::Add(std::string_view word) {
    const bool isNew = known.emplace(word).second;
    if (isNew) inOrder.emplace_back(word);
    return isNew;
}

// A plain substring search: "cat" also bars "concatenate". An empty word would match any text;
// AddBanString stops before adding one.
bool Strings::WordSet::AnyIn(std::string_view text) const {
    return std::ranges::any_of(inOrder, [text](const std::string& word) { return text.find(word) != text.npos; });
}
