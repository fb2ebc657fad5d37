/*
 * Runs the help page over a small table of its own and checks where it opens, what it reads out
 * and where it reopens. The place is kept in statics of PageHelp, not in the page object, so it
 * outlasts a closed page; the fixture sets it back before each test. Each test opens the page,
 * moves by a selection or a tap, closes it and opens it again.
 */
#include "data/ShippedData.h"
#include "lists/UIList.h"
#include "service/PageHelp.h"
#include "ui/AccountPageTest.h"

namespace {

using Tolvenmark::EHelpType;

class HelpPage : public AccountPageTest {
protected:
    HelpPage() {
        // The basics have categories 1 and 3, the second with three sections; the cars one of each.
        LoadShippedTables(
            {{"xls.HelpCategory",
              "Type\tCategory\tSection\tIcon\tTypeStr\tCategoryStr\tSectionStr\n"
              "1\t1\t1\tHelpCommon\tHELP_TYPE_COMMON\tHELP_CATEGORY_RACING\tHELP_DRIVING\n"
              "1\t3\t1\tHelpCommon\tHELP_TYPE_COMMON\tHELP_CATEGORY_GARAGE\tHELP_UPGRADES\n"
              "1\t3\t2\tHelpCommon\tHELP_TYPE_COMMON\tHELP_CATEGORY_GARAGE\tHELP_OVER_LIMIT\n"
              "1\t3\t3\tHelpCommon\tHELP_TYPE_COMMON\tHELP_CATEGORY_GARAGE\tHELP_EVOLUTION\n"
              "2\t1\t1\tHelpCar\tHELP_TYPE_CAR\tHELP_CATEGORY_GARAGE\tHELP_FUEL\n"},
             {"xls.Helps",
              "ID\tType\tCategory\tSection\tConType\tStrParam\n"
              "1\t1\t1\t1\t1\tHELP_DRIVING\n1\t1\t1\t1\t4\tHELP_YOUR_ACCOUNT_BODY\n"
              "2\t1\t3\t1\t1\tHELP_UPGRADES\n3\t1\t3\t2\t1\tHELP_OVER_LIMIT\n4\t1\t3\t3\t1\tHELP_EVOLUTION\n"
              "5\t2\t1\t1\t1\tHELP_FUEL\n"}});
        // These statics survive from one test to the next, so without the reset a page would open
        // where the last test left it.
        PageHelp::curType = EHelpType::Common;
        PageHelp::curCategory = PageHelp::curSection = 1;
    }

    Ref<PageHelp> Open() {
        const auto page = PageMgr::Add<PageHelp>();
        StepSeconds(3);
        return page;
    }

    static Ref<HelpCategoryDetail> Categories(Ref<PageHelp> page) {
        return page->Owner()->GetComponentInChildren<HelpCategoryDetail>(/*includeInactive*/ true);
    }
};

TEST_F(HelpPage, OpensOnTheBasicsAndReopensOnTheCategoryWithItsNumberAsTheSection) {
    auto page = Open();
    // The two rows of help 1 are read as one string, joined with a bar.
    EXPECT_EQ(Read(page, "Board/Reading/Content"),
              "Driving|Link your account to keep your garage when you change devices.");

    Categories(page)->SelectCategory(3);
    StepSeconds(1);
    // The 2 goes by section number, not by position: the text shown is that of section 2 in
    // category 3. curSection still holds the 3 that came with the category, and so the reopened
    // page shows section 3.
    Categories(page)->SectionList()->SelectElt(2);
    StepSeconds(1);
    EXPECT_EQ(Read(page, "Board/Reading/Content"), "Over-limit");
    EXPECT_EQ(std::tie(PageHelp::curCategory, PageHelp::curSection), std::make_tuple(uint8_t{3}, uint8_t{3}));

    page->ClosePage();
    StepSeconds(1);
    page = Open();
    EXPECT_EQ(Categories(page)->SectionList()->GetSelectedID(), 3);
    EXPECT_EQ(Read(page, "Board/Reading/Content"), "Evolution");
}

TEST_F(HelpPage, AClosedTypeLeavesThePageToReopenOnTheCars) {
    auto page = Open();
    TapOn(page, "Board/Types/Content/Row1/Slide");
    StepSeconds(1);
    EXPECT_EQ(PageHelp::curType, EHelpType::Car);
    EXPECT_EQ(std::tie(PageHelp::curCategory, PageHelp::curSection), std::make_tuple(uint8_t{1}, uint8_t{1}));
    page->ClosePage();
    StepSeconds(1);
    page = Open();
    EXPECT_EQ(Read(page, "Board/Reading/Content"), "Fuel");
}

}  // namespace
