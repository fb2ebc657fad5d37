/*
 * Checks how notice text is read and shown, and how the attendance calendar answers a claimed
 * reward and touches. The helpers build notice blocks in the brace format that NoticeText reads,
 * and the first test compares what survives the reading. The page tests hand such text or account
 * data to live pages, so that state is set before the page is fetched or added, and the checks
 * come after time has been stepped.
 */
#include "account/AccountDataDaily.h"
#include "engine/core/Device.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "service/PageAttend.h"
#include "service/PageNotice.h"
#include "support/Kept.h"
#include "ui/AccountPageTest.h"

namespace {

// Doubled braces come out as single ones, so the filter IOS gives Filter{IOS}. The block carries
// no count: the caller writes NumNotice in front of it.
std::string Notice(std::string_view filter, std::string_view title, std::string_view link = "",
                   std::string_view contents = "Words") {
    return fmt::format(
        "Filter{{{}}}Category{{News}}Date{{2026. 12. 26}}Title{{{}}}ContentsLink{{{}}}"
        "ContentsLinkText{{More}}Contents{{{}}}\n",
        filter, title, link, contents);
}

std::string English(const std::string& blocks) { return "{English}" + blocks + "{/English}"; }

}  // namespace

// Each case lists the notice titles, then the banner links, that must be left. In the first, A
// stays although its store name differs in case, B goes because a space follows the comma, and C
// and the banner stay, giving ACAd. A count far above the blocks present still yields A, while a
// count that is no number loses the banner too.
TEST(NoticeText, KeepsWhatIsForThisStoreAndComplete) {
    const std::string banner = "NumBanner{1}Filter{OneStore}Img{a}Link{Ad}Contents{}";
    const struct {
        std::string text, titles;
    } cases[] = {
        {English("NumNotice{3}" + Notice("IOS,onestore", "A") + Notice("IOS, OneStore", "B") + Notice("OneStore", "C") +
                 banner),
         "ACAd"},
        {English("NumNotice{0}" + banner), "Ad"},
        {English("NumNotice{2000000000}" + Notice("OneStore", "A")), "A"},
        {English("NumNotice{two}" + Notice("OneStore", "A") + banner), ""},
        {English("NumNotice{1}Filter{OneStore}Category{}Date{}Title{A}NumBanner{0}"), ""},
        {English("NumNotice{1}" + Notice("OneStore", "A>B")), ""},
        {"", ""},
    };
    for (const auto& [text, titles] : cases) {
        const NoticeText read(text, "OneStore");
        std::string found;
        for (const auto& notice : read.notices) found += notice.title;
        for (const auto& picture : read.banners) found += picture.link;
        EXPECT_EQ(found, titles) << text;
    }
}

class ServicePages : public AccountPageTest {
protected:
    static Ref<UIElt> Row(Ref<Page> page, std::string_view list, int id) {
        return page->Owner()->Find(list)->GetComponent<UIList>()->GetElt(id);
    }
};

// All three links are tapped, but only the https address may reach the browser, neither the bare
// word event01 nor the file address.
TEST_F(ServicePages, ANoticeOpensOnlyItsOwnWebLink) {
    std::vector<std::string> opened;
    const Kept<decltype(Device::browser)> browser{Device::Current().browser};
    // Collects addresses in place of opening them. The lambda holds the list by reference, so the
    // list must outlive it.
    Device::Current().browser = [&](const std::string& address, const Device::Verdict&) { opened.push_back(address); };
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "The night races return this weekend.\n";
    PageNotice::Set(English("NumNotice{3}" + Notice("PlayStore", "Winter cup", "https://example.org/cup") +
                            Notice("PlayStore", "Night races", "event01", longText) +
                            Notice("PlayStore", "Maintenance", "file:///etc/passwd") + "NumBanner{0}"));
    const auto page = Page::Obj<PageNotice>();
    StepSeconds(1);
    Inspect(page, "notices");
    for (int i = 0; i < 3; ++i) {
        Tap(CentreOf(Row(page, "Board/Main/Notices/Content", i)->Owner()));
        StepSeconds(0.5f);
        Inspect(page, fmt::format("notice-{}", i));
        // The forty lines of the second notice stretch the board to 980; the short ones leave it
        // at 552.
        EXPECT_EQ(page->board->Height(), i == 1 ? 980 : 552);
        TapOn(page, "Board/Detail/Scroll/Content/Link/Text");
        TapOn(page, "Board/Detail/Back");
        StepSeconds(0.5f);
    }
    EXPECT_THAT(opened, ElementsAre("https://example.org/cup"));
}

TEST_F(ServicePages, TheCalendarFollowsTheRewardAndThenClosesOnAQuickTap) {
    account.m_bAttendReward = account.m_bFirstAttend = true;
    account.m_byAttendDay = 3;
    LogIn();
    const auto page = PageMgr::Add<PageAttend>();
    // Days count from 1 and row ids from 0, so day 3 is row 2.
    const auto day = [&](int number) { return Row(page, "Board/Days", number - 1)->Owner(); };
    StepSeconds(1);
    Inspect(page, "attendance");
    EXPECT_TRUE(day(2)->GetComponent<UIEnabler>());
    EXPECT_FALSE(day(3)->GetComponent<UIEnabler>());
    EXPECT_TRUE(day(3)->Find("Today"));

    AccountData::AttendToday(false);
    StepSeconds(0.2f);
    Inspect(page, "attendance-taken");
    // The mark for today does not depend on the reward: day 3 had the mark alone before, and has
    // both now.
    EXPECT_TRUE(day(3)->GetComponent<UIEnabler>() && day(3)->Find("Today"));

    // A press held for 0.6 seconds must leave the page open. A quick tap on the same spot closes
    // it, after which the Ref tests false.
    Press({20, 20});
    StepSeconds(0.6f);
    Release();
    StepSeconds(0.5f);
    ASSERT_TRUE(page);
    Tap({20, 20});
    StepSeconds(0.5f);
    EXPECT_FALSE(page);
}
