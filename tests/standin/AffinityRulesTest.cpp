#include <cmath>

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/AffinityRecords.h"

namespace {

// In the shipped tables the first tutorial brings Wren and the crew's help (tutorial 60) Juno; Wren's story of step 2
// brings Odile, and needs a tool set held.
constexpr int16_t Wren = 7, Juno = 1, Odile = 2;
constexpr int16_t FirstTutorial = 1, HelpGroup = 60, WrenFirstStory = 201;
constexpr auto Tools = static_cast<int16_t>(EAffinityPresent::Tools);

class StandInAffinity : public testing::Test {
protected:
    StandInAffinity() {
        // The clock stands still at the start of day 20,000, so no day can turn between two
        // requests, however long a test takes.
        realm.now = [] { return 20'000 * StandIn::secondsPerDay; };
    }

    // The guest's transport captures the fixture, so a guest must not outlive it; as a local of
    // the test body it goes first. Guests that join in one test share its realm.
    Guest Join(const std::string& id) {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    static RecordList<VAffinityCharacterInfo> List(Guest& guest) {
        return guest.Ask(eAffinityList_REQ).Read().Take<RecordList<VAffinityCharacterInfo>>();
    }

    // Keeps the order in which the service lists them, so the tests fix that too: Wren, id 7,
    // comes before Juno, id 1, and Odile, met later, comes last.
    static std::vector<std::pair<int16_t, int16_t>> Steps(Guest& guest) {
        std::vector<std::pair<int16_t, int16_t>> steps;
        for (const auto& npc : List(guest)) steps.emplace_back(npc->m_sCharacterID, npc->m_sAffinityStep);
        return steps;
    }

    static void FinishHelp(Guest& guest) {
        // Tutorial n is bit n - 1, so 1 and 60 set bits 0 and 59. The shifted 1 must be a
        // uint64_t, since bit 59 does not fit an int.
        const uint64_t learnt = uint64_t{1} << (FirstTutorial - 1) | uint64_t{1} << (HelpGroup - 1);
        ASSERT_EQ(guest.Try(eTutorial_REQ, learnt, uint64_t{0}, HelpGroup), eFRET_OK);
    }

    static void Give(Guest& guest, int16_t npc, int times) {
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        for (int gift = 0; gift < times; ++gift) ASSERT_EQ(guest.Try(eAffinityPresentUse_REQ, npc, Tools, 1), eFRET_OK);
    }

    // The framework builds a fixture for each test, so each gets a realm of its own and "ada"
    // starts afresh.
    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(StandInAffinity, MeetsCharactersAsTheirTutorialOrStoryIsPlayed) {
    Guest ada = Join("ada");
    EXPECT_TRUE(List(ada).empty());
    EXPECT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{0}), eFRET_AFFINITY_CHARACTER_LOCKING);
    FinishHelp(ada);
    EXPECT_EQ(Steps(ada), (std::vector<std::pair<int16_t, int16_t>>{{Wren, 0}, {Juno, 0}}));
    EXPECT_EQ(ada.LogIn().m_listAffinityCharacterInfo.size(), 2u) << "the login carries them";

    VEvent echo = ada.Ask(eAffinityStory_REQ, WrenFirstStory, Wren, int16_t{0}, WrenFirstStory, uint8_t{2});
    ASSERT_TRUE(echo.IsOK());
    // Read() gives a reference, so the event is kept in a named variable for as long as its fields
    // are being taken.
    VEventBuff& body = echo.Read();
    std::vector<int> echoed;
    // Fields are taken from front to back and by type: four int16_t and then one uint8_t, as they
    // were sent. A wrong type would shift all that follows.
    for (int field = 0; field < 4; ++field) echoed.push_back(body.Take<int16_t>());
    echoed.push_back(body.Take<uint8_t>());
    EXPECT_EQ(echoed, (std::vector<int>{WrenFirstStory, Wren, 0, WrenFirstStory, 2}));
    EXPECT_EQ(List(ada).front()->m_sAffinityCurStoryGroupID, WrenFirstStory);

    const int32_t gold = ada.LogIn().m_nGold;
    VEvent completed = ada.Ask(eAffinityStoryComplete_REQ, Wren, int16_t{0});
    VEventBuff& reward = completed.Read();
    // The reply starts with a flag that the test does not check; it has to be taken to reach the
    // items behind it.
    reward.Take<bool>();
    const auto paid = reward.Take<VItemList>();
    ASSERT_EQ(paid.m_listMoneyInfo.size(), 1u);
    // The reply carries the new balance and not the sum paid, so the gold held before is
    // subtracted to compare with the table.
    EXPECT_EQ(paid.m_listMoneyInfo[0]->m_nValue - gold,
              Data::Affinity().GetAffinityRewardEltInfo(Wren, 0)->m_listRewardItemInfo[0].m_nValue);
    EXPECT_EQ(Steps(ada), (std::vector<std::pair<int16_t, int16_t>>{{Wren, 1}, {Juno, 0}}));
    EXPECT_EQ(List(ada).front()->m_sAffinityCurStoryGroupID, -1);
    EXPECT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{1}), eFRET_AFFINITY_CHARACTER_STEPUP_NOPERMIT)
        << "step 1 asks for points";

    // Step 1 pays a tool set, which step 2 needs held.
    ASSERT_EQ(ada.Try(eAffinityPresentBuy_REQ, Tools, int32_t{2}), eFRET_OK);
    Give(ada, Wren, 1);
    ASSERT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{1}), eFRET_OK);
    // The increase can be a fraction, and the points are expected to be rounded up to a whole
    // number before the goal is taken off.
    EXPECT_EQ(List(ada).front()->m_nCurValue,
              static_cast<int64_t>(std::ceil(Data::Affinity().GetAffinityIncreaseValue(Wren, Tools))) -
                  Data::Affinity().GetAffinityRewardEltInfo(Wren, 1)->m_nAffinityGoalValue)
        << "what the gift brought beyond the goal is kept for the next step";
    ASSERT_TRUE(ada.Ask(eAffinityStory_REQ, WrenFirstStory, Wren, int16_t{2}, WrenFirstStory, uint8_t{2}).IsOK());
    EXPECT_EQ(List(ada).front()->m_sAffinityCurStoryGroupID, -1) << "a story told again only to meet characters";
    // Two sets were bought and one given, and step 1 paid one, so these two gifts empty the stock.
    // The refusal that follows is for the missing set alone, as buying one more is enough to turn
    // it into eFRET_OK.
    Give(ada, Wren, 2);
    EXPECT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{2}), eFRET_AFFINITY_CHARACTER_STEPUP_NOPERMIT);
    ASSERT_EQ(ada.Try(eAffinityPresentBuy_REQ, Tools, int32_t{1}), eFRET_OK);
    ASSERT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{2}), eFRET_OK);
    // After step 2 Wren goes to -1, which numbers the last step, and not to 3.
    EXPECT_EQ(Steps(ada), (std::vector<std::pair<int16_t, int16_t>>{{Wren, -1}, {Juno, 0}, {Odile, 0}}));
}

TEST_F(StandInAffinity, SellsPresentsWithinTheLimitAndTakesThemForPoints) {
    Guest ada = Join("ada");
    FinishHelp(ada);
    // Gifts are refused at step 0, so Wren has to be brought to step 1 before any can be tried on
    // her.
    ASSERT_EQ(ada.Try(eAffinityStoryComplete_REQ, Wren, int16_t{0}), eFRET_OK);
    const auto& tools = *Data::Affinity().GetPresentInfo(Tools);
    const int32_t blue = ada.LogIn().m_nBlue, limit = Data::Static().m_sAffinityPresentMaxSize;

    EXPECT_EQ(ada.Try(eAffinityPresentUse_REQ, Wren, Tools, int32_t{1}), eFRET_AFFINITY_PRESENT_COUNT_NOTENOUGH);
    // No tools are held here either, so this answer shows that the character is checked before the
    // count.
    EXPECT_EQ(ada.Try(eAffinityPresentUse_REQ, Odile, Tools, int32_t{1}), eFRET_AFFINITY_CHARACTER_LOCKING);
    EXPECT_EQ(ada.Try(eAffinityPresentBuy_REQ, Tools, int32_t{0}), eFRET_AFFINITY_PRESENT_NOEXISTS);
    EXPECT_EQ(ada.Try(eAffinityPresentBuy_REQ, Tools, limit + 1), eFRET_EXTEND_MAX);
    // The smallest number that cannot be paid for: with 100 blue at 30 each, 100 / 30 + 1 is 4,
    // which would cost 120.
    EXPECT_EQ(ada.Try(eAffinityPresentBuy_REQ, Tools, blue / tools.m_sBluecost + 1), eFRET_MONEY_NOT_ENOUGH);
    // Ids that only a byte's worth of them would make a present are none.
    for (const int16_t alias : {Tools + 256, Tools + 512, Tools - 256}) {
        // These ids share their low byte with Tools, so a lookup that cut the id to eight bits
        // would take them for a tool set.
        EXPECT_EQ(ada.Try(eAffinityPresentBuy_REQ, alias, int32_t{1}), eFRET_AFFINITY_PRESENT_NOEXISTS) << alias;
        EXPECT_EQ(ada.Try(eAffinityPresentUse_REQ, Wren, alias, int32_t{1}), eFRET_AFFINITY_PRESENT_NOEXISTS) << alias;
    }
    // None of the refused requests may have cost anything or left a present behind.
    EXPECT_EQ(ada.LogIn().m_nBlue, blue);
    EXPECT_TRUE(ada.info.m_listAffinityPresentInfo.empty());
    const auto bought = ada.Ask(eAffinityPresentBuy_REQ, Tools, int32_t{2}).Read().Take<VItemList>();
    EXPECT_EQ(ada.LogIn().m_nBlue, blue - 2 * tools.m_sBluecost);
    // As with money, the value is what is now held, not what was added; after one gift it reads 1
    // below.
    EXPECT_EQ(bought.m_listMoneyInfo.back()->m_nValue, 2);

    // Wren likes tools twice as much; once her step's goal is reached, she takes no more until its story.
    const int64_t goal = Data::Affinity().GetAffinityRewardEltInfo(Wren, 1)->m_nAffinityGoalValue;
    VEvent gift = ada.Ask(eAffinityPresentUse_REQ, Wren, Tools, int32_t{1});
    VEventBuff& given = gift.Read();
    const auto wren = given.Take<VAffinityCharacterInfo>();
    EXPECT_EQ(wren.m_nCurValue, tools.m_nAffinityValue * 2);
    EXPECT_EQ(given.Take<VItemList>().m_listMoneyInfo.back()->m_nValue, 1);
    // Whether one gift reaches the goal depends on the tables, so the second goes only if it is
    // needed.
    if (wren.m_nCurValue < goal) ada.Try(eAffinityPresentUse_REQ, Wren, Tools, int32_t{1});
    // If the second gift was needed, no tools are left by now, so the goal must be checked before
    // the count, or the answer would be eFRET_AFFINITY_PRESENT_COUNT_NOTENOUGH.
    EXPECT_EQ(ada.Try(eAffinityPresentUse_REQ, Wren, Tools, int32_t{1}), eFRET_AFFINITY_CHARACTER_PRESENT_USE_NOPERMIT);
    EXPECT_EQ(ada.Try(eAffinityPresentUse_REQ, Juno, Tools, int32_t{1}), eFRET_AFFINITY_CHARACTER_PRESENT_USE_NOPERMIT)
        << "one just met hears a story first";
}

TEST_F(StandInAffinity, RaisesTheLastStepNoFurther) {
    Guest ada = Join("ada");
    FinishHelp(ada);
    const auto& steps = Data::Affinity().GetAffinityRewardInfo(Juno)->m_listEltInfo;
    // The last step stands at the end of the list but is numbered -1, so it cannot be found by
    // looking for the highest number.
    ASSERT_EQ(steps.back().m_sAffinityStep, -1);
    ASSERT_EQ(ada.Try(eAffinityStoryComplete_REQ, Juno, int16_t{0}), eFRET_OK);
    // The request names the step that it completes, so sending it twice cannot raise the character
    // twice.
    EXPECT_EQ(ada.Try(eAffinityStoryComplete_REQ, Juno, int16_t{0}), eFRET_FAILED) << "already past it";
    // 201 is Wren's first story, sent here under Juno's id.
    EXPECT_EQ(ada.Try(eAffinityStory_REQ, int16_t{212}, Juno, int16_t{1}, int16_t{201}, uint8_t{2}), eFRET_FAILED)
        << "a story of another character";
}

}  // namespace
