/*
 * Checks the page of things just gained. Gain adds to the sum that PageItemList keeps, and Check
 * asks for the page and returns it if it opened. While a PageWaiting is open the sum only grows;
 * showing it uses it up.
 */
#include "modes/PageItemList.h"
#include "ui/AccountPageTest.h"
#include "ui/PageWaiting.h"

using namespace Tolvenmark;

class GainedItems : public AccountPageTest {
protected:
    static void Gain(RecordList<VItemInfo> money) {
        VItemList items;
        items.m_listMoneyInfo = std::move(money);
        PageItemList::AddGainItem(items);
    }

    static Ref<PageItemList> Check() {
        PageItemList::CheckShowPage();
        StepSeconds(1.5f);
        return Page::Obj<PageItemList>();
    }
};

TEST_F(GainedItems, AreSummedWhileTheGameWaitsAndShownOnce) {
    Gain({Money(EItemType::ClanGold, 0, 5), Money(EItemType::Fuel, 9, 7)});
    EXPECT_FALSE(Check());

    const auto waiting = PageMgr::Add<PageWaiting>();
    // Money takes the amounts before and after: gold gains 100 and then 50, blue gains 3, which
    // reads 150|3.
    Gain({Money(EItemType::Gold, 1000, 1100), Money(EItemType::Blue, 0, 3)});
    Gain({Money(EItemType::Gold, 1100, 1150)});
    EXPECT_FALSE(Check());

    waiting->ClosePage();
    StepSeconds(1);
    const auto page = Check();
    ASSERT_TRUE(page);
    Inspect(page, "gained-items");
    EXPECT_EQ(Read(page, "Board/Scroll"), "150|3");

    page->ClosePage();
    StepSeconds(1);
    EXPECT_FALSE(Check());
}

TEST_F(GainedItems, ALongListStopsAtTheBoardsLimit) {
    VItemList items;
    for (int i = 0; i < 40; ++i)
        items.m_listCarInfo.push_back(
            Make<VCarInfo>(&VCarInfo::m_byType, EItemType::Car, &VCarInfo::m_sID, 4 + i % 20));
    PageItemList::AddGainItem(items);
    const auto page = Check();
    StepSeconds(5);
    Inspect(page, "gained-items-long");
    // 662 wide; the height must stop at 860 although forty cars need more.
    EXPECT_EQ(page->board->Size(), Vector2(5 * 112 + 4 * 8 + 70, 860));
}

// Twice 2,000,000,000 is more than 32 signed bits hold, so the sum stays at 2,147,483,647. Commas
// are dropped before the comparison.
TEST_F(GainedItems, SumToTheMostThatTheFieldHoldsRatherThanWrapAround) {
    const auto waiting = PageMgr::Add<PageWaiting>();
    Gain({Money(EItemType::Gold, 0, 2'000'000'000)});
    Gain({Money(EItemType::Gold, 0, 2'000'000'000)});
    waiting->ClosePage();
    StepSeconds(1);
    const auto page = Check();
    ASSERT_TRUE(page);
    std::string shown = Read(page, "Board/Scroll");
    std::erase_if(shown, [](char c) { return c == ','; });
    EXPECT_EQ(shown, "2147483647");
}
