/*
 * Drives the garage's panels, lists and car viewer and compares what they show with the account
 * records and the data tables. The tests on NetGarage seed an account, call Enter, act through
 * taps or direct calls, and then wait: Settle lets replies and animations finish, while Step and
 * StepSeconds are used where the moment itself matters. The account starts with one B car, so a
 * test that seeds two cars works with three. The paint slot and fit scale tests need neither
 * server nor login.
 */
#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "account/AccountDataCar.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/Languages.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "fx/CarRendering.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/GarageFixture.h"
#include "lobby/garage/CarColorPanel.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/CarUpgradePanel.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/ContentShowRoom.h"
#include "lobby/garage/Inventory.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "playtest/Inspection.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "startup/AssetMgr.h"
#include "support/CanvasTest.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/widgets/UIButton.h"
#include "wire/AccountRecords.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using IDs = UIList::IDList;
using Panel = InvenSlidePanel::EType;

// Three cars are held: the starting B car, the seeded B and the seeded S. The S car is refused
// twice for different reasons, first for its protection and then, once that is lifted, because
// picking it would leave no car.
TEST_F(NetGarage, NeverLetsAProtectedCarOrTheLastOneBeSold) {
    Seed("car * B");
    Seed("car * S");  // its grade is protected from the start
    Enter();
    const IDs b = CarsOfGrade(ECarGrade::B), s = CarsOfGrade(ECarGrade::S);
    garage->ShowCarSellPanel();
    Settle();
    for (const int64_t uid : {s[0], b[0], b[1]}) Cars()->SelectElt(uid);
    EXPECT_THAT(inventory->GetCurSelectedIDList(), ElementsAre(b[0], b[1])) << "the S car is protected";
    AccountData::GetCar(s[0])->m_bProtect = false;
    Cars()->SelectElt(s[0]);
    EXPECT_THAT(inventory->GetCurSelectedIDList(), ElementsAre(b[0], b[1])) << "one car stays";
}

// The rows of a refilled list come a few hundredths of a second apart, while a grade pick takes ids whose rows are yet
// to come as they are: the pick must still leave the last car.
TEST_F(NetGarage, AGradePickOnAListStillBuildingLeavesTheLastCarUnpicked) {
    for (int car = 0; car < 5; ++car) Seed("car * B");
    Enter();
    garage->ShowCarSellPanel();
    Settle();
    // Clearing and refilling the list by hand puts it back at the start of its build. After the
    // single Step below some rows are still missing, and the assertion makes sure of that before
    // the pick.
    inventory->InvenListClear(ToInt(EInvenType::Car));
    inventory->SetCarList();
    Step();
    ASSERT_LT(Cars()->GetBuildIndex(), Cars()->GetDataCount());
    PanelOf<CarSellPanel>(Panel::CarSell)->Select_B();
    Settle();
    // With six cars, five end up picked.
    EXPECT_EQ(inventory->GetCurSelectedIDList().size(), AccountData::CarList().size() - 1);
}

// A grade pick that the one-car minimum cuts short may leave out the car on the stand, whose name heads the garage:
// the panel names the cars that SELL sells.
TEST_F(NetGarage, TheSalePanelNamesThePickedCarsWhichNeedNotBeTheOneOnTheStand) {
    Seed("car 2 F");  // Dustpan
    Seed("car 5 B");  // Sandpiper
    Seed("car 6 B");  // Bramble, on the stand; the first car is Flint
    Enter();
    // CarList keeps the order in which the cars came: the starting car first, then the three seeds
    // in turn. The names stand for these indexes in the rest of the test.
    const int64_t flint = AccountData::CarList()[0]->m_nUID, dustpan = AccountData::CarList()[1]->m_nUID,
                  sandpiper = AccountData::CarList()[2]->m_nUID, bramble = AccountData::CarList()[3]->m_nUID;
    inventory->SelectID(bramble);
    Settle();
    const auto sale = PanelOf<CarSellPanel>(Panel::CarSell);
    garage->ShowCarSellPanel();
    Settle();
    EXPECT_EQ(TextAt(sale, "Picked"), "");

    // Flint, Sandpiper and Bramble are B cars and Dustpan, an F car, is taken by the same button.
    // That makes four candidates for three places, and Bramble, the last in the list, is the one
    // left out.
    sale->Select_B();
    Settle();
    ASSERT_THAT(inventory->GetCurSelectedIDList(), ElementsAre(flint, dustpan, sandpiper)) << "one car stays";
    EXPECT_EQ(TextAt(garage, "Header/Name"), "Bramble") << "the stand keeps its car";
    EXPECT_EQ(TextAt(sale, "Picked"), "Flint, Dustpan and 1 more");
    // Selecting a car that is already picked drops it again. Two names are written out in full;
    // with three cars the text was two names and a count.
    Cars()->SelectElt(dustpan);
    EXPECT_EQ(TextAt(sale, "Picked"), "Flint, Sandpiper");
    Cars()->SelectElt(sandpiper);
    EXPECT_EQ(TextAt(sale, "Picked"), "Flint");
}

// Four cars are held: the starting B car and one seeded car each of F, B and A. The B button takes
// three of them, which leaves the A car as the one that has to stay.
TEST_F(NetGarage, MarksAGradeOnceAllItsSellableCarsArePickedAndPutsFWithB) {
    Seed("car * F");
    Seed("car * B");
    Seed("car * A");
    Enter();
    const auto sale = PanelOf<CarSellPanel>(Panel::CarSell);
    garage->ShowCarSellPanel();
    Settle();
    // The mark is an object below the button that is switched on and off, so ActiveSelf tells
    // whether the grade counts as fully picked.
    const auto mark = [&](int button) {
        return sale->Owner()->Find(fmt::format("GradeSelector/Buttons/Button{}/Back/Selected", button));
    };
    EXPECT_TRUE(IsGrey(sale, "GradeSelector/Buttons/Button1/Back")) << "no A+ car";
    EXPECT_FALSE(IsGrey(sale, "GradeSelector/Buttons/Button4/Back"));

    sale->Select_B();
    Settle();
    EXPECT_EQ(inventory->GetCurSelectedIDList().size(), 3u) << "the first car, the B car and the F car";
    EXPECT_TRUE(mark(4)->ActiveSelf());
    EXPECT_FALSE(mark(2)->ActiveSelf());
    EXPECT_EQ(TextAt(sale, "Count"), STR::Get("UI_0036", 3));

    sale->Select_A();
    Settle();
    EXPECT_EQ(inventory->GetCurSelectedIDList().size(), 3u) << "all four would leave none";
    sale->Select_B();
    Settle();
    EXPECT_TRUE(inventory->GetCurSelectedIDList().empty()) << "a marked grade drops its cars and those below";
}

TEST_F(NetGarage, ClosingTheSalePanelDropsThePickKeepsTheSelectedCarAndBringsThePointsBack) {
    for (int car = 0; car < 3; ++car) Seed("car * B");
    Enter();
    const IDs b = CarsOfGrade(ECarGrade::B);
    // Chosen before the panel opens, so that the checks can tell the garage's selected car from
    // the pick made for the sale.
    inventory->SelectID(b[1]);
    Settle();
    garage->ShowCarSellPanel();
    Settle();
    EXPECT_TRUE(inventory->GetCurSelectedIDList().empty()) << "a pick starts empty";
    EXPECT_FALSE(garage->GetUpgPointObj()->ActiveSelf()) << "the sale hides the upgrade points";
    Cars()->SelectElt(b[2]);
    Cars()->SelectElt(b[3]);
    ASSERT_EQ(inventory->GetCurSelectedIDList().size(), 2u);
    // EscapeEvent is what the back key calls; true means that the garage used the key up by
    // closing its panel.
    EXPECT_TRUE(garage->EscapeEvent());
    Settle();
    EXPECT_FALSE(garage->IsShowPanel(Panel::CarSell));
    EXPECT_FALSE(Cars()->IsMultiSelectMode());
    EXPECT_TRUE(inventory->GetCurSelectedIDList().empty());
    EXPECT_EQ(inventory->GetSelectedCarID(), b[1]);
    EXPECT_EQ(AccountData::CarList().size(), 4u);
    EXPECT_TRUE(garage->GetUpgPointObj()->ActiveSelf());
}

TEST_F(NetGarage, SellsInBatchesOfTenAndThreeAndAsksFirstOnlyForAnSCar) {
    for (int car = 0; car < 22; ++car) Seed("car * B");
    // The protected S car is the one that stays, so the one-car minimum does not hold back any of
    // the B cars.
    Seed("car * S");
    Enter();
    const int32_t points = AccountData::CarUpgPoiint();
    const IDs b = CarsOfGrade(ECarGrade::B);
    ASSERT_EQ(b.size(), 23u);
    // Worked out before the sale, because the cars' records are gone from the account afterwards.
    const int32_t gain = Data::GetCarSellGainValue(b);

    garage->ShowCarSellPanel();
    Settle();
    PanelOf<CarSellPanel>(Panel::CarSell)->Select_B();
    Settle();
    // Collects each new size of the selection as the sale runs. From 23 cars two batches of ten
    // leave 13 and then 3, and the last batch of three leaves 0.
    std::vector<size_t> picked{inventory->GetCurSelectedIDList().size()};
    garage->OnCarSell();
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "no S car, no question";
    // Between two batches the waiting page may be gone for a moment, so the open panel also keeps
    // the loop running.
    while (Page::Obj<PageWaiting>() || garage->IsShowPanel(Panel::CarSell)) {
        if (const size_t left = Cars()->GetSelectedIDList().size(); left != picked.back()) picked.push_back(left);
        Step();
    }
    EXPECT_THAT(picked, ElementsAre(23, 13, 3, 0));
    Settle();
    EXPECT_EQ(AccountData::CarList().size(), 1u);
    EXPECT_EQ(AccountData::CarUpgPoiint(), points + gain);
}

TEST_F(NetGarage, AsksBeforeSellingAnSCarWithWhatTheWholeSaleBrings) {
    Seed("car * B");
    Seed("car * S");
    Enter();
    const int64_t s = CarsOfGrade(ECarGrade::S).at(0);
    inventory->SelectID(s);
    // Lifts the protection that an S car starts with, through the garage's own action on the
    // selected car; without this the pick below would refuse it.
    garage->OnCarProtectChange();
    Settle();
    garage->ShowCarSellPanel();
    Settle();
    Cars()->SelectElt(s);
    Cars()->SelectElt(CarsOfGrade(ECarGrade::B).at(0));
    // Covers both picked cars, the S and the B. The box must state the sum for the whole sale
    // although its question is about the S car alone.
    const int32_t gain = Data::GetCarSellGainValue(inventory->GetCurSelectedIDList());
    garage->OnCarSell();
    const auto box = Page::Obj<PageMsgBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->textContent->GetText(), STR::Get("UI_0074", Data::GetCarGradeName(ECarGrade::S)));
    EXPECT_THAT(ShownText(box->moneyInfo->Owner()->Find("Text")).value_or(""),
                HasSubstr(Data::GetValueMoney(EItemType::CarUpgPoint, gain)));
    PageMgr::Remove(box);
    Settle();
    EXPECT_EQ(AccountData::CarList().size(), 3u) << "no answer, no sale";
}

// A network error closes the waiting page, yet the sale goes on with the next batch.
TEST_F(NetGarage, GoesOnSellingAfterTheFirstBatchIsLostOnTheNetwork) {
    for (int car = 0; car < 12; ++car) Seed("car * B");
    Enter();
    garage->ShowCarSellPanel();
    Settle();
    PanelOf<CarSellPanel>(Panel::CarSell)->Select_B();
    Settle();
    // Twelve of the thirteen cars are picked, which makes one batch of ten and one of two.
    ASSERT_EQ(inventory->GetCurSelectedIDList().size(), 12u);
    SetReachable(false);
    garage->OnCarSell();
    while (VNetClient::Obj().GetEvtState(EEventID::eCarSell_REQ) == VNetClient::EEvtState::eSendReq) Step();
    EXPECT_EQ(VNetClient::Obj().GetEvtState(EEventID::eCarSell_REQ), VNetClient::EEvtState::eNetworkError);
    // The server is back before the second batch goes out, so that just the first one is lost.
    SetReachable(true);
    // The wait is limited to 600 frames, so a sale that stalls fails the checks below and does not
    // hang the run.
    for (int frame = 0; frame < 600 && garage->IsShowPanel(Panel::CarSell); ++frame) Step();
    Settle();
    // The ten cars of the lost batch are still held: 13 less the 2 that were sold.
    EXPECT_EQ(AccountData::CarList().size(), 13u - 2) << "the second batch, of two, went";
    EXPECT_FALSE(garage->IsShowPanel(Panel::CarSell));
    // The connection error has to be there at least once. The two kinds taken after it may or may
    // not have been logged, so their counts are not checked.
    EXPECT_GE(errors.Take("OnConnectResult"), 1);
    errors.Take("eCarSell");
    // The lobby's periodic alarm refresh may fall due while the server is out of reach.
    errors.Take("eAlarmInfoUpdate");
}

// Each page grows its own inventory, twice, at the price the box shows, which the stand-in charges; at the maximum no
// box comes, and without the blue nothing is sent.
TEST_F(NetGarage, OffersMoreRoomForTheTablesPriceAndStopsAtTheMaximum) {
    Seed("blue 100000");
    Enter();
    for (const EInvenType type : {EInvenType::Car, EInvenType::Part, EInvenType::RacerChip}) {
        inventory->OnSelectTab(type);
        Settle();
        const VInvenSize& limits = *Data::GetInvenSize(type);
        for (int step = 0; step < 2; ++step) {
            const int16_t size = AccountData::GetInvenSize(type);
            const int32_t blue = AccountData::Blue();
            // The price grows with the extensions already bought. At the base size it is
            // m_nExtendPrice; two extensions later it is that plus twice m_nExtendIncPrice. The
            // max keeps a size below the base from making it cheaper.
            const int32_t price =
                limits.m_nExtendPrice +
                std::max(0, (size - limits.m_sBaseSize) / limits.m_sExtendSize) * limits.m_nExtendIncPrice;
            inventory->OnInvenExpand();
            const auto box = Page::Obj<PageMsgBox>();
            ASSERT_TRUE(box) << EnumName(type);
            EXPECT_EQ(box->textContent->GetText(),
                      STR::Get("UI_0015", Inventory::GetInvenTypeName(type), size, size + limits.m_sExtendSize));
            EXPECT_EQ(ShownText(box->moneyInfo->Owner()->Find("Text")).value_or(""),
                      Data::GetValueMoney(EItemType::Blue, price));
            // The texts can be read as soon as the box exists, but the tap goes to a place on the
            // screen and so waits until the frames have settled.
            Settle();
            Tap(PointToTap(box->btnYes->Owner()));
            Settle();
            EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "the reply closes the box";
            EXPECT_EQ(AccountData::GetInvenSize(type), size + limits.m_sExtendSize) << EnumName(type);
            EXPECT_EQ(AccountData::Blue(), blue - price) << EnumName(type);
            EXPECT_EQ(TextAt(inventory, "Tab/Tail/MaxInvenSize"), fmt::format("/{}", size + limits.m_sExtendSize));
        }
    }

    // Setting the size in the client's own record is enough, since the maximum is checked before a
    // box is opened.
    AccountData::SetInvenSize(EInvenType::RacerChip, Data::GetInvenSize(EInvenType::RacerChip)->m_sMaxSize);
    inventory->OnInvenExpand();
    EXPECT_FALSE(Page::Obj<PageMsgBox>());

    inventory->OnSelectTab(EInvenType::Part);
    Settle();
    // Just the client's balance is emptied; the server still holds what is left of the seeded
    // blue. A request that did go out would therefore be granted and enlarge the inventory, so an
    // unchanged size shows that none was sent.
    AccountData::SetCurBlue(0);
    const int16_t size = AccountData::GetInvenSize(EInvenType::Part);
    // Called directly, past the box, to reach the check on the blue that comes before the request.
    inventory->SendExpand(EInvenType::Part);
    Settle();
    EXPECT_EQ(AccountData::GetInvenSize(EInvenType::Part), size) << "nothing was sent";
}

TEST_F(NetGarage, TheUpgradePanelLightsTheOfferedStatsAndShowsWhatIsLeft) {
    Seed("car * B 3");
    Seed("upgrade-points 100000");
    Enter();
    const int64_t uid = AccountData::CarList().back()->m_nUID;
    inventory->SelectID(uid);
    Settle();
    const auto car = AccountData::GetCar(uid);
    // The last number of the seed is the count of upgrades that the car already has.
    ASSERT_EQ(car->m_vUpgCarAbility.GetTotal(), 3);
    const VDictCarInfo& row = *Data::Car().GetCarInfo(car->m_sID);
    // With zeros for the stat and the over-limit count this gives the limit on the car's total
    // upgrades.
    const int limit = row.GetMaxUpgrade(0, 0);
    garage->ShowCarUpgradePanel();
    Settle();
    const auto panel = PanelOf<CarUpgradePanel>(Panel::CarUpgrade);
    EXPECT_EQ(TextAt(panel, "Upgrade/Remain"), STR::Get("UI_0103", limit - 3));
    EXPECT_EQ(panel->Owner()->Find("Upgrade/Remain")->GetComponent<Text>()->GetText(),
              STR::Get("UI_0103", STR::ORANGE(STR::SIZE(std::to_string(limit - 3), 26))))
        << "the number stands out, in orange at size 26";
    EXPECT_EQ(TextAt(panel, "Upgrade/Gauge/Text"), fmt::format("UPGRADE 3 / {}", limit));
    // Three upgrades are done, so the price shown is that of row 4, the next step. The same row is
    // charged further down.
    EXPECT_EQ(ShownText(panel->Owner()->Find("PriceInfo")->Find("Text")).value_or(""),
              Data::GetValueMoney(EItemType::CarUpgPoint, Data::Car().GetCarUpgradeInfo(4)->m_nPrice));
    for (const ECarBaseStatType stat :
         {ECarBaseStatType::Speed, ECarBaseStatType::Accel, ECarBaseStatType::Handle, ECarBaseStatType::Power}) {
        // The car's record offers at most two stats for the next upgrade, by index; the buttons of
        // the others must be grey.
        const bool offered = ToInt(stat) == car->m_byNextIdx1 || ToInt(stat) == car->m_byNextIdx2;
        EXPECT_EQ(IsGrey(panel, fmt::format("Buttons/Btn{}", EnumName(stat))), !offered) << EnumName(stat);
    }
    EXPECT_FALSE(IsGrey(panel, "Upgrade/BtnInit"));

    const int32_t points = AccountData::CarUpgPoiint();
    // The first offered stat is used, because a stat that is not on offer has its button greyed
    // out.
    panel->OnUpgrade(static_cast<ECarBaseStatType>(car->m_byNextIdx1));
    Settle();
    EXPECT_EQ(TextAt(panel, "Upgrade/Remain"), STR::Get("UI_0103", limit - 4));
    EXPECT_EQ(AccountData::CarUpgPoiint(), points - Data::Car().GetCarUpgradeInfo(4)->m_nPrice);
}

TEST_F(NetGarage, AtItsLimitACarHasNoStatToUpgradeUntilAnOverLimitRaisesIt) {
    // 24 upgrades are meant to fill this car's limit exactly. The assertion below holds the seed
    // to the table, so a changed table fails there and not in the checks on the panel.
    Seed("car * B 24");
    Enter();
    const int64_t uid = AccountData::CarList().back()->m_nUID;
    const auto car = AccountData::GetCar(uid);
    const VDictCarInfo& row = *Data::Car().GetCarInfo(car->m_sID);
    ASSERT_EQ(row.GetMaxUpgrade(0, 0), car->m_vUpgCarAbility.GetTotal());
    inventory->SelectID(uid);
    Settle();
    garage->ShowCarUpgradePanel();
    Settle();
    const auto panel = PanelOf<CarUpgradePanel>(Panel::CarUpgrade);
    // Counts the stat buttons that are not grey, whichever stats they belong to.
    const auto buttonsLit = [&] {
        int lit = 0;
        for (const std::string_view stat : {"Speed", "Accel", "Handle", "Power"})
            lit += IsGrey(panel, fmt::format("Buttons/Btn{}", stat)) ? 0 : 1;
        return lit;
    };
    EXPECT_EQ(TextAt(panel, "Upgrade/Remain"), STR::Get("eFRET_CAR_UPGRADE_MAX"));
    EXPECT_EQ(buttonsLit(), 0);
    EXPECT_FALSE(panel->Owner()->Find("PriceInfo")->ActiveSelf());

    // The over-limit is applied to the account data directly, without a request, while the panel
    // is open; the panel has to pick the change up by itself.
    AccountData::OverlimitCar(uid, 1);
    Settle();
    // One over-limit adds this many upgrades for the car's grade. As the old limit was used up, it
    // is also the number that remains.
    const int16_t raised = Data::Car().GetCarGradeInfo(row.m_eGrade())->m_sOverLimitStat;
    EXPECT_EQ(TextAt(panel, "Upgrade/Remain"), STR::Get("UI_0103", raised));
    const auto rawText = [&](std::string_view path) {
        return garage->Owner()->Find(path)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(rawText("Stats/Upgrade/Text"),
              fmt::format("{} / {}", row.m_sMaxUpgrade, STR::SKY(std::to_string(row.m_sMaxUpgrade + raised))))
        << "a limit that over-limit raised is sky blue";
    const int32_t speedLimit = row.GetMaxUpgrade(ECarBaseStatType::Speed, 1, raised);
    // Makes sure that the stat's limit lies above its base value, so that the text looked for next
    // really names a limit.
    ASSERT_GT(speedLimit, row.m_vUpgCarAbility.Get(ECarBaseStatType::Speed));
    EXPECT_THAT(rawText("Stats/List/Speed/Text"), HasSubstr(" / " + STR::SKY(std::to_string(speedLimit))));
    const auto offered = AccountData::GetCar(uid);
    // The two offered indexes may be equal, and then a single button is lit.
    EXPECT_EQ(buttonsLit(), offered->m_byNextIdx1 == offered->m_byNextIdx2 ? 1 : 2);
    EXPECT_TRUE(panel->Owner()->Find("PriceInfo")->ActiveSelf());
}

// Opening the panel switches the stat bars to a value with a limit after a slash. For an F car the
// panel does not open, so that switch must not happen either, or the next car would show limits
// with no panel up.
TEST_F(NetGarage, AnUpgradePanelRefusedForAnFCarLeavesTheStatBarsWithoutLimits) {
    Seed("car 1 F");
    Enter();
    const auto upgrade = PanelOf<CarUpgradePanel>(Panel::CarUpgrade);
    inventory->SelectID(CarsOfGrade(ECarGrade::F).at(0));
    Settle();
    garage->ShowCarUpgradePanel();
    Settle();
    EXPECT_FALSE(upgrade->Owner()->ActiveSelf());
    inventory->SelectID(CarsOfGrade(ECarGrade::B).at(0));
    Settle();
    EXPECT_THAT(TextAt(garage, "Stats/List/Speed/Text"), Not(HasSubstr("/")));
    // The same car now gets a panel that does open, which shows that the check above was not met
    // by bars that never carry limits.
    garage->ShowCarUpgradePanel();
    Settle();
    EXPECT_THAT(TextAt(garage, "Stats/List/Speed/Text"), HasSubstr(" / "));
}

// The reset asks with the table's price, which the stand-in charges; a car without upgrades has nothing to reset.
TEST_F(NetGarage, ResetsACarsUpgradesForTheTablesPriceGivingTheirPointsBackAndOnlyWhenItHasAny) {
    Seed("car * B 3");
    Enter();
    const int64_t uid = AccountData::CarList().back()->m_nUID;
    inventory->SelectID(uid);
    Settle();
    garage->ShowCarUpgradePanel();
    Settle();
    const auto panel = PanelOf<CarUpgradePanel>(Panel::CarUpgrade);
    const VItemInfo price = Data::single->GetCarUpgradeInitPriceInfo(*AccountData::GetCar(uid));
    // The sums below are all in upgrade points, so the price has to be in that currency too, and
    // above zero for the charge to show.
    ASSERT_EQ(price.m_eType(), EItemType::CarUpgPoint);
    ASSERT_GT(price.m_nValue, 0);
    const int32_t points = AccountData::CarUpgPoiint();

    garage->OnCarUpgradeInit();
    const auto box = Page::Obj<PageMsgBox>();
    ASSERT_TRUE(box);
    // What the three upgrades cost at the upgrade panel, which charges each step's own row.
    int32_t spent = 0;
    for (int16_t step = 1; step <= 3; ++step) spent += Data::Car().GetCarUpgradeInfo(step)->m_nPrice;
    EXPECT_EQ(box->textContent->GetText(), STR::Get("UI_0019", spent)) << "the question says what comes back";
    EXPECT_EQ(ShownText(box->moneyInfo->Owner()->Find("Text")).value_or(""),
              Data::GetValueMoney(EItemType::CarUpgPoint, price.m_nValue));
    Settle();
    // The reset is sent by the box's button. Opening the box has not changed the car or the
    // balance yet.
    Tap(PointToTap(box->btnYes->Owner()));
    Settle();
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "the reply closes the box";
    EXPECT_EQ(AccountData::GetCar(uid)->m_vUpgCarAbility.GetTotal(), 0);
    EXPECT_EQ(AccountData::CarUpgPoiint(), points - price.m_nValue + spent)
        << "the three upgrades' points come back, less the price";
    EXPECT_TRUE(IsGrey(panel, "Upgrade/BtnInit"));

    garage->OnCarUpgradeInit();
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "nothing is left to reset";
}

// The upgrade panel works on the car page's selected car: under it the inventory keeps its page, while the car list
// still takes a tap and the panel follows the car picked there.
TEST_F(NetGarage, UnderTheUpgradePanelTheInventoryKeepsItsPageAndThePanelFollowsTheCarList) {
    Seed("car * B 5");
    Enter();
    const IDs b = CarsOfGrade(ECarGrade::B);
    inventory->SelectID(b[0]);
    Settle();
    garage->ShowCarUpgradePanel();
    Settle();
    // A tap on the tab's place on the screen has to get past whatever lies over it. Calling
    // OnSelectTab would change the page and show nothing about the cover.
    Tap(ScreenMiddle(inventory->Owner()->Find("Tab/Buttons/Tab2")));
    Settle();
    EXPECT_EQ(inventory->GetSelectedType(), EInvenType::Car) << "the tabs are out of reach";

    // The car list is tapped in the same way, to show that the cover leaves it free.
    Tap(PointToTap(Cars()->GetElt(b[1])->Owner()));
    Settle();
    ASSERT_EQ(inventory->GetSelectedCarID(), b[1]);
    EXPECT_TRUE(garage->IsShowPanel(Panel::CarUpgrade));
    const auto panel = PanelOf<CarUpgradePanel>(Panel::CarUpgrade);
    const auto car = AccountData::GetCar(b[1]);
    const VDictCarInfo& row = *Data::Car().GetCarInfo(car->m_sID);
    EXPECT_EQ(TextAt(panel, "Upgrade/Gauge/Text"),
              fmt::format("UPGRADE {} / {}", car->m_vUpgCarAbility.GetTotal(), row.GetMaxUpgrade(0, 0)));
}

// The upgrade panel grows the stats by a tenth: the grown box must stay on the screen and above the panel's top edge.
TEST_F(NetGarage, TheGrownStatsStayOnTheScreenAndClearOfTheUpgradePanel) {
    Seed("car * B 3");
    Enter();
    inventory->SelectID(AccountData::CarList().back()->m_nUID);
    Settle();
    garage->ShowCarUpgradePanel();
    Settle();
    const Ref<SceneObject> stats = garage->Owner()->Find("Stats");
    // Waits on the grown size: at a scale of 1 the bounds below could pass without testing
    // anything.
    ASSERT_NEAR(stats->LocalScale().x, 1.1f, 1e-4f);
    // Takes the corners of the object's own rectangle to the screen, so the scale of the object
    // and its parents is part of the result.
    const auto screenRect = [](Ref<SceneObject> object) {
        const Rect local = object->GetRect()->LocalRect();
        return Rect::FromCorners(Canvas::LocalToScreen(object, local.Min()),
                                 Canvas::LocalToScreen(object, local.Max()));
    };
    const Rect grown = screenRect(stats);
    const Rect panel = screenRect(PanelOf<CarUpgradePanel>(Panel::CarUpgrade)->Owner());
    EXPECT_GE(grown.Min().x, 0);
    EXPECT_LE(grown.Max().x, Screen::Size().x);
    EXPECT_GT(grown.Min().y, panel.Max().y) << "y is up: the stats' foot lies above the panel's top";
}

// Needs a bare world with no lobby or server, since materials and one renderer are enough.
class CarPaintSlots : public WorldTest {};

// Each kind of paint slot gets one copy of its own, which all slots of that kind share; other slots keep theirs.
TEST_F(CarPaintSlots, GivesEachKindOfPaintOneCopyOfItsOwn) {
    const auto named = [](const char* name) {
        const auto material = std::make_shared<Material>(nullptr);
        material->name = name;
        return material;
    };
    const MaterialPtr plain = named("Gradient"), wax = named("GradientWax"), glass = named("Glass");
    const Ref<SceneObject> model = SceneObject::Create("Model");
    const auto renderer = model->AddComponent<MeshRenderer>();
    // Both paints appear twice, which lets the checks tell one copy per kind from one copy per
    // slot. Slots 0 and 3 must share a material, and so must slots 1 and 4.
    renderer->SetSharedMaterials({plain, wax, glass, plain, wax});
    model->AddComponent<CarColorMaterialCreator>()->SetColor();
    const std::vector<MaterialPtr>& slots = renderer->SharedMaterials();
    EXPECT_EQ(slots[0]->name, "Color (Instance)");
    EXPECT_EQ(slots[1]->name, "ColorWax (Instance)");
    // Compared by pointer: glass is not a paint, so the slot keeps the very same material.
    EXPECT_EQ(slots[2], glass);
    EXPECT_EQ(slots[3], slots[0]);
    EXPECT_EQ(slots[4], slots[1]);
    EXPECT_NE(slots[0], plain);
    EXPECT_EQ(plain->name, "Gradient") << "the model's own material stays as it was";
}

TEST(CarViewer, FitsLongCarsToTheStand) {
    // Up to a length of 4.5 a car keeps its size. Beyond that a fifth of the excess stays: 6
    // becomes 4.5 + 0.3 = 4.8, a scale of 0.8, and 9 becomes 4.5 + 0.9 = 5.4, a scale of 0.6.
    for (const auto [length, scale] : {std::pair{3.f, 1.f}, {4.5f, 1.f}, {6.f, 0.8f}, {9.f, 0.6f}})
        EXPECT_NEAR(CarModelViewer::FitScale(length), scale, 1e-5f) << length;
}

TEST_F(NetGarage, TiltsTheCarWithinItsLimitsLevelsItOutAndLeavesItAloneUnderAPage) {
    Enter();
    const auto viewer = CarModelViewer::single;
    ASSERT_TRUE(viewer);
    // A sideways drag turns the yaw the opposite way: 30 here is the -30 expected below.
    viewer->OnDrag(30, true);
    viewer->OnDragVertical(100, true);
    EXPECT_FLOAT_EQ(viewer->AngleV(), CarModelViewer::MAX_PITCH);
    // The amount goes far past the lower limit to test the clamp, and false says that the drag is
    // over, which lets the car level out.
    viewer->OnDragVertical(-1000, false);
    EXPECT_FLOAT_EQ(viewer->AngleV(), CarModelViewer::MIN_PITCH);
    StepSeconds(6);
    EXPECT_GT(viewer->AngleV(), CarModelViewer::MIN_PITCH / 4) << "it levels out by itself";
    EXPECT_FLOAT_EQ(viewer->AngleH(), -30) << "the yaw stays where it was left";

    PageMgr::Add<PageMsgBox>()->SetConfirm("UI_0027", "UI_0019");
    // Read with the page already up. Neither the two drags nor another second may change the pitch
    // or the yaw from here on.
    const float pitch = viewer->AngleV();
    viewer->OnDragVertical(5, true);
    viewer->OnDrag(5, true);
    StepSeconds(1);
    EXPECT_EQ(std::pair(viewer->AngleV(), viewer->AngleH()), std::pair(pitch, -30.f));
}

}  // namespace

namespace {

TEST_F(NetGarage, ThePaintButtonStaysGreyForTheCarsOwnColourAfterAPaint) {
    Seed("gold 5000");
    Enter();
    const auto car = AccountData::CarList().at(0);
    // A colour that is sure to differ from the car's own: 5, or 6 if the car already has 5.
    const int16_t other = car->m_sCarColorID == 5 ? 6 : 5;
    garage->ShowCarColorPanel();
    Settle();
    const auto panel = PanelOf<CarColorPanel>(Panel::CarColor);
    EXPECT_TRUE(IsGrey(panel, "BtnColor")) << "the car's own colour is chosen";
    panel->Owner()->Find("ColorSelector/Buttons")->GetComponent<UIList>()->SelectElt(other);
    Step();
    EXPECT_FALSE(IsGrey(panel, "BtnColor"));
    // Sends the paint request; the car's record changes when the reply is handled, so the checks
    // come after Settle.
    panel->CarPaint();
    Settle();
    EXPECT_EQ(car->m_sCarColorID, other);
    EXPECT_FALSE(garage->IsShowPanel(Panel::CarColor)) << "the reply closes the panel";

    // The selected swatch is the same as before the paint, while the car's record has changed
    // beneath it. The button must be worked out again on opening and not only when another swatch
    // is picked.
    garage->ShowCarColorPanel();
    Settle();
    EXPECT_TRUE(IsGrey(panel, "BtnColor")) << "the list reports its chosen row again, which is now the car's";
}

// The strip holds more swatches than it shows: each opening, the first one too, brings the car's own into view.
TEST_F(NetGarage, ThePaintStripOpensOnTheCarsOwnColour) {
    Enter();
    const auto car = AccountData::CarList().at(0);
    // The last colour of the table sits at the far end of the strip, out of sight unless the panel
    // scrolls to it. It is set in the record alone, as no server is needed to show it.
    car->m_sCarColorID = static_cast<int16_t>(Data::Car().m_dicCarColor.back().second.m_sID);
    const auto panel = PanelOf<CarColorPanel>(Panel::CarColor);
    const auto strip = panel->Owner()->Find("ColorSelector/Buttons")->GetComponent<UIList>();
    // Looked up anew at each use, because opening the panel may build the swatches again.
    const auto own = [&] { return strip->GetElt(car->m_sCarColorID)->Owner(); };
    for (const char* opening : {"first", "second"}) {
        garage->ShowCarColorPanel();
        do Step();  // its swatches come a few hundredths of a second apart
        while (strip->GetDataCount() == 0 || strip->GetBuildIndex() < strip->GetDataCount());
        Settle();
        ASSERT_EQ(strip->GetSelectedID(), car->m_sCarColorID);
        EXPECT_TRUE(PointOfControl(own())) << opening << " opening: the car's colour is out of sight";
        EXPECT_FALSE(PointOfControl(strip->GetElt(Data::Car().m_dicCarColor.begin()->second.m_sID)->Owner()))
            << "the strip holds more than it shows";
        garage->EscapeEvent();
        Settle();
        // Sends the strip back to its start, so that the second opening cannot pass on the scroll
        // position left by the first.
        strip->MoveScrollToTop(/*immediately*/ true);
        Settle();
    }
}

// No money test is made before a paint: the stand-in refuses one that the player cannot pay, the game says so, and the
// panel stays up with the preview.
TEST_F(NetGarage, APaintThePlayerCannotPayLeavesThePanelUpWithThePreview) {
    // One gold less than the price, the largest balance that must still be refused.
    const int32_t gold = Data::Static().GetCarPaintPriceInfo().m_nValue - 1;
    Seed(fmt::format("gold {}", gold));
    Enter();
    const auto car = AccountData::CarList().at(0);
    const int16_t own = car->m_sCarColorID, other = own == 5 ? 6 : 5;
    garage->ShowCarColorPanel();
    Settle();
    const auto panel = PanelOf<CarColorPanel>(Panel::CarColor);
    panel->Owner()->Find("ColorSelector/Buttons")->GetComponent<UIList>()->SelectElt(other);
    Step();
    panel->CarPaint();
    Settle();
    EXPECT_TRUE(garage->IsShowPanel(Panel::CarColor));
    // The viewer holds the colour on show and the record the colour owned. After a refusal the two
    // stay different: the preview remains and the car and the gold are untouched.
    EXPECT_EQ(garage->GetModelViewer()->ColorID(), other);
    EXPECT_EQ(car->m_sCarColorID, own);
    EXPECT_EQ(AccountData::Gold(), gold);
}

TEST_F(NetGarage, TheColourPanelFollowsTheSelectedCarAndPutsItsOwnColourBackOnClosing) {
    Seed("car * B");
    Enter();
    const IDs b = CarsOfGrade(ECarGrade::B);
    inventory->SelectID(b[0]);
    Settle();
    garage->ShowCarColorPanel();
    Settle();
    const auto panel = PanelOf<CarColorPanel>(Panel::CarColor);
    const auto colours = panel->Owner()->Find("ColorSelector/Buttons")->GetComponent<UIList>();
    const auto viewer = garage->GetModelViewer();
    // The same choice of 5 or 6 as a function, since the two cars may have different colours.
    const auto otherThan = [](int16_t colour) { return static_cast<int16_t>(colour == 5 ? 6 : 5); };
    colours->SelectElt(otherThan(AccountData::GetCar(b[0])->m_sCarColorID));
    Step();
    EXPECT_EQ(viewer->ColorID(), otherThan(AccountData::GetCar(b[0])->m_sCarColorID)) << "the preview";

    // Another car is selected while a preview is showing. The panel must drop the preview, move
    // its choice to the new car's colour and grey the button again.
    inventory->SelectID(b[1]);
    Settle();
    const int16_t own = AccountData::GetCar(b[1])->m_sCarColorID;
    EXPECT_EQ(colours->GetSelectedID(), own);
    EXPECT_TRUE(IsGrey(panel, "BtnColor"));
    // A fresh preview on the second car gives the closing something to undo.
    colours->SelectElt(otherThan(own));
    Step();
    EXPECT_TRUE(garage->EscapeEvent());
    Settle();
    EXPECT_EQ(viewer->ColorID(), own);
    EXPECT_EQ(AccountData::GetCar(b[1])->m_sCarColorID, own) << "nothing was paid for";
}

// The sale panel's blocker keeps the stage from turning the car; the colour panel lifts the stage's touch area above
// it, so that the car can be turned to see the colour.
TEST_F(NetGarage, OnlyTheColourPanelLetsAFingerTurnTheCar) {
    Seed("car * B");
    Enter();
    const auto viewer = garage->GetModelViewer();
    const Vector2 stage = CentreOf(garage->Owner()->Find("Touch"));
    // Drags a finger 240 units across the middle of the stage and tells whether the yaw changed. A
    // blocker above the stage takes the drag, and the angle stays as it was.
    const auto dragAcross = [&] {
        const float before = viewer->AngleH();
        Drag(stage - Vector2(120, 0), stage + Vector2(120, 0));
        Release();
        StepSeconds(0.5f);
        return viewer->AngleH() != before;
    };
    garage->ShowCarSellPanel();
    Settle();
    EXPECT_FALSE(dragAcross()) << "under the sale panel";
    garage->HideSlidePanel();
    Settle();
    garage->ShowCarColorPanel();
    Settle();
    EXPECT_TRUE(dragAcross()) << "under the colour panel";
    garage->HideSlidePanel();
    Settle();
    // The colour panel lifts the touch area by its place among its siblings, so closing must put
    // it back at index 0, or it would go on lying over its neighbours.
    EXPECT_EQ(garage->Owner()->Find("Touch")->SiblingIndex(), 0) << "first again";
}

TEST_F(NetGarage, TheShowRoomOpensOnTheTopGradeInTheCarsOwnPaintOrTheListsAndLeadsBackToTheShop) {
    Enter();
    MainMenu::Select(MainMenu::Type::ShowRoom);
    Settle();
    const auto room = garage->Owner()->Parent()->Find("ContentShowRoom");
    const auto colors = room->Find("Colors/Content")->GetComponent<UIList>();
    const auto cars = room->Find("Choice/Cars/Content")->GetComponent<UIList>();
    // The first car of the SSS list is the one that the show room should open on.
    const VDictCarInfo& first = *Data::Car().GetCarList(ECarGrade::SSS)->front();
    EXPECT_EQ(cars->GetSelectedID(), first.m_sID);
    // A default colour id of 0 or less means that the car has no paint of its own; the colour list
    // then starts on 23.
    EXPECT_EQ(colors->GetSelectedID(), first.m_sDefaultColorID > 0 ? first.m_sDefaultColorID : 23);
    EXPECT_EQ(TextAt(room->GetComponent<ContentShowRoom>(), "Stats/Upgrade/Text"),
              fmt::format("MAX {}", first.m_sMaxUpgrade));
    const auto own = std::ranges::find_if(*Data::Car().GetCarList(ECarGrade::SSS),
                                          [](const VDictCarInfo* car) { return car->m_sDefaultColorID > 0; });
    // The result is dereferenced next, so a table without such a car has to stop the test here.
    ASSERT_NE(own, Data::Car().GetCarList(ECarGrade::SSS)->end());
    cars->SelectElt((*own)->m_sID);
    EXPECT_EQ(colors->GetSelectedID(), (*own)->m_sDefaultColorID) << "a car with a colour of its own brings it";
    const auto plain = std::ranges::find_if(*Data::Car().GetCarList(ECarGrade::SSS),
                                            [](const VDictCarInfo* car) { return car->m_sDefaultColorID < 1; });
    ASSERT_NE(plain, Data::Car().GetCarList(ECarGrade::SSS)->end());
    // Picked by hand, so that the check can tell a kept choice from the list's starting colour.
    colors->SelectElt(7);
    cars->SelectElt((*plain)->m_sID);
    EXPECT_EQ(colors->GetSelectedID(), 7) << "a car without a colour of its own keeps the list's";
    EXPECT_EQ(CarShowRoomViewer::single->Asset(), (*plain)->m_strIcon);

    room->GetComponent<ContentShowRoom>()->EscapeEvent();
    Settle();
    EXPECT_EQ(MainMenu::GetCurType(), MainMenu::Type::Shop);
}

}  // namespace

namespace {

TEST_F(NetGarage, RaisesTheCameraOnceForTallCarsAndBringsItBackForALowOne) {
    Enter();
    const auto viewer = CarModelViewer::single;
    const Ref<SceneObject> camera = viewer->Owner()->Find("Rig/Camera");
    // The rig's resting place, read before any fitting in this test, is what both the raise and
    // the return are measured from.
    const Vector3 origin = camera->LocalPosition();
    const auto settled = [&] {
        // Half a second more than the fitting takes, so the camera has come to rest when it is
        // read.
        StepSeconds(CarModelViewer::FIT_SECONDS + 0.5f);
        return std::pair(camera->LocalPosition().y, camera->LocalPosition().z);
    };
    // Sizes as width, height and length. The tall one passes the height limit by just 0.1, and the
    // z of the low one is the length that sets its scale at the end.
    const Vector3 tall{2, CarModelViewer::TALL_HEIGHT + 0.1f, 5}, low{2, 1.4f, 4};
    viewer->FitTo(tall);
    EXPECT_TRUE(viewer->ZoomedOut());
    const auto raised = settled();
    EXPECT_NEAR(raised.first, origin.y + CarModelViewer::CAMERA_RISE, 1e-4f);
    // The camera moves back by the same amount as it rises.
    EXPECT_NEAR(raised.second, origin.z - CarModelViewer::CAMERA_RISE, 1e-4f);
    // Were the rise added to the camera's present place, a second tall car would lift it to twice
    // CAMERA_RISE.
    viewer->FitTo(tall);
    EXPECT_EQ(settled(), raised) << "a second tall car leaves it there";
    viewer->FitTo(low);
    EXPECT_FALSE(viewer->ZoomedOut());
    const auto lowered = settled();
    EXPECT_NEAR(lowered.first, origin.y, 1e-4f);
    EXPECT_NEAR(lowered.second, origin.z, 1e-4f);
    EXPECT_NEAR(viewer->rotateRoot->LocalScale().x, CarModelViewer::FitScale(low.z), 1e-4f);
}

}  // namespace

namespace {

// Holds the measuring that the tests on the usual and on the tall screen share. It shows each
// model of the car table in a viewer and projects the points of its meshes to the screen, so the
// result does not rest on bounding boxes.
class GarageStand : public NetGarage {
protected:
    /// Seen from the stand's camera, every model of the table stands whole between the foot of the car's name and the
    /// stats once its scale has settled, whichever way the player turns it: a tall one reached under the top bar and
    /// was cut off, and an excavator's arm rose behind the name.
    static void ExpectEveryCarWhole(Ref<CarModelViewer> viewer, Ref<SceneObject> tab) {
        const Ref<Camera> camera = viewer->Owner()->Find("Rig/Camera")->GetComponent<Camera>();
        // The second argument picks the foot with 0 and the top with 1: a car may reach from the
        // top edge of the stats up to the lower edge of the name.
        const float ceiling = ScreenHeightAt(tab->Find("Header/Name"), 0);
        const float floor = ScreenHeightAt(tab->Find("Stats"), 1);
        std::set<std::string> models;
        for (const auto& [id, row] : Data::Car().m_dicCar) {
            // Rows that share a model are measured once, as their silhouettes are the same.
            if (!models.insert(row.m_strIcon).second) continue;
            viewer->SelectCar(row.m_strIcon, 1);
            StepSeconds(CarModelViewer::FIT_SECONDS + 0.5f);
            const Ref<SceneObject> car = viewer->rotateRoot->Find(row.m_strIcon + "_HD");
            // A failed assertion returns from this helper alone: the remaining models of this tab
            // are skipped, but the caller goes on.
            ASSERT_TRUE(car) << row.m_strIcon;
            constexpr float QuarterTurn = 90;
            // The turn comes after the checks of each round, so the model is measured at four
            // headings a quarter turn apart and ends up where it began.
            for (int turn = 0; turn < 4; ++turn, viewer->OnDrag(QuarterTurn, /*isDrag*/ false)) {
                // The infinities make the first point set both values.
                float top = -Math::Infinity, bottom = Math::Infinity;
                for (const Ref<MeshRenderer> renderer : car->GetComponentsInChildren<MeshRenderer>())
                    for (const Vector3 point : renderer->SharedMesh()->Data().positions) {
                        // TransformPoint brings in the stand's scale and the current turn, so a
                        // point is measured where it is drawn. Screen heights grow upwards.
                        const float height = camera->WorldToScreen(renderer->Owner()->TransformPoint(point)).y;
                        top = std::max(top, height);
                        bottom = std::min(bottom, height);
                    }
                EXPECT_LT(top, ceiling) << tab->Name() << ": " << row.m_strIcon << " turned " << viewer->AngleH();
                EXPECT_GT(bottom, floor) << tab->Name() << ": " << row.m_strIcon << " turned " << viewer->AngleH();
            }
        }
    }

    void ExpectEveryCarWholeInBothTabs() {
        ExpectEveryCarWhole(CarModelViewer::single, garage->Owner());
        // The show room has a viewer and a layout of its own, so the measuring is done again there
        // and against its own name and stats.
        MainMenu::Select(MainMenu::Type::ShowRoom);
        Settle();
        ExpectEveryCarWhole(CarShowRoomViewer::single, garage->Owner()->Parent()->Find("ContentShowRoom"));
    }
};

/// The lobby's layout keeps the reference screen's proportions and hangs below the notch.
class TallGarageStand : public GarageStand {
protected:
    // The base constructors have already run, but the lobby is loaded later, in Enter, so its
    // layout is made for this display from the start.
    TallGarageStand() { Screen::SetDisplay(720, 1600, /*topInset*/ 80, /*bottomInset*/ 40); }
};

TEST_F(GarageStand, ShowsEveryCarOfTheTableWholeBetweenItsNameAndTheStats) {
    Enter();
    ExpectEveryCarWholeInBothTabs();
}

TEST_F(TallGarageStand, ShowsEveryCarOfTheTableWholeOnATallScreenWithANotch) {
    Enter();
    ExpectEveryCarWholeInBothTabs();
}

}  // namespace

namespace {

TEST_F(NetGarage, ACarOfTheLowestGradeShowsNoSlotsOnAnyPageAndTheNextCarShowsItsOwn) {
    Seed("car 1 F");
    Enter();
    const Ref<SceneObject> equip = garage->Owner()->Find("Equip");
    // Counts the slots that can really be seen: one whose parent is switched off is not counted,
    // even if it is active itself.
    const auto slotsShown = [&] {
        int shown = 0;
        for (const std::string name : {"RacerChip", "Part1", "Part2", "Part3", "Part4", "Part5"})
            shown += equip->Find(name)->ActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    const int64_t lowest = CarsOfGrade(ECarGrade::F).at(0);
    inventory->SelectID(lowest);
    Settle();
    EXPECT_EQ(slotsShown(), 0);
    // Changing the page sets the slots flying, which must not switch them on again. The round ends
    // on the car page, where the test began.
    for (const EInvenType page : {EInvenType::Part, EInvenType::RacerChip, EInvenType::Car}) {
        inventory->OnSelectTab(page);
        StepSeconds(1.5f);
        EXPECT_EQ(slotsShown(), 0) << "the slots' flight on the page of " << EnumName(page);
    }
    // The starting car guarantees a match, so the result is used without a check.
    const auto other =
        std::ranges::find_if(AccountData::CarList(), [&](const auto& car) { return car->m_nUID != lowest; });
    inventory->SelectID((*other)->m_nUID);
    Settle();
    EXPECT_EQ(slotsShown(), 6);
}

}  // namespace

namespace {

TEST_F(NetGarage, KeepsTheModelAndPaintOfTheCarOnShowAndPaintsAtOnceAfterAModelChange) {
    Enter();
    const auto viewer = CarModelViewer::single;
    const auto colorOf = [](int16_t id) { return Data::Car().GetCarColor(id)->GetColor(); };
    // Looked up on each call, since a change of car puts another model under the root.
    const auto rendering = [&](const std::string& model) {
        return viewer->rotateRoot->Find(model + "_HD")->GetComponent<CarRendering>();
    };
    viewer->SelectCar("Pebble", 5);
    Step();
    const Ref<SceneObject> model = viewer->rotateRoot->Find("Pebble_HD");
    ASSERT_TRUE(model);
    EXPECT_EQ(rendering("Pebble")->inputColor, colorOf(5));

    viewer->SetCarColor(6, /*painting*/ true);
    EXPECT_TRUE(rendering("Pebble")->painting) << "a picked colour sweeps over the car";
    // Waits until the sweep is over; otherwise the check that follows the repeated colour could
    // see the tail of the first sweep.
    StepSeconds(CarRendering::PAINTING_TIME + 0.5f);
    ASSERT_FALSE(rendering("Pebble")->painting);
    // The same car and colour once more: the viewer must notice that nothing changes and neither
    // load the model again nor start a sweep.
    viewer->SelectCar("Pebble", 6);
    viewer->SetCarColor(6, /*painting*/ true);
    Step();
    EXPECT_EQ(viewer->rotateRoot->Find("Pebble_HD"), model) << "the same car keeps its model";
    EXPECT_FALSE(rendering("Pebble")->painting) << "the colour on show is not painted again";

    // A new model forgets the colour, and -1 stands for none. That is why the next colour goes on
    // at once although painting is asked for.
    viewer->SetCarMesh("Flint");
    EXPECT_EQ(viewer->ColorID(), -1);
    viewer->SetCarColor(7, /*painting*/ true);
    Step();
    // The Ref taken from the first model turns false once its object is destroyed.
    EXPECT_FALSE(model) << "the old model goes";
    EXPECT_FALSE(rendering("Flint")->painting) << "the first colour on a new model is applied at once";
    EXPECT_EQ(rendering("Flint")->inputColor, colorOf(7));
}

}  // namespace

namespace {

TEST_F(NetGarage, PicksTheFirstOtherCarWhenTheSelectedOneGoesOnAJobEvenWithTheGarageHidden) {
    Seed("car * B");
    Seed("car * A");
    Enter();
    // The expected choice follows this sorted order, and not the order in which the cars were
    // received.
    const RecordList<VCarInfo> sorted = AccountData::GetSortedCarList({});
    ASSERT_EQ(sorted.size(), 3u);
    // Puts a job record straight into the account data, as no server is needed for the garage to
    // react to it.
    const auto sendOnAJob = [](int64_t car) {
        VCarPartTimeInfo job;
        job.m_sPartTimeID = 1;
        job.m_nCarUID = car;
        job.m_nCompleteRemainSec = 600;
        AccountData::SetPartTimeInfo(job);
    };
    inventory->SelectID(sorted[1]->m_nUID);
    Settle();
    sendOnAJob(sorted[2]->m_nUID);
    EXPECT_EQ(inventory->GetSelectedCarID(), sorted[1]->m_nUID) << "another car's job leaves the choice alone";

    // Switches to another tab, which hides the garage. The choice of a new car must work without
    // it being on screen.
    MainMenu::Select(MainMenu::Type::Race);
    Settle();
    ASSERT_FALSE(garage->Owner()->ActiveSelf());
    sendOnAJob(sorted[1]->m_nUID);
    // The car in second place has gone, so the first in the order is also the first that is still
    // free.
    EXPECT_EQ(inventory->GetSelectedCarID(), sorted[0]->m_nUID);
    EXPECT_FALSE(garage->Owner()->ActiveSelf()) << "the garage was shown only for the choice";
}

/// In canvas units, how far the hint's letters stand below the card's top edge and above the panel's first content.
std::pair<float, float> HintClearance(Ref<SceneObject> panel, std::string_view content) {
    const Ref<Text> hint = panel->Find("Top/Desc")->GetComponent<Text>();
    const auto corners = hint->GetRect()->WorldCorners();
    // World units per canvas unit. WorldCorners gives the lower left corner at 0 and the upper
    // left at 1, so their distance over the local height is the scale.
    const float unit = (corners[1].y - corners[0].y) / hint->GetRect()->Height();
    const Rect box = hint->GetRect()->LocalRect(), letters = hint->LetterBox();
    // Carries the letters' box into world space from the foot of the text's rectangle. With a box
    // from -30 to 30 and a unit of 0.01, letters that reach up to 20 end 50 units, or 0.5, above
    // the foot.
    const float lettersTop = corners[0].y + (letters.Max().y - box.y) * unit;
    const float lettersFoot = corners[0].y + (letters.y - box.y) * unit;
    const float edge = panel->Find("Back")->GetRect()->WorldCorners()[1].y;
    const float below = panel->Find(content)->GetRect()->WorldCorners()[1].y;
    // Dividing by the unit turns both distances back into canvas units; a negative one means an
    // overlap.
    return {(edge - lettersTop) / unit, (lettersFoot - below) / unit};
}

TEST_F(NetGarage, TheSaleAndPaintPanelsHoldATwoLineHintClearOfTheirTopEdgeAndContents) {
    constexpr float Clearance = 8;  // the theme's gap
    // The shipped hints take one line; a longer one, as another wording may be, must still fit on two.
    struct Case {
        Panel type;
        const char* content;
        const char* hint;
    };
    Seed("car * B");
    // Loaded before Enter, so that the lobby is built with the German texts.
    LoadShippedTexts(NatCode::Germany);
    Enter();
    for (const auto& [type, content, longer] :
         {Case{Panel::CarSell, "Count", "Wähle Autos in der Liste oder gleich eine ganze Klasse."},
          Case{Panel::CarColor, "ColorSelector", "Wähle eine Farbe und dreh das Auto, um sie zu sehen."}}) {
        type == Panel::CarSell ? garage->ShowCarSellPanel() : garage->ShowCarColorPanel();
        Settle();
        // Fetched by the base type that the two panels share, so one loop body serves both.
        const Ref<SceneObject> panel = PanelOf<InvenSlidePanel>(type)->Owner();
        const Ref<Text> hint = panel->Find("Top/Desc")->GetComponent<Text>();
        EXPECT_EQ(hint->LineCount(), 1) << EnumName(type);
        hint->SetText(longer);
        Settle();
        // The clearances below mean something only if the longer hint really breaks into two
        // lines.
        ASSERT_EQ(hint->LineCount(), 2) << EnumName(type);
        const auto [above, below] = HintClearance(panel, content);
        EXPECT_GE(above, Clearance) << EnumName(type);
        EXPECT_GE(below, Clearance) << EnumName(type);
        garage->HideSlidePanel();
        Settle();
    }
    // The texts are shared by the whole program, so English is put back for whatever runs next.
    LoadShippedTexts(NatCode::English);
}

TEST_F(NetGarage, CallsTheChipInventoryShortInEnglishAndGermanOnlyWhateverTheirTables) {
    // The short name is fixed words, the same in both languages; every other language names it by its table.
    for (const auto& [code, name] : {std::pair{NatCode::English, std::string("R.Chips")},
                                     {NatCode::Germany, std::string("R.Chips")},
                                     {NatCode::Japanese, std::string("レーサーチップ")},
                                     {NatCode::Chinese, std::string("车手芯片")},
                                     {NatCode::Korean, std::string("레이서 칩")}}) {
        LoadShippedTexts(code);
        // The overload that takes a bool names the racer chips for false and is held to the fixed
        // words, while the parts go by their table entry.
        EXPECT_EQ(Inventory::GetInvenTypeName(/*isPart*/ false), name) << EnumName(code);
        EXPECT_EQ(Inventory::GetInvenTypeName(EInvenType::Part), STR::Get("UI_0029")) << EnumName(code);
    }
    LoadShippedTexts(NatCode::English);
    // A value that names no inventory page gives an empty name.
    EXPECT_EQ(Inventory::GetInvenTypeName(static_cast<EInvenType>(3)), "");
}

}  // namespace

namespace {

TEST_F(NetGarage, TheSortBalloonStartsItsThreeQuartersOfASecondAgainOnEachPartPage) {
    Enter();
    const Ref<SceneObject> balloon = inventory->Owner()->Find("Tab/SortBalloon");
    inventory->OnSelectTab(EInvenType::Part);
    // The balloon lives for 0.75 seconds. The first page's would end at 0.75, but the change at
    // 0.5 starts the time again, so it is still up at 1.0, ends at 1.25 and is gone by the check
    // at 1.5.
    StepSeconds(0.5f);
    EXPECT_TRUE(balloon->ActiveSelf());
    inventory->OnSelectTab(EInvenType::RacerChip);
    StepSeconds(0.5f);
    EXPECT_TRUE(balloon->ActiveSelf()) << "the first page's timer no longer hides it";
    StepSeconds(0.5f);
    EXPECT_FALSE(balloon->ActiveSelf());
    inventory->OnSelectTab(EInvenType::Car);
    StepSeconds(0.1f);
    EXPECT_FALSE(balloon->ActiveSelf()) << "the car page has none";
}

}  // namespace

namespace {

// A tap on the selected part tab switches the order, and the balloon says to which.
TEST_F(NetGarage, TheSortBalloonNamesTheOrderThatATapOnTheSelectedTabSwitchesTo) {
    Seed("part 1 2");
    Seed("part 2 1");
    Enter();
    const Ref<SceneObject> balloon = inventory->Owner()->Find("Tab/SortBalloon");
    const Ref<SceneObject> partTab = inventory->Owner()->Find("Tab/Buttons/Tab2");
    inventory->OnSelectTab(EInvenType::Part);
    // Waits out the balloon that opening the page brings, so the one seen in the loop can come
    // only from the tap.
    StepSeconds(1);
    ASSERT_FALSE(balloon->ActiveSelf());
    // Two taps switch the order and switch it back, so each wording has to appear once and in this
    // sequence.
    for (const char* order : {"UI_0825", "UI_0826"}) {
        Tap(PointToTap(partTab));
        // 0.3 seconds lie within the balloon's time; the full second at the end of the round then
        // clears it for the next tap.
        StepSeconds(0.3f);
        EXPECT_TRUE(balloon->ActiveSelf()) << order;
        EXPECT_EQ(TextAt(inventory, "Tab/SortBalloon/Text"), STR::Get(order));
        StepSeconds(1);
    }
}

TEST_F(NetGarage, RedrawsOnlyForTheSelectedCarAndClosesAPanelOnTheBackKeyOrAnotherTab) {
    Seed("car * A");
    Enter();
    const int64_t selected = inventory->GetSelectedCarID();
    const auto other =
        std::ranges::find_if(AccountData::CarList(), [&](const auto& car) { return car->m_nUID != selected; });
    ASSERT_NE(other, AccountData::CarList().end());
    std::vector<int64_t> announced;
    // Notes which cars are announced as the selected one, and with that whether the garage treats
    // a change as its own.
    const Subscription probe = BroadCaster::OnChangeSelectedCar.Add([&](int64_t uid) { announced.push_back(uid); });
    const std::string name = TextAt(garage, "Header/Name");
    (*other)->m_bProtect = !(*other)->m_bProtect;
    // The record was changed directly, so the event that goes with such a change is raised by
    // hand.
    BroadCaster::OnChangeCar.Raise((*other)->m_nUID);
    EXPECT_TRUE(announced.empty()) << "another car's change leaves the display";
    EXPECT_EQ(TextAt(garage, "Header/Name"), name);
    BroadCaster::OnChangeCar.Raise(selected);
    EXPECT_THAT(announced, ElementsAre(selected));
    // The probe writes to a local vector, so it must be gone before the test ends and the vector
    // with it.
    BroadCaster::OnChangeSelectedCar.Remove(probe);

    EXPECT_FALSE(garage->EscapeEvent()) << "with no panel the back key passes on";
    garage->ShowCarColorPanel();
    Settle();
    ASSERT_TRUE(garage->IsShowPanel(Panel::CarColor));
    EXPECT_TRUE(garage->EscapeEvent());
    Settle();
    EXPECT_FALSE(garage->IsShowPanel(Panel::CarColor));

    // Opened a second time, so that leaving the tab has a panel to close.
    garage->ShowCarColorPanel();
    Settle();
    MainMenu::Select(MainMenu::Type::Race);
    Settle();
    EXPECT_FALSE(garage->IsShowPanel(Panel::CarColor)) << "leaving the tab closes it";
}

}  // namespace
