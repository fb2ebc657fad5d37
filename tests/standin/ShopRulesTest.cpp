#include <gmock/gmock.h>

#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/Parse.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/ShopRecords.h"

namespace {

using StandIn::secondsPerDay;

class StandInShop : public testing::Test {
protected:
    // The realm reads the member on every call, so adding to now is enough to move its time.
    StandInShop() {
        realm.now = [this] { return now; };
    }

    Guest Join(const std::string& id) {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    // Edits the account in the realm, since guest.info is just the client's copy. The closing
    // login brings that copy up to date; without it the guest would still show the old values.
    void Change(Guest& guest, const std::function<void(VAccountInfo&)>& change) {
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        change(player.info);
        realm.Save(player);
        guest.LogIn();
    }

    // Builds the finish request: product and purchase number first, then the receipt with its
    // token, product, market and order id, and last the fields some packages add. The order id is
    // derived from the number, so finishing the same number twice sends the same receipt.
    static VEvent Finish(Guest& guest, EEventID request, const std::string& product, const std::string& number,
                         const auto&... more) {
        return guest.Ask(request, product, number, std::string("token"), product, EMarketType::PlayStore,
                         std::string("order-") + number, more...);
    }

    int64_t now = 20'000 * secondsPerDay;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(StandInShop, PaysAStorePurchaseOnceAndOnlyForANumberItIssued) {
    Guest ada = Join("ada");
    const std::string product = "ChargeBlue_2";  // 330 blue
    // A package cannot be started as a blue purchase, so the refusal comes before any number is
    // issued.
    EXPECT_EQ(ada.Try(eChargeBlueStart_REQ, std::string("FixPack_1")), eFRET_FAILED);
    EXPECT_EQ(Finish(ada, eChargeBlueFinish_REQ, product, "1").m_eRetValue, eFRET_CHARGE_VERIFY_FAIL);

    VEvent started = ada.Ask(eChargeBlueStart_REQ, product);
    const auto number = std::to_string(started.Read().Take<int32_t>());
    // The number is bound to the product it was issued for. This refusal does not use it up, as
    // the right product is paid with the same number next.
    EXPECT_EQ(Finish(ada, eChargeBlueFinish_REQ, std::string("ChargeBlue_1"), number).m_eRetValue,
              eFRET_CHARGE_VERIFY_FAIL);
    VEvent finished = Finish(ada, eChargeBlueFinish_REQ, product, number);
    ASSERT_EQ(finished.m_eRetValue, eFRET_OK);
    // The answer carries the new balance, not the amount paid: 150 at the start and 330 bought
    // make 480.
    EXPECT_EQ(finished.Read().Take<int32_t>(), 150 + 330);
    // Sent again after its answer was lost: refused, so that the client lets go of the receipt, and not paid.
    EXPECT_EQ(Finish(ada, eChargeBlueFinish_REQ, product, number).m_eRetValue, eFRET_CHARGE_BLUE_AUTH_NUM_EXISTS);
    EXPECT_EQ(ada.LogIn().m_nBlue, 480);
}

TEST_F(StandInShop, OffersEachPackageUntilItIsBoughtOutOrOver) {
    Guest ada = Join("ada");
    ASSERT_EQ(ada.info.m_listPackFixInfo.size(), 1u);
    EXPECT_EQ(ada.info.m_listPackFixInfo[0]->m_listFixProductIDReward.size(), 3u);
    ASSERT_EQ(ada.info.m_listPackAdInfo.size(), 1u);
    // Refers into ada.info, which a login refreshes, so buyWeekend is called only before the next
    // LogIn.
    const VPackAdInfo& weekend = *ada.info.m_listPackAdInfo[0];
    EXPECT_EQ(weekend.m_dtFinish.GetKind(), DateTime::Kind::Utc);
    EXPECT_THAT(Parse::GetStringByNatLanguage(weekend.m_strContent), testing::HasSubstr("LimitPack_1{"));

    // Gives the start's refusal if there is one, otherwise the result of the finish, so a limit
    // may show up at either step.
    const auto buyWeekend = [&] {
        VEvent started = ada.Ask(eChargePackStart_REQ, std::string("LimitPack_1"), weekend.m_nPackUID, uint8_t{1});
        if (!started.IsOK()) return started.m_eRetValue;
        const auto number = std::to_string(started.Read().Take<int32_t>());
        return Finish(ada, eChargePackFinish_REQ, std::string("LimitPack_1"), number, weekend.m_nPackUID, uint8_t{1})
            .m_eRetValue;
    };
    const int32_t gold = ada.info.m_nGold;
    EXPECT_EQ(buyWeekend(), eFRET_OK);
    EXPECT_EQ(buyWeekend(), eFRET_CHARGE_PACK_BUY_COUNT_LIMIT);
    ada.LogIn();
    EXPECT_EQ(ada.info.m_listPackAdInfo.at(0)->m_listProductIDReward.at(0)->m_byBuyCnt, 1);
    EXPECT_EQ(ada.info.m_nGold, gold + 30000);

    // The fixed product of level 8 waits for the level; the package of the first week ends with it.
    EXPECT_EQ(ada.Try(eChargeFixPackStart_REQ, std::string("FixPack_2"), int16_t{1}, int16_t{2}),
              eFRET_CHARGE_FIX_PACK_CONDITION_NOT_PERMITTED);
    // The clock began on a whole day, and exactly seven days later the package is no longer
    // offered.
    now += 7 * secondsPerDay;
    EXPECT_TRUE(ada.LogIn().m_listPackAdInfo.empty());
}

// Both purchases are started before either is paid, so a limit checked at the start alone would
// let both through. The finish has to check it again.
TEST_F(StandInShop, PaysALimitedProductNoMoreOftenThanItsLimitThoughStartedTwice) {
    struct Product {
        EEventID start, finish;
        std::string id;
        ByteList fields;  // what follows the product id in the start, and the receipt in the finish
        VError refusal;
    };
    // Packs the fields in argument order, as the comma fold runs from left to right. With no
    // arguments it gives an empty list, which the growth package uses.
    const auto bytes = [](const auto&... fields) {
        VEventBuff buffer;
        (buffer.Put(fields), ...);
        return ByteList(buffer.Bytes().begin(), buffer.Bytes().end());
    };
    const std::vector<Product> products = {
        {eChargePackStart_REQ, eChargePackFinish_REQ, "LimitPack_1", bytes(int32_t{1}, uint8_t{1}),
         eFRET_CHARGE_PACK_BUY_COUNT_LIMIT},
        {eChargeFixPackStart_REQ, eChargeFixPackFinish_REQ, "FixPack_1", bytes(int16_t{1}, int16_t{1}),
         eFRET_CHARGE_FIX_PACK_BUY_COUNT_LIMIT},
        {eChargeGrowthPackStart_REQ, eChargeGrowthPackFinish_REQ, "ChargeBlue_7", bytes(),
         eFRET_CHARGE_GROWTH_PACK_REWARD_NOT_PERMITTED},
    };
    for (const Product& product : products) {
        // An account per product keeps the limits and balances of one round out of the next.
        Guest ada = Join("ada-" + product.id);
        // The kinds of purchase differ in their trailing fields, so the body is put together from
        // bytes at run time: the common front first, then the product's own fields.
        const auto send = [&](EEventID request, const ByteList& front) {
            VEvent event(request);
            for (const uint8_t byte : front) event.Write().Put(byte);
            for (const uint8_t byte : product.fields) event.Write().Put(byte);
            return AnswerGameRequest(realm, {std::move(event), ada.info.m_nAccountUID, ada.info.m_sAuthCode}).event;
        };
        const auto start = [&] {
            VEvent started = send(product.start, bytes(product.id));
            EXPECT_EQ(started.m_eRetValue, eFRET_OK) << product.id;
            return std::to_string(started.Read().Take<int32_t>());
        };
        const auto finish = [&](const std::string& number) {
            return send(product.finish, bytes(product.id, number, std::string("token"), product.id,
                                              EMarketType::PlayStore, "order-" + number))
                .m_eRetValue;
        };
        const std::string first = start(), second = start();
        const int32_t blue = ada.info.m_nBlue;
        EXPECT_EQ(finish(first), eFRET_OK) << product.id;
        EXPECT_EQ(finish(second), product.refusal) << product.id;
        // A number already paid is reported as such even though the limit is now reached too, so
        // the client can tell a repeat from a refused purchase.
        EXPECT_EQ(finish(first), eFRET_CHARGE_BLUE_AUTH_NUM_EXISTS) << product.id;
        // Guards the next check: if the table gave 0 blue for the product, equality alone would
        // pass with nothing paid.
        EXPECT_GT(ada.LogIn().m_nBlue, blue) << product.id;
        EXPECT_EQ(ada.LogIn().m_nBlue - blue, Data::Charge().GetChargeInfo(product.id)->m_nPayBlue) << product.id;
    }
}

TEST_F(StandInShop, KeepsOnlyTheLatestFewUnfinishedPurchases) {
    Guest ada = Join("ada");
    const std::string product = "ChargeBlue_1";
    // Length of the account's stored state, or 0 when there is no such row.
    const auto stateBytes = [&] {
        StandIn::Rows rows =
            realm.database.Query("SELECT length(state) FROM accounts WHERE uid = ?", ada.info.m_nAccountUID);
        return rows.Next() ? rows.Integer(0) : 0;
    };
    std::vector<std::string> numbers;
    const auto startSome = [&](int count) {
        for (int started = 0; started < count; ++started)
            numbers.push_back(std::to_string(ada.Ask(eChargeBlueStart_REQ, product).Read().Take<int32_t>()));
    };
    // Ten starts already exceed the five that are kept, so the state has reached its full size and
    // 1990 more must not make it longer.
    startSome(10);
    const int64_t afterTen = stateBytes();
    startSome(1990);
    EXPECT_EQ(stateBytes(), afterTen);

    // Of 2000 numbers, index 0 and index 1994 are forgotten; the second is the newest one dropped,
    // right beside those kept.
    for (const size_t forgotten : {size_t{0}, numbers.size() - 6})
        EXPECT_EQ(Finish(ada, eChargeBlueFinish_REQ, product, numbers[forgotten]).m_eRetValue,
                  eFRET_CHARGE_VERIFY_FAIL);
    // Indexes 1995 to 1999 can still be paid, in any case when finished from oldest to newest.
    for (size_t kept = numbers.size() - 5; kept < numbers.size(); ++kept)
        EXPECT_EQ(Finish(ada, eChargeBlueFinish_REQ, product, numbers[kept]).m_eRetValue, eFRET_OK) << kept;
}

TEST_F(StandInShop, PullsForMoneyCouponsOrTheFreeTurn) {
    Guest ada = Join("ada");
    const auto pull = [&](uint8_t index, bool coupon, bool free) { return ada.Ask(ePull_REQ, index, coupon, free); };
    // Three refusals for three reasons: no coupons, too low a level, and a pull that has no free
    // turn. They cost nothing, as the paid pull below takes the balance from 150 to exactly 100.
    EXPECT_EQ(pull(3, /*coupon*/ true, false).m_eRetValue, eFRET_MONEY_NOT_ENOUGH);
    EXPECT_EQ(pull(3, false, /*free*/ true).m_eRetValue, eFRET_FREE_PULL_LV_NOT);
    EXPECT_EQ(pull(1, false, true).m_eRetValue, eFRET_FAILED);

    VEvent paid = pull(3, false, false);  // 50 blue for one car
    ASSERT_EQ(paid.m_eRetValue, eFRET_OK);
    const auto cars = paid.Read().Take<VItemList>();
    EXPECT_EQ(cars.m_listCarInfo.size(), 1u);
    EXPECT_EQ(ada.LogIn().m_nBlue, 100);

    // Raises the account to the level that opens the free turn and gives it the ten coupons that
    // the pull of ten cars uses up.
    Change(ada, [](VAccountInfo& info) {
        info.m_sAccountLv = Data::Static().m_sFreeCarPullLimitLv;
        info.m_sCarCoupon = 10;
    });
    EXPECT_EQ(pull(4, true, false).Read().Take<VItemList>().m_listCarInfo.size(), 10u);
    EXPECT_EQ(ada.LogIn().m_sCarCoupon, 0);
    ASSERT_EQ(pull(3, false, true).m_eRetValue, eFRET_OK);
    EXPECT_EQ(pull(3, false, true).m_eRetValue, eFRET_FREE_PULL_TIME_NOT);
    // The table holds hours. The clock stands still between pull and login, so the whole wait is
    // still left.
    const int32_t waitSeconds = Data::Static().m_sFreeCarPullTime * 3600;
    EXPECT_EQ(ada.LogIn().m_nFreeCarPullRemainTime, waitSeconds);
    // The free turn is back at the very second the wait ends, not one later.
    now += waitSeconds;
    EXPECT_EQ(pull(3, false, true).m_eRetValue, eFRET_OK);
}

TEST_F(StandInShop, SellsGoldAtTheRateOfTheTable) {
    Guest ada = Join("ada");
    VEvent sold = ada.Ask(eGoldCharge_REQ, int32_t{10000});
    ASSERT_EQ(sold.m_eRetValue, eFRET_OK);
    const int32_t rate = Data::Static().m_nBlueToGoldRate;
    EXPECT_EQ(ada.LogIn().m_nBlue, 150 - 10000 / rate);
    // Only the shelf's amounts: between them an amount would be rounded down to a cheaper price.
    for (const int32_t gold : {rate - 1, 199, 10000 + rate - 1, 2'000'000, -10000})
        EXPECT_EQ(ada.Try(eGoldCharge_REQ, gold), eFRET_FAILED) << gold;
    // A million passes as an amount and fails on the balance instead, hence the different code.
    EXPECT_EQ(ada.Try(eGoldCharge_REQ, int32_t{1000000}), eFRET_MONEY_NOT_ENOUGH);
}

}  // namespace
