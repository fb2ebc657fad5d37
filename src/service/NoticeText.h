#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wire/AccountRecords.h"

/// A picture on the notice board. Its link is a web address, or else the title of its contents.
struct VBannerInfo {
    std::string addrImg;
    std::string link;
    std::string contents;
};

/// The operators' notice text, read for the player's language and time zone and for one store.
///
///     {English} NumNotice{1} Filter{PlayStore,IOS} Category{} Date{} Title{} ContentsLink{} ContentsLinkText{}
///     Contents{} NumBanner{1} Filter{IOS} Img{} Link{} Contents{} {/English}
///
/// Blocks are searched for forwards, in this order. A broken text gives the entries before the break.
class NoticeText {
public:
    NoticeText(std::string_view strNotice, std::string_view store);

    std::vector<Tolvenmark::VNoticeInfo> notices;
    std::vector<VBannerInfo> banners;

private:
    bool ReadEntries(std::string_view countKey, std::string_view store, void (NoticeText::*readEntry)());
    void ReadNotice();
    void ReadBanner();
    bool LoadKeyword(std::string& str, std::string_view key);
    bool LoadKeywordWithConvertLocalTIme(std::string& str, std::string_view key, bool showTime);

    std::string unread;
};
