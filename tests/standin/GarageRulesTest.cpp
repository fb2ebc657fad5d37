/*
 * Checks the garage's own requests, which sell, upgrade, reset, extend, protect and paint, against
 * an in-memory realm answered in the same process. Expected prices and limits come from the game's
 * tables rather than from numbers in the tests, so a change to the tables moves the expectations
 * with it. Accounts are prepared by writing to the realm directly, and results are read after a
 * new login, because a request alone does not refresh the guest's view. Values needed for a
 * comparison are therefore taken before the request that changes them.
 */
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/TableEnums.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"

namespace {

using UIDs = std::vector<int64_t>;

constexpr int16_t GradeB = 4, GradeS = 16;  // rows of the car table
constexpr int16_t Turbine = 1;              // a part

/// The garage's own requests, with what a test gives the account directly.
class GarageSaleAndUpgrades : public testing::Test {
protected:
    Guest Join(const std::string& id = "ada") {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    // Edits a copy of the player, stores it and logs in again; without the login `guest.info`
    // would still show the account as it was before.
    void Change(Guest& guest, const std::function<void(StandIn::Player&)>& change) {
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        change(player);
        realm.Save(player);
        guest.LogIn();
    }

    // Sets the protection in either case, so that a test does not depend on what a newly granted
    // car starts with.
    int64_t AddCar(Guest& guest, int16_t model, bool isProtected = false) {
        int64_t uid = -1;
        Change(guest, [&](StandIn::Player& player) {
            VItemList unseen;
            player.Grant(VItemInfo(EItemType::Car, model, 1), unseen);
            player.info.m_listCarInfo.back()->m_bProtect = isProtected;
            uid = player.info.m_listCarInfo.back()->m_nUID;
        });
        return uid;
    }

    // The uid must be in the list, as the result of the search is dereferenced without a check.
    // The member pointer works as the projection because it can be applied through the list's
    // smart pointers. The reference leads into `guest.info`, so copy the car if its values are
    // needed after a login.
    static const VCarInfo& CarOf(const Guest& guest, int64_t uid) {
        return **std::ranges::find(guest.info.m_listCarInfo, uid, &VCarInfo::m_nUID);
    }

    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(GarageSaleAndUpgrades, SellOnlyWhatMayGoAndPayWhatTheClientShows) {
    Guest ada = Join();
    const int64_t kept = AddCar(ada, GradeB, /*isProtected*/ true);
    const int64_t plain = AddCar(ada, GradeB), other = AddCar(ada, GradeS), onJob = AddCar(ada, GradeB);
    // The job and the fitted part are written straight into the account, which needs neither the
    // level nor the slot checks of their requests.
    Change(ada, [&](StandIn::Player& player) {
        player.info.m_vCarPartTimeInfo.m_nCarUID = onJob;
        VItemList unseen;
        player.Grant(VItemInfo(EItemType::Part, Turbine, 1), unseen);
        player.info.m_listPartInfo.back()->Equip(plain, 1);
    });
    // A sale is refused as a whole for a protected car, a car on a job, a uid named twice or an
    // empty list. The parentheses in the last entry make eleven copies of one uid, where braces
    // would make a list of two numbers.
    for (const auto& [cars, refusal] : {std::pair<UIDs, VError>{{kept}, eFRET_PROTECT_CAR_NOT},
                                        {{onJob}, eFRET_PART_TIME_CAR_EXIST},
                                        {{plain, plain}, eFRET_FAILED},
                                        {{}, eFRET_FAILED},
                                        {UIDs(11, plain), eFRET_FAILED}})
        EXPECT_EQ(ada.Try(eCarSell_REQ, cars), refusal) << cars.size();
    // One car stays, and two while one of them is away on a job.
    Guest bob = Join("bob");
    // The account's first car and the added one are all that bob has, so selling both would leave
    // none.
    const UIDs both{bob.CarUID(), AddCar(bob, GradeB)};
    EXPECT_EQ(bob.Try(eCarSell_REQ, both), eFRET_LAST_CAR_NOT);
    const int64_t away = AddCar(bob, GradeB);
    // Now bob has three cars, but the one that would remain is away, so it does not count as the
    // car that stays.
    Change(bob, [&](StandIn::Player& player) { player.info.m_vCarPartTimeInfo.m_nCarUID = away; });
    EXPECT_EQ(bob.Try(eCarSell_REQ, both), eFRET_LAST_CAR_NOT);

    // The sale price depends on the car itself, so it must be worked out while both cars are still
    // in the account.
    const int32_t gain =
        Data::single->GetCarSellPoint(CarOf(ada, plain)) + Data::single->GetCarSellPoint(CarOf(ada, other));
    const int32_t points = ada.info.m_nCarUpgPoint;
    VEvent sold = ada.Ask(eCarSell_REQ, UIDs{plain, other});
    ASSERT_EQ(sold.m_eRetValue, eFRET_OK);
    EXPECT_EQ(sold.Read().Take<UIDs>(), (UIDs{plain, other}));
    ada.LogIn();
    EXPECT_EQ(ada.info.m_nCarUpgPoint, points + gain);
    // Ada had her first car and four added ones; five less the two sold leaves three.
    EXPECT_EQ(ada.info.m_listCarInfo.size(), 3u);
    EXPECT_EQ(ada.info.m_listPartInfo.at(0)->m_nEquipCarUID, -1) << "what the sold car carried comes off";
}

TEST_F(GarageSaleAndUpgrades, UpgradeOnlyAnOfferedStatAtTheStepsPriceUpToTheLimitAndResetForItsPriceWithThePointsBack) {
    Guest ada = Join();
    const int64_t car = ada.CarUID();
    // The limit depends on the model, its grade and the over-limit count, none of which an
    // ordinary upgrade changes, so it stays the same throughout the loop below.
    const auto limitOf = [](const VCarInfo& info) {
        const VDictCarInfo& row = *Data::Car().GetCarInfo(info.m_sID);
        return row.GetMaxUpgrade(info.m_byOverLimitCnt, Data::Car().GetCarGradeInfo(row.m_eGrade())->m_sOverLimitStat);
    };
    Change(ada, [](StandIn::Player& player) { player.info.m_nCarUpgPoint = 1'000'000; });
    // Two of the three stats are on offer at a time, so at least one is left over and the search
    // finds it before the fallback.
    const uint8_t notOffered = [&] {
        for (const auto stat : {ECarBaseStatType::Speed, ECarBaseStatType::Accel, ECarBaseStatType::Handle})
            if (static_cast<uint8_t>(stat) != CarOf(ada, car).m_byNextIdx1 &&
                static_cast<uint8_t>(stat) != CarOf(ada, car).m_byNextIdx2)
                return static_cast<uint8_t>(stat);
        return uint8_t{0};
    }();
    EXPECT_EQ(ada.Try(eCarUpgrade_REQ, car, notOffered), eFRET_CAR_UPGRADE_ABILITY_NOT);

    int32_t points = 1'000'000;
    // Steps are counted from 1, as in the price table: the first upgrade costs the price of row 1,
    // the second that of row 2, until the limit is reached.
    for (int step = 1; step <= limitOf(CarOf(ada, car)); ++step) {
        // This has to be a copy, because the login further down replaces the list that CarOf
        // refers into.
        const VCarInfo before = CarOf(ada, car);
        points -= Data::Car().GetCarUpgradeInfo(static_cast<int16_t>(step))->m_nPrice;
        VEvent reply = ada.Ask(eCarUpgrade_REQ, car, before.m_byNextIdx2);
        ASSERT_EQ(reply.m_eRetValue, eFRET_OK) << step;
        VEventBuff& body = reply.Read();
        // The comma operator takes these fields strictly from left to right, which leaves the
        // buffer at the two stats offered next.
        body.Take<int64_t>(), body.Take<uint8_t>(), body.Take<VItemList>();
        const auto next1 = body.Take<uint8_t>(), next2 = body.Take<uint8_t>();
        EXPECT_NE(next1, next2);
        ada.LogIn();
        EXPECT_EQ(ada.info.m_nCarUpgPoint, points) << step;
        EXPECT_EQ(CarOf(ada, car).m_vUpgCarAbility.Get(static_cast<ECarBaseStatType>(before.m_byNextIdx2)),
                  before.m_vUpgCarAbility.Get(static_cast<ECarBaseStatType>(before.m_byNextIdx2)) + 1);
    }
    const VCarInfo full = CarOf(ada, car);
    // The stat is one of those on offer, so the refusal is due to the limit alone.
    EXPECT_EQ(ada.Try(eCarUpgrade_REQ, car, full.m_byNextIdx1), eFRET_CAR_UPGRADE_MAX);

    // The price is worked out from the fully upgraded car, before the reset clears what it is
    // based on.
    const int32_t resetPrice = Data::single->GetCarUpgradeInitPriceInfo(full).m_nValue;
    ASSERT_EQ(ada.Try(eCarUpgradeInit_REQ, car), eFRET_OK);
    ada.LogIn();
    EXPECT_EQ(CarOf(ada, car).m_vUpgCarAbility.GetTotal(), 0);
    // Had the upgrades cost 5,000 and the reset 300, the balance would go from 995,000 to 999,700.
    EXPECT_EQ(ada.info.m_nCarUpgPoint, 1'000'000 - resetPrice) << "what the upgrades cost comes back, less the price";
    EXPECT_EQ(ada.Try(eCarUpgradeInit_REQ, car), eFRET_FAILED) << "nothing to reset";
}

TEST_F(GarageSaleAndUpgrades, GrowEachInventoryAtItsTablePriceUpToItsMaximum) {
    Guest ada = Join();
    Change(ada, [](StandIn::Player& player) { player.info.m_nBlue = 1'000'000; });
    const std::pair<EEventID, EInvenType> kinds[] = {{eCarportExtend_REQ, EInvenType::Car},
                                                     {ePartExtend_REQ, EInvenType::Part},
                                                     {eRacerChipExtend_REQ, EInvenType::RacerChip}};
    for (const auto& [request, type] : kinds) {
        const VInvenSize& limits = *Data::GetInvenSize(type);
        // The loop has no step of its own: `size` takes the value from the reply, so a wrong reply
        // shows up in the next round too.
        for (int16_t size = limits.m_sBaseSize; size < limits.m_sMaxSize;) {
            const int32_t blue = ada.info.m_nBlue;
            VEvent reply = ada.Ask(request);
            ASSERT_EQ(reply.m_eRetValue, eFRET_OK) << EnumName(type) << " at " << size;
            VEventBuff& body = reply.Read();
            body.Take<VItemList>();
            const auto grown = body.Take<int16_t>();
            // The last extension may be smaller than the others: from 95 with a step of 10 and a
            // maximum of 100, the result is 100.
            EXPECT_EQ(grown, std::min<int>(size + limits.m_sExtendSize, limits.m_sMaxSize));
            ada.LogIn();
            // The price is that of the size before the extension.
            EXPECT_EQ(ada.info.m_nBlue, blue - limits.GetPriceInfo(size).m_nValue);
            size = grown;
        }
        EXPECT_EQ(ada.Try(request), eFRET_EXTEND_MAX) << EnumName(type);
    }
}

TEST_F(GarageSaleAndUpgrades, ProtectBackAndForthAndPaintATableColourForItsPrice) {
    Guest ada = Join();
    const int64_t car = ada.CarUID();
    const bool was = CarOf(ada, car).m_bProtect;
    // The request carries no wanted state but flips the present one, so two in a row lead back to
    // the start.
    for (const bool expected : {!was, was}) {
        VEvent reply = ada.Ask(eCarProtectChange_REQ, car);
        VEventBuff& body = reply.Read();
        body.Take<int64_t>();
        EXPECT_EQ(body.Take<bool>(), expected);
    }

    const int16_t own = CarOf(ada, car).m_sCarColorID;
    // Picks a colour that differs from the car's own, 3 if it has 2 and otherwise 2, since
    // painting a car in its own colour is refused.
    const int16_t other = own == 2 ? 3 : 2;
    const int32_t price = Data::Static().GetCarPaintPriceInfo().m_nValue;
    EXPECT_EQ(ada.Try(eCarPaint_REQ, car, int16_t{999}), eFRET_FAILED);
    EXPECT_EQ(ada.Try(eCarPaint_REQ, car, own), eFRET_FAILED);
    // One gold less than the price is refused, and the exact price is enough and leaves 0.
    Change(ada, [&](StandIn::Player& player) { player.info.m_nGold = price - 1; });
    EXPECT_EQ(ada.Try(eCarPaint_REQ, car, other), eFRET_MONEY_NOT_ENOUGH);
    Change(ada, [&](StandIn::Player& player) { player.info.m_nGold = price; });
    ASSERT_EQ(ada.Try(eCarPaint_REQ, car, other), eFRET_OK);
    ada.LogIn();
    EXPECT_EQ(std::tie(CarOf(ada, car).m_sCarColorID, ada.info.m_nGold), std::tuple(other, 0));
}

}  // namespace
