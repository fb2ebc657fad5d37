/*
 * Checks how the account's cars and parts are ordered, chosen from and changed. The tests fill the
 * static AccountData lists through the fixture, call an operation and read the records back. Where
 * announcements matter, Listen comes before the call, and Heard then gives the broadcasts in the
 * order they were raised.
 */
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountFixture.h"

using namespace Tolvenmark;

namespace {

class AccountGarage : public AccountTest {
protected:
    // Appends straight to the account's list, without going through EquipPart. With the defaults
    // of -1 and 0 the part sits on no car.
    static void AddPart(int64_t uid, int type, int64_t carUID = -1, int slot = 0) {
        AccountData::PartList().push_back(Make<VPartInfo>(&VPartInfo::m_nUID, uid, &VPartInfo::m_byPartType, type,
                                                          &VPartInfo::m_nEquipCarUID, carUID, &VPartInfo::m_byEquipIdx,
                                                          slot));
    }

    static std::vector<int64_t> UIDs(const RecordList<VCarInfo>& cars) { return Each(cars, &VCarInfo::m_nUID); }
};

TEST_F(AccountGarage, SortsSelectedCarsFirstThenByWeightThenByUid) {
    for (auto [uid, id] : {std::pair{13, 2}, {10, 1}, {11, 4}, {12, 2}}) AddCar(uid, id);
    // The weight follows the id here: 4 first, then the two cars of id 2 by rising uid, then 1.
    EXPECT_THAT(UIDs(AccountData::SortedCarList()), ElementsAre(11, 12, 13, 10));
    // 10 comes ahead of 13 despite its lower weight, so weight does not order the selected cars
    // among themselves.
    EXPECT_THAT(UIDs(AccountData::GetSortedCarList({10, 13})), ElementsAre(10, 13, 11, 12));

    AccountData::SetPartTimeInfo(*Make<VCarPartTimeInfo>(&VCarPartTimeInfo::m_nCarUID, 11));
    // Car 11 would rank first but is out on the job, and 12 is ruled out by the argument, which
    // leaves 13. Ruling out 10, 12 and 13 leaves no car, hence -1.
    EXPECT_EQ(AccountData::GetBestCarUID({12}), 13);
    EXPECT_EQ(AccountData::GetBestCarUID({10, 12, 13}), -1);
    EXPECT_EQ(AccountData::LastMinimumCarCount(), 2);
}

TEST_F(AccountGarage, RanksCarsByWhatTheyWouldEarnOnTheJob) {
    LoadTables({{"xls.CarPartTime", "PartTimeID|BonusStatType;1|4"}});
    AccountData::SetPartTimeInfo(*Make<VCarPartTimeInfo>(&VCarPartTimeInfo::m_sPartTimeID, 1));
    AddCar(10, 4)->m_vUpgCarAbility.m_sSpeed = 30;    // 1300
    AddCar(11, 1)->m_vBonusCarAbility.m_sPower = 10;  // 1400, with the job's stat
    AddCar(12, 3);                                    // 1500, as the job's special car
    EXPECT_THAT(UIDs(AccountData::GetSortedCarListForPartTime()), ElementsAre(12, 11, 10));
}

TEST_F(AccountGarage, APartReplacesOneOfItsTypeOrTakesTheFirstFreeSlot) {
    const auto car = AddCar(10, 2);
    car->m_byPartSlotCnt = 2;
    AddPart(20, /*type*/ 1, 10, /*slot*/ 2);
    AddPart(21, 1);
    AddPart(22, 2);
    AddPart(23, 3);
    // Slot 2 already holds a part of type 1, so part 21 goes there although slot 1 is free. Slots
    // count from 1: once 22 fills the other one, a third type gets 0, meaning no slot.
    EXPECT_EQ(AccountData::GetTargetPartSlotIdx(10, 21), 2);
    EXPECT_EQ(AccountData::GetTargetPartSlotIdx(10, 22), 1);
    AccountData::EquipPart(10, 22, 1, true);
    EXPECT_EQ(AccountData::GetPartUID(10, 1, true), 22);
    EXPECT_EQ(AccountData::GetTargetPartSlotIdx(10, 23), 0);
}

TEST_F(AccountGarage, SellingACarFreesWhatWasFittedToIt) {
    AddCar(10, 2);
    AddPart(20, 1, 10, 1);
    AddPart(21, 2, 11, 1);
    AccountData::RacerChipList().push_back(
        Make<VRacerChipInfo>(&VRacerChipInfo::m_nUID, 30, &VRacerChipInfo::m_nEquipCarUID, 10));
    Listen(BroadCaster::OnChangePart, "part");
    Listen(BroadCaster::OnChangeRacerChip, "chip");
    Listen(BroadCaster::OnRemoveCar, "gone");
    Listen(BroadCaster::OnChangeInvenSize, "size");
    Listen(BroadCaster::OnChangeCarList, "list");

    // 99 is not in the garage, yet its removal is announced like that of 10. The size and list
    // events come once, after both cars.
    AccountData::RemoveCar({10, 99});
    EXPECT_THAT(Heard(), ElementsAre("part 20", "chip 30", "gone 10", "gone 99", "size", "list"));
    EXPECT_THAT(AccountData::CarList(), IsEmpty());
    EXPECT_THAT(AccountData::GetPartList(10), IsEmpty());
    EXPECT_EQ(AccountData::GetPart(21)->m_nEquipCarUID, 11);
}

TEST_F(AccountGarage, RemovingPartsRedrawsEachOfTheirCarsOnce) {
    AddPart(20, 1, 10, 1);
    AddPart(21, 2, 10, 2);
    AddPart(22, 3);
    Listen(BroadCaster::OnChangeCar, "car");
    // Parts 20 and 21 share car 10 and 22 is on none, so a single event is due.
    AccountData::RemovePart({20, 22, 21});
    EXPECT_THAT(Heard(), ElementsAre("car 10"));
    EXPECT_THAT(AccountData::PartList(), IsEmpty());
}

TEST_F(AccountGarage, EvolvingNeedsFullUpgradesAndOverLimitingNeedsATwin) {
    const auto allowed = [](int64_t uid) {
        return std::pair(AccountData::CheckCarEvolution(uid, false), AccountData::CheckCarOverlimit(uid, false));
    };
    const auto car = AddCar(10, 2);
    car->m_vUpgCarAbility.m_sSpeed = 2;
    EXPECT_EQ(allowed(10), std::pair(false, false));
    AddCar(11, 3);
    EXPECT_EQ(allowed(10), std::pair(true, false));
    AddCar(12, 2);
    EXPECT_EQ(allowed(10), std::pair(true, true));
    AccountData::OverlimitCar(10, 1);  // its last one, which also adds two upgrades
    EXPECT_EQ(allowed(10), std::pair(false, false));

    for (auto [uid, id] : {std::pair{20, 1}, {21, 1}, {30, 4}, {31, 4}}) AddCar(uid, id)->m_vUpgCarAbility.m_sSpeed = 2;
    // A twin with the same upgrades is not enough for every id: the pair of id 1 passes neither
    // check, the pair of id 4 only the second.
    EXPECT_EQ(allowed(20), std::pair(false, false));
    EXPECT_EQ(allowed(30), std::pair(false, true));
    EXPECT_EQ(allowed(-1), std::pair(false, false));
}

TEST_F(AccountGarage, APartUpgradeNeedsMaterialAndALevelToRiseTo) {
    LoadTables({{"xls.PartLevel", "Level;0;1"}});
    AddPart(20, 1);
    AddPart(21, 2);
    EXPECT_FALSE(AccountData::CheckPartUpgrade(20, true, false));
    AddPart(22, 1);
    EXPECT_TRUE(AccountData::CheckPartUpgrade(20, true, false));
    // The level must really rise: going from 0 to 0 is refused, from 0 to 1 accepted. The table
    // ends at 1, so the part then has no level left to reach.
    EXPECT_FALSE(AccountData::UpgradePart(20, 0, true));
    EXPECT_TRUE(AccountData::UpgradePart(20, 1, true));
    EXPECT_FALSE(AccountData::CheckPartUpgrade(20, true, false));
}

}  // namespace
