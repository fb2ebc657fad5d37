/*
 * Tests that a choice on the sort page changes PageSort's static ids at once, while listeners of
 * OnChangeSort hear of it only through Accept. The fixture records each broadcast, and the test
 * opens the page twice to compare closing with accepting.
 */
#include "engine/canvas/Controls.h"
#include "service/PageWithDrawal.h"
#include "ui/AccountPageTest.h"
#include "ui/BroadCaster.h"

namespace {

class SortPage : public AccountPageTest {
protected:
    SortPage() {
        BroadCaster::OnChangeSort.Add(this, [this](int64_t what) { sorts.push_back(what); });
    }
    // The handler captures this, so it must go with the fixture; a later broadcast would otherwise
    // write to a destroyed list.
    ~SortPage() override { BroadCaster::OnChangeSort.RemoveOwner(this); }

    Ref<PageSort> Open() {
        const auto page = PageMgr::Add<PageSort>();
        StepSeconds(1);
        return page;
    }

    std::vector<int64_t> sorts;
};

TEST_F(SortPage, KeepsAChoiceAtOnceButSortsOnlyOnAccept) {
    auto page = Open();
    page->Set(PageSort::EOrder::EDescending, PageSort::EClanUserItem::EContribute);
    StepSeconds(0.5f);
    EXPECT_EQ(std::tie(PageSort::orderId, PageSort::memberId), std::make_tuple(uint8_t{1}, uint8_t{3}));
    EXPECT_TRUE(page->Owner()->Find("Board/Member/By/Contribution")->GetComponent<Toggle>()->IsOn());

    TapOn(page, "Board/Member/By/Nick");
    TapOn(page, "Board/Member/Order/Ascending");
    EXPECT_EQ(std::tie(PageSort::orderId, PageSort::memberId), std::make_tuple(uint8_t{0}, uint8_t{2}));
    page->ClosePage();
    StepSeconds(1);
    EXPECT_TRUE(sorts.empty()) << "closed without Accept";

    page = Open();
    // For join requests the member section is hidden and the choice goes to requestId. Accept then
    // sends a single -1.
    page->Set(PageSort::EOrder::EAscending, PageSort::EClanRequestJoinUserItem::ERequestedTime);
    StepSeconds(0.5f);
    EXPECT_FALSE(page->Owner()->Find("Board/Member")->ActiveSelf());
    TapOn(page, "Board/Accept");
    StepSeconds(1);
    EXPECT_EQ(sorts, std::vector<int64_t>{-1});
    EXPECT_EQ(PageSort::requestId, 2);
}

}  // namespace
