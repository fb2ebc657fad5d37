#include <gmock/gmock.h>

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "standin/game/GameService.h"
#include "support/TempFolder.h"

using testing::HasSubstr;

namespace {

class StandInSeeds : public testing::Test {
protected:
    // The realm must look for orders in the folder where SeedOrders writes them, or Seed would
    // find no answer.
    StandInSeeds() { realm.profile = folder.Path(); }

    // The guest's requests go straight into AnswerGameRequest without sockets. The callback keeps
    // a pointer to the fixture, so a guest must not outlive it.
    Guest Join(const std::string& id) {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    /// The stand-in's answer: empty when it takes the order.
    std::string Seed(const std::string& id, const std::string& order) {
        const size_t number = orders.Give(SeedOrders::Account(ELoginType::Guest, id), order);
        StandIn::TendSeeds(realm);
        try {
            SeedOrders::Check(number, orders.Answer(number));
            return "";
        } catch (const std::invalid_argument& refusal) {
            return refusal.what();
        }
    }

    // Declared first because the two members below are built from its path; destruction runs
    // backwards, so the folder outlives both.
    const TempFolder folder;
    const SeedOrders orders{folder.Path()};
    StandIn::Realm realm{folder.Path() / "stand-in.sqlite", Content::Folder()};
};

TEST_F(StandInSeeds, GiveANewAccountAllThatWasOrderedForItsLoginBeforeItsFirstReply) {
    // The orders are given before "ada" has ever joined. "car * S 10 1" leaves the model open
    // within grade S and asks for 10 upgrades and 1 step over the limit; "car 4 B" and "chip 2"
    // leave out the optional values, which come out as 0 upgrades and level 1.
    for (const char* order : {"level 10", "gold 500000", "blue 300", "fuel 2", "upgrade-points 900", "car * S 10 1",
                              "car 4 B", "part 1 3", "chip 2", "tutorial 1 65"})
        ASSERT_EQ(Seed("ada", order), "") << order;

    const VAccountInfo ada = Join("ada").info;
    EXPECT_EQ(std::tie(ada.m_sAccountLv, ada.m_nAccountExp, ada.m_nGold, ada.m_nBlue, ada.m_vFuelInfo.m_sFuel,
                       ada.m_nCarUpgPoint),
              std::tuple(10, 0, 500000, 300, 2, 900));
    ASSERT_EQ(ada.m_listCarInfo.size(), 3u);  // the first car, and the two ordered
    // Ordered cars follow the first car in the order they were given, so index 1 is the S car and
    // index 2 is car 4.
    const VCarInfo& superCar = *ada.m_listCarInfo[1];
    const auto& model = Data::Car().m_dicCar.at(superCar.m_sID);
    EXPECT_EQ(model.m_eGrade(), ECarGrade::S);
    EXPECT_EQ(superCar.m_vUpgCarAbility.GetTotal(), 10);
    EXPECT_EQ(superCar.m_byOverLimitCnt, 1);
    EXPECT_EQ(ada.m_listCarInfo[2]->m_sID, 4);
    EXPECT_EQ(ada.m_listCarInfo[2]->m_vUpgCarAbility.GetTotal(), 0);
    ASSERT_EQ(ada.m_listPartInfo.size(), 1u);
    EXPECT_EQ(std::tie(ada.m_listPartInfo[0]->m_sID, ada.m_listPartInfo[0]->m_sUpgLv), std::tuple(1, 3));
    ASSERT_EQ(ada.m_listRacerChipInfo.size(), 1u);
    EXPECT_EQ(ada.m_listRacerChipInfo[0]->m_sUpgLv, 1);
    // Tutorials count from 1 across two 64-bit words: 1 sets the lowest bit of the first word and
    // 65 the lowest bit of the second, so both read 1.
    EXPECT_EQ(std::tie(ada.m_unTutoHistory0, ada.m_unTutoHistory64), std::tuple(1u, 1u));

    const VAccountInfo bob = Join("bob").info;  // another login on the same stand-ins is left as it was
    EXPECT_EQ(bob.m_nGold, Data::Static().m_nDefaultGold);
    EXPECT_EQ(bob.m_listCarInfo.size(), 1u);
}

TEST_F(StandInSeeds, ChangeAnAccountThatExistsAtOnceAndOnlyOnceAcrossRestarts) {
    Guest ada = Join("ada");
    ASSERT_EQ(Seed("ada", "car 1 F"), "");
    ASSERT_EQ(Seed("ada", "gold 12345"), "");
    EXPECT_EQ(ada.LogIn().m_listCarInfo.size(), 2u);

    // A second realm over the same database and profile plays the restart. The orders already
    // carried out still lie in that profile when TendSeeds runs again.
    StandIn::Realm again{folder.Path() / "stand-in.sqlite", Content::Folder()};
    again.profile = folder.Path();
    StandIn::TendSeeds(again);
    const VAccountInfo after =
        Guest([&](GameRequest request) { return AnswerGameRequest(again, std::move(request)); }, "ada").info;
    // A car order adds a car, so carrying it out twice would show here as 3.
    EXPECT_EQ(after.m_listCarInfo.size(), 2u);
    EXPECT_EQ(after.m_nGold, 12345);
}

TEST_F(StandInSeeds, OfferTheDaysAttendanceAgainOnlyWhenOrdered) {
    Guest ada = Join("ada");
    ASSERT_TRUE(ada.info.m_bAttendReward);
    ASSERT_EQ(ada.Try(eAttendRewardReceipt_REQ), eFRET_OK);
    EXPECT_FALSE(ada.LogIn().m_bAttendReward) << "taken today";
    // Read after the login above has refreshed ada.info, so the sum already holds whatever the
    // first receipt paid.
    const int32_t gold = ada.info.m_nGold;
    EXPECT_EQ(ada.Try(eAttendRewardReceipt_REQ), eFRET_OK) << "sent again, answered again";
    EXPECT_EQ(ada.LogIn().m_nGold, gold) << "and paid once";

    ASSERT_EQ(Seed("ada", "attendance-due"), "");
    EXPECT_TRUE(ada.LogIn().m_bAttendReward);
    EXPECT_EQ(ada.Try(eAttendRewardReceipt_REQ), eFRET_OK);
    EXPECT_FALSE(ada.LogIn().m_bAttendReward);
    EXPECT_THAT(Seed("ada", "attendance-due 1"), HasSubstr("takes 0 to 0 values, not 1"));
}

// The shipped grand prix week starts on the seventh day, as the rookie week ends.
TEST_F(StandInSeeds, StartAnEventThatSoonAndMoveTheAccountsOtherEventsWithIt) {
    // A clock that moves by hand lets the remaining seconds be compared exactly.
    int64_t now = 20'000 * StandIn::secondsPerDay;
    realm.now = [&] { return now; };
    Guest ada = Join("ada");
    const auto listed = [&] {
        std::map<int16_t, std::pair<float, float>> groups;
        // Steps of one group share a key, so the last one listed gives the group's times.
        for (const auto& step : ada.Ask(eEventList_REQ).Read().Take<RecordList<VEventInfo>>())
            groups[step->m_sGroupID] = {step->m_fRemainStart, step->m_fRemainFinish};
        return groups;
    };
    ASSERT_FALSE(listed().contains(3)) << "a week ahead, it is not told yet";

    // With 500 seconds passed, a start counted from the test's beginning would leave 100 seconds
    // instead of 600.
    now += 500;  // the order holds from when it is taken
    ASSERT_EQ(Seed("ada", "event-starts 3 600"), "");
    constexpr float week = 7 * StandIn::secondsPerDay;
    const auto groups = listed();
    EXPECT_EQ(groups.at(3), std::pair(600.f, 600.f + week));
    // Group 1 is already running, and its end moves to the moment group 3 starts.
    EXPECT_EQ(groups.at(1), std::pair(0.f, 600.f));
    // Exactly on the boundary group 3 has started with its full week left, and group 1 is gone
    // from the list.
    now += 600;
    EXPECT_EQ(listed().at(3), std::pair(0.f, week));
    EXPECT_FALSE(listed().contains(1));
}

TEST_F(StandInSeeds, RefuseABadOrderWithItsReasonAndGoOnWithTheNext) {
    // Each order is paired with a part of its refusal. "car 4 F" fails because car 4 exists in
    // another grade, B, and 129 is one past the two 64-bit tutorial words.
    const std::pair<const char*, const char*> refused[] = {
        {"diamonds 5", "no seed kind \"diamonds\""},
        {"gold lots", "\"lots\" is not a whole number"},
        {"gold -1", "\"-1\" is not a whole number from 0"},
        {"gold", "takes 1 to 1 values, not 0"},
        {"level 0", "from 1 to"},
        {"car 999 F", "there is no car 999"},
        {"car 4 F", "car 4 is of grade"},
        {"car 4 B 9999", "is not a whole number from 0 to"},
        {"car 4 B 0 9", "is not a whole number from 0 to"},
        {"part 999", "there is no part 999"},
        {"chip 1 11", "no level 11"},
        {"tutorial 129", "from 1 to 128"},
        {"clan-level 99", "no such level"},
        {"event-starts 99 60", "no such group"},
        {"event-starts 3 -5", "from 0 to"},
    };
    for (const auto& [order, reason] : refused) EXPECT_THAT(Seed("ada", order), HasSubstr(reason)) << order;
    ASSERT_EQ(Seed("ada", "gold 77"), "");

    // Joining after the refusals shows a fresh account with its one car and level 1, changed by
    // the gold order alone.
    const VAccountInfo ada = Join("ada").info;
    EXPECT_EQ(ada.m_nGold, 77);
    EXPECT_EQ(ada.m_listCarInfo.size(), 1u);
    EXPECT_EQ(ada.m_sAccountLv, 1);
}

// No TendSeeds here: the servers pick up the orders themselves, and Await blocks until the answer
// is there, throwing on a refusal as Check does.
TEST(NetStandInSeeds, AnswerOrdersOnTheirOwnAndSeedOverTheSockets) {
    const TempFolder profile;
    const SeedOrders orders(profile.Path());
    const std::string ada = SeedOrders::Account(ELoginType::Guest, "ada");
    {
        const StandIn::Servers servers(profile.Path(), Content::Folder());
        Guest player(Guest::OverTcp(servers.ListeningOn().game), "ada");
        orders.Await(orders.Give(ada, "blue 4242"));
        EXPECT_THROW(orders.Await(orders.Give(ada, "car 4")), std::invalid_argument);
        EXPECT_EQ(player.LogIn().m_nBlue, 4242);
    }
    // The block above has ended, so the first servers are down before these open the same profile;
    // the blue must come from what was stored.
    const StandIn::Servers restarted(profile.Path(), Content::Folder());
    EXPECT_EQ(Guest(Guest::OverTcp(restarted.ListeningOn().game), "ada").info.m_nBlue, 4242);
}

}  // namespace
