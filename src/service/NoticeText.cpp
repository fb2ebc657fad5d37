/*
 * Reads notices and banners out of a tagged text, keeping those meant for one store. The
 * constructor puts the part for the player's language into `unread`, and the keyword searches then
 * work through that one string, so the calls must follow the order of the text. ReadEntries runs
 * the loop for both kinds and is given the reader of a single entry as a member pointer.
 */
#include "service/NoticeText.h"

#include <algorithm>

#include "data/Parse.h"
#include "data/StrReader.h"

namespace {

bool NamesStore(std::string_view filter, std::string_view store) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::any_of(TextTools::Split(filter, ","), [&](std::string_view entry) {
        // The whole entry must match, in upper or lower case: "PlayStore,IOS" admits "ios" but not
        // "play".
        return std::ranges::equal(entry, store, {}, lower, lower);
    });
}

}  // namespace

NoticeText::NoticeText(std::string_view strNotice, std::string_view store) {
    if (strNotice.empty()) return;
    unread = Parse::GetStringByNatLanguage(strNotice);
    // Banners are tried only after the notices' loop has run to its end; a count of 0 also
    // succeeds.
    if (ReadEntries("NumNotice{", store, &NoticeText::ReadNotice))
        ReadEntries("NumBanner{", store, &NoticeText::ReadBanner);
}

bool NoticeText::ReadEntries(std::string_view countKey, std::string_view store, void (NoticeText::*readEntry)()) {
    std::string value;
    const auto count = LoadKeyword(value, countKey) ? TextTools::ToNumber<int>(value) : std::nullopt;
    if (!count) return false;
    for (int i = 0; i < *count; ++i) {
        if (!LoadKeyword(value, "Filter{")) return false;
        // A block for another store is not read; the next search for "Filter{" passes over its
        // fields.
        if (NamesStore(value, store)) (this->*readEntry)();
    }
    return true;
}

void NoticeText::ReadNotice() {
    Tolvenmark::VNoticeInfo notice;
    // The first missing field ends the chain, and the incomplete notice is dropped.
    if (LoadKeywordWithConvertLocalTIme(notice.category, "Category{", true) &&
        LoadKeywordWithConvertLocalTIme(notice.date, "Date{", false) &&
        LoadKeywordWithConvertLocalTIme(notice.title, "Title{", false) &&
        LoadKeywordWithConvertLocalTIme(notice.contentsLink, "ContentsLink{", true) &&
        LoadKeywordWithConvertLocalTIme(notice.contentsLinkText, "ContentsLinkText{", false) &&
        LoadKeywordWithConvertLocalTIme(notice.contents, "Contents{", true))
        notices.push_back(std::move(notice));
}

void NoticeText::ReadBanner() {
    VBannerInfo banner;
    if (LoadKeyword(banner.addrImg, "Img{") && LoadKeywordWithConvertLocalTIme(banner.link, "Link{", false) &&
        LoadKeywordWithConvertLocalTIme(banner.contents, "Contents{", true))
        banners.push_back(std::move(banner));
}

bool NoticeText::LoadKeyword(std::string& str, std::string_view key) {
    return StrReader::Load_Keyword(unread, str, key, "}");
}

bool NoticeText::LoadKeywordWithConvertLocalTIme(std::string& str, std::string_view key, bool showTime) {
    if (!LoadKeyword(str, key)) return false;
    // The inner call converts the time first, and the date is converted in its result.
    str = Parse::ConvertKoreanDateToLocal(Parse::ConvertKoreanTimeToLocal(str), showTime);
    return true;
}
