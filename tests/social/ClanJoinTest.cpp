#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "social/ClanJoin.h"
#include "ui/AccountPageTest.h"

namespace {

using Problem = ClanJoin::ENameProblem;

class ClanJoinTest : public AccountPageTest {
protected:
    ClanJoinTest() {
        account.m_nGold = Data::Static().m_nClanCreateGold;
        LogIn();
    }
};

// A letter beyond the Latin ones counts two units of the sixteen: eight Korean letters pass and nine do not.
TEST_F(ClanJoinTest, ChecksANameByTheFirstRuleThatItBreaks) {
    const std::string eight = "가나다라마바사아";
    for (const auto& [name, problem] : {std::pair<std::string, Problem>{"", Problem::Empty},
                                        {" Comets", Problem::Blank},
                                        {"Com ets", Problem::Blank},
                                        {"ADMINS", Problem::BanWord},
                                        {"ab", Problem::Length},
                                        {"abcdefghijklmnopq", Problem::Length},
                                        {eight + "자", Problem::Length},
                                        {eight, Problem::None},
                                        {"abc", Problem::None}})
        EXPECT_EQ(ClanJoin::NameProblem(name), problem) << name;

    account.m_nGold = Data::Static().m_nClanCreateGold - 1;
    LogIn();
    EXPECT_EQ(ClanJoin::NameProblem("Comets"), Problem::Gold) << "a search asks for the gold as well";
    EXPECT_EQ(ClanJoin::NameProblem("Com ets"), Problem::Blank) << "blanks come first";
}

TEST_F(ClanJoinTest, SendsANameWithoutItsTrailingBlanks) {
    EXPECT_EQ(ClanJoin::TrimEnd("Comets  "), "Comets");
    EXPECT_EQ(ClanJoin::TrimEnd(" Comets"), " Comets");
    EXPECT_EQ(ClanJoin::TrimEnd("   "), "");
}

}  // namespace
