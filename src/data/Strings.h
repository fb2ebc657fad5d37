#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// The texts of one language by key, and the words that nicknames and chat may not contain.
/// Filled once and only read afterwards.
class Strings {
public:
    /// The key of the text that stands for one character of a banned chat word.
    static constexpr std::string_view REPLACE_WORD_ID = "REPLACE_BAN_WORD";

    virtual ~Strings() = default;

    /// Reads lines of key, tab and text up to the first empty one. False when a bad line ended the reading early.
    bool AddString(std::string_view assetName, std::string_view text);
    /// Reads one word a line. The chat list needs the text tables to be in already.
    bool AddBanString(std::string_view text, bool forNick);

    /// These read UTF-16 files from the folder "Localization" beside the folder of the table at `strPath`.
    /// They throw when the file cannot be read.
    virtual bool LoadString(std::string_view strPath, std::string_view fileName);
    bool LoadBanNick(std::string_view strPath, std::string_view fileName);
    bool LoadBanChat(std::string_view strPath, std::string_view fileName);

    /// The key itself when no table holds it.
    std::string_view Get(std::string_view key) const;
    bool Has(std::string_view key) const { return dicString.contains(key); }

    bool IsBanNick(std::string_view text) const { return setBanNick.AnyIn(text); }
    bool IsBanChat(std::string_view text) const { return setBanChat.AnyIn(text); }
    void ReplaceBanChat(std::string& text) const;

private:
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    /// Keeps the order of loading, which decides the masking where words overlap.
    struct WordSet {
        bool Add(std::string_view word);
        bool AnyIn(std::string_view text) const;

        std::vector<std::string> inOrder;
        std::unordered_set<std::string> known;
    };

    void AddMask(int length);

    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> dicString;
    WordSet setBanNick;
    WordSet setBanChat;
    std::map<int, std::string> dicReplaceWord;
};
