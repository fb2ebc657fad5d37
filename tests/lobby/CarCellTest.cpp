/*
 * Checks a car list and a stat bar, both spawned from kit templates by inline markup. The cars go
 * straight into the account's shared list, and the selection the UI list makes by itself shows
 * which of them it passed over. The bar is judged by the text and gauge width that one Set call
 * gives.
 */
#include <gmock/gmock.h>

#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataRecord.h"
#include "data/Languages.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIList.h"
#include "lobby/garage/CarAbilitySet.h"
#include "lobby/garage/Inventory.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "playtest/Inspection.h"
#include "support/Kept.h"
#include "ui/PageTest.h"
#include "wire/AccountRecords.h"

namespace {

using testing::ElementsAre;

constexpr int16_t GradeF = 1, GradeB = 4;  // rows of the car table

class CarCells : public PageTest {
protected:
    CarCells() { AccountData::SetAccountInfo({}); }

    static std::shared_ptr<Tolvenmark::VCarInfo> AddCar(int64_t uid, int16_t id) {
        // The list and the caller share one record, so fields set after the insertion are seen
        // through both.
        const auto car = AccountData::CarList().emplace_back(std::make_shared<Tolvenmark::VCarInfo>());
        car->m_nUID = uid;
        car->m_sID = id;
        return car;
    }

    // Cars and jobs must be in the account before this call; the selection is read straight after
    // it, with no step in between.
    Ref<UIList> ListOfCars() const {
        const auto list =
            Spawn(
                "Cars: { fill: 0, +UIList: { eltTemplate: Car, isSelectableList: true, buildImmediately: true },"
                " Car: { use: kit/CarCell } }",
                manager->Owner())
                ->GetComponent<UIList>();
        list->Set(AccountData::CarList());
        return list;
    }
};

TEST_F(CarCells, SkipsCarsOfTheLowestGradeAndCarsOutOnAJob) {
    AddCar(1, GradeF);
    AddCar(2, GradeB);
    AddCar(3, GradeB);
    Tolvenmark::VCarPartTimeInfo job;
    job.m_sPartTimeID = 1;
    job.m_nCarUID = 2;
    job.m_nCompleteRemainSec = 600;
    AccountData::SetPartTimeInfo(job);

    EXPECT_EQ(ListOfCars()->GetSelectedID(), 3);
}

TEST_F(CarCells, SplitsAStatIntoUpgradesBonusAndTheRest) {
    const auto bar = Spawn("Bar: { use: kit/CarStatBar }", manager->Owner())->GetComponent<UIEltCarAbility>();
    // The rest is the whole less upgrades and bonus: 6.5 - 3 - 2 = 1.5. The gauge counts the
    // limit, not the upgrades: (8 + 2 + 1.5) * 10 = 115. A rest of 0.004 is not printed, and its
    // 0.04 of width would fall within the tolerance.
    const struct {
        float bonus, whole;
        bool showLimit;
        std::string text;
        float width;
    } cases[] = {{0, 3, false, "3", 80},
                 {2, 5, true, "3 / 8 +2", 100},
                 {2, 6.5f, false, "3 +2 +1.5", 115},
                 {0, 3.004f, false, "3", 80}};
    for (const auto& [bonus, whole, showLimit, text, width] : cases) {
        bar->Set(/*upg*/ 3.f, /*upgMax*/ 8.f, false, bonus, whole, /*gaugeWidthSize*/ 10, showLimit);
        EXPECT_EQ(ShownText(bar->Owner()->Find("Text")), text);
        EXPECT_NEAR(bar->Owner()->Find("Gauge")->GetRect()->Width(), width, 0.1f) << text;
    }
    // German writes a fraction with a comma, and groups the thousands with a point.
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    bar->Set(/*upg*/ 1200.f, /*upgMax*/ 1500.f, false, 2, 1203.5f, /*gaugeWidthSize*/ 0.1f, true);
    EXPECT_EQ(ShownText(bar->Owner()->Find("Text")), "1.200 / 1.500 +2 +1,5");
}

}  // namespace
