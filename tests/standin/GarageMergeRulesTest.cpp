/*
 * Plays a garage's merges, fittings, slot purchases and sales against an in-memory realm, with
 * requests answered in the same process and no socket between. A test first writes cars, parts and
 * money straight into the stored account, then sends the game's own requests and checks the reply,
 * the money it moved and the account as the next login shows it. Replies are read field by field
 * in wire order, so the order of the Take calls in a test matters. Outcomes that depend on chance
 * are repeated until both results have been seen, within a bounded number of attempts.
 */
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/GarageOdds.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"

namespace {

using StandIn::secondsPerDay;
using UIDs = std::vector<int64_t>;

constexpr int16_t GradeF = 1, GradeB = 4, OtherB = 5;  // rows of the car table
constexpr int16_t Turbine = 1, Gearbox = 2;            // parts of two types
constexpr int16_t Sprinter = 1;                        // a racer chip

/// Rules of the garage's merges and fittings, with what a test gives the account directly.
class GarageRules : public testing::Test {
protected:
    // The realm asks this function for the time whenever it needs it, and the function reads the
    // fixture's field, so a test moves the clock by adding to `now`.
    GarageRules() {
        realm.now = [this] { return now; };
    }

    // The guest logs in while it is being built, so its `info` is filled on return. Its exchange
    // calls into this fixture's realm, and the guest must not outlive the fixture.
    Guest Join(const std::string& id = "ada") {
        return {[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id};
    }

    /// Runs `change` on the stored account, then logs in again so that `guest.info` shows it.
    void Change(Guest& guest, const std::function<void(StandIn::Player&)>& change) {
        // The player is a working copy: nothing reaches the account until Save, and `guest.info`
        // stays as it was until the login after it. Saving first and logging in second is what
        // makes both agree.
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        change(player);
        realm.Save(player);
        guest.LogIn();
    }

    // Grants the car through the realm's own Grant, then adjusts the newest entry of the car list.
    // The uid is taken inside the change and still names the car after the save and the login.
    // With `atItsLimit` the car gets as many upgrades as its model, grade and over-limit count
    // allow, which evolution asks for.
    int64_t AddCar(Guest& guest, int16_t model, uint8_t overLimit = 0, bool atItsLimit = false) {
        int64_t uid = -1;
        Change(guest, [&](StandIn::Player& player) {
            VItemList unseen;
            player.Grant(VItemInfo(EItemType::Car, model, 1), unseen);
            VCarInfo& car = *player.info.m_listCarInfo.back();
            car.m_byOverLimitCnt = overLimit;
            // No refusal that these tests expect can then come from a car's protection.
            car.m_bProtect = false;
            const VDictCarInfo& row = Data::Car().m_dicCar.at(model);
            const int limit =
                row.GetMaxUpgrade(overLimit, Data::Car().m_dicCarGrade.at(row.m_byGrade).m_sOverLimitStat);
            // All steps go into Speed, since what counts is the total. For a limit of 12 the loop
            // runs 12 times; without `atItsLimit` the condition fails at once and the car stays
            // without upgrades.
            for (int step = 0; atItsLimit && step < limit; ++step)
                car.m_vUpgCarAbility.Upgrade(ECarBaseStatType::Speed);
            uid = car.m_nUID;
        });
        return uid;
    }

    // Parts and racer chips are kept in separate lists but share a base record, so one helper can
    // set the level of either. Level 0 is accepted too, and the sale test uses it.
    int64_t AddPart(Guest& guest, int16_t id, int16_t level = 1, bool isPart = true) {
        int64_t uid = -1;
        Change(guest, [&](StandIn::Player& player) {
            VItemList unseen;
            player.Grant(VItemInfo(isPart ? EItemType::Part : EItemType::RacerChip, id, 1), unseen);
            // Both branches of the conditional must give one type; the cast to the base on the
            // first lets the chip convert to it as well.
            VPartBaseInfo& part = isPart ? static_cast<VPartBaseInfo&>(*player.info.m_listPartInfo.back())
                                         : *player.info.m_listRacerChipInfo.back();
            part.m_sUpgLv = level;
            uid = part.m_nUID;
        });
        return uid;
    }

    // Sets both balances rather than adding to them, so a call meant for one currency also
    // overwrites the other.
    void SetMoney(Guest& guest, int32_t gold, int32_t upgradePoints) {
        Change(guest, [&](StandIn::Player& player) {
            player.info.m_nGold = gold;
            player.info.m_nCarUpgPoint = upgradePoints;
        });
    }

    // Null means that the account no longer has the car, which is how tests check that a material
    // was used up. The pointer leads into `guest.info`, which a login replaces, so look the car up
    // again after LogIn, Change or one of the Add helpers.
    static const VCarInfo* CarOf(const Guest& guest, int64_t uid) {
        for (const auto& car : guest.info.m_listCarInfo)
            if (car->m_nUID == uid) return car.get();
        return nullptr;
    }
    // Searches the list chosen by `isPart` and no other, so a chip's uid looked up as a part gives
    // null unless a part happens to carry the same number.
    static const VPartBaseInfo* PartOf(const Guest& guest, int64_t uid, bool isPart = true) {
        if (isPart) {
            for (const auto& part : guest.info.m_listPartInfo)
                if (part->m_nUID == uid) return part.get();
        } else {
            for (const auto& chip : guest.info.m_listRacerChipInfo)
                if (chip->m_nUID == uid) return chip.get();
        }
        return nullptr;
    }

    int64_t now = 20'000 * secondsPerDay;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

/// The field that follows those of the types given first.
template <class T, class... Before>
T After(VEvent& event) {
    (event.Read().Take<Before>(), ...);
    // The fold above takes the earlier fields from left to right, and the reply keeps its reading
    // position between calls. After<int16_t, int64_t> thus skips one 64-bit number and returns the
    // 16-bit one behind it, and a later Take goes on from there.
    return event.Read().Take<T>();
}

// Gives the change of the first money entry of that type, negative for a payment. No such entry
// counts as 0, so a currency missing from the reply reads as unchanged.
int32_t Delta(const VItemList& changes, EItemType type) {
    for (const auto& money : changes.m_listMoneyInfo)
        if (money->m_eType() == type) return money->DeltaValue();
    return 0;
}

// Walks one slot through empty, filled, replaced and emptied, then does the same for the chip
// slot, which starts locked. The requests build on one another, so their order is part of the
// test.
TEST_F(GarageRules, FitIntoAnOpenSlotOnlyAndNameWhatWasReplaced) {
    Guest ada = Join();
    const int64_t car = AddCar(ada, GradeB), plain = AddCar(ada, GradeF);
    const int64_t first = AddPart(ada, Turbine), second = AddPart(ada, Turbine), gearbox = AddPart(ada, Gearbox);
    const int64_t chip = AddPart(ada, Sprinter, 1, /*isPart*/ false);
    const auto equip = [&](int64_t part, uint8_t slot) { return ada.Ask(ePartEquip_REQ, car, part, slot); };

    EXPECT_EQ(equip(first, 2).m_eRetValue, eFRET_PART_EQUIP_SLOT_NOT_ENOUGH);  // a new car has one slot open
    // This car is refused even slot 1, which the GradeB car accepts in the next step.
    EXPECT_EQ(ada.Try(ePartEquip_REQ, plain, first, uint8_t{1}), eFRET_FAILED);
    VEvent fitted = equip(first, 1);
    ASSERT_TRUE(fitted.IsOK());
    // The fourth field names the part that had to leave the slot, and -1 stands for a slot that
    // was empty.
    EXPECT_EQ((After<int64_t, int64_t, int64_t, uint8_t>(fitted)), -1);
    VEvent swapped = equip(second, 1);
    ASSERT_TRUE(swapped.IsOK());
    EXPECT_EQ((After<int64_t, int64_t, int64_t, uint8_t>(swapped)), first);
    // The swap has already taken the first part off, so taking it off again is refused, while the
    // second one comes off.
    EXPECT_EQ(ada.Try(ePartUnEquip_REQ, car, first), eFRET_PART_EQUIP_NOT_EXISTS);
    EXPECT_EQ(ada.Try(ePartUnEquip_REQ, car, second), eFRET_OK);
    // A part of another type fits where a turbine sat before: the slot is not bound to a type.
    EXPECT_EQ(equip(gearbox, 1).m_eRetValue, eFRET_OK);

    EXPECT_EQ(ada.Try(eRacerChipEquip_REQ, car, chip), eFRET_RACER_CHIP_SLOT_LOCK);
    SetMoney(ada, 1'000'000, 0);
    ASSERT_EQ(ada.Try(eCarRacerChipUndo_REQ, car), eFRET_OK);
    EXPECT_EQ(ada.Try(eCarRacerChipUndo_REQ, car), eFRET_RACERCHIP_SLOT_UNDO_ALREADY);
    EXPECT_EQ(ada.Try(eRacerChipEquip_REQ, car, chip), eFRET_OK);
    // Equipping changes the stored account but not `ada.info`, so the checks below need a new
    // login.
    ada.LogIn();
    EXPECT_EQ(PartOf(ada, chip, false)->m_nEquipCarUID, car);
    EXPECT_EQ(PartOf(ada, gearbox)->m_nEquipCarUID, car);
    EXPECT_EQ(PartOf(ada, first)->m_nEquipCarUID, -1);
}

TEST_F(GarageRules, OpenSlotsAtTheTablePriceUpToTheMost) {
    Guest ada = Join();
    const int64_t car = AddCar(ada, GradeB);
    // Without money the request must fail and leave the slot count alone; the loop below starts
    // from the count that the account holds after this refusal.
    SetMoney(ada, 0, 0);
    EXPECT_EQ(ada.Try(eCarPartSlotExtend_REQ, car), eFRET_MONEY_NOT_ENOUGH);
    SetMoney(ada, 10'000'000, 0);
    for (uint8_t slots = CarOf(ada, car)->m_byPartSlotCnt; slots < Data::Static().m_byMaxPartSlotCnt; ++slots) {
        // The price depends on the slots already open, so it is looked up before the purchase.
        // With one slot open the price for 1 is paid and the reply must say 2.
        const int32_t price = Data::single->GetPartSlotExpendPrice(true, GradeB, slots).m_nValue;
        VEvent opened = ada.Ask(eCarPartSlotExtend_REQ, car);
        ASSERT_TRUE(opened.IsOK());
        EXPECT_EQ(Delta(opened.Read().Take<VItemList>(), EItemType::Gold), -price);
        EXPECT_EQ((After<uint8_t, int64_t>(opened)), slots + 1);
    }
    EXPECT_EQ(ada.Try(eCarPartSlotExtend_REQ, car), eFRET_EXTEND_MAX);
}

// The gain may have a fraction, which is settled by chance, so the test accepts a range for the
// new level instead of one value.
TEST_F(GarageRules, UpgradeAPartForTheGoldShownAndUseTheMaterialsUpEitherWay) {
    Guest ada = Join();
    SetMoney(ada, 1'000'000, 0);
    const int64_t target = AddPart(ada, Turbine, 2);
    // A braced list is evaluated from left to right, so the levels 1 and 3 stand in the same order
    // as in `levels` below.
    const UIDs materials = {AddPart(ada, Turbine, 1), AddPart(ada, Turbine, 3)};
    const int64_t other = AddPart(ada, Gearbox);
    // Materials must be of the target's type, there must be at least one, and the target cannot be
    // its own material.
    EXPECT_EQ(ada.Try(ePartUpgrade_REQ, target, UIDs{other}), eFRET_PART_UPG_SAME_TYPE);
    EXPECT_EQ(ada.Try(ePartUpgrade_REQ, target, UIDs{}), eFRET_FAILED);
    EXPECT_EQ(ada.Try(ePartUpgrade_REQ, target, UIDs{target}), eFRET_FAILED);

    const std::array<int16_t, 2> levels{1, 3};
    const float gain = GarageOdds::ExpectedLevelGain(true, 2, GarageOdds::PartMaterialValue(true, levels));
    VEvent upgraded = ada.Ask(ePartUpgrade_REQ, target, materials);
    ASSERT_TRUE(upgraded.IsOK());
    const auto level = After<int16_t, int64_t>(upgraded);
    EXPECT_EQ(upgraded.Read().Take<UIDs>(), materials);
    EXPECT_EQ(Delta(upgraded.Read().Take<VItemList>(), EItemType::Gold), -GarageOdds::PartUpgradeGold(true, 2, levels));
    // A gain of 1.4 on level 2 allows level 3 or 4, as floor gives 1 and ceil gives 2; a whole
    // gain of 2 allows level 4 alone.
    EXPECT_GE(level, 2 + static_cast<int>(std::floor(gain)));
    EXPECT_LE(level, 2 + static_cast<int>(std::ceil(gain)));
    ada.LogIn();
    EXPECT_FALSE(PartOf(ada, materials[0]) || PartOf(ada, materials[1]));
    EXPECT_EQ(PartOf(ada, target)->m_sUpgLv, level);
}

TEST_F(GarageRules, SellPartsAndChipsForTheirLevelsPrice) {
    Guest ada = Join();
    // Starting from no gold lets the final balance be compared with the plain sum of the three
    // prices.
    SetMoney(ada, 0, 0);
    const UIDs parts = {AddPart(ada, Turbine, 3), AddPart(ada, Gearbox, 0)};
    const int64_t chip = AddPart(ada, Sprinter, 2, /*isPart*/ false);
    VEvent sold = ada.Ask(ePartSell_REQ, parts);
    ASSERT_TRUE(sold.IsOK());
    EXPECT_EQ(Delta(sold.Read().Take<VItemList>(), EItemType::Gold),
              Data::Part().GetPartLvInfo(3, true)->m_nSellGold + Data::Part().GetPartLvInfo(0, true)->m_nSellGold);
    EXPECT_EQ(sold.Read().Take<UIDs>(), parts);
    // The parts are gone after the first sale, so asking again is refused and pays nothing, as the
    // balance at the end confirms.
    EXPECT_EQ(ada.Try(ePartSell_REQ, parts), eFRET_PART_CNT_NOT_ENOUGH);
    EXPECT_EQ(ada.Try(eRacerChipSell_REQ, UIDs{chip}), eFRET_OK);
    EXPECT_EQ(ada.LogIn().m_nGold, Data::Part().GetPartLvInfo(3, true)->m_nSellGold +
                                       Data::Part().GetPartLvInfo(0, true)->m_nSellGold +
                                       Data::Part().GetPartLvInfo(2, false)->m_nSellGold);
}

TEST_F(GarageRules, OverLimitWithTheSameModelAndRefundAShareOfAFailure) {
    Guest ada = Join();
    SetMoney(ada, 0, 10'000'000);
    int64_t car = AddCar(ada, GradeB, /*overLimit*/ 1);
    // The material must be the same model and not merely the same kind of car, and a car cannot be
    // merged into itself.
    EXPECT_EQ(ada.Try(eCarOverLimit_REQ, car, AddCar(ada, OtherB)), eFRET_CAR_OVERLIMIT_SAME_CAR_NOT);
    EXPECT_EQ(ada.Try(eCarOverLimit_REQ, car, car), eFRET_FAILED);

    const uint8_t most = Data::Car().m_dicCarGrade.at(Data::Car().GetCarGreadeByCarID(GradeB)).m_byOverLimitMaxCnt;
    int failures = 0, refused = 0;
    // Each step past the first has a chance below one: over-limit cars until one has reached the most and some step
    // has failed.
    for (int attempt = 0; attempt < 30 && (failures == 0 || refused == 0); ++attempt) {
        const uint8_t count = CarOf(ada, car)->m_byOverLimitCnt;
        const int64_t material = AddCar(ada, GradeB);
        // A car at the most refuses a further step, and the comparison adds 1 to `refused` when
        // the error is the expected one. A new car with count 1 then takes its place, so that the
        // loop can go on looking for a failure.
        if (count == most) {
            refused += ada.Try(eCarOverLimit_REQ, car, material) == eFRET_CAR_OVERLIMIT_MAX;
            car = AddCar(ada, GradeB, 1);
            continue;
        }
        float gain = 0;
        VItemInfo price;
        // Fills `gain` and `price` for a step from the present count, so both must be fetched
        // before the request changes the car.
        Data::Car().GetOverlimitInfo(GradeB, count, 0, gain, price);
        VEvent merged = ada.Ask(eCarOverLimit_REQ, car, material);
        ASSERT_TRUE(merged.IsOK());
        const auto changes = After<VItemList, int64_t, int64_t>(merged);
        const auto after = merged.Read().Take<uint8_t>();
        ASSERT_GE(after, count);
        EXPECT_LE(after, count + static_cast<int>(std::ceil(gain)));
        // An unchanged count is how a failure shows. Were the price 100 and the refund 20, a
        // failure would change the points by -80 and a success by -100.
        const int32_t refund = after == count ? GarageOdds::OverlimitRefund(price.m_nValue) : 0;
        // The count is a byte, which a stream would print as a character; int makes the message
        // readable.
        EXPECT_EQ(Delta(changes, EItemType::CarUpgPoint), refund - price.m_nValue) << int{count};
        failures += after == count;
        ada.LogIn();
        EXPECT_FALSE(CarOf(ada, material));
    }
    EXPECT_GT(failures, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(GarageRules, EvolveAtTheLimitIntoACarOfTheNextGradeOrLoseTheMaterial) {
    Guest ada = Join();
    const int64_t fresh = AddCar(ada, GradeB);
    // The model of the material would do, but a car that has not used up its upgrades cannot
    // evolve.
    EXPECT_EQ(ada.Try(eCarEvolution_REQ, fresh, AddCar(ada, GradeB)), eFRET_CAR_EVOL_UPG_MAX_NOT);
    EXPECT_EQ(ada.Try(eCarEvolution_REQ, AddCar(ada, GradeB, 0, true), AddCar(ada, 7)),
              eFRET_CAR_EVOL_SAME_GRADE_CAR_NOT);

    const uint8_t grade = Data::Car().GetCarGreadeByCarID(GradeB);
    bool succeeded = false, failed = false;
    for (int attempt = 0; attempt < 40 && !(succeeded && failed); ++attempt) {
        // Evolution is content with another model of the same grade, unlike the over-limit merge.
        // Both cars are new in each attempt, so the outcome of an earlier one cannot affect
        // whether the request is accepted.
        const int64_t car = AddCar(ada, GradeB, 0, /*atItsLimit*/ true), material = AddCar(ada, OtherB);
        // A grade without a recorded failure has no entry, and `at` would throw for it, so its
        // absence is read as 0.
        const uint8_t failuresBefore = ada.info.m_dictCarEvolFailCntInfo.contains(grade)
                                           ? ada.info.m_dictCarEvolFailCntInfo.at(grade)
                                           : uint8_t{0};
        VEvent evolved = ada.Ask(eCarEvolution_REQ, car, material);
        ASSERT_TRUE(evolved.IsOK());
        const auto success = evolved.Read().Take<bool>();
        const auto removed = evolved.Read().Take<UIDs>();
        const auto changes = evolved.Read().Take<VItemList>();
        EXPECT_EQ(evolved.Read().Take<uint8_t>(), grade);
        const auto failures = evolved.Read().Take<uint8_t>();
        // Success takes both cars, gives one of the next grade and clears the grade's failure
        // count. Failure takes the material alone and adds one to the count: after two failures a
        // third makes it 3, and a success then 0.
        if (success) {
            EXPECT_EQ(removed, (UIDs{car, material}));
            ASSERT_EQ(changes.m_listCarInfo.size(), 1u);
            EXPECT_EQ(Data::Car().GetCarGreadeByCarID(changes.m_listCarInfo[0]->m_sID), grade + 1);
            EXPECT_EQ(failures, 0);
        } else {
            EXPECT_EQ(removed, UIDs{material});
            EXPECT_EQ(failures, failuresBefore + 1);
        }
        succeeded |= success;
        failed |= !success;
        ada.LogIn();
    }
    EXPECT_TRUE(succeeded && failed);
}

TEST_F(GarageRules, MergeNoCarThatIsAwayOnAJobAndCallOffAJobWhoseCarIsGone) {
    Guest ada = Join();
    // Both cars are at the limit and share a model, so the job is what stands in the way of
    // evolving them.
    const int64_t away = AddCar(ada, GradeB, 0, /*atItsLimit*/ true), other = AddCar(ada, GradeB, 0, true);
    const int64_t sameModel = AddCar(ada, GradeB);
    Change(ada, [&](StandIn::Player& player) {
        player.info.m_sAccountLv = Data::Static().m_sReqLevel_PartTime;
        player.info.m_nGold = 10'000'000;
    });
    ASSERT_TRUE(ada.Ask(eCarPartTime_REQ, away).IsOK());
    // Puts the car on the job once as the target and once as the material of both merges.
    for (const auto& [request, car, material] : {std::tuple{eCarEvolution_REQ, away, other},
                                                 {eCarEvolution_REQ, other, away},
                                                 {eCarOverLimit_REQ, away, sameModel},
                                                 {eCarOverLimit_REQ, sameModel, away}})
        EXPECT_EQ(ada.Try(request, car, material), eFRET_PART_TIME_CAR_EXIST) << EnumName(request) << " " << car;
    ada.LogIn();
    EXPECT_TRUE(CarOf(ada, away) && CarOf(ada, other) && CarOf(ada, sameModel));

    // An account whose car went while away, as stored before merges were refused, is not stuck with the job.
    Change(ada, [&](StandIn::Player& player) {
        std::erase_if(player.info.m_listCarInfo, [&](const auto& car) { return car->m_nUID == away; });
    });
    // One second past the end of the job: with 8 hours this would add 28,801 seconds. The reward
    // is refused because the car is missing, not because it is too early.
    now += Data::Static().m_nPartTimeHour * 3600 + 1;
    EXPECT_EQ(ada.Try(eCarPartTimeRewardReceipt_REQ), eFRET_FAILED);
    ASSERT_EQ(ada.Try(eCarPartTimeCancel_REQ), eFRET_OK);
    // A car uid of -1 means that no job is running, which is what lets another car be sent below.
    EXPECT_EQ(ada.LogIn().m_vCarPartTimeInfo.m_nCarUID, -1);
    EXPECT_EQ(ada.Try(eCarPartTime_REQ, other), eFRET_OK);
}

}  // namespace
